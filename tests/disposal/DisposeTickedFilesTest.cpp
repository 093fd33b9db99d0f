#include "disposal/DisposeTickedFiles.h"
#include "platform/Files.h"
#ifndef _WIN32
#include "platform/posix/TrashSystem.h"
#include "support/NoHang.h"
#endif
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <vector>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

struct Row {
    std::string path, file;
    bool checked = true;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << (row.checked ? "[x] " : "[ ] ") << row.path << row.file;
}

// The result list as a plain vector; can be made to fail when a row's file name is read.
class FakeRows : public ResultRows {
public:
    explicit FakeRows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool IsChecked(int row) const override { return rows_.at(row).checked; }
    std::string File(int row) const override {
        if (row == failAt)
            throw std::runtime_error("the list went away");
        return rows_.at(row).file;
    }
    std::string Path(int row) const override { return rows_.at(row).path; }
    void RemoveRow(int row) override { rows_.erase(rows_.begin() + row); }

    const std::vector<Row>& Rows() const { return rows_; }
    int failAt = -1;

private:
    std::vector<Row> rows_;
};

// A sandbox whose HOME and XDG_DATA_HOME lie inside it: the trash used is the sandbox's own.
struct DisposalSandbox {
    test::Sandbox box;
    fs::path real = fs::canonical(box.Root());
    test::ScopedEnv home{"HOME", (real / "home").string()};
    test::ScopedEnv data{"XDG_DATA_HOME", (real / "data").string()};
    test::ScopedEnv localAppData{"LOCALAPPDATA", (real / "data").string()};
};

} // namespace

TEST(FlatPathName, ReplacesDriveSeparatorsThenBackslashes) {
    struct Case {
        const char* path;
        const char* flat;
    } cases[] = {
        {"C:\\", "C_"},
        {"C:\\Temp\\", "C_Temp_"},
        {"D:\\My Files\\Cache\\", "D_My Files_Cache_"},
        {"\\\\srv\\share\\x\\", "__srv_share_x_"},
        {"C:\\a\\b\\", "C_a_b_"},
        {"C:\\a_b\\", "C_a_b_"},
        {"c:\\MiXed:\\", "c_MiXed_"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlatPathName(c.path), c.flat) << c.path;
}

TEST(DisposeTickedFiles, NothingTickedChangesNothing) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    const std::vector<Row> rows = {{"T:\\dir\\", "a.tmp", false}};
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 2, "T:\\Junk\\");
    EXPECT_FALSE(result.anyTicked);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(list.Rows(), rows);
    EXPECT_TRUE(fs::exists(s.box.Native("dir/a.tmp")));

    FakeRows empty({});
    EXPECT_FALSE(DisposeTickedFiles(empty, 0, "T:\\Junk\\").anyTicked);
}

TEST(DisposeTickedFiles, MoveIntoPerFolderHoldingFolders) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/b.tmp", "b");
    s.box.File("c.tmp", "c");
    s.box.File("a/b/x.tmp", "x");
    s.box.File("a_b/y.tmp", "y");
    s.box.Folder("Junk");
    FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"},
                                   {"T:\\dir\\", "b.tmp", false},
                                   {"T:\\", "c.tmp"},
                                   {"T:\\a\\b\\", "x.tmp"},
                                   {"T:\\a_b\\", "y.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, "T:\\Junk\\");
    EXPECT_TRUE(result.anyTicked);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{"T:\\dir\\", "b.tmp", false}}));
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_dir_/a.tmp")), "a");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_/c.tmp")), "c");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_a_b_/x.tmp")),
              "x"); // two folders, one holding
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_a_b_/y.tmp")), "y");
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    EXPECT_EQ(test::FileContents(s.box.Native("dir/b.tmp")), "b");
}

// A second Delete of a same-named file from the same folder keeps the first one.
TEST(DisposeTickedFiles, ASecondMoveOfTheSameNameGetsAFreeName) {
    DisposalSandbox s;
    s.box.Folder("Junk");
    for (const char* content : {"first", "second", "third"}) {
        s.box.File("dir/a.tmp", content);
        FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"}});
        const DisposeResult result = DisposeTickedFiles(list, 0, "T:\\Junk\\");
        EXPECT_EQ(result.notDisposed, 0);
        EXPECT_TRUE(list.Rows().empty());
        EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    }
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_dir_/a.tmp")), "first");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_dir_/a (2).tmp")), "second");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/T_dir_/a (3).tmp")), "third");
}

// Two folders whose holding folders have the same name: both files are kept, on one volume and
// across volumes.
TEST(DisposeTickedFiles, CollidingHoldingFoldersKeepBothFiles) {
    for (const bool otherVolume : {false, true}) {
        SCOPED_TRACE(otherVolume ? "holding folder on another volume" : "same volume");
        DisposalSandbox s;
        const fs::path other = otherVolume ? s.box.AddOtherVolume('O') : fs::path();
        if (otherVolume && other.empty())
            GTEST_SKIP() << "no second file system for a sandbox";
        const fs::path junk = otherVolume ? other / "Junk" : s.box.Native("Junk");
        fs::create_directories(junk);
        s.box.File("x/p/q/y.tmp", "deep");
        s.box.File("x/p_q/y.tmp", "flat");
        FakeRows list(std::vector<Row>{{"T:\\x\\p\\q\\", "y.tmp"}, {"T:\\x\\p_q\\", "y.tmp"}});
        const DisposeResult result =
            DisposeTickedFiles(list, 0, otherVolume ? "O:\\Junk\\" : "T:\\Junk\\");
        EXPECT_EQ(result.notDisposed, 0);
        EXPECT_TRUE(list.Rows().empty());
        EXPECT_EQ(test::FileContents(junk / "T_x_p_q_/y.tmp"), "deep");
        EXPECT_EQ(test::FileContents(junk / "T_x_p_q_/y (2).tmp"), "flat");
    }
}

#ifndef _WIN32 // Wine cannot make links; Windows needs a right for it
// A holding subfolder that is a link is not followed: the file stays with its row, and nothing
// lands where the link points.
TEST(DisposeTickedFiles, AHoldingSubfolderThatIsALinkIsNotFollowed) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("elsewhere/a.tmp", "precious");
    s.box.Folder("Junk");
    fs::create_directory_symlink(s.box.Native("elsewhere"), s.box.Native("Junk/T_dir_"));
    FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, "T:\\Junk\\");
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp")), "a");
    EXPECT_EQ(test::FileContents(s.box.Native("elsewhere/a.tmp")), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(s.box.Native("elsewhere")), {}), 1);
}
#endif

#ifndef _WIN32 // Wine cannot make links; Windows needs a right for it
// The holding folder the user chose may be reached through a link; it is resolved once, and the
// files land in its real place.
TEST(DisposeTickedFiles, AMoveTargetGivenThroughALinkIsResolved) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.Folder("RealJunk");
    fs::create_directory_symlink(s.box.Native("RealJunk"), s.box.Native("Junk"));
    FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, "T:\\Junk\\");
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(test::FileContents(s.box.Native("RealJunk/T_dir_/a.tmp")), "a");
}
#endif

// A path that names a folder (put in the file's place since the scan) or a pipe is left alone by
// every method: the folder keeps its contents, the row stays and counts as not disposed of. The
// pipe must not block a move to another volume.
TEST(DisposeTickedFiles, WhatIsNoLongerAFileIsLeftAlone) {
    for (const int method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        DisposalSandbox s;
        const fs::path other = s.box.AddOtherVolume('O');
        const std::string target = other.empty() ? "T:\\Junk\\" : "O:\\Junk\\";
        fs::create_directories(other.empty() ? s.box.Native("Junk") : other / "Junk");
        s.box.File("dir/a.tmp/inside.doc", "precious");
#ifdef _WIN32 // no pipes in a Windows folder
        const std::vector<Row> rows = {{"T:\\dir\\", "a.tmp"}};
        FakeRows list(rows);
        const DisposeResult result = DisposeTickedFiles(list, method, target);
        EXPECT_EQ(result.notDisposed, 1);
#else
        test::MakeFifo(s.box.Native("dir/p.tmp"));
        const std::vector<Row> rows = {{"T:\\dir\\", "a.tmp"}, {"T:\\dir\\", "p.tmp"}};
        FakeRows list(rows);
        DisposeResult result;
        EXPECT_TRUE(test::EndsWithin(
            std::chrono::seconds(5), [&] { result = DisposeTickedFiles(list, method, target); },
            s.box.Native("dir/p.tmp")));
        EXPECT_EQ(result.notDisposed, 2);
        EXPECT_TRUE(fs::is_fifo(s.box.Native("dir/p.tmp")));
#endif
        EXPECT_EQ(list.Rows(), rows);
        EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp/inside.doc")), "precious");
        EXPECT_FALSE(fs::exists(s.real / "data/Trash/files/a.tmp"));
    }
}

TEST(DisposeTickedFiles, AMissingMoveTargetKeepsFilesAndRows) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/b.tmp", "b");
    const std::vector<Row> rows = {{"T:\\dir\\", "a.tmp"}, {"T:\\dir\\", "b.tmp"}};
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 0, "T:\\NoJunk\\");
    EXPECT_TRUE(result.anyTicked);
    EXPECT_EQ(result.notDisposed, 2);
    EXPECT_EQ(list.Rows(), rows);
    EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp")), "a");
    EXPECT_FALSE(fs::exists(s.box.Native("NoJunk")));
}

// The default holding folder (~/.local/share/sweepora/holding) is made with its parents on
// first use; a folder the user chose is not (see AMissingMoveTargetKeepsFilesAndRows).
TEST(DisposeTickedFiles, TheDefaultHoldingFolderIsMadeOnFirstUse) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"}});
    ASSERT_FALSE(fs::exists(s.box.Native("data")));
#ifdef _WIN32 // %LOCALAPPDATA%\Sweepora\Holding
    const std::string holding = "Sweepora/Holding";
#else
    const std::string holding = "sweepora/holding";
#endif
    const std::string target = s.box.Path("data\\" + holding) + "\\";
    const DisposeResult result = DisposeTickedFiles(list, 0, target);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(test::FileContents(s.box.Native("data/" + holding + "/T_dir_/a.tmp")), "a");
}

TEST(DisposeTickedFiles, NoMoveTargetMovesNothing) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    const std::vector<Row> rows = {{"T:\\dir\\", "a.tmp"}};
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 0, "");
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), rows);
    EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp")), "a");
}

TEST(DisposeTickedFiles, ABackslashTargetMeansTheCurrentDrivesRoot) {
    DisposalSandbox s;
    s.box.File("Temp/a.tmp", "a");
    s.box.Folder("cwd");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(s.box.Native("cwd"));
    FakeRows list(std::vector<Row>{{"T:\\Temp\\", "a.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, "\\");
    fs::current_path(oldCwd);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(test::FileContents(s.box.Native("T_Temp_/a.tmp")), "a");
    EXPECT_TRUE(list.Rows().empty());
}

// The freedesktop Trash of the sandbox (Linux); the Recycle Bin has its own tests.
#ifndef _WIN32
TEST(DisposeTickedFiles, RecycleSendsToTheTrash) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("c.tmp", "c");
    FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"}, {"T:\\", "c.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 1, "T:\\Junk\\");
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(test::FileContents(s.real / "data/Trash/files/a.tmp"), "a");
    EXPECT_EQ(test::FileContents(s.real / "data/Trash/files/c.tmp"), "c");
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
}

TEST(DisposeTickedFiles, AFileNoTrashTakesStaysListed) {
    struct NoUsableTrash : posix::TrashSystem {
        fs::path top;
        bool OnHomeVolume(const std::string&, const std::string&) const override { return false; }
        std::string TopDir(const std::string&) const override { return top.string(); }
    };
    DisposalSandbox s;
    NoUsableTrash system;
    system.top = s.real / "vol";
    s.box.File("vol/x.tmp", "x");
    std::ofstream(system.top / (".Trash-" + std::to_string(::geteuid()))) << "no folder";
    posix::SetTrashSystem(&system);
    FakeRows list(std::vector<Row>{{"T:\\vol\\", "x.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 1, "T:\\Junk\\");
    posix::SetTrashSystem(nullptr);
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{"T:\\vol\\", "x.tmp"}}));
    EXPECT_EQ(test::FileContents(s.box.Native("vol/x.tmp")), "x");
}

#endif

TEST(DisposeTickedFiles, DeleteRemovesFilesButNotReadOnlyOnes) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/ro.tmp", "ro");
    ASSERT_TRUE(SetFileAttributes(s.box.Path("dir\\ro.tmp"), faArchive | faReadOnly));
    FakeRows list(
        {{"T:\\dir\\", "a.tmp"}, {"T:\\dir\\", "ro.tmp"}, {"T:\\dir\\", "gone-before.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 2, "T:\\Junk\\");
    EXPECT_TRUE(result.anyTicked);
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{"T:\\dir\\", "ro.tmp"}}));
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    EXPECT_EQ(test::FileContents(s.box.Native("dir/ro.tmp")), "ro");
    EXPECT_FALSE(fs::exists(s.box.Native("Junk")));
}

#ifndef _WIN32 // Wine cannot make links
// Delete opens each file's folder once for the pass: a folder reached through a link is the one
// the link leads to, the link itself stays, and a folder gone by now takes its rows along.
TEST(DisposeTickedFiles, DeleteReachesEachFolderOnceWhereverItIs) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/b.tmp", "b");
    s.box.File("other/c.tmp", "c");
    fs::create_directory_symlink(s.real / "dir", s.real / "link");
    FakeRows list({{"T:\\link\\", "a.tmp"},
                   {"T:\\other\\", "c.tmp"},
                   {"T:\\gone\\", "x.tmp"},
                   {"T:\\dir\\", "b.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 2, "T:\\Junk\\");
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(list.Rows(), std::vector<Row>{});
    EXPECT_EQ(fs::directory_iterator(s.real / "dir"), fs::directory_iterator());
    EXPECT_FALSE(fs::exists(s.real / "other/c.tmp"));
    EXPECT_TRUE(fs::is_symlink(s.real / "link"));
}
#endif

TEST(DisposeTickedFiles, AFileListedTwiceIsCountedOnce) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/ro.tmp", "ro");
    ASSERT_TRUE(SetFileAttributes(s.box.Path("dir\\ro.tmp"), faArchive | faReadOnly));
    FakeRows list(std::vector<Row>{{"T:\\dir\\", "a.tmp"},
                                   {"T:\\dir\\", "ro.tmp"},
                                   {"T:\\dir\\", "a.tmp"},
                                   {"T:\\dir\\", "ro.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 2, "T:\\Junk\\");
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{"T:\\dir\\", "ro.tmp"}, {"T:\\dir\\", "ro.tmp"}}));
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
}

TEST(DisposeTickedFiles, AnUnknownMethodTouchesNothingAndSaysSo) {
    for (const std::int32_t method : {3, -1, 1000}) {
        SCOPED_TRACE(method);
        DisposalSandbox s;
        s.box.File("dir/a.tmp", "a");
        s.box.File("dir/b.tmp", "b");
        const std::vector<Row> rows = {{"T:\\dir\\", "a.tmp"}, {"T:\\dir\\", "b.tmp"}};
        FakeRows list(rows);
        const DisposeResult result = DisposeTickedFiles(list, method, "T:\\Junk\\");
        EXPECT_TRUE(result.anyTicked);
        EXPECT_EQ(result.notDisposed, 2);
        EXPECT_EQ(list.Rows(), rows);
        EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp")), "a");
        EXPECT_EQ(test::FileContents(s.box.Native("dir/b.tmp")), "b");
    }
}

TEST(DisposeTickedFiles, AnUnexpectedErrorEndsThePassQuietly) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/b.tmp", "b");
    s.box.File("dir/c.tmp", "c");
    const std::vector<Row> rows = {
        {"T:\\dir\\", "a.tmp"}, {"T:\\dir\\", "b.tmp"}, {"T:\\dir\\", "c.tmp"}};
    FakeRows list(rows);
    list.failAt = 1;
    const DisposeResult result = DisposeTickedFiles(list, 2, "T:\\Junk\\");
    EXPECT_TRUE(result.aborted);
    EXPECT_TRUE(result.anyTicked); // no "select files" message
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(list.Rows(), rows); // no row removed
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    EXPECT_TRUE(fs::exists(s.box.Native("dir/b.tmp")));
    EXPECT_TRUE(fs::exists(s.box.Native("dir/c.tmp"))); // not reached
}

TEST(DisposeTickedFiles, AFileThatCannotBeExaminedCountsAsStillThere) {
    DisposalSandbox s;
#ifdef _WIN32
    // A name the system refuses to look at (ERROR_INVALID_NAME), which says nothing of whether
    // the file is there.
    const std::vector<Row> rows = {{"T:\\in<valid\\", "a.tmp"}};
#else
    fs::create_directory_symlink(s.box.Native("loop"), s.box.Native("loop"));
    const std::vector<Row> rows = {{"T:\\loop\\", "a.tmp"}};
#endif
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 2, "T:\\Junk\\");
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), rows);
}

TEST(DisposeTickedFiles, TheProgressCallbackSeesEachFileAndCanStopThePass) {
    DisposalSandbox s;
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "d.tmp"})
        s.box.File(std::string("dir/") + name, "x");
    FakeRows list({{"T:\\dir\\", "a.tmp"},
                   {"T:\\dir\\", "b.tmp", false},
                   {"T:\\dir\\", "c.tmp"},
                   {"T:\\dir\\", "d.tmp"}});
    std::vector<std::string> steps;
    const DisposeResult result =
        DisposeTickedFiles(list, 2, "T:\\Junk\\", [&](const DisposeStep& step) {
            steps.push_back(std::to_string(step.done) + "/" + std::to_string(step.total) + " " +
                            std::string(step.fullPath));
            return step.done < 2; // stop before the third ticked file
        });
    EXPECT_EQ(steps, (std::vector<std::string>{"0/3 T:\\dir\\a.tmp", "1/3 T:\\dir\\c.tmp",
                                               "2/3 T:\\dir\\d.tmp"}));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.done, 2);
    EXPECT_EQ(result.left, 1);
    EXPECT_EQ(result.notDisposed, 0); // d.tmp was not reached: not a failure
    EXPECT_EQ(list.Rows(),
              (std::vector<Row>{{"T:\\dir\\", "b.tmp", false}, {"T:\\dir\\", "d.tmp"}}));
    EXPECT_TRUE(fs::exists(s.box.Native("dir/d.tmp")));
    EXPECT_FALSE(fs::exists(s.box.Native("dir/c.tmp")));
}
