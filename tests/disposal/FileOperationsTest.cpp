#include "disposal/FileOperations.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "support/Sandbox.h"
#include "support/Unprivileged.h"
#ifndef _WIN32
#include "support/NoHang.h"
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + i % 23);
    return text;
}

// Records the size of every read and write, and can fail one of them.
struct IoRecorder : FileIoHook {
    std::vector<std::size_t> reads, writes;
    size_t failRead = 0; // 1-based call number; 0 never
    size_t failWrite = 0;
    IoRecorder() { SetFileIoHook(this); }
    ~IoRecorder() override { SetFileIoHook(nullptr); }
    int BeforeRead(std::size_t count) override {
        reads.push_back(count);
        return reads.size() == failRead ? EIO : 0;
    }
    int BeforeWrite(std::size_t count) override {
        writes.push_back(count);
        return writes.size() == failWrite ? ENOSPC : 0;
    }
};

#ifndef _WIN32
// Permission bits and modification time of a native path, not following a link.
struct Mode {
    unsigned bits = 0;
    long long mtime = -1;
};
Mode ModeOf(const fs::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return {static_cast<unsigned>(st.st_mode & 07777), static_cast<long long>(st.st_mtime)};
}

void SetMode(const fs::path& path, unsigned bits, long long mtime) {
    ASSERT_EQ(::chmod(path.c_str(), bits), 0);
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
#endif

// The sandbox with a second volume on another file system, for moves that must copy.
struct TwoVolumes {
    test::Sandbox box;
    fs::path other = box.AddOtherVolume('O');
};

// The path the program uses for a relative path ("b/x.tmp") on a volume given by the path of its
// top folder with a final separator.
std::string On(const std::string& top, const std::string& relative) {
    std::string path = top;
    for (const char c : relative)
        path += c == '/' ? PathSeparator : c;
    return path;
}

// The top folder of the second volume, as the program names it.
std::string OtherTop(const TwoVolumes& v) {
    return WithFinalSeparator(v.other.string());
}

// Runs a move test once with the destination on the sandbox's own file system (a rename) and
// once on a second one (a copy), each in a fresh sandbox: dst is the destination volume's native
// root, top its path as the program names it (see On). Skips the test when no second file
// system can be made.
void OnBothVolumes(const std::function<void(test::Sandbox& box, const fs::path& dst,
                                            const std::string& top)>& body) {
    for (const bool otherVolume : {false, true}) {
        SCOPED_TRACE(otherVolume ? "other volume" : "same volume");
        TwoVolumes v;
        if (otherVolume && v.other.empty())
            GTEST_SKIP() << "no second file system for a sandbox";
        body(v.box, otherVolume ? v.other : v.box.Root(), otherVolume ? OtherTop(v) : v.box.Path());
    }
}

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(FolderExists, FoldersAndRootsOnly) {
    test::Sandbox box;
    box.File("f");
    box.Folder("d");
    EXPECT_TRUE(FolderExists(box.Path("d")));
    EXPECT_TRUE(FolderExists(box.Path("d/")));
    EXPECT_TRUE(FolderExists(box.Path()));
    EXPECT_TRUE(FolderExists(box.Caption()));
    EXPECT_FALSE(FolderExists(box.Path("f")));
    EXPECT_FALSE(FolderExists(box.Path("missing")));
#ifdef _WIN32 // a letter without a drive
    EXPECT_FALSE(FolderExists("Q:\\"));
#else
    EXPECT_TRUE(FolderExists("/"));
#endif
}

TEST(HasAttributes, EveryBitOfTheMask) {
    test::Sandbox box;
    box.File("ro");
    ASSERT_TRUE(SetFileAttributes(box.Path("ro"), faReadOnly));
    box.File(".hidden");
    box.Folder("d");
    struct Case {
        std::string path;
        std::uint16_t mask;
        bool expected;
    } cases[] = {
        {box.Path("d"), faDirectory, true},
        {box.Path("ro"), faDirectory, false},
        {box.Path("ro"), faReadOnly, true},
        {box.Path("ro"), faReadOnly | faHidden, false},
#ifdef _WIN32
        {box.Path("ro"), faReadOnly | faArchive, true},
#else // no archive letter; hidden: the name starts with "."
        {box.Path("ro"), faReadOnly | faArchive, false},
        {box.Path(".hidden"), faHidden, true},
        {box.Path(".hidden"), faReadOnly, false},
#endif
        {box.Path("missing"), faDirectory, false},
        {box.Path("missing"), 0, true},
        {box.Path("d"), 0, true},
    };
    test::ExpectWithoutPrivileges(box, [&] {
        std::string failures;
        for (const Case& c : cases)
            if (HasAttributes(c.path, c.mask) != c.expected)
                failures += c.path + " " + std::to_string(c.mask) + "; ";
        return failures;
    });
}

TEST(CopyFileContents, IntoAFolderGivenWithOrWithoutFinalSeparator) {
    for (const char* destination : {"Out", "Out/"}) {
        SCOPED_TRACE(destination);
        test::Sandbox box;
        box.File("in/a.tmp", "data");
        box.Folder("Out");
        CopyFileContents(box.Path("in/a.tmp"), box.Path(destination));
        EXPECT_EQ(test::FileContents(box.Native("Out/a.tmp")), "data");
        EXPECT_EQ(test::FileContents(box.Native("in/a.tmp")), "data");
    }
}

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
// Whatever holds the destination's name (a file, a link to a file elsewhere, a dangling link),
// it is left as it was and nothing is written through it.
TEST(CopyFileContents, NeverReplacesOrWritesThroughTheDestination) {
    struct Case {
        const char* what;
        std::function<void(test::Sandbox&)> make;
    } cases[] = {
        {"a file", [](test::Sandbox& b) { b.File("dst", "much longer old contents"); }},
        {"a link to a file",
         [](test::Sandbox& b) {
             b.File("elsewhere/victim", "much longer old contents");
             fs::create_symlink(b.Native("elsewhere/victim"), b.Native("dst"));
         }},
        {"a dangling link",
         [](test::Sandbox& b) {
             b.Folder("elsewhere");
             fs::create_symlink(b.Native("elsewhere/victim"), b.Native("dst"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Sandbox box;
        box.File("src", "new");
        c.make(box);
        EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Path("src"), box.Path("dst")); }),
                  "Cannot create file " + box.Path("dst"));
        const bool hadVictim = fs::exists(box.Native("elsewhere/victim"));
        if (std::string(c.what) == "a dangling link")
            EXPECT_FALSE(hadVictim);
        else
            EXPECT_EQ(test::FileContents(box.Native(
                          fs::is_symlink(box.Native("dst")) ? "elsewhere/victim" : "dst")),
                      "much longer old contents");
    }
}
#endif

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
TEST(CopyFileContents, AFolderOnTheWayThatIsALinkIsNotEntered) {
    test::Sandbox box;
    box.File("src", "new");
    box.Folder("elsewhere");
    fs::create_directory_symlink(box.Native("elsewhere"), box.Native("out"));
    EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Path("src"), box.Path("out/x")); }),
              "Cannot create file " + box.Path("out/x"));
    EXPECT_TRUE(fs::is_empty(box.Native("elsewhere")));
}
#endif

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
// Only a regular file is copied: a link, a pipe (which would block the copy for good) or a folder
// is refused before anything is made.
TEST(CopyFileContents, OnlyARegularFileIsASource) {
    test::Sandbox box;
    box.File("private", "secret");
    fs::create_symlink(box.Native("private"), box.Native("link"));
    test::MakeFifo(box.Native("pipe"));
    box.Folder("folder");
    for (const char* source : {"link", "pipe", "folder"}) {
        SCOPED_TRACE(source);
        std::string error;
        const bool ended = test::EndsWithin(
            std::chrono::seconds(5),
            [&] { error = ErrorOf([&] { CopyFileContents(box.Path(source), box.Path("copy")); }); },
            box.Native("pipe"));
        EXPECT_TRUE(ended);
        EXPECT_EQ(error, "Cannot open file " + box.Path(source));
        EXPECT_FALSE(fs::exists(fs::symlink_status(box.Native("copy"))));
        fs::remove(box.Native("copy"));
    }
    EXPECT_TRUE(fs::is_fifo(box.Native("pipe")));
}
#endif

TEST(CopyFileContents, StreamsThroughOneChunkSizedBuffer) {
    using Sizes = std::vector<std::size_t>;
    struct Case {
        size_t size;
        Sizes reads, writes;
    } cases[] = {
        {0, {8192}, {}},
        {100, {8192}, {100}},
        {8192, {8192, 8192}, {8192}},
        {8193, {8192, 8192}, {8192, 1}},
        {20000, {8192, 8192, 8192}, {8192, 8192, 3616}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        test::Sandbox box;
        box.File("src", Pattern(c.size));
        IoRecorder io;
        CopyFileContents(box.Path("src"), box.Path("dst"));
        EXPECT_EQ(io.reads, c.reads);
        EXPECT_EQ(io.writes, c.writes);
        EXPECT_EQ(test::FileContents(box.Native("dst")), Pattern(c.size));
    }
}

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
TEST(CopyFileContents, ACopyKeepsPermissionBitsAndTimes) {
    for (const unsigned bits : {0600u, 0640u, 0444u, 0755u, 0400u}) {
        SCOPED_TRACE(bits);
        test::Sandbox box;
        box.File(".hidden", "h");
        SetMode(box.Native(".hidden"), bits, 1000000000);
        CopyFileContents(box.Path(".hidden"), box.Path("copy"));
        EXPECT_EQ(ModeOf(box.Native("copy")).bits, bits);
        EXPECT_EQ(ModeOf(box.Native("copy")).mtime, 1000000000);
        EXPECT_EQ(test::FileContents(box.Native("copy")), "h");
    }
}
#endif

TEST(CopyFileContents, ReportsTheSourceAsPassedAndTheExpandedDestination) {
    test::Sandbox box;
    box.File("src", "s");
    EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Path("x/../missing"), box.Path("dst")); }),
              "Cannot open file " + box.Path("x/../missing"));
    EXPECT_FALSE(fs::exists(box.Native("dst")));
#ifdef _WIN32 // the drive letter comes back in upper case
    const std::string destination = "t:\\.\\nofolder\\dst";
#else
    const std::string destination = box.Path("./nofolder/dst");
#endif
    EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Path("src"), destination); }),
              "Cannot create file " + box.Path("nofolder/dst"));
    EXPECT_EQ(test::FileContents(box.Native("src")), "s");
}

TEST(CopyFileContents, AFailureMidwayRemovesThePartialCopy) {
    struct Case {
        size_t failRead, failWrite;
        std::string message, path;
    } cases[] = {
        {2, 0, "Cannot read file ", "src"},
        {0, 2, "Cannot write file ", "out/dst"},
        {0, 1, "Cannot write file ", "out/dst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::Sandbox box;
        box.File("src", Pattern(20000));
        box.Folder("out");
        IoRecorder io;
        io.failRead = c.failRead;
        io.failWrite = c.failWrite;
        EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Path("src"), box.Path("out/dst")); }),
                  c.message + box.Path(c.path));
        EXPECT_FALSE(fs::exists(box.Native("out/dst")));
        EXPECT_EQ(test::FileContents(box.Native("src")), Pattern(20000));
    }
}

TEST(MoveFileTo, RenamesWhenItCan) {
    test::Sandbox box;
    box.File("a/x.tmp", "x");
    box.Folder("b");
    MoveFileTo(box.Path("a/x.tmp"), box.Path("b/./y.tmp"));
    EXPECT_FALSE(fs::exists(box.Native("a/x.tmp")));
    EXPECT_EQ(test::FileContents(box.Native("b/y.tmp")), "x");
}

TEST(NumberedName, NumberBeforeTheExtension) {
    struct Case {
        const char* name;
        int n;
        const char* numbered;
    } cases[] = {
        {"y.tmp", 1, "y.tmp"},
        {"y.tmp", 2, "y (2).tmp"},
        {"y.tmp", 13, "y (13).tmp"},
        {"a.tar.gz", 2, "a.tar (2).gz"},
        {"noext", 3, "noext (3)"},
        {".profile", 2, ".profile (2)"},
        {"~$doc.docx", 2, "~$doc (2).docx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedName(c.name, c.n), c.numbered) << c.name << " " << c.n;
}

// A move never replaces: the newcomer takes the first free name, on one volume (a rename) and
// onto another one (a copy). Whatever held the taken names stays as it was.
TEST(MoveFileTo, TheNewcomerTakesTheFirstFreeName) {
    for (const bool readOnlySource : {false, true}) {
        SCOPED_TRACE(readOnlySource ? "read-only source" : "writable source");
        OnBothVolumes([&](test::Sandbox& box, const fs::path& dst, const std::string& top) {
            box.File("a/x.tmp", "new");
            fs::create_directories(dst / "b");
            std::ofstream(dst / "b/x.tmp") << "old file";
            std::ofstream(dst / "b/x (2).tmp") << "older file";
            // read-only: still never replaced
            ASSERT_TRUE(SetFileAttributes(On(top, "b/x.tmp"), faReadOnly));
            if (readOnlySource) {
                ASSERT_TRUE(SetFileAttributes(box.Path("a/x.tmp"), faReadOnly));
            }
            MoveFileTo(box.Path("a/x.tmp"), On(top, "b/x.tmp"));
            EXPECT_FALSE(fs::exists(box.Native("a/x.tmp")));
            EXPECT_EQ(test::FileContents(dst / "b/x.tmp"), "old file");
            EXPECT_EQ(test::FileContents(dst / "b/x (2).tmp"), "older file");
            EXPECT_EQ(test::FileContents(dst / "b/x (3).tmp"), "new");
#ifndef _WIN32
            EXPECT_EQ(ModeOf(dst / "b/x (3).tmp").bits, readOnlySource ? 0444u : 0644u);
#else
            EXPECT_EQ(HasAttributes(On(top, "b/x (3).tmp"), faReadOnly), readOnlySource);
#endif
        });
    }
}

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
// A link already in the holding folder under the file's name (say, a link moved there by an
// earlier Delete) is never written through; its target elsewhere stays as it was.
TEST(MoveFileTo, NeverWritesThroughALinkAtTheDestination) {
    OnBothVolumes([](test::Sandbox& box, const fs::path& dst, const std::string& top) {
        box.File("a/x.tmp", "new");
        box.File("elsewhere/victim", "precious");
        fs::create_directories(dst / "b");
        fs::create_symlink(box.Native("elsewhere/victim"), dst / "b/x.tmp");
        MoveFileTo(box.Path("a/x.tmp"), On(top, "b/x.tmp"));
        EXPECT_EQ(test::FileContents(box.Native("elsewhere/victim")), "precious");
        EXPECT_TRUE(fs::is_symlink(dst / "b/x.tmp"));
        EXPECT_EQ(test::FileContents(dst / "b/x (2).tmp"), "new");
        EXPECT_FALSE(fs::exists(box.Native("a/x.tmp")));
    });
}
#endif

#ifndef _WIN32 // Wine cannot make links; Windows needs a right for it
// A holding folder that is itself a link is not entered: the file stays, nothing lands where the
// link points.
TEST(MoveFileTo, AFolderOnTheWayThatIsALinkIsNotEntered) {
    OnBothVolumes([](test::Sandbox& box, const fs::path& dst, const std::string& top) {
        box.File("a/x.tmp", "new");
        box.File("elsewhere/x.tmp", "precious");
        fs::create_directory_symlink(box.Native("elsewhere"), dst / "b");
        MoveFileTo(box.Path("a/x.tmp"), On(top, "b/x.tmp"));
        EXPECT_EQ(test::FileContents(box.Native("a/x.tmp")), "new");
        EXPECT_EQ(test::FileContents(box.Native("elsewhere/x.tmp")), "precious");
        EXPECT_EQ(std::distance(fs::directory_iterator(box.Native("elsewhere")), {}), 1);
    });
}
#endif

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
// A link is moved as the link: to another volume it is made again with the same target, and the
// private file it points to is neither copied nor exposed.
TEST(MoveFileTo, ALinkIsMovedAsALink) {
    OnBothVolumes([](test::Sandbox& box, const fs::path& dst, const std::string& top) {
        box.File("private/key", "secret");
        ::chmod(box.Native("private/key").c_str(), 0600);
        fs::create_directories(box.Native("a"));
        fs::create_symlink("../private/key", box.Native("a/x.tmp"));
        fs::create_directories(dst / "b");
        MoveFileTo(box.Path("a/x.tmp"), On(top, "b/x.tmp"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(box.Native("a/x.tmp"))));
        ASSERT_TRUE(fs::is_symlink(dst / "b/x.tmp"));
        EXPECT_EQ(fs::read_symlink(dst / "b/x.tmp"), "../private/key");
        EXPECT_EQ(ModeOf(box.Native("private/key")).bits, 0600u);
        EXPECT_EQ(test::FileContents(box.Native("private/key")), "secret");
    });
}
#endif

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
TEST(MoveFileTo, ToAnotherVolumeKeepsPermissionBitsAndTimes) {
    TwoVolumes v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    for (const unsigned bits : {0600u, 0640u, 0400u, 0755u}) {
        SCOPED_TRACE(bits);
        const std::string name = "f" + std::to_string(bits) + ".tmp";
        v.box.File("a/" + name, "private");
        SetMode(v.box.Native("a/" + name), bits, 1000000000);
        fs::create_directories(v.other / "b");
        MoveFileTo(v.box.Path("a/" + name), On(OtherTop(v), "b/" + name));
        EXPECT_FALSE(fs::exists(v.box.Native("a/" + name)));
        EXPECT_EQ(test::FileContents(v.other / "b" / name), "private");
        EXPECT_EQ(ModeOf(v.other / "b" / name).bits, bits);
        EXPECT_EQ(ModeOf(v.other / "b" / name).mtime, 1000000000);
    }
}
#endif

#ifndef _WIN32 // links, pipes and permission bits as Linux has them
// Only regular files and links are moved: a pipe stays where it is (on another volume the copy
// would wait for a writer for good), and so does a folder.
TEST(MoveFileTo, PipesAndFoldersStayWhereTheyAre) {
    OnBothVolumes([](test::Sandbox& box, const fs::path& dst, const std::string& top) {
        test::MakeFifo(box.Native("a/pipe.tmp"));
        box.File("a/dir.tmp/inside", "inside");
        fs::create_directories(dst / "b");
        const bool ended = test::EndsWithin(
            std::chrono::seconds(5),
            [&] {
                MoveFileTo(box.Path("a/pipe.tmp"), On(top, "b/pipe.tmp"));
                MoveFileTo(box.Path("a/dir.tmp"), On(top, "b/dir.tmp"));
            },
            box.Native("a/pipe.tmp"));
        EXPECT_TRUE(ended);
        EXPECT_TRUE(fs::is_fifo(box.Native("a/pipe.tmp")));
        EXPECT_EQ(test::FileContents(box.Native("a/dir.tmp/inside")), "inside");
        EXPECT_TRUE(fs::is_empty(dst / "b"));
    });
}
#endif

// Whatever stops the copy to another volume, the source stays whole and keeps its read-only bit.
TEST(MoveFileTo, AFailedCopyKeepsTheSourceAsItWas) {
    struct Case {
        const char* what;
        const char* destination;
        size_t failWrite;
    } cases[] = {
        {"destination folder missing", "nofolder/x.tmp", 0},
        {"write fails midway", "b/x.tmp", 2},
        {"first write fails", "b/x.tmp", 1},
    };
    for (const Case& c : cases) {
        for (const bool readOnlySource : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readOnlySource ? ", read-only source" : ""));
            TwoVolumes v;
            if (v.other.empty())
                GTEST_SKIP() << "no second file system for a sandbox";
            test::Sandbox& box = v.box;
            box.File("a/x.tmp", Pattern(20000));
            fs::create_directories(v.other / "b");
            if (readOnlySource) {
                ASSERT_TRUE(SetFileAttributes(box.Path("a/x.tmp"), faReadOnly));
            }
            IoRecorder io;
            io.failWrite = c.failWrite;
            MoveFileTo(box.Path("a/x.tmp"), On(OtherTop(v), c.destination));
            EXPECT_EQ(test::FileContents(box.Native("a/x.tmp")), Pattern(20000));
#ifdef _WIN32
            EXPECT_EQ(GetFileAttributes(box.Path("a/x.tmp")),
                      readOnlySource ? faArchive | faReadOnly : faArchive);
#else
            EXPECT_EQ(ModeOf(box.Native("a/x.tmp")).bits, readOnlySource ? 0444u : 0644u);
#endif
            EXPECT_TRUE(fs::is_empty(v.other / "b"));
        }
    }
}

TEST(MoveFileTo, AMissingSourceDoesNothing) {
    test::Sandbox box;
    box.Folder("b");
    MoveFileTo(box.Path("missing.tmp"), box.Path("b/missing.tmp"));
#ifdef _WIN32 // a letter without a drive
    MoveFileTo("Q:\\x.tmp", box.Path("b/x.tmp"));
#else
    MoveFileTo(box.Path("nofolder/x.tmp"), box.Path("b/x.tmp"));
#endif
    EXPECT_TRUE(fs::is_empty(box.Native("b")));
}
