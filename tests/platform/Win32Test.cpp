// What only the Windows layer has: the machine's own drives and volumes, the Recycle Bin, the
// shell. Runs under Wine in the cross-build.
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Shell.h"
#include "platform/TimeLocale.h"
#include "platform/Trash.h"
#include "platform/Volumes.h"
#include "support/Sandbox.h"

#include "platform/win32/Win32.h"
#include <filesystem>
#include <gtest/gtest.h>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// The Recycle Bin of Wine is the freedesktop Trash of the home that the test run gives it (one
// inside the build folder); on a real Windows machine it would be the user's own bin.
bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

TEST(Win32Drives, MachineDrivesAreTheSystemsOwn) {
    InstallDriveTable({});
    const auto drives = Drives();
    ASSERT_FALSE(drives.empty());
    bool sawC = false;
    for (const DriveInfo& d : drives) {
        EXPECT_EQ(d.root, std::string(1, d.letter) + ":\\");
        EXPECT_EQ(GetDriveType(d.root), d.type) << d.root;
        sawC = sawC || d.letter == 'C';
    }
    EXPECT_TRUE(sawC);
    EXPECT_EQ(GetDriveType("C:"), DriveType::Fixed);
    EXPECT_EQ(GetDriveType("c:\\"), DriveType::Fixed);
    EXPECT_EQ(GetDriveType("C:\\Windows"), DriveType::Unknown); // not a drive text

    VolumeInformation info;
    ASSERT_TRUE(GetVolumeInformation("C:\\", info));
    EXPECT_FALSE(info.fileSystemName.empty());
    EXPECT_GT(info.maxComponentLength, 0u);
    DiskSpace space;
    ASSERT_TRUE(GetDiskFreeSpaceEx("C:", space));
    EXPECT_GT(space.total, 0u);
    EXPECT_LE(space.totalFree, space.total);
    EXPECT_LE(space.freeToCaller, space.totalFree);
}

TEST(Win32Drives, WithoutATablePathsAreTheirOwnNativeForm) {
    InstallDriveTable({});
    EXPECT_EQ(ToNativePath("c:\\Windows\\.\\System32\\..\\win.ini"), "C:\\Windows\\win.ini");
    EXPECT_EQ(ToNativePath("C:"), "C:\\");
    EXPECT_EQ(ToWindowsPath("C:/Windows/"), "C:\\Windows");
    EXPECT_EQ(ToNativePath("relative\\x"), std::nullopt);
    EXPECT_EQ(GetFullPathName("C:\\Windows\\..\\x\\"), "C:\\x\\");
}

TEST(Win32Drives, AnInstalledTableAnswersForItsDrives) {
    test::Sandbox box;
    VolumeInformation info;
    ASSERT_TRUE(GetVolumeInformation("T:\\", info));
    EXPECT_EQ(info.label, "SANDBOX");
    EXPECT_EQ(info.serial, 0x1234ABCDu);
    EXPECT_EQ(GetDriveType("T:"), DriveType::Fixed);
    EXPECT_EQ(GetDriveType("Q:"), DriveType::NoRootDir);
    EXPECT_FALSE(GetVolumeInformation("Q:\\", info));
    EXPECT_EQ(info.label, "");
    DiskSpace space;
    EXPECT_TRUE(GetDiskFreeSpaceEx("T:", space));
    EXPECT_GT(space.total, 0u);
}

TEST(Win32RecycleBin, AFileLeavesItsPlace) {
    if (!UnderWine())
        GTEST_SKIP() << "would use this machine's own Recycle Bin";
    test::Sandbox box;
    box.File("junk.tmp", "x");
    box.File("dir/inner.tmp", "y");
    EXPECT_TRUE(MoveToTrash(box.Win("junk.tmp")));
    EXPECT_FALSE(fs::exists(box.Native("junk.tmp")));
    EXPECT_TRUE(MoveToTrash(box.Win("dir")));
    EXPECT_FALSE(fs::exists(box.Native("dir")));
    EXPECT_FALSE(MoveToTrash(box.Win("missing.tmp")));
    EXPECT_FALSE(MoveToTrash("Q:\\junk.tmp"));
}

TEST(Win32Shell, AMissingFileIsReportedNotOpened) {
    test::Sandbox box;
    EXPECT_EQ(ShellExecute(box.Win("missing.tmp"), "", "", SW_SHOW), 2); // ERROR_FILE_NOT_FOUND
    EXPECT_FALSE(ShellShowProperties("Q:\\x.tmp"));
}

TEST(Win32Time, NowAndDatesComeFromTheSystem) {
    const FileTime now = NowFileTime();
    EXPECT_GT(now, 133000000000000000ull); // after 2022
    const auto date = FileTimeToLocalDate(now);
    ASSERT_TRUE(date);
    EXPECT_GE(date->year, 2022);
    EXPECT_EQ(FileTimeToLocalDate(0x8000000000000000ull), std::nullopt);
    const std::string pattern = ShortDatePattern();
    EXPECT_NE(pattern.find('d'), std::string::npos) << pattern;
    EXPECT_NE(pattern.find('M'), std::string::npos) << pattern;
    EXPECT_NE(pattern.find('y'), std::string::npos) << pattern;
}

// The manifest makes UTF-8 the code page of the "A" calls, so names outside any ANSI code page
// travel whole.
TEST(Win32CodePage, NamesTravelAsUtf8) {
    EXPECT_EQ(::GetACP(), 65001u);
    test::Sandbox box;
    const std::string name = "caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5.tmp"; // café € 日
    FileHandle out;
    ASSERT_TRUE(out.Create(box.Win(name)));
    ASSERT_TRUE(out.Close());
    // The file on disk carries the name itself, as the wide calls of std::filesystem see it.
    const std::u8string wide(reinterpret_cast<const char8_t*>(name.data()), name.size());
    EXPECT_TRUE(fs::exists(box.Root() / wide));
    FolderListing listing;
    FindData entry;
    ASSERT_TRUE(listing.FindFirst(box.Win(name), entry));
    EXPECT_EQ(entry.name, name);
}
