#include "disposal/DisposeTickedFiles.h"
#include "platform/Files.h"
#ifndef _WIN32
#include "platform/posix/TrashSystem.h"
#include "support/NoHang.h"
#endif
#include "platform/PathRules.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"
#include "support/Unprivileged.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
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
        if (reads_++ == failOnRead)
            throw std::runtime_error("the list went away");
        return rows_.at(row).file;
    }
    std::string Path(int row) const override { return rows_.at(row).path; }
    void RemoveRow(int row) override { rows_.erase(rows_.begin() + row); }

    const std::vector<Row>& Rows() const { return rows_; }
    int failOnRead = -1; // File() throws on this call, counted from 0

private:
    std::vector<Row> rows_;
    mutable int reads_ = 0;
};

// A sandbox whose HOME and XDG_DATA_HOME lie inside it: the trash used is the sandbox's own.
struct DisposalSandbox {
    test::Sandbox box;
    fs::path real = fs::canonical(box.Root());
    test::ScopedEnv home{"HOME", (real / "home").string()};
    test::ScopedEnv data{"XDG_DATA_HOME", (real / "data").string()};
    test::ScopedEnv localAppData{"LOCALAPPDATA", (real / "data").string()};
};

// The holding subfolder for files from a sandbox folder ("dir/"): its path made flat, "T_dir_" on
// Windows, "_tmp_sweepora-XXXXXX_dir_" on Linux.
std::string Held(const test::Sandbox& box, const std::string& folder) {
    std::string flat = box.Path(folder);
#ifdef _WIN32
    flat.replace(1, 2, "_"); // "T:\"
#endif
    std::replace(flat.begin(), flat.end(), PathSeparator, '_');
    return flat;
}

// A path on a second volume (see Sandbox::AddOtherVolume) from its root and a relative path.
std::string OnVolume(const fs::path& root, const std::string& relative) {
    std::string path = root.string() + PathSeparator;
    for (const char c : relative)
        path += c == '/' ? PathSeparator : c;
    return path;
}

// A pass's outcome in one line, for checks run in a child process: the result, the rows left and
// the contents of those of the sandbox's paths that exist.
std::string Outcome(const DisposeResult& result, const FakeRows& list, const test::Sandbox& box,
                    std::initializer_list<const char*> paths) {
    std::ostringstream out;
    out << (result.anyTicked ? "ticked, " : "nothing ticked, ") << result.notDisposed
        << " not disposed" << (result.aborted ? ", aborted" : "") << "; rows:";
    for (size_t i = 0; i < list.Rows().size(); ++i)
        out << (i ? ", " : " ") << list.Rows()[i];
    for (const char* path : paths)
        if (fs::exists(fs::symlink_status(box.Native(path))))
            out << "; " << path << "=" << test::FileContents(box.Native(path));
    return out.str();
}

// "" when the outcome is the expected one, else both.
std::string Differs(const std::string& outcome, const std::string& expected) {
    return outcome == expected ? "" : outcome + "\n  expected: " + expected;
}

#ifndef _WIN32
// The path a trash record says its file came from: the Path= line, its %XX escapes undone.
std::string TrashedFrom(const fs::path& info) {
    const std::string text = test::FileContents(info);
    const size_t start = text.find("\nPath=");
    if (start == std::string::npos)
        return "<no Path= line>";
    const std::string encoded = text.substr(start + 6, text.find('\n', start + 1) - start - 6);
    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            path += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}
#endif

} // namespace

TEST(FlatPathName, EverySeparatorBecomesAnUnderscore) {
    struct Case {
        const char* path;
        const char* flat;
    } cases[] = {
#ifdef _WIN32 // ":\" after the drive letter, then every other "\"
        {"C:\\", "C_"},
        {"C:\\Temp\\", "C_Temp_"},
        {"D:\\My Files\\Cache\\", "D_My Files_Cache_"},
        {"\\\\srv\\share\\x\\", "__srv_share_x_"},
        {"C:\\a\\b\\", "C_a_b_"},
        {"C:\\a_b\\", "C_a_b_"},
        {"c:\\MiXed:\\", "c_MiXed_"},
#else // a "\" or ":" is part of a name there, and stays
        {"/", "_"},
        {"/home/ann/x/", "_home_ann_x_"},
        {"/media/My Files/Cache/", "_media_My Files_Cache_"},
        {"/a/b/", "_a_b_"},
        {"/a_b/", "_a_b_"},
        {"/C:\\x\\/", "_C:\\x\\_"},
        {"/bad\xFF/", "_bad\xFF_"},
#endif
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlatPathName(c.path), c.flat) << c.path;
}

TEST(DisposeTickedFiles, NothingTickedChangesNothing) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp", false}};
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 2, s.box.Path("Junk/"));
    EXPECT_FALSE(result.anyTicked);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(list.Rows(), rows);
    EXPECT_TRUE(fs::exists(s.box.Native("dir/a.tmp")));

    FakeRows empty({});
    EXPECT_FALSE(DisposeTickedFiles(empty, 0, s.box.Path("Junk/")).anyTicked);
}

TEST(DisposeTickedFiles, MoveIntoPerFolderHoldingFolders) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/b.tmp", "b");
    s.box.File("c.tmp", "c");
    s.box.File("a/b/x.tmp", "x");
    s.box.File("a_b/y.tmp", "y");
    s.box.Folder("Junk");
    FakeRows list(std::vector<Row>{{s.box.Path("dir/"), "a.tmp"},
                                   {s.box.Path("dir/"), "b.tmp", false},
                                   {s.box.Path(), "c.tmp"},
                                   {s.box.Path("a/b/"), "x.tmp"},
                                   {s.box.Path("a_b/"), "y.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, s.box.Path("Junk/"));
    EXPECT_TRUE(result.anyTicked);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{s.box.Path("dir/"), "b.tmp", false}}));
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "dir/") + "/a.tmp")), "a");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "") + "/c.tmp")), "c");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "a/b/") + "/x.tmp")),
              "x"); // two folders, one holding
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "a/b/") + "/y.tmp")), "y");
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    EXPECT_EQ(test::FileContents(s.box.Native("dir/b.tmp")), "b");
}

// A second Delete of a same-named file from the same folder keeps the first one.
TEST(DisposeTickedFiles, ASecondMoveOfTheSameNameGetsAFreeName) {
    DisposalSandbox s;
    s.box.Folder("Junk");
    for (const char* content : {"first", "second", "third"}) {
        s.box.File("dir/a.tmp", content);
        FakeRows list(std::vector<Row>{{s.box.Path("dir/"), "a.tmp"}});
        const DisposeResult result = DisposeTickedFiles(list, 0, s.box.Path("Junk/"));
        EXPECT_EQ(result.notDisposed, 0);
        EXPECT_TRUE(list.Rows().empty());
        EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    }
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "dir/") + "/a.tmp")), "first");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "dir/") + "/a (2).tmp")),
              "second");
    EXPECT_EQ(test::FileContents(s.box.Native("Junk/" + Held(s.box, "dir/") + "/a (3).tmp")),
              "third");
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
        FakeRows list(
            std::vector<Row>{{s.box.Path("x/p/q/"), "y.tmp"}, {s.box.Path("x/p_q/"), "y.tmp"}});
        const DisposeResult result = DisposeTickedFiles(
            list, 0, otherVolume ? OnVolume(other, "Junk/") : s.box.Path("Junk/"));
        EXPECT_EQ(result.notDisposed, 0);
        EXPECT_TRUE(list.Rows().empty());
        EXPECT_EQ(test::FileContents(junk / Held(s.box, "x/p/q/") / "y.tmp"), "deep");
        EXPECT_EQ(test::FileContents(junk / Held(s.box, "x/p/q/") / "y (2).tmp"), "flat");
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
    fs::create_directory_symlink(s.box.Native("elsewhere"),
                                 s.box.Native("Junk/" + Held(s.box, "dir/")));
    FakeRows list(std::vector<Row>{{s.box.Path("dir/"), "a.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, s.box.Path("Junk/"));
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
    FakeRows list(std::vector<Row>{{s.box.Path("dir/"), "a.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, s.box.Path("Junk/"));
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(test::FileContents(s.box.Native("RealJunk/" + Held(s.box, "dir/") + "/a.tmp")), "a");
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
        const std::string target = other.empty() ? s.box.Path("Junk/") : OnVolume(other, "Junk/");
        fs::create_directories(other.empty() ? s.box.Native("Junk") : other / "Junk");
        s.box.File("dir/a.tmp/inside.doc", "precious");
#ifdef _WIN32 // no pipes in a Windows folder
        const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp"}};
        FakeRows list(rows);
        const DisposeResult result = DisposeTickedFiles(list, method, target);
        EXPECT_EQ(result.notDisposed, 1);
#else
        test::MakeFifo(s.box.Native("dir/p.tmp"));
        const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp"},
                                       {s.box.Path("dir/"), "p.tmp"}};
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
    const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp"}, {s.box.Path("dir/"), "b.tmp"}};
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 0, s.box.Path("NoJunk/"));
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
    FakeRows list(std::vector<Row>{{s.box.Path("dir/"), "a.tmp"}});
    ASSERT_FALSE(fs::exists(s.box.Native("data")));
#ifdef _WIN32 // %LOCALAPPDATA%\Sweepora\Holding
    const std::string holding = "Sweepora/Holding";
#else
    const std::string holding = "sweepora/holding";
#endif
    const std::string target = s.box.Path("data/" + holding + "/");
    const DisposeResult result = DisposeTickedFiles(list, 0, target);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(
        test::FileContents(s.box.Native("data/" + holding + "/" + Held(s.box, "dir/") + "/a.tmp")),
        "a");
}

TEST(DisposeTickedFiles, NoMoveTargetMovesNothing) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp"}};
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 0, "");
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), rows);
    EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp")), "a");
}

// A relative target is taken as the system takes it: on Windows "\" is the current drive's root,
// on Linux a relative name lies in the current folder.
TEST(DisposeTickedFiles, ARelativeTargetIsTakenFromTheCurrentFolder) {
#ifdef _WIN32
    const std::string target = "\\", landed = "";
#else
    const std::string target = "held/", landed = "cwd/held/";
#endif
    DisposalSandbox s;
    s.box.File("Temp/a.tmp", "a");
    s.box.Folder("cwd/held");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(s.box.Native("cwd"));
    FakeRows list(std::vector<Row>{{s.box.Path("Temp/"), "a.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 0, target);
    fs::current_path(oldCwd);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(test::FileContents(s.box.Native(landed + Held(s.box, "Temp/") + "/a.tmp")), "a");
    EXPECT_TRUE(list.Rows().empty());
}

// The freedesktop Trash of the sandbox (Linux); the Recycle Bin has its own tests.
#ifndef _WIN32
TEST(DisposeTickedFiles, RecycleSendsToTheTrash) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("c.tmp", "c");
    FakeRows list(std::vector<Row>{{s.box.Path("dir/"), "a.tmp"}, {s.box.Path(), "c.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 1, s.box.Path("Junk/"));
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(test::FileContents(s.real / "data/Trash/files/a.tmp"), "a");
    EXPECT_EQ(test::FileContents(s.real / "data/Trash/files/c.tmp"), "c");
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
}

// A name holding "\\", bytes that are not UTF-8 or private-use characters is disposed of as the
// bytes it is, by every method: exactly that file goes (to the holding folder or the Trash, whose
// record names its path), and a sibling that looks the same once shown stays.
TEST(DisposeTickedFiles, OddNamesGoAsTheirOwnBytes) {
    const std::vector<std::string> names = {"a\\b.tmp", "bad\xFF.tmp", "\xEF\x81\x9C.tmp"};
    const std::vector<std::string> siblings = {
        "bad\xEF\xBF\xBD.tmp", // how "bad\xFF.tmp" is shown (U+FFFD)
        "a/b.tmp",             // what "a\\b.tmp" would name with "\\" as a separator
        "\\.tmp"};
    for (const int method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        DisposalSandbox s;
        s.box.Folder("Junk");
        std::vector<Row> rows;
        for (const std::string& name : names) {
            s.box.File("dir/" + name, name);
            rows.push_back({s.box.Path("dir/"), name});
        }
        for (const std::string& sibling : siblings)
            s.box.File("dir/" + sibling, "sibling");
        FakeRows list(rows);
        const DisposeResult result = DisposeTickedFiles(list, method, s.box.Path("Junk/"));
        EXPECT_EQ(result.notDisposed, 0);
        EXPECT_TRUE(list.Rows().empty());
        for (const std::string& name : names) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(s.box.Native("dir/" + name)))) << name;
            if (method == 0) {
                EXPECT_EQ(
                    test::FileContents(s.box.Native("Junk/" + Held(s.box, "dir/") + "/" + name)),
                    name);
            }
            if (method == 1) {
                EXPECT_EQ(test::FileContents(s.real / "data/Trash/files" / name), name);
                EXPECT_EQ(TrashedFrom(s.real / "data/Trash/info" / (name + ".trashinfo")),
                          (s.real / "dir" / name).string());
            }
        }
        for (const std::string& sibling : siblings)
            EXPECT_EQ(test::FileContents(s.box.Native("dir/" + sibling)), "sibling") << sibling;
    }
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
    FakeRows list(std::vector<Row>{{s.box.Path("vol/"), "x.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 1, s.box.Path("Junk/"));
    posix::SetTrashSystem(nullptr);
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{s.box.Path("vol/"), "x.tmp"}}));
    EXPECT_EQ(test::FileContents(s.box.Native("vol/x.tmp")), "x");
}

#endif

TEST(DisposeTickedFiles, DeleteRemovesFilesButNotReadOnlyOnes) {
    DisposalSandbox s;
    s.box.File("dir/a.tmp", "a");
    s.box.File("dir/ro.tmp", "ro");
    ASSERT_TRUE(SetFileAttributes(s.box.Path("dir/ro.tmp"), faReadOnly));
    const std::string dir = s.box.Path("dir/");
    test::ExpectWithoutPrivileges(s.box, [&] {
        FakeRows list({{dir, "a.tmp"}, {dir, "ro.tmp"}, {dir, "gone-before.tmp"}});
        const DisposeResult result = DisposeTickedFiles(list, 2, s.box.Path("Junk/"));
        return Differs(Outcome(result, list, s.box, {"dir/a.tmp", "dir/ro.tmp", "Junk"}),
                       "ticked, 1 not disposed; rows: [x] " + dir + "ro.tmp; dir/ro.tmp=ro");
    });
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
    FakeRows list({{s.box.Path("link/"), "a.tmp"},
                   {s.box.Path("other/"), "c.tmp"},
                   {s.box.Path("gone/"), "x.tmp"},
                   {s.box.Path("dir/"), "b.tmp"}});
    const DisposeResult result = DisposeTickedFiles(list, 2, s.box.Path("Junk/"));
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
    ASSERT_TRUE(SetFileAttributes(s.box.Path("dir/ro.tmp"), faReadOnly));
    const std::string dir = s.box.Path("dir/");
    test::ExpectWithoutPrivileges(s.box, [&] {
        FakeRows list({{dir, "a.tmp"}, {dir, "ro.tmp"}, {dir, "a.tmp"}, {dir, "ro.tmp"}});
        const DisposeResult result = DisposeTickedFiles(list, 2, s.box.Path("Junk/"));
        return Differs(Outcome(result, list, s.box, {"dir/a.tmp", "dir/ro.tmp"}),
                       "ticked, 1 not disposed; rows: [x] " + dir + "ro.tmp, [x] " + dir +
                           "ro.tmp; dir/ro.tmp=ro");
    });
}

TEST(DisposeTickedFiles, AnUnknownMethodTouchesNothingAndSaysSo) {
    for (const std::int32_t method : {3, -1, 1000}) {
        SCOPED_TRACE(method);
        DisposalSandbox s;
        s.box.File("dir/a.tmp", "a");
        s.box.File("dir/b.tmp", "b");
        const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp"},
                                       {s.box.Path("dir/"), "b.tmp"}};
        FakeRows list(rows);
        const DisposeResult result = DisposeTickedFiles(list, method, s.box.Path("Junk/"));
        EXPECT_TRUE(result.anyTicked);
        EXPECT_EQ(result.notDisposed, 2);
        EXPECT_EQ(list.Rows(), rows);
        EXPECT_EQ(test::FileContents(s.box.Native("dir/a.tmp")), "a");
        EXPECT_EQ(test::FileContents(s.box.Native("dir/b.tmp")), "b");
    }
}

TEST(DisposeTickedFiles, AnUnexpectedErrorEndsThePassQuietly) {
    // The pass reads every ticked row once before it touches a file, then again as it goes.
    const struct {
        int failOnRead;
        bool aGone;
    } cases[] = {{1, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failOnRead);
        DisposalSandbox s;
        s.box.File("dir/a.tmp", "a");
        s.box.File("dir/b.tmp", "b");
        s.box.File("dir/c.tmp", "c");
        const std::vector<Row> rows = {{s.box.Path("dir/"), "a.tmp"},
                                       {s.box.Path("dir/"), "b.tmp"},
                                       {s.box.Path("dir/"), "c.tmp"}};
        FakeRows list(rows);
        list.failOnRead = c.failOnRead;
        const DisposeResult result = DisposeTickedFiles(list, 2, s.box.Path("Junk/"));
        EXPECT_TRUE(result.aborted);
        EXPECT_TRUE(result.anyTicked); // no "select files" message
        EXPECT_EQ(result.notDisposed, 0);
        EXPECT_EQ(list.Rows(), rows); // no row removed
        EXPECT_EQ(fs::exists(s.box.Native("dir/a.tmp")), !c.aGone);
        EXPECT_TRUE(fs::exists(s.box.Native("dir/b.tmp")));
        EXPECT_TRUE(fs::exists(s.box.Native("dir/c.tmp"))); // not reached
    }
}

TEST(DisposeTickedFiles, AFileThatCannotBeExaminedCountsAsStillThere) {
    DisposalSandbox s;
#ifdef _WIN32
    // A name the system refuses to look at (ERROR_INVALID_NAME), which says nothing of whether
    // the file is there.
    const std::vector<Row> rows = {{s.box.Path("in<valid/"), "a.tmp"}};
#else
    fs::create_directory_symlink(s.box.Native("loop"), s.box.Native("loop"));
    const std::vector<Row> rows = {{s.box.Path("loop/"), "a.tmp"}};
#endif
    FakeRows list(rows);
    const DisposeResult result = DisposeTickedFiles(list, 2, s.box.Path("Junk/"));
    EXPECT_EQ(result.notDisposed, 1);
    EXPECT_EQ(list.Rows(), rows);
}

TEST(DisposeTickedFiles, TheProgressCallbackSeesEachFileAndCanStopThePass) {
    DisposalSandbox s;
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "d.tmp"})
        s.box.File(std::string("dir/") + name, "x");
    FakeRows list({{s.box.Path("dir/"), "a.tmp"},
                   {s.box.Path("dir/"), "b.tmp", false},
                   {s.box.Path("dir/"), "c.tmp"},
                   {s.box.Path("dir/"), "d.tmp"}});
    std::vector<std::string> steps;
    const DisposeResult result =
        DisposeTickedFiles(list, 2, s.box.Path("Junk/"), [&](const DisposeStep& step) {
            steps.push_back(std::to_string(step.done) + "/" + std::to_string(step.total) + " " +
                            std::string(step.fullPath));
            return step.done < 2; // stop before the third ticked file
        });
    EXPECT_EQ(steps, (std::vector<std::string>{"0/3 " + s.box.Path("dir/a.tmp"),
                                               "1/3 " + s.box.Path("dir/c.tmp"),
                                               "2/3 " + s.box.Path("dir/d.tmp")}));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.done, 2);
    EXPECT_EQ(result.left, 1);
    EXPECT_EQ(result.notDisposed, 0); // d.tmp was not reached: not a failure
    EXPECT_EQ(list.Rows(), (std::vector<Row>{{s.box.Path("dir/"), "b.tmp", false},
                                             {s.box.Path("dir/"), "d.tmp"}}));
    EXPECT_TRUE(fs::exists(s.box.Native("dir/d.tmp")));
    EXPECT_FALSE(fs::exists(s.box.Native("dir/c.tmp")));
}
