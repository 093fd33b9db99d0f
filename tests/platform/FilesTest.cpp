/*
 * Exercises the platform file layer on real files in a sandbox folder: path expansion, attributes,
 * moves and deletes, stream handles, error codes, a process-wide I/O hook that counts or fails
 * calls, and, on Linux, entry kinds, stamps, folder handles that follow no link, link-preserving
 * moves and file-system flushes. Most tests create files through the sandbox, call the layer with
 * its string paths, then check the result with std::filesystem on the sandbox's native paths, so
 * both views must agree. Checks that depend on write permission also run without privileges,
 * because root can write anything.
 */
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "support/Sandbox.h"
#include "support/SystemErrors.h"
#include "support/Unprivileged.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace sweepora;
namespace fs = std::filesystem;

TEST(Files, FullPathExpansion) {
    test::Sandbox box;
    // Expansion folds the path by its text: "." is dropped and "b/.." cancels out, leaving a/c.
    EXPECT_EQ(GetFullPathName(box.Path("a/./b/../c")), box.Path("a/c"));
    // A trailing separator is kept, not stripped.
    EXPECT_EQ(GetFullPathName(box.Path("a/")), box.Path("a/"));
#ifdef _WIN32
    // The drive letter comes back upper case, and the trailing backslash stays.
    EXPECT_EQ(GetFullPathName("t:\\a\\"), "T:\\a\\");
#else
    EXPECT_EQ(GetFullPathName("/../a//b/"), "/a/b/");                       // never above the root
    EXPECT_EQ(GetFullPathName(box.Path("a\\..\\b")), box.Path("a\\..\\b")); // one name
#endif
    // The working directory is process-wide, so it is saved here and restored at the end;
    // otherwise later tests would resolve relative paths inside this sandbox.
    const fs::path old = fs::current_path();
    fs::create_directories(box.Native("cwd"));
    fs::current_path(box.Native("cwd"));
    EXPECT_EQ(GetCurrentDirectory(), box.Path("cwd"));
    // A relative path is resolved against the current directory, so config/ext.ini lands under
    // cwd.
    EXPECT_EQ(GetFullPathName(JoinPath("config", "ext.ini")), box.Path("cwd/config/ext.ini"));
    // cwd/../x climbs out of cwd to the sandbox's own x.
    EXPECT_EQ(GetFullPathName(JoinPath("..", "x")), box.Path("x"));
    fs::current_path(old);
}

#ifdef _WIN32
// A new Windows file carries the archive attribute, so an ordinary file reports faArchive.
constexpr std::uint32_t PlainFile = faArchive;
#else
constexpr std::uint32_t PlainFile = 0; // no archive letter on Linux
#endif

TEST(Files, AttributesAndReadOnly) {
    test::Sandbox box;
    box.File("f");
    box.Folder("d");
    // What GetFileAttributes reports for an ordinary writable file and for a folder.
    EXPECT_EQ(GetFileAttributes(box.Path("f")), PlainFile);
    EXPECT_EQ(GetFileAttributes(box.Path("d")), faDirectory);
    // A missing path yields InvalidFileAttributes and leaves the not-found code in LastError,
    // which the next three lines read, so no other layer call may come between them.
    EXPECT_EQ(GetFileAttributes(box.Path("nope")), InvalidFileAttributes);
    EXPECT_EQ(LastError(), test::FileNotFound);
    EXPECT_EQ(test::ErrorText(LastError()), test::ErrorText(test::FileNotFound));
    EXPECT_FALSE(SysErrorMessage(LastError()).empty());
    // On Linux the archive bit has no meaning; the read-only bit takes write permission from
    // everyone, as the next lines check.
    EXPECT_TRUE(SetFileAttributes(box.Path("f"), faArchive | faReadOnly));
#ifdef _WIN32
    EXPECT_EQ(GetFileAttributes(box.Path("f")), faArchive | faReadOnly);
#else // nobody may write it now; only root, who writes anything, still sees no R
    constexpr auto anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    EXPECT_EQ(fs::status(box.Native("f")).permissions() & anyWrite, fs::perms::none);
    // For root (effective uid 0) the file reads 0, because R means only that the current user
    // cannot write it.
    EXPECT_EQ(GetFileAttributes(box.Path("f")), ::geteuid() == 0 ? 0u : std::uint32_t{faReadOnly});
#endif
    // Clearing faReadOnly makes the file writable again, so it reads as PlainFile once more.
    EXPECT_TRUE(SetFileAttributes(box.Path("f"), faArchive));
    EXPECT_EQ(GetFileAttributes(box.Path("f")), PlainFile);
}

TEST(Files, MoveDeleteCreateAndStreams) {
    test::Sandbox box;
    box.File("a", "one");
    box.File("b", "two");
    // The destination b exists, so the move fails and both files stay.
    EXPECT_FALSE(MoveFile(box.Path("a"), box.Path("b"))); // never replaces
    EXPECT_TRUE(MoveFile(box.Path("a"), box.Path("c")));
    EXPECT_FALSE(fs::exists(box.Native("a")));
    EXPECT_TRUE(CreateDirectory(box.Path("new")));
    EXPECT_FALSE(CreateDirectory(box.Path("new")));
    // The parent x does not exist, and CreateDirectory makes only the last level.
    EXPECT_FALSE(CreateDirectory(box.Path("x/y")));
    // DeleteFile refuses a folder, even an empty one.
    EXPECT_FALSE(DeleteFile(box.Path("new")));
    EXPECT_TRUE(DeleteFile(box.Path("c")));
    // c is already gone, so a second delete fails.
    EXPECT_FALSE(DeleteFile(box.Path("c")));

    FileHandle out;
    // Goes into the folder made at the top of this test.
    ASSERT_TRUE(out.Create(box.Path("new/f")));
    EXPECT_EQ(out.Write("hello", 5), 5);
    EXPECT_TRUE(out.Close());
    FileHandle in;
    ASSERT_TRUE(in.OpenRead(box.Path("new/f")));
    char buffer[16];
    // Read returns the number of bytes it got: 5 of the 16 asked for, then 0 at the end of the
    // file.
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(in.OpenRead(box.Path("new")));
    EXPECT_FALSE(in.OpenRead(box.Path("missing")));
}

TEST(Files, ModuleFileNameIsThisExecutable) {
    const std::string self = GetModuleFileName();
#ifdef _WIN32
    EXPECT_EQ(self.substr(1, 2), ":\\"); // on whatever drive it lies (Wine: Z: for "/")
#else
    EXPECT_TRUE(IsAbsolutePath(self)) << self;
#endif
    // The executable name must contain platform_tests, so renaming the test binary breaks this
    // test.
    EXPECT_NE(self.find("platform_tests"), std::string::npos);
}

TEST(Files, DeleteRefusesReadOnlyFile) {
    test::Sandbox box;
    box.File("d/ro", "keep");
    fs::permissions(box.Native("d"), fs::perms::all); // anyone could unlink it but for R
    ASSERT_TRUE(SetFileAttributes(box.Path("d/ro"), faArchive | faReadOnly));
    // Returns "" only when the delete fails with AccessDenied and the contents are unchanged; any
    // other outcome becomes a string that the failure message shows.
    const auto refused = [&box] {
        if (DeleteFile(box.Path("d/ro")))
            return std::string("deleted");
        if (LastError() != test::AccessDenied)
            return "error " + std::to_string(LastError());
        return test::FileContents(box.Native("d/ro")) == "keep" ? std::string() : "changed";
    };
#ifdef _WIN32
    EXPECT_EQ(refused(), "");
#else // R is what the user cannot write: root can, so the refusal holds for anyone else
    // EXPECT_EXIT runs this in a child process, which must exit with code 0.
    EXPECT_EXIT(test::ExitWithoutPrivileges(box, refused), testing::ExitedWithCode(0), "");
#endif
    // R must be cleared before the file can be deleted and the sandbox cleaned up.
    ASSERT_TRUE(SetFileAttributes(box.Path("d/ro"), faArchive));
    EXPECT_TRUE(DeleteFile(box.Path("d/ro")));
    EXPECT_FALSE(fs::exists(box.Native("d/ro")));
}

TEST(Files, NotFoundErrors) {
    test::Sandbox box;
    box.File("f");
    EXPECT_EQ(GetFileAttributes(box.Path("missing")), InvalidFileAttributes);
    EXPECT_TRUE(IsNotFoundError(LastError()));
    // A path through a regular file also counts as not found.
    EXPECT_EQ(GetFileAttributes(box.Path("f/below")), InvalidFileAttributes); // f is no folder
    EXPECT_TRUE(IsNotFoundError(LastError()));
    EXPECT_FALSE(IsNotFoundError(test::AccessDenied));
    // Zero is no error at all.
    EXPECT_FALSE(IsNotFoundError(0));
}

TEST(Files, CreateRefusesReadOnlyFileAndKeepsIt) {
    test::Sandbox box;
    box.File("ro", "keep");
    ASSERT_TRUE(SetFileAttributes(box.Path("ro"), faArchive | faReadOnly));
    FileHandle out;
    // Create fails on a read-only file without truncating it, and the handle stays closed.
    EXPECT_FALSE(out.Create(box.Path("ro")));
    EXPECT_EQ(LastError(), test::AccessDenied);
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(test::FileContents(box.Native("ro")), "keep");
}

TEST(Files, CreateRefusesAFileOpenForReading) {
    test::Sandbox box;
    box.File("src", "data");
    // A hard link gives the same file a second name, so Create must find the open reader by the
    // file itself, not by its name.
    fs::create_hard_link(box.Native("src"), box.Native("alias"));
    {
        FileHandle in;
        ASSERT_TRUE(in.OpenRead(box.Path("src")));
        for (const char* name : {"src", "alias"}) { // the same file under either name
            FileHandle out;
            EXPECT_FALSE(out.Create(box.Path(name))) << name;
            EXPECT_EQ(LastError(), test::InUse);
        }
        EXPECT_EQ(test::FileContents(box.Native("src")), "data");
    }
    // The reader's scope has ended, so nothing holds the file open any more.
    FileHandle out; // once the reader is closed, it can be replaced
    ASSERT_TRUE(out.Create(box.Path("alias")));
    // Both names share the data, so truncating through alias empties src too.
    EXPECT_EQ(test::FileContents(box.Native("src")), "");
}

TEST(Files, CreateMakesANewFileAndTruncatesAnOldOne) {
    test::Sandbox box;
    box.File("old", "0123456789");
    FileHandle out;
    // Create truncates: the 10 existing bytes are replaced by the 2 written, leaving "ab".
    ASSERT_TRUE(out.Create(box.Path("old")));
    EXPECT_EQ(out.Write("ab", 2), 2);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(test::FileContents(box.Native("old")), "ab");
    // The same handle is reused after Close.
    ASSERT_TRUE(out.Create(box.Path("new")));
    ASSERT_TRUE(out.Close());
    EXPECT_TRUE(fs::is_regular_file(box.Native("new")));
    EXPECT_EQ(fs::file_size(box.Native("new")), 0u);
}

namespace {

// Counts every read and write the hook sees and fails only the chosen call, returning an errno;
// returning 0 lets the call go on.
struct FailingIo : FileIoHook {
    int failReadAt = 0; // 1-based call number, 0 = never
    int failWriteAt = 0;
    int reads = 0;
    int writes = 0;
    // With failReadAt 2, the first read makes reads 1 and passes, and the second makes it 2 and
    // gets EIO; the count keeps rising, so a later read passes again.
    int BeforeRead(std::size_t) override { return ++reads == failReadAt ? EIO : 0; }
    int BeforeWrite(std::size_t) override { return ++writes == failWriteAt ? ENOSPC : 0; }
};

} // namespace

TEST(Files, IoHookSeesAndFailsCalls) {
    test::Sandbox box;
    box.File("f", "abc");
    FailingIo io;
    io.failReadAt = 2;
    io.failWriteAt = 1;
    // The hook is process-wide and stays installed until it is set to nullptr below.
    SetFileIoHook(&io);
    FileHandle in;
    ASSERT_TRUE(in.OpenRead(box.Path("f")));
    char buffer[4];
    EXPECT_EQ(in.Read(buffer, 1), 1);
    // The hook's errno fails the read: Read returns -1 and LastError holds that errno.
    EXPECT_EQ(in.Read(buffer, 1), -1);
    EXPECT_EQ(LastError(), EIO);
    FileHandle out;
    ASSERT_TRUE(out.Create(box.Path("g")));
    EXPECT_EQ(out.Write("x", 1), -1);
    EXPECT_EQ(LastError(), ENOSPC);
    // writes is now 2, not failWriteAt 1, so this write goes through.
    EXPECT_EQ(out.Write("y", 1), 1);
    SetFileIoHook(nullptr);
    // Once the hook is removed, calls are no longer counted, so reads stays at 2.
    EXPECT_EQ(in.Read(buffer, 1), 1);
    EXPECT_EQ(io.reads, 2);
    EXPECT_EQ(io.writes, 2);
}

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
// GetFileKind does not follow links: a link reads as Link even when its target is missing, and a
// path below a regular file reads as Missing.
TEST(Files, KindOfWhatAPathNames) {
    test::Sandbox box;
    box.File("f");
    box.File("d/x");
    fs::create_symlink("f", box.Native("l"));
    fs::create_symlink("missing", box.Native("dangling"));
    ASSERT_EQ(::mkfifo(box.Native("p").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileKind kind;
    } cases[] = {
        {box.Path("f"), FileKind::RegularFile}, {box.Path("d"), FileKind::Folder},
        {box.Path("d/"), FileKind::Folder},     {box.Path("l"), FileKind::Link},
        {box.Path("dangling"), FileKind::Link}, {box.Path("p"), FileKind::Special},
        {box.Path("nope"), FileKind::Missing},  {box.Path("nope/x"), FileKind::Missing},
        {box.Path("f/x"), FileKind::Missing},   {box.Path("d/x"), FileKind::RegularFile},
        {box.Path("d\\x"), FileKind::Missing}, // a "\" is part of a name
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileKind(c.path), c.kind) << c.path;
    // Delete takes only what a scan lists: the pipe and the folder stay, the link goes as itself.
    EXPECT_FALSE(DeleteFile(box.Path("p")));
    EXPECT_FALSE(DeleteFile(box.Path("d")));
    EXPECT_EQ(GetFileKind(box.Path("p")), FileKind::Special);
    // Only the link is removed; its target f stays a regular file.
    EXPECT_TRUE(DeleteFile(box.Path("l")));
    EXPECT_EQ(GetFileKind(box.Path("f")), FileKind::RegularFile);
}
#endif

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
// Enough paths that the stamps are taken on several threads: each must be the one its path has.
TEST(Files, StampsOfManyPathsAreEachTheirPathsOwn) {
    test::Sandbox box;
    box.File("d/big", std::string(5000, 'x'));
    box.File("d/ro", "r");
    // Only read bits are left, so no one but root can write the file.
    fs::permissions(box.Native("d/ro"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_symlink("big", box.Native("d/l"));
    ASSERT_EQ(::mkfifo(box.Native("d/p").c_str(), 0600), 0);
    std::vector<std::string> paths;
    // Each round adds seven paths, the six fixed names and then d/f<i>, so round i starts at index
    // 7*i.
    for (int i = 0; i < 600; ++i) {
        box.File("d/f" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'y'));
        // The empty name turns d/ itself into a path, which is a folder.
        for (const char* name : {"big", "ro", "l", "p", "nope", ""})
            paths.push_back(box.Path("d/") + name);
        paths.push_back(box.Path("d/f") + std::to_string(i));
    }
    const auto check = [&] {
        // GetFileStamps must return one stamp per path, in the same order, each equal to what
        // GetFileStamp gives for that path alone.
        const std::vector<FileStamp> stamps = GetFileStamps(paths);
        if (stamps.size() != paths.size())
            return std::string("wrong count");
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const FileStamp one = GetFileStamp(paths[i]);
            const FileStamp& s = stamps[i];
            if (s.kind != one.kind || s.readOnly != one.readOnly || s.size != one.size ||
                s.modified != one.modified)
                return "differs at " + paths[i];
        }
        // Index 1 is ro and index 2 is l from round 0; 6 + 7*42 is d/f42 of round 42, which holds
        // 42 bytes.
        const FileStamp ro = stamps[1], link = stamps[2], numbered = stamps[6 + 7 * 42];
        if (ro.kind != FileKind::RegularFile || !ro.readOnly)
            return std::string("the read-only file reads writable");
        // The link's target text "big" is 3 bytes long, so size 3 shows the link was stamped, not
        // the 5000-byte file it points to.
        if (link.kind != FileKind::Link || link.readOnly || link.size != 3)
            return std::string("the link is not stamped as itself");
        if (numbered.size != 42 || numbered.readOnly || numbered.modified == 0)
            return std::string("a file's size or time is wrong");
        if (stamps[3].kind != FileKind::Special || stamps[4].kind != FileKind::Missing ||
            stamps[5].kind != FileKind::Folder)
            return std::string("a pipe, missing file or folder is misread");
        return std::string();
    };
    // Read-only is what the user cannot write: root can write anything.
    test::ExpectWithoutPrivileges(box, check);
}

// A pass deletes by the stamps it took first: what they show decides, and unlink itself refuses a
// folder that has taken a file's place since.
TEST(Files, DeleteFileInGoesByTheStamp) {
    test::Sandbox box;
    box.File("d/f", "f");
    box.File("d/g", "g");
    fs::create_directory(box.Native("d/sub"));
    FolderHandle folder;
    ASSERT_TRUE(folder.Open(box.Path("d/")));
    const FileStamp file = GetFileStamp(box.Path("d/f"));
    // Copies of f's real stamp with a single field changed, so each case shows that the stamp
    // passed in decides, not the file's present state.
    FileStamp readOnly = file;
    readOnly.readOnly = true;
    FileStamp special = file;
    special.kind = FileKind::Special;
    const struct {
        const char* name;
        FileStamp known;
        int error; // 0: deleted
    } cases[] = {
        {"g", readOnly, EACCES},
        {"g", special, EINVAL},
        {"sub", GetFileStamp(box.Path("d/sub")), EISDIR},
        {"sub", file, EISDIR}, // stamped a file, a folder now
        {"gone", file, ENOENT},
        {"f", file, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases run in order; LastError is checked only on failure, and the last case, f, is the
        // only delete.
        EXPECT_EQ(DeleteFileIn(folder, c.name, c.known), c.error == 0);
        if (c.error != 0) {
            EXPECT_EQ(LastError(), c.error);
        }
    }
    EXPECT_FALSE(fs::exists(box.Native("d/f")));
    EXPECT_TRUE(fs::exists(box.Native("d/g")));
    EXPECT_TRUE(fs::is_directory(box.Native("d/sub")));
}
#endif

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
TEST(Files, ResolveLinksGivesTheRealPlace) {
    test::Sandbox box;
    box.File("real/f");
    fs::create_directory_symlink(box.Native("real"), box.Native("link"));
    fs::create_directory_symlink("link", box.Native("link2"));
    // link2 leads to link, which leads to real, so both links are resolved.
    EXPECT_EQ(ResolveLinks(box.Path("link2/f")), box.Path("real/f"));
    EXPECT_EQ(ResolveLinks(box.Path("link/")), box.Path("real"));
    // ".." is applied to real, giving the sandbox, and link then resolves to real.
    EXPECT_EQ(ResolveLinks(box.Path("real/../link")), box.Path("real"));
    EXPECT_EQ(ResolveLinks("/"), "/");
    EXPECT_EQ(ResolveLinks("//"), "/");
    // A path that cannot be resolved, or an empty one, gives a result that tests false.
    EXPECT_FALSE(ResolveLinks(box.Path("link/missing")));
    EXPECT_FALSE(ResolveLinks(""));
}
#endif

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
TEST(Files, FolderKeyOfFullPaths) {
    // A trailing slash is dropped, except for the root itself.
    EXPECT_EQ(FolderKey("/a/b/"), "/a/b");
    EXPECT_EQ(FolderKey("/a/b"), "/a/b");
    EXPECT_EQ(FolderKey("/"), "/");
    EXPECT_EQ(FolderKey("/a\\"), "/a\\");        // a "\" is part of a name
    EXPECT_NE(FolderKey("/A"), FolderKey("/a")); // Linux names differ by case
}
#endif

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
// A folder handle is reached without following any link, so nothing made through it can land
// where a link points.
TEST(Files, FolderHandleFollowsNoLink) {
    test::Sandbox box;
    box.Folder("real/sub");
    box.Folder("elsewhere");
    fs::create_directory_symlink(box.Native("elsewhere"), box.Native("real/link"));
    fs::create_directory_symlink(box.Native("real"), box.Native("up"));
    FolderHandle folder;
    EXPECT_TRUE(folder.Open(box.Path("real")));
    // Open refuses a link as the last component and, on the next line, as an earlier one (up).
    EXPECT_FALSE(FolderHandle().Open(box.Path("real/link")));
    EXPECT_FALSE(FolderHandle().Open(box.Path("up/sub")));
    EXPECT_FALSE(FolderHandle().Open(box.Path("missing")));
    FolderHandle child;
    // The second argument says whether to create the child: without it a missing name fails, with
    // it the folder is made; a link is refused either way.
    EXPECT_TRUE(folder.OpenChild("sub", false, child));
    EXPECT_FALSE(folder.OpenChild("link", true, child));
    EXPECT_FALSE(folder.OpenChild("new", false, child));
    EXPECT_TRUE(folder.OpenChild("new", true, child));
    EXPECT_TRUE(fs::is_directory(box.Native("real/new")));

    FileHandle file;
    ASSERT_TRUE(file.CreateNew(child, "f"));
    EXPECT_EQ(file.Write("abc", 3), 3);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::FileContents(box.Native("real/new/f")), "abc");
    // CreateNew never opens an existing name and reports already-exists.
    EXPECT_FALSE(file.CreateNew(child, "f"));
    EXPECT_TRUE(IsAlreadyExistsError(LastError()));
    // g is a link to a file that does not exist; CreateNew must refuse it rather than create the
    // target through the link.
    fs::create_symlink(box.Native("elsewhere/victim"), box.Native("real/new/g"));
    EXPECT_FALSE(file.CreateNew(child, "g"));
    EXPECT_FALSE(fs::exists(box.Native("elsewhere/victim")));
    EXPECT_TRUE(fs::is_empty(box.Native("elsewhere")));
}
#endif

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
TEST(Files, MoveIntoNeverReplacesAndMovesALinkAsItself) {
    test::Sandbox box;
    box.File("a", "one");
    box.File("dst/a", "two");
    box.File("target", "t");
    fs::create_symlink("target", box.Native("l"));
    FolderHandle dst;
    ASSERT_TRUE(dst.Open(box.Path("dst")));
    // The name a is taken in dst, so nothing is replaced and dst/a keeps "two".
    EXPECT_FALSE(MoveInto(box.Path("a"), dst, "a"));
    EXPECT_TRUE(IsAlreadyExistsError(LastError()));
    EXPECT_EQ(test::FileContents(box.Native("dst/a")), "two");
    EXPECT_TRUE(MoveInto(box.Path("a"), dst, "b"));
    EXPECT_EQ(test::FileContents(box.Native("dst/b")), "one");
    EXPECT_TRUE(MoveInto(box.Path("l"), dst, "l"));
    EXPECT_TRUE(fs::is_symlink(box.Native("dst/l")));
    // The link's text is copied as it is, still the relative "target".
    EXPECT_TRUE(CopyLinkInto(box.Path("dst/l"), dst, "l2"));
    EXPECT_EQ(fs::read_symlink(box.Native("dst/l2")), "target");
    EXPECT_FALSE(CopyLinkInto(box.Path("dst/l"), dst, "b"));
    // Only a link can be copied this way.
    EXPECT_FALSE(CopyLinkInto(box.Path("dst/b"), dst, "c")); // no link
    EXPECT_TRUE(RemoveFrom(dst, "l2"));
    // symlink_status checks the link itself, so a dangling link would still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(box.Native("dst/l2"))));
}
#endif

#ifndef _WIN32 // links and pipes as Linux has them; Windows: Win32Test.cpp
TEST(Files, OpenRegularFileRefusesAllButRegularFiles) {
    test::Sandbox box;
    box.File("f", "x");
    box.Folder("d");
    fs::create_symlink("f", box.Native("l"));
    ASSERT_EQ(::mkfifo(box.Native("p").c_str(), 0600), 0);
    FileHandle in;
    EXPECT_TRUE(in.OpenRegularFile(box.Path("f")));
    for (const char* name : {"d", "l", "p", "missing"})
        EXPECT_FALSE(in.OpenRegularFile(box.Path(name))) << name; // the pipe returns at once
}
#endif

// A second handle of a folder outlives the first; a batch of new files is flushed once per file
// system (Linux) or by each writer (Windows); every removal passes the hook first.
TEST(Files, FileSystemFlushOncePerFileSystemAndRemovalsSeenByTheHook) {
    // Installs itself on construction and removes itself on destruction, so the hook is cleared
    // even when an ASSERT ends the test early.
    struct Recorder : FileIoHook {
        int flushes = 0, removals = 0, failRemoval = 0;
        Recorder() { SetFileIoHook(this); }
        ~Recorder() override { SetFileIoHook(nullptr); }
        // Counts the flush, and returning 0 lets it proceed.
        int BeforeFlushFileSystem() override { return ++flushes, 0; }
        // Returns failRemoval, so a nonzero value makes every removal fail with it.
        int BeforeRemove() override { return ++removals, failRemoval; }
    } recorder;
    test::Sandbox box;
    box.File("a/x.tmp", "x");
    box.File("a/y.tmp", "y");
    box.File("b/z.tmp", "z");
    FolderHandle same;
    {
        FolderHandle first;
        ASSERT_TRUE(first.Open(box.Path("a/")));
        // first closes at the end of this block; same must stay usable after that.
        ASSERT_TRUE(same.OpenSame(first));
    }
    FolderHandle b;
    ASSERT_TRUE(b.Open(box.Path("b/")));
    FileSystemFlush flush;
    EXPECT_TRUE(flush.Add(same));
    // a and b are both in the sandbox, on one file system, so it is noted only once.
    EXPECT_TRUE(flush.Add(b)); // the same file system: noted once
    EXPECT_TRUE(flush.Flush());
    // When CoversFiles is false, no file-system flush happens and the hook never counts one.
    EXPECT_EQ(recorder.flushes, FileSystemFlush::CoversFiles() ? 1 : 0);
    EXPECT_TRUE(flush.Flush()); // nothing noted any more
    EXPECT_EQ(recorder.flushes, FileSystemFlush::CoversFiles() ? 1 : 0);

    recorder.failRemoval = EACCES;
    // The hook's error stops the removal, and the file stays.
    EXPECT_FALSE(RemoveFrom(same, "x.tmp"));
    EXPECT_TRUE(fs::exists(box.Native("a/x.tmp")));
    recorder.failRemoval = 0;
    EXPECT_TRUE(RemoveFrom(same, "x.tmp")); // through the second handle, the first one closed
    EXPECT_TRUE(DeleteFile(box.Path("a/y.tmp")));
    FileStamp stamp = GetFileStamp(box.Path("b/z.tmp"));
    EXPECT_TRUE(DeleteFileIn(b, "z.tmp", stamp));
    // Four removals: the refused attempt, the retry, DeleteFile and DeleteFileIn, so a refused
    // attempt counts too.
    EXPECT_EQ(recorder.removals, 4);
    EXPECT_FALSE(fs::exists(box.Native("a/x.tmp")));
    EXPECT_FALSE(fs::exists(box.Native("a/y.tmp")));
    EXPECT_FALSE(fs::exists(box.Native("b/z.tmp")));
}
