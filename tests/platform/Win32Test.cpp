// What only the Windows layer has: the machine's own drives and volumes, the Recycle Bin, the
// shell. Runs under Wine in the cross-build.
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/RecycleBinRecord.h"
#include "platform/Shell.h"
#include "platform/TimeLocale.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"
#include "platform/Volumes.h"
#include "support/Sandbox.h"
#include "support/SandboxRecycleBin.h"
#include "support/ScopedEnv.h"

#include "platform/win32/RecycleBin.h"
#include "platform/win32/Win32.h"
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// Wine's shell sends an item to the freedesktop Trash of $XDG_DATA_HOME (else of the real home):
// only a run that points it into its own folder, as the test runner does (the prefix and the data
// folder side by side in the build folder), may use that shell.
bool WineTrashIsTheRunsOwn() {
    const char* prefix = std::getenv("WINEPREFIX");
    const char* data = std::getenv("XDG_DATA_HOME");
    if (!UnderWine() || !prefix || !data)
        return false;
    const std::string run = fs::path(prefix).parent_path().generic_string();
    const std::string trash = fs::path(data).generic_string();
    return run.size() > 1 && trash.compare(0, run.size() + 1, run + "/") == 0;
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
    if (!WineTrashIsTheRunsOwn())
        GTEST_SKIP() << "would use this machine's own Recycle Bin or the host's Trash";
    test::Sandbox box;
    box.File("junk.tmp", "x");
    box.File("dir/inner.tmp", "y");
    EXPECT_TRUE(MoveToTrash(box.Path("junk.tmp")));
    EXPECT_FALSE(fs::exists(box.Native("junk.tmp")));
    EXPECT_TRUE(MoveToTrash(box.Path("dir")));
    EXPECT_FALSE(fs::exists(box.Native("dir")));
    EXPECT_FALSE(MoveToTrash(box.Path("missing.tmp")));
    EXPECT_FALSE(MoveToTrash("Q:\\junk.tmp"));
}

TEST(Win32RecycleBin, EachDriveHasTheUsersOwnBin) {
    test::Sandbox box;
    const std::string sid = win32::CurrentUserSid();
    ASSERT_EQ(sid.rfind("S-1-", 0), 0u) << sid;
    EXPECT_EQ(win32::RecycleBinFor("T:\\a\\b.tmp"), "T:\\$Recycle.Bin\\" + sid);
    EXPECT_EQ(win32::RecycleBinFor("c:\\x"), "C:\\$Recycle.Bin\\" + sid);
    for (const char* path : {"", "T:", "T:x", "x\\y", "\\\\server\\share\\x"})
        EXPECT_EQ(win32::RecycleBinFor(path), "") << path;
    // Through the drive table the sandbox drive's bin lies in the sandbox.
    EXPECT_EQ(ToNativePath(win32::RecycleBinFor(box.Path("a"))),
              (box.Root() / "$Recycle.Bin" / sid).string());
}

// A move names the $R item and the $I record the shell made for it; records of the same path
// from before the move, and of other paths, are not taken for it.
TEST(Win32RecycleBin, AMoveNamesItsItemAndRecordInTheBin) {
    test::Sandbox box;
    test::SandboxRecycleShell shell;
    const std::string bin = win32::RecycleBinFor(box.Path("a.tmp"));
    const std::string original = box.Native("a.tmp").string();
    const FileTime now = test::SystemNow();
    test::AddRecycledPair(bin, "OLDER1.tmp", original, "older", now - 600000000ull); // 1 min
    test::AddRecycledPair(bin, "OTHER1.tmp", box.Native("b.tmp").string(), "other",
                          now + 600000000ull);
    box.File("a.tmp", "content");
    box.File("d/inner.tmp", "x");

    TrashPass pass;
    TrashPass::Destination where;
    ASSERT_TRUE(pass.Move(box.Path("a.tmp"), &where));
    EXPECT_EQ(shell.calls, 1);
    EXPECT_FALSE(fs::exists(box.Native("a.tmp")));
    ASSERT_EQ(where.item.rfind(bin + "\\$R", 0), 0u) << where.item;
    EXPECT_EQ(where.info, bin + "\\$I" + where.item.substr(bin.size() + 3));
    EXPECT_EQ(fs::path(where.item).extension(), ".tmp");
    EXPECT_EQ(test::FileContents(*ToNativePath(where.item)), "content");
    const auto record = ParseRecycleBinRecord(test::FileContents(*ToNativePath(where.info)));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->original, original);
    EXPECT_EQ(record->size, 7u);

    TrashPass::Destination folder;
    ASSERT_TRUE(pass.Move(box.Path("d"), &folder));
    EXPECT_TRUE(fs::is_directory(*ToNativePath(folder.item)));
    EXPECT_TRUE(fs::exists(*ToNativePath(folder.item) / fs::path("inner.tmp")));

    // A path that is gone or on no known drive reaches no shell; its destination stays empty.
    TrashPass::Destination none{"x", "y"};
    EXPECT_FALSE(pass.Move(box.Path("missing.tmp"), &none));
    EXPECT_FALSE(pass.Move("Q:\\junk.tmp", &none));
    EXPECT_EQ(shell.calls, 2);
    EXPECT_TRUE(none.item.empty() && none.info.empty());
}

// A shell that reports success without a record the bin can show: the item has still left its
// place, only where it went is not known.
TEST(Win32RecycleBin, AMoveWithoutARecordHasNoDestination) {
    struct Silent : win32::RecycleShell {
        bool Recycle(const std::string& native) const override {
            return fs::remove(fs::u8path(native));
        }
    } silent;
    test::Sandbox box;
    box.File("a.tmp", "a");
    win32::SetRecycleShell(&silent);
    TrashPass::Destination where{"x", "y"};
    const bool moved = TrashPass().Move(box.Path("a.tmp"), &where);
    win32::SetRecycleShell(nullptr);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(where.item.empty() && where.info.empty());
}

// For a pass that broke off: of the records naming the path (its case aside), the newest whose
// item is still in the bin; damaged records and other paths are passed over.
TEST(Win32RecycleBin, FindInTrashTakesTheNewestRecordWhoseItemIsThere) {
    test::Sandbox box;
    const std::string bin = win32::RecycleBinFor(box.Path("a.tmp"));
    const std::string original = box.Native("dir\\a.tmp").string();
    std::string upper = original;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const FileTime t = test::SystemNow() - 36000000000ull; // an hour ago
    test::AddRecycledPair(bin, "AAAAA1.tmp", original, "first", t, 1);
    const std::string newest = test::AddRecycledPair(bin, "BBBBB2.tmp", upper, "second", t + 10);
    test::AddRecycledPair(bin, "CCCCC3.tmp", original, "third, item gone", t + 20);
    fs::remove(*ToNativePath(bin + "\\$RCCCCC3.tmp"));
    test::AddRecycledPair(bin, "DDDDD4.tmp", original + "x", "another path", t + 30);
    const std::string damaged = *ToNativePath(bin + "\\$IEEEEE5.tmp");
    std::ofstream(damaged, std::ios::binary)
        << test::RecycleBinRecordBytes(2, original, 1, t + 40).substr(0, 30);
    box.File("$Recycle.Bin/" + win32::CurrentUserSid() + "/$REEEEE5.tmp", "damaged record");

    TrashPass::Destination where;
    ASSERT_TRUE(FindInTrash(box.Path("dir\\a.tmp"), where));
    EXPECT_EQ(where.item, newest);
    EXPECT_EQ(where.info, bin + "\\$IBBBBB2.tmp");
    EXPECT_FALSE(FindInTrash(box.Path("dir\\b.tmp"), where));
    EXPECT_FALSE(FindInTrash("Q:\\dir\\a.tmp", where));
    // Since a time: only records of deletions from then on.
    EXPECT_FALSE(win32::FindRecycled(bin, original, t + 11, where));
    ASSERT_TRUE(win32::FindRecycled(bin, original, t, where));
    EXPECT_EQ(where.item, newest);
}

TEST(Win32RecycleBin, ABinItemIsKnownByItsDrive) {
    EXPECT_EQ(RecycleBinDriveOf("C:\\$Recycle.Bin\\S-1-5-21-1-2-3-1000\\$RAB12CD.tmp"), "C:");
    EXPECT_EQ(RecycleBinDriveOf("D:\\$Recycle.Bin\\S-1-5-21-1-2-3-1000\\$RAB12CD"), "D:");
    EXPECT_EQ(RecycleBinDriveOf("C:\\other\\a.tmp"), "");
    EXPECT_EQ(RecycleBinDriveOf("C:\\$Recycle.Bin"), "");
}

TEST(Win32Shell, AMissingFileIsReportedNotOpened) {
    test::Sandbox box;
    EXPECT_EQ(ShellExecute(box.Path("missing.tmp"), "", "", SW_SHOW), 2); // ERROR_FILE_NOT_FOUND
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
    ASSERT_TRUE(out.Create(box.Path(name)));
    ASSERT_TRUE(out.Close());
    // The file on disk carries the name itself, as the wide calls of std::filesystem see it.
    const std::u8string wide(reinterpret_cast<const char8_t*>(name.data()), name.size());
    EXPECT_TRUE(fs::exists(box.Root() / wide));
    FolderListing listing;
    FindData entry;
    ASSERT_TRUE(listing.FindFirst(box.Path(name), entry));
    EXPECT_EQ(entry.name, name);
}

// What a path names, examined as itself.
TEST(Win32Files, KindOfWhatAPathNames) {
    test::Sandbox box;
    box.File("f");
    box.Folder("d");
    const std::pair<std::string, FileKind> cases[] = {
        {box.Path("f"), FileKind::RegularFile},   {box.Path("d"), FileKind::Folder},
        {box.Path("d\\"), FileKind::Folder},      {box.Path("nope"), FileKind::Missing},
        {box.Path("nope\\x"), FileKind::Missing}, {"Q:\\x", FileKind::Missing},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(GetFileKind(path), kind) << path;
}

// Names differ by case only in spelling on Windows: one folder, one key.
TEST(Win32Files, FolderKeyIgnoresCase) {
    EXPECT_EQ(FolderKey("t:\\a\\b\\"), "T:\\A\\B");
    EXPECT_EQ(FolderKey("T:\\"), "T:\\");
    EXPECT_EQ(FolderKey("T:\\\xc3\xa4rger"), FolderKey("T:\\\xc3\x84RGER")); // UTF-8 a/A umlaut
    EXPECT_NE(FolderKey("T:\\a"), FolderKey("T:\\b"));
}

TEST(Win32Files, ResolveLinksOfPlainPaths) {
    test::Sandbox box;
    box.File("real/f");
    EXPECT_EQ(ResolveLinks(box.Path("real\\f")), box.Path("real\\f"));
    EXPECT_EQ(ResolveLinks(box.Path("real\\..\\real\\")), box.Path("real"));
    EXPECT_EQ(ResolveLinks("t:\\"), "T:\\");
    EXPECT_FALSE(ResolveLinks(box.Path("real\\missing")));
    EXPECT_FALSE(ResolveLinks("Q:\\"));
}

// A new file through a folder handle never replaces anything; a move into it never replaces
// either, and a folder is never removed through it.
TEST(Win32Files, FolderHandleCreatesAndMovesWithoutReplacing) {
    test::Sandbox box;
    box.Folder("real/sub");
    box.File("a", "one");
    box.File("real/new/taken", "two");
    FolderHandle folder;
    ASSERT_TRUE(folder.Open(box.Path("real")));
    EXPECT_FALSE(FolderHandle().Open(box.Path("missing")));
    EXPECT_FALSE(FolderHandle().Open(box.Path("a"))); // a file
    FolderHandle child;
    EXPECT_TRUE(folder.OpenChild("sub", false, child));
    EXPECT_FALSE(folder.OpenChild("none", false, child));
    EXPECT_FALSE(folder.OpenChild("..", false, child));
    ASSERT_TRUE(folder.OpenChild("new", true, child));

    FileHandle file;
    ASSERT_TRUE(file.CreateNew(child, "f"));
    EXPECT_EQ(file.Write("abc", 3), 3);
    EXPECT_TRUE(file.Flush());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::FileContents(box.Native("real/new/f")), "abc");
    EXPECT_FALSE(file.CreateNew(child, "taken"));
    EXPECT_TRUE(IsAlreadyExistsError(LastError()));
    EXPECT_EQ(test::FileContents(box.Native("real/new/taken")), "two");

    ASSERT_TRUE(file.CreateNew(child, "broken"));
    EXPECT_EQ(file.Write("x", 1), 1);
    file.Discard();
    EXPECT_FALSE(fs::exists(box.Native("real/new/broken")));

    EXPECT_FALSE(MoveInto(box.Path("a"), child, "taken"));
    EXPECT_TRUE(IsAlreadyExistsError(LastError()));
    EXPECT_EQ(test::FileContents(box.Native("real/new/taken")), "two");
    EXPECT_TRUE(MoveInto(box.Path("a"), child, "moved"));
    EXPECT_EQ(test::FileContents(box.Native("real/new/moved")), "one");
    EXPECT_FALSE(fs::exists(box.Native("a")));
    EXPECT_FALSE(RemoveFrom(folder, "sub")); // never a folder
    EXPECT_TRUE(fs::is_directory(box.Native("real/sub")));
    EXPECT_TRUE(RemoveFrom(child, "moved"));
    EXPECT_FALSE(fs::exists(box.Native("real/new/moved")));
    EXPECT_FALSE(CopyLinkInto(box.Path("real\\new\\taken"), child, "c")); // no link
}

// A held folder cannot be renamed away meanwhile, so nothing made through it lands elsewhere.
TEST(Win32Files, AHeldFolderCannotBeRenamed) {
    if (UnderWine())
        GTEST_SKIP() << "Wine does not hold a folder against renames by its sharing mode";
    test::Sandbox box;
    box.Folder("real/deeper");
    FolderHandle folder;
    ASSERT_TRUE(folder.Open(box.Path("real\\deeper")));
    EXPECT_FALSE(
        ::MoveFileA(box.Native("real").string().c_str(), box.Native("moved").string().c_str()));
    EXPECT_TRUE(fs::is_directory(box.Native("real/deeper")));
    folder.Close();
    EXPECT_TRUE(
        ::MoveFileA(box.Native("real").string().c_str(), box.Native("moved").string().c_str()));
}

TEST(Win32Files, OpenRegularFileRefusesAFolder) {
    test::Sandbox box;
    box.File("f", "x");
    box.Folder("d");
    FileHandle in;
    EXPECT_TRUE(in.OpenRegularFile(box.Path("f")));
    EXPECT_FALSE(in.OpenRegularFile(box.Path("d")));
    EXPECT_FALSE(in.OpenRegularFile(box.Path("missing")));
}

// Atomic save: the new content replaces the old one whole; a read-only file or a missing folder
// is refused and leaves nothing behind.
TEST(Win32Files, ReplaceFileContentsReplacesWholeOrNotAtAll) {
    test::Sandbox box;
    box.File("a.ini", "old");
    EXPECT_TRUE(ReplaceFileContents(box.Path("a.ini"), "new content"));
    EXPECT_EQ(test::FileContents(box.Native("a.ini")), "new content");
    EXPECT_TRUE(ReplaceFileContents(box.Path("b.ini"), "made"));
    EXPECT_EQ(test::FileContents(box.Native("b.ini")), "made");
    ASSERT_TRUE(SetFileAttributes(box.Path("a.ini"), faReadOnly));
    EXPECT_FALSE(ReplaceFileContents(box.Path("a.ini"), "refused"));
    EXPECT_EQ(test::FileContents(box.Native("a.ini")), "new content");
    EXPECT_FALSE(ReplaceFileContents(box.Path("none\\c.ini"), "x"));
    EXPECT_TRUE(IsNotFoundError(LastError()));
    SetFileAttributes(box.Path("a.ini"), 0);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(box.Root())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2); // a.ini and b.ini: no temporary file left
}

// The user's folders come from APPDATA and LOCALAPPDATA (the profile's own at log-on); a value
// that is no absolute path falls back to the shell's answer.
TEST(Win32UserFolders, FromTheEnvironmentElseTheShell) {
    test::Sandbox box;
    {
        test::ScopedEnv roaming("APPDATA", box.Native("roam").string());
        test::ScopedEnv local("LOCALAPPDATA", box.Native("loc").string());
        EXPECT_EQ(UserConfigFolder(), "T:\\roam\\Sweepora");
        EXPECT_EQ(UserHoldingFolder(), "T:\\loc\\Sweepora\\Holding");
    }
    test::ScopedEnv roaming("APPDATA", "relative");
    const std::string folder = UserConfigFolder();
    EXPECT_NE(folder.find("Sweepora"), std::string::npos);
    EXPECT_NE(folder.rfind("T:", 0), 0u);
    OverrideModuleFileName("T:\\prog\\sweepora.exe");
    EXPECT_EQ(ShippedConfigFolder(), "T:\\prog\\config");
    OverrideModuleFileName("");
}

TEST(Win32UserFolders, FolderIsWritable) {
    test::Sandbox box;
    box.Folder("d");
    box.File("f");
    EXPECT_TRUE(FolderIsWritable(box.Path("d")));
    EXPECT_FALSE(FolderIsWritable(box.Path("f")));
    EXPECT_FALSE(FolderIsWritable(box.Path("missing")));
}

// A walk that stays on its volume: the sandbox's folders share one, and a folder is refused
// for any other volume number.
TEST(Win32FolderListing, OnVolumeListsOnlyFoldersOfThatVolume) {
    test::Sandbox box;
    box.File("sub/x");
    FolderListing top;
    FindData e;
    ASSERT_TRUE(top.FindFirst(box.Path("*.*"), e));
    const std::uint64_t volume = top.Volume();
    EXPECT_NE(volume, 0u);
    FolderListing listing;
    EXPECT_TRUE(listing.FindFirstOnVolume(box.Path("sub\\*.*"), volume, e));
    EXPECT_EQ(listing.Volume(), volume);
    EXPECT_FALSE(listing.FindFirstOnVolume(box.Path("sub\\*.*"), volume + 1, e));
}
