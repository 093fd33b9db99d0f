#include "platform/DriveMap.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;

TEST(DriveMap, WindowsAndNativePathsRoundTrip) {
    test::Sandbox box;
    const std::string root = box.Root().string();
    EXPECT_EQ(ToNativePath("T:"), root);
    EXPECT_EQ(ToNativePath("t:\\"), root);
    EXPECT_EQ(ToNativePath("T:\\a\\b.tmp"), root + "/a/b.tmp");
    EXPECT_EQ(ToNativePath("T:\\a\\..\\..\\..\\b"), root + "/b"); // never above the drive root
    EXPECT_EQ(ToNativePath("C:\\etc\\"), "/etc");
    EXPECT_EQ(ToNativePath("Q:\\x"), std::nullopt);
    EXPECT_EQ(ToNativePath("relative\\x"), std::nullopt);

    EXPECT_EQ(ToWindowsPath(root), "T:\\");
    EXPECT_EQ(ToWindowsPath(root + "/a/b.tmp"), "T:\\a\\b.tmp");
    EXPECT_EQ(ToWindowsPath("/etc/hosts"), "C:\\etc\\hosts"); // longest prefix is "/"
    EXPECT_EQ(ToWindowsPath("/"), "C:\\");
    // A sibling that merely shares the prefix text is not on T:.
    EXPECT_EQ(ToWindowsPath(root + "x/y")->substr(0, 3), "C:\\");
}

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

TEST(DriveMap, InstalledTableIsSortedAndLettersUpperCase) {
    DriveInfo d, c;
    d.letter = 'd';
    d.root = "/tmp/";
    c.letter = 'C';
    c.root = "/";
    InstallDriveTable({d, c});
    const auto drives = Drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[1].letter, 'D');
    EXPECT_EQ(drives[1].root, "/tmp");
    EXPECT_TRUE(FindDrive('d'));
    InstallDriveTable({});
    EXPECT_EQ(Drives().front().root, "/");
}
