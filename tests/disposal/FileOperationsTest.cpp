#include "disposal/FileOperations.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "support/Sandbox.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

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
    EXPECT_TRUE(FolderExists(box.Win("d")));
    EXPECT_TRUE(FolderExists(box.Win("d\\")));
    EXPECT_TRUE(FolderExists("T:\\"));
    EXPECT_FALSE(FolderExists(box.Win("f")));
    EXPECT_FALSE(FolderExists(box.Win("missing")));
    EXPECT_FALSE(FolderExists("Q:\\"));
}

TEST(HasAttributes, EveryBitOfTheMask) {
    test::Sandbox box;
    box.File("ro");
    ASSERT_TRUE(SetFileAttributes(box.Win("ro"), faArchive | faReadOnly));
    box.Folder("d");
    struct Case {
        std::string path;
        std::uint16_t mask;
        bool expected;
    } cases[] = {
        {box.Win("d"), faDirectory, true},
        {box.Win("ro"), faDirectory, false},
        {box.Win("ro"), faReadOnly, true},
        {box.Win("ro"), faReadOnly | faArchive, true},
        {box.Win("ro"), faReadOnly | faHidden, false},
        {box.Win("missing"), faDirectory, false},
        {box.Win("missing"), 0, true},
        {box.Win("d"), 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasAttributes(c.path, c.mask), c.expected) << c.path << " " << c.mask;
}

TEST(CopyFileContents, IntoAFolderGivenWithOrWithoutBackslash) {
    for (const char* destination : {"T:\\Out", "T:\\Out\\"}) {
        SCOPED_TRACE(destination);
        test::Sandbox box;
        box.File("in/a.tmp", "data");
        box.Folder("Out");
        CopyFileContents(box.Win("in\\a.tmp"), destination);
        EXPECT_EQ(test::FileContents(box.Native("Out/a.tmp")), "data");
        EXPECT_EQ(test::FileContents(box.Native("in/a.tmp")), "data");
    }
}

TEST(CopyFileContents, ReplacesAnExistingFile) {
    test::Sandbox box;
    box.File("src", "new");
    box.File("dst", "much longer old contents");
    CopyFileContents(box.Win("src"), box.Win("dst"));
    EXPECT_EQ(test::FileContents(box.Native("dst")), "new");
}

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
        CopyFileContents(box.Win("src"), box.Win("dst"));
        EXPECT_EQ(io.reads, c.reads);
        EXPECT_EQ(io.writes, c.writes);
        EXPECT_EQ(test::FileContents(box.Native("dst")), Pattern(c.size));
    }
}

TEST(CopyFileContents, ACopyGetsNormalAttributes) {
    test::Sandbox box;
    box.File(".hidden", "h");
    ASSERT_TRUE(SetFileAttributes(box.Win(".hidden"), faArchive | faReadOnly));
    CopyFileContents(box.Win(".hidden"), box.Win("copy"));
    EXPECT_EQ(GetFileAttributes(box.Win("copy")), faArchive);
    EXPECT_EQ(test::FileContents(box.Native("copy")), "h");
}

TEST(CopyFileContents, ReportsTheSourceAsPassedAndTheExpandedDestination) {
    test::Sandbox box;
    box.File("src", "s");
    EXPECT_EQ(ErrorOf([&] { CopyFileContents("T:\\x\\..\\missing", box.Win("dst")); }),
              "Cannot open file T:\\x\\..\\missing");
    EXPECT_FALSE(fs::exists(box.Native("dst")));
    EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Win("src"), "t:\\.\\nofolder\\dst"); }),
              "Cannot create file T:\\nofolder\\dst");
    EXPECT_EQ(test::FileContents(box.Native("src")), "s");
}

TEST(CopyFileContents, AFailureMidwayRemovesThePartialCopy) {
    struct Case {
        size_t failRead, failWrite;
        std::string message;
    } cases[] = {
        {2, 0, "Cannot read file T:\\src"},
        {0, 2, "Cannot write file T:\\out\\dst"},
        {0, 1, "Cannot write file T:\\out\\dst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::Sandbox box;
        box.File("src", Pattern(20000));
        box.File("out/dst", "old");
        IoRecorder io;
        io.failRead = c.failRead;
        io.failWrite = c.failWrite;
        EXPECT_EQ(ErrorOf([&] { CopyFileContents(box.Win("src"), box.Win("out\\dst")); }),
                  c.message);
        EXPECT_FALSE(fs::exists(box.Native("out/dst")));
        EXPECT_EQ(test::FileContents(box.Native("src")), Pattern(20000));
    }
}

TEST(MoveFileTo, RenamesWhenItCan) {
    test::Sandbox box;
    box.File("a/x.tmp", "x");
    box.Folder("b");
    MoveFileTo(box.Win("a\\x.tmp"), "T:\\b\\.\\y.tmp");
    EXPECT_FALSE(fs::exists(box.Native("a/x.tmp")));
    EXPECT_EQ(test::FileContents(box.Native("b/y.tmp")), "x");
}

TEST(MoveFileTo, CopiesOverAnExistingFileAndDeletesTheSource) {
    for (const bool readOnlySource : {false, true}) {
        SCOPED_TRACE(readOnlySource);
        test::Sandbox box;
        box.File("a/x.tmp", "new");
        box.File("b/x.tmp", "old file");
        if (readOnlySource) {
            ASSERT_TRUE(SetFileAttributes(box.Win("a\\x.tmp"), faArchive | faReadOnly));
        }
        MoveFileTo(box.Win("a\\x.tmp"), box.Win("b\\x.tmp"));
        EXPECT_FALSE(fs::exists(box.Native("a/x.tmp")));
        EXPECT_EQ(test::FileContents(box.Native("b/x.tmp")), "new");
    }
}

// Whatever stops the copy, the source stays whole and keeps its read-only bit.
TEST(MoveFileTo, AFailedCopyKeepsTheSourceAsItWas) {
    struct Case {
        const char* what;
        const char* destination;
        size_t failWrite;
    } cases[] = {
        {"destination read-only", "b\\ro.tmp", 0},
        {"destination folder missing", "nofolder\\x.tmp", 0},
        {"write fails midway", "b\\old.tmp", 2},
        {"destination is the source under another name", "a\\alias.tmp", 0},
    };
    for (const Case& c : cases) {
        for (const bool readOnlySource : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readOnlySource ? ", read-only source" : ""));
            test::Sandbox box;
            box.File("a/x.tmp", Pattern(20000));
            box.File("b/ro.tmp", "ro");
            ASSERT_TRUE(SetFileAttributes(box.Win("b\\ro.tmp"), faArchive | faReadOnly));
            box.File("b/old.tmp", "old");
            fs::create_hard_link(box.Native("a/x.tmp"), box.Native("a/alias.tmp"));
            if (readOnlySource) {
                ASSERT_TRUE(SetFileAttributes(box.Win("a\\x.tmp"), faArchive | faReadOnly));
            }
            IoRecorder io;
            io.failWrite = c.failWrite;
            MoveFileTo(box.Win("a\\x.tmp"), box.Win(c.destination));
            EXPECT_EQ(test::FileContents(box.Native("a/x.tmp")), Pattern(20000));
            EXPECT_EQ(GetFileAttributes(box.Win("a\\x.tmp")),
                      readOnlySource ? faArchive | faReadOnly : faArchive);
            EXPECT_EQ(test::FileContents(box.Native("b/ro.tmp")), "ro");
        }
    }
}

TEST(MoveFileTo, AMissingSourceDoesNothing) {
    test::Sandbox box;
    box.Folder("b");
    MoveFileTo(box.Win("missing.tmp"), box.Win("b\\missing.tmp"));
    MoveFileTo("Q:\\x.tmp", box.Win("b\\x.tmp"));
    EXPECT_TRUE(fs::is_empty(box.Native("b")));
}
