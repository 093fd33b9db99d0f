#include "platform/Files.h"
#include "support/Sandbox.h"
#include "support/SystemErrors.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

using namespace sweepora;
namespace fs = std::filesystem;

TEST(Files, FullPathExpansion) {
    test::Sandbox box;
    EXPECT_EQ(GetFullPathName("T:\\a\\.\\b\\..\\c"), "T:\\a\\c");
    EXPECT_EQ(GetFullPathName("t:\\a\\"), "T:\\a\\");
    const fs::path old = fs::current_path();
    fs::create_directories(box.Native("cwd"));
    fs::current_path(box.Native("cwd"));
    EXPECT_EQ(GetCurrentDirectory(), "T:\\cwd");
    EXPECT_EQ(GetFullPathName("config\\ext.ini"), "T:\\cwd\\config\\ext.ini");
    EXPECT_EQ(GetFullPathName("..\\x"), "T:\\x");
    fs::current_path(old);
}

TEST(Files, AttributesAndReadOnly) {
    test::Sandbox box;
    box.File("f");
    box.Folder("d");
    EXPECT_EQ(GetFileAttributes(box.Win("f")), faArchive);
    EXPECT_EQ(GetFileAttributes(box.Win("d")), faDirectory);
    EXPECT_EQ(GetFileAttributes(box.Win("nope")), InvalidFileAttributes);
    EXPECT_EQ(LastError(), test::FileNotFound);
    EXPECT_EQ(test::ErrorText(LastError()), test::ErrorText(test::FileNotFound));
    EXPECT_FALSE(SysErrorMessage(LastError()).empty());
    EXPECT_TRUE(SetFileAttributes(box.Win("f"), faArchive | faReadOnly));
    EXPECT_EQ(GetFileAttributes(box.Win("f")), faArchive | faReadOnly);
    EXPECT_TRUE(SetFileAttributes(box.Win("f"), faArchive));
    EXPECT_EQ(GetFileAttributes(box.Win("f")), faArchive);
}

TEST(Files, MoveDeleteCreateAndStreams) {
    test::Sandbox box;
    box.File("a", "one");
    box.File("b", "two");
    EXPECT_FALSE(MoveFile(box.Win("a"), box.Win("b"))); // never replaces
    EXPECT_TRUE(MoveFile(box.Win("a"), box.Win("c")));
    EXPECT_FALSE(fs::exists(box.Native("a")));
    EXPECT_TRUE(CreateDirectory(box.Win("new")));
    EXPECT_FALSE(CreateDirectory(box.Win("new")));
    EXPECT_FALSE(CreateDirectory(box.Win("x\\y")));
    EXPECT_FALSE(DeleteFile(box.Win("new")));
    EXPECT_TRUE(DeleteFile(box.Win("c")));
    EXPECT_FALSE(DeleteFile(box.Win("c")));

    FileHandle out;
    ASSERT_TRUE(out.Create(box.Win("new\\f")));
    EXPECT_EQ(out.Write("hello", 5), 5);
    EXPECT_TRUE(out.Close());
    FileHandle in;
    ASSERT_TRUE(in.OpenRead(box.Win("new\\f")));
    char buffer[16];
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(in.OpenRead(box.Win("new")));
    EXPECT_FALSE(in.OpenRead(box.Win("missing")));
}

TEST(Files, ModuleFileNameIsThisExecutable) {
    const std::string self = GetModuleFileName();
#ifdef _WIN32
    EXPECT_EQ(self.substr(1, 2), ":\\"); // on whatever drive it lies (Wine: Z: for "/")
#else
    EXPECT_EQ(self.substr(0, 3), "C:\\");
#endif
    EXPECT_NE(self.find("platform_tests"), std::string::npos);
}

TEST(Files, DeleteRefusesReadOnlyFile) {
    test::Sandbox box;
    box.File("ro", "keep");
    ASSERT_TRUE(SetFileAttributes(box.Win("ro"), faArchive | faReadOnly));
    EXPECT_FALSE(DeleteFile(box.Win("ro")));
    EXPECT_EQ(LastError(), test::AccessDenied);
    EXPECT_TRUE(fs::exists(box.Native("ro")));
    ASSERT_TRUE(SetFileAttributes(box.Win("ro"), faArchive));
    EXPECT_TRUE(DeleteFile(box.Win("ro")));
    EXPECT_FALSE(fs::exists(box.Native("ro")));
}

TEST(Files, NotFoundErrors) {
    test::Sandbox box;
    box.File("f");
    EXPECT_EQ(GetFileAttributes(box.Win("missing")), InvalidFileAttributes);
    EXPECT_TRUE(IsNotFoundError(LastError()));
    EXPECT_EQ(GetFileAttributes(box.Win("f\\below")), InvalidFileAttributes); // f is no folder
    EXPECT_TRUE(IsNotFoundError(LastError()));
    EXPECT_FALSE(IsNotFoundError(test::AccessDenied));
    EXPECT_FALSE(IsNotFoundError(0));
}

TEST(Files, CreateRefusesReadOnlyFileAndKeepsIt) {
    test::Sandbox box;
    box.File("ro", "keep");
    ASSERT_TRUE(SetFileAttributes(box.Win("ro"), faArchive | faReadOnly));
    FileHandle out;
    EXPECT_FALSE(out.Create(box.Win("ro")));
    EXPECT_EQ(LastError(), test::AccessDenied);
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(test::FileContents(box.Native("ro")), "keep");
}

TEST(Files, CreateRefusesAFileOpenForReading) {
    test::Sandbox box;
    box.File("src", "data");
    fs::create_hard_link(box.Native("src"), box.Native("alias"));
    {
        FileHandle in;
        ASSERT_TRUE(in.OpenRead(box.Win("src")));
        for (const char* name : {"src", "alias"}) { // the same file under either name
            FileHandle out;
            EXPECT_FALSE(out.Create(box.Win(name))) << name;
            EXPECT_EQ(LastError(), test::InUse);
        }
        EXPECT_EQ(test::FileContents(box.Native("src")), "data");
    }
    FileHandle out; // once the reader is closed, it can be replaced
    ASSERT_TRUE(out.Create(box.Win("alias")));
    EXPECT_EQ(test::FileContents(box.Native("src")), "");
}

TEST(Files, CreateMakesANewFileAndTruncatesAnOldOne) {
    test::Sandbox box;
    box.File("old", "0123456789");
    FileHandle out;
    ASSERT_TRUE(out.Create(box.Win("old")));
    EXPECT_EQ(out.Write("ab", 2), 2);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(test::FileContents(box.Native("old")), "ab");
    ASSERT_TRUE(out.Create(box.Win("new")));
    ASSERT_TRUE(out.Close());
    EXPECT_TRUE(fs::is_regular_file(box.Native("new")));
    EXPECT_EQ(fs::file_size(box.Native("new")), 0u);
}

namespace {

struct FailingIo : FileIoHook {
    int failReadAt = 0; // 1-based call number, 0 = never
    int failWriteAt = 0;
    int reads = 0;
    int writes = 0;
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
    SetFileIoHook(&io);
    FileHandle in;
    ASSERT_TRUE(in.OpenRead(box.Win("f")));
    char buffer[4];
    EXPECT_EQ(in.Read(buffer, 1), 1);
    EXPECT_EQ(in.Read(buffer, 1), -1);
    EXPECT_EQ(LastError(), EIO);
    FileHandle out;
    ASSERT_TRUE(out.Create(box.Win("g")));
    EXPECT_EQ(out.Write("x", 1), -1);
    EXPECT_EQ(LastError(), ENOSPC);
    EXPECT_EQ(out.Write("y", 1), 1);
    SetFileIoHook(nullptr);
    EXPECT_EQ(in.Read(buffer, 1), 1);
    EXPECT_EQ(io.reads, 2);
    EXPECT_EQ(io.writes, 2);
}
