#include "platform/DriveMap.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;

#ifdef _WIN32
TEST(DriveMap, WindowsAndNativePathsRoundTrip) {
    test::Sandbox box;
    const std::string root = box.Root().string();
    EXPECT_EQ(ToNativePath("T:"), root);
    EXPECT_EQ(ToNativePath("t:\\"), root);
    EXPECT_EQ(ToNativePath("T:\\a\\b.tmp"), root + "\\a\\b.tmp");
    EXPECT_EQ(ToNativePath("T:\\a\\..\\..\\..\\b"), root + "\\b"); // never above the root
    EXPECT_EQ(ToNativePath("Q:\\x"), std::nullopt);
    EXPECT_EQ(ToNativePath("relative\\x"), std::nullopt);

    EXPECT_EQ(ToWindowsPath(root), "T:\\");
    EXPECT_EQ(ToWindowsPath(root + "\\a\\b.tmp"), "T:\\a\\b.tmp");
    // A sibling that merely shares the prefix text is not on T:.
    EXPECT_EQ(ToWindowsPath(root + "x\\y")->substr(0, 3), "C:\\");
    // The sandbox's C: is the machine's C:\ (folder names match without regard to case).
    EXPECT_EQ(ToNativePath("C:\\Windows\\"), "C:\\Windows");
    EXPECT_EQ(ToWindowsPath("c:\\windows\\win.ini"), "C:\\windows\\win.ini");
    EXPECT_EQ(ToWindowsPath("C:\\"), "C:\\");
    EXPECT_EQ(ToWindowsPath("D:\\x"), std::nullopt); // no drive of the table holds it
}

// Windows names are the system's own. A "?" in a listed name stands for a character that the
// code page could not carry, so that name could not be found again: it is never listed.
TEST(DriveMap, NamesTheCodePageCouldNotCarryAreNotRepresentable) {
    for (const std::string name : {"plain.tmp", "caf\xC3\xA9.tmp", "a b.tmp"})
        EXPECT_EQ(NameToWindows(name), name);
    EXPECT_EQ(NameToWindows("caf?.tmp"), std::nullopt);
    EXPECT_EQ(NameToWindows("a\\b.tmp"), std::nullopt);
}

TEST(DriveMap, CaptionsAreLettersAndStoredPathsStayAsTheyAre) {
    test::Sandbox box;
    const auto drive = FindDriveOf("t:\\");
    ASSERT_TRUE(drive);
    EXPECT_EQ(DriveCaption(*drive), "T:");
    EXPECT_EQ(DriveRootPath(*drive), "T:\\");
    EXPECT_TRUE(IsDriveCaption("T:"));
    EXPECT_TRUE(IsDriveCaption("\xC3\xA9:")); // two characters, three bytes
    EXPECT_FALSE(IsDriveCaption("T:\\x"));
    EXPECT_EQ(PathFromEarlierForm("C:\\Temp\\x"), "C:\\Temp\\x");
}
#else
TEST(DriveMap, DrivesAreCaptionedByTheirMountPoints) {
    test::Sandbox box;
    const std::string root = box.Root().string();
    const auto drive = FindDriveOf(root + "/");
    ASSERT_TRUE(drive);
    EXPECT_EQ(DriveCaption(*drive), root);
    EXPECT_EQ(DriveRootPath(*drive), root);
    EXPECT_EQ(box.Caption(), root);
    EXPECT_TRUE(IsDriveCaption(root));
    EXPECT_TRUE(IsDriveCaption("/"));
    // A folder below a mount point, or a sibling sharing its text, is no drive.
    EXPECT_FALSE(IsDriveCaption(root + "/a"));
    EXPECT_FALSE(IsDriveCaption(root + "x"));
    EXPECT_FALSE(IsDriveCaption("C:"));
    EXPECT_FALSE(FindDriveOf("relative"));
}

// Paths an earlier build stored in the Windows form are read through the drive letters as they
// were then; the escapes it used for names a Windows path could not carry are undone.
TEST(DriveMap, PathsOfTheEarlierFormAreReadThroughTheOldLetters) {
    test::Sandbox box; // "/" is C:, the sandbox T:
    const std::string root = box.Root().string();
    const struct {
        std::string stored;
        std::string native;
    } cases[] = {
        {"C:", "/"},
        {"c:\\", "/"},
        {"C:\\home\\ann\\x", "/home/ann/x"},
        {"C:\\home\\ann\\x\\", "/home/ann/x/"},
        {"T:\\a\\b.tmp", root + "/a/b.tmp"},
        {"T:\\a\\..\\..\\b", root + "/b"},                    // never above the drive's root
        {"T:\\bad\xEF\x83\xBF.tmp", root + "/bad\xFF.tmp"},   // an escaped byte
        {"T:\\back\xEF\x81\x9Cslash", root + "/back\\slash"}, // an escaped "\"
        {"Q:\\x", "Q:\\x"},                                   // no such letter: kept
        {"/home/ann/x", "/home/ann/x"},                       // native already
        {"1", "1"},
        {"", ""},
        {"C:relative", "C:relative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathFromEarlierForm(c.stored), c.native) << c.stored;
}
#endif

TEST(DriveMap, InstalledTableIsSortedAndLettersUpperCase) {
    DriveInfo d, c;
    d.letter = 'd';
    c.letter = 'C';
#ifdef _WIN32
    d.root = "C:\\Temp\\";
    c.root = "C:\\";
#else
    d.root = "/tmp/";
    c.root = "/";
#endif
    InstallDriveTable({d, c});
    const auto drives = Drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[1].letter, 'D');
#ifdef _WIN32
    EXPECT_EQ(drives[1].root, "C:\\Temp");
    EXPECT_TRUE(FindDrive('d'));
#else
    EXPECT_EQ(drives[1].root, "/tmp");
    EXPECT_TRUE(FindDriveOf("/tmp"));
#endif
    InstallDriveTable({});
#ifdef _WIN32
    const DriveInfo first = Drives().front(); // the machine's own drives again
    EXPECT_EQ(first.root, std::string(1, first.letter) + ":\\");
#else
    EXPECT_EQ(Drives().front().root, "/");
#endif
}
