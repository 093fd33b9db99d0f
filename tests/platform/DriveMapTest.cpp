#include "platform/DriveMap.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;

namespace {

// Native paths: "/" folders on Linux, the system's own "\" paths on Windows.
#ifdef _WIN32
constexpr const char* Sep = "\\";
#else
constexpr const char* Sep = "/";
#endif

} // namespace

TEST(DriveMap, WindowsAndNativePathsRoundTrip) {
    test::Sandbox box;
    const std::string root = box.Root().string();
    const std::string sep = Sep;
    EXPECT_EQ(ToNativePath("T:"), root);
    EXPECT_EQ(ToNativePath("t:\\"), root);
    EXPECT_EQ(ToNativePath("T:\\a\\b.tmp"), root + sep + "a" + sep + "b.tmp");
    EXPECT_EQ(ToNativePath("T:\\a\\..\\..\\..\\b"), root + sep + "b"); // never above the root
    EXPECT_EQ(ToNativePath("Q:\\x"), std::nullopt);
    EXPECT_EQ(ToNativePath("relative\\x"), std::nullopt);

    EXPECT_EQ(ToWindowsPath(root), "T:\\");
    EXPECT_EQ(ToWindowsPath(root + sep + "a" + sep + "b.tmp"), "T:\\a\\b.tmp");
    // A sibling that merely shares the prefix text is not on T:.
    EXPECT_EQ(ToWindowsPath(root + "x" + sep + "y")->substr(0, 3), "C:\\");
#ifdef _WIN32
    // The sandbox's C: is the machine's C:\ (folder names match without regard to case).
    EXPECT_EQ(ToNativePath("C:\\Windows\\"), "C:\\Windows");
    EXPECT_EQ(ToWindowsPath("c:\\windows\\win.ini"), "C:\\windows\\win.ini");
    EXPECT_EQ(ToWindowsPath("C:\\"), "C:\\");
    EXPECT_EQ(ToWindowsPath("D:\\x"), std::nullopt); // no drive of the table holds it
#else
    EXPECT_EQ(ToNativePath("C:\\etc\\"), "/etc");
    EXPECT_EQ(ToWindowsPath("/etc/hosts"), "C:\\etc\\hosts"); // longest prefix is "/"
    EXPECT_EQ(ToWindowsPath("/"), "C:\\");
#endif
}

#ifdef _WIN32
// Windows names are the system's own. A "?" in a listed name stands for a character that the
// code page could not carry, so that name could not be found again: it is never listed.
TEST(DriveMap, NamesTheCodePageCouldNotCarryAreNotRepresentable) {
    for (const std::string name : {"plain.tmp", "caf\xC3\xA9.tmp", "a b.tmp"}) {
        EXPECT_EQ(NameToWindows(name), name);
        EXPECT_EQ(NameToNative(name), name);
    }
    EXPECT_EQ(NameToWindows("caf?.tmp"), std::nullopt);
    EXPECT_EQ(NameToWindows("a\\b.tmp"), std::nullopt);
}
#else
TEST(DriveMap, UnrepresentableNamesAreEscapedReversibly) {
    const std::string names[] = {"a\\b.tmp", "bad\xFF\xFE.tmp", "caf\xC3\xA9.tmp", "\xC0\xAF",
                                 "plain.tmp"};
    for (const std::string& native : names) {
        const auto windows = NameToWindows(native);
        ASSERT_TRUE(windows) << native;
        EXPECT_EQ(windows->find('\\'), std::string::npos);
        EXPECT_EQ(NameToNative(*windows), native);
    }
    EXPECT_EQ(NameToWindows("caf\xC3\xA9"), "caf\xC3\xA9"); // valid UTF-8 stays as it is
    // A name that already holds a character of the escape range would be ambiguous.
    EXPECT_EQ(NameToWindows("x\xEF\x81\x9C"), std::nullopt); // U+F05C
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
#else
    EXPECT_EQ(drives[1].root, "/tmp");
#endif
    EXPECT_TRUE(FindDrive('d'));
    InstallDriveTable({});
#ifdef _WIN32
    const DriveInfo first = Drives().front(); // the machine's own drives again
    EXPECT_EQ(first.root, std::string(1, first.letter) + ":\\");
#else
    EXPECT_EQ(Drives().front().root, "/");
#endif
}
