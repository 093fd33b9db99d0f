#include "platform/Files.h"
#include "support/Sandbox.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
    EXPECT_EQ(LastError(), ENOENT);
    EXPECT_EQ(SysErrorMessage(ENOENT), "No such file or directory");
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
    EXPECT_EQ(self.substr(0, 3), "C:\\");
    EXPECT_NE(self.find("platform_tests"), std::string::npos);
}
