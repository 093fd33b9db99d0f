// Disposal through sweepora-cli in a sandbox, checked on disk: each method, the question on a
// terminal, and a file that cannot be disposed of.
#include "cli/CliIo.h"
#include "support/ProgramSandbox.h"
#include "support/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// tree/a.tmp (5 bytes), tree/sub/b.tmp (2 bytes), tree/keep.txt; masks *.tmp.
void MakeTree(const ProgramSandbox& box) {
    // The masks match only a.tmp and sub/b.tmp, so every listing below counts 2 files of 5 + 2 = 7
    // bytes, and keep.txt must survive. The hold folder must already exist for the move case.
    box.ExtIni("*.tmp;\r\n");
    box.File("tree/a.tmp", "junk\n");
    box.File("tree/sub/b.tmp", "b\n");
    box.File("tree/keep.txt", "keep");
    box.Folder("hold");
}

// The files below a folder with that name, wherever they lie in it.
std::vector<fs::path> FilesNamed(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    // A missing folder gives an empty list instead of a throw from the iterator. A method that
    // never made its landing folder then fails the size checks below.
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().filename() == name && entry.is_regular_file())
                found.push_back(entry.path());
    return found;
}

// Each case runs in a fresh sandbox with --yes, so no question is asked. The case passes only when
// both .tmp files leave tree/ and keep.txt is left unchanged.
TEST(CliDispose, EachMethodDisposesOfEveryListedFileAndNothingElse) {
    struct Case {
        const char* method;
        std::vector<std::string> extra;
        const char* landing; // sandbox folder where the files must arrive ("" = nowhere)
        const char* methodText;
    };
    // The trash case expects the files under the sandbox's home Trash. The move case expects them
    // under hold, whose summary names the folder through the {T} mark.
    const Case cases[] = {
        {"move", {"--holding-folder", "hold"}, "hold", "moving to {T}/hold/"},
        {"trash", {}, "home/.local/share/Trash/files", "sending to the Trash"},
        {"delete", {}, "", "deleting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ProgramSandbox box;
        MakeTree(box);
        std::vector<std::string> args = {"--dispose", c.method, "--yes"};
        for (const std::string& extra : c.extra)
            args.push_back(extra == "hold" ? box.Native("hold").string() : extra);
        args.push_back(box.Native("tree").string());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 0);
        std::string methodText = c.methodText;
        // {T} becomes the sandbox root, so the move summary reads "moving to <root>/hold/".
        if (const auto at = methodText.find("{T}"); at != std::string::npos)
            methodText.replace(at, 3, box.Root().string());
        // Without a terminal, stderr holds exactly two lines: the listing total, then the outcome
        // with the method's wording.
        EXPECT_EQ(run.err, "2 files, 7 b\n2 files, 7 b disposed of, " + methodText + "\n");
        EXPECT_FALSE(box.Exists("tree/a.tmp"));
        EXPECT_FALSE(box.Exists("tree/sub/b.tmp"));
        EXPECT_EQ(box.Read("tree/keep.txt"), "keep");
        // The delete case names no landing folder, so the whole sandbox is searched instead and
        // must hold neither file anywhere.
        if (*c.landing) {
            const auto a = FilesNamed(box.Native(c.landing), "a.tmp");
            const auto b = FilesNamed(box.Native(c.landing), "b.tmp");
            // ASSERT ends this case before a[0] is read when the file is missing or landed more
            // than once.
            ASSERT_EQ(a.size(), 1u);
            ASSERT_EQ(b.size(), 1u);
            // The contents are compared too, so the file must arrive with its own bytes and not
            // merely its name.
            EXPECT_EQ(FileContents(a[0]), "junk\n");
            EXPECT_EQ(FileContents(b[0]), "b\n");
        } else {
            EXPECT_TRUE(FilesNamed(box.Root(), "a.tmp").empty());
            EXPECT_TRUE(FilesNamed(box.Root(), "b.tmp").empty());
        }
    }
}

// On a terminal without --yes, the question comes before any change. "n" and an empty answer both
// decline, the default being N, while "y" and "yes" both accept. The exit status is 0 either way.
TEST(CliDispose, OnATerminalItAsksFirst) {
    struct Case {
        const char* answer;
        bool disposed;
        const char* end;
    };
    const Case cases[] = {
        {"n", false, "Nothing disposed of.\n"},
        {"", false, "Nothing disposed of.\n"},
        {"y", true, "2 files, 7 b disposed of, deleting\n"},
        {"yes", true, "2 files, 7 b disposed of, deleting\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ProgramSandbox box;
        MakeTree(box);
        FakeConsole console;
        console.terminal = true;
        console.answers = {c.answer};
        const CliRun run = RunCli({"--dispose", "delete", box.Native("tree").string()}, console);
        EXPECT_EQ(run.status, 0);
        // WithoutProgress removes the terminal-only progress output. The question has no newline,
        // so the outcome line follows it directly.
        EXPECT_EQ(WithoutProgress(run.err),
                  std::string("2 files, 7 b\nDispose of 2 file(s), 7 b, by deleting? [y/N] ") +
                      c.end);
        EXPECT_EQ(box.Exists("tree/a.tmp"), !c.disposed);
        EXPECT_EQ(box.Exists("tree/sub/b.tmp"), !c.disposed);
        EXPECT_TRUE(box.Exists("tree/keep.txt"));
    }
}

// The run stops with status 130 and neither listed file is touched.
TEST(CliDispose, CtrlCAtTheQuestionTouchesNothing) {
    ProgramSandbox box;
    MakeTree(box);
    FakeConsole console;
    console.terminal = true;
    console.interruptAt = 3; // two folders searched, then Ctrl+C at the question
    const CliRun run = RunCli({"--dispose", "delete", box.Native("tree").string()}, console);
    EXPECT_EQ(run.status, 130);
    EXPECT_TRUE(box.Exists("tree/a.tmp"));
    EXPECT_TRUE(box.Exists("tree/sub/b.tmp"));
}

// No terminal is used and --yes skips the question. The fourth interrupt check comes after one
// file has been disposed of, so exactly one of the two remains.
TEST(CliDispose, CtrlCDuringTheDisposalFinishesTheCurrentFileOnly) {
    ProgramSandbox box;
    MakeTree(box);
    FakeConsole console;
    console.interruptAt = 4; // two folders searched, the first file, then Ctrl+C
    const CliRun run =
        RunCli({"--dispose", "delete", "--yes", box.Native("tree").string()}, console);
    EXPECT_EQ(run.status, 130);
    // Comparing the two booleans passes only when exactly one file still exists. It does not fix
    // which file went first.
    EXPECT_NE(box.Exists("tree/a.tmp"), box.Exists("tree/sub/b.tmp")) << "one of two disposed of";
    // Only the prefix is checked, because the byte count depends on whether a.tmp (5 b) or b.tmp
    // (2 b) went first.
    EXPECT_TRUE(run.err.starts_with("2 files, 7 b\n1 file, ")) << run.err;
    EXPECT_TRUE(box.Exists("tree/keep.txt"));
}

TEST(CliDispose, AFileThatStaysIsNamedAndTheRestDisposedOf) {
    ProgramSandbox box;
    MakeTree(box);
    // Delete refuses a file its user cannot write (shown read-only), in a folder where it may
    // delete: run as a user the permission bits hold for (root writes anything).
    for (const char* folder : {"", "tree", "tree/sub", "home"}) // home: the journal
        fs::permissions(box.Native(folder), fs::perms::all);
    fs::permissions(box.Native("tree/sub/b.tmp"), fs::perms::all);
    fs::permissions(box.Native("tree/a.tmp"), fs::perms::owner_read | fs::perms::others_read);
    // Exit status 1, the refused file named on its own line, then a summary counting only b.tmp: 1
    // file, 2 b.
    const std::string want = "status 1\n2 files, 7 b\nsweepora-cli: could not dispose of '" +
                             box.Native("tree/a.tmp").string() +
                             "'\n1 file, 2 b disposed of, deleting\n";
    // The lambda returns an empty string when the output matches and a want/got dump otherwise.
    // The child that runs it must exit with code 0.
    EXPECT_EXIT(ExitWithoutPrivileges(
                    box,
                    [&] {
                        const CliRun run =
                            RunCli({"--config", box.Native("prog/config").string(), "--dispose",
                                    "delete", "--yes", box.Native("tree").string()});
                        const std::string got =
                            "status " + std::to_string(run.status) + "\n" + run.err;
                        return got == want ? std::string() : "want:\n" + want + "got:\n" + got;
                    }),
                testing::ExitedWithCode(0), "");
    // These checks run in the parent after the child has finished, and they see its changes on
    // disk.
    EXPECT_TRUE(box.Exists("tree/a.tmp"));
    EXPECT_FALSE(box.Exists("tree/sub/b.tmp"));
    // Write access is given back so that a.tmp can be removed with the sandbox.
    fs::permissions(box.Native("tree/a.tmp"), fs::perms::owner_all);
}

// old.tmp matches *.tmp but lies inside the holding folder, so it stays where it is. Only tree's
// own a.tmp arrives there, once.
TEST(CliDispose, TheHoldingFolderIsNeverSearched) {
    ProgramSandbox box;
    MakeTree(box);
    box.File("tree/hold/old.tmp", "old");
    // The holding folder lies inside the searched tree: its files are not listed again.
    const CliRun run = RunCli({"--dispose", "move", "--yes", "--holding-folder",
                               box.Native("tree/hold").string(), box.Native("tree").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(box.Exists("tree/hold/old.tmp"));
    EXPECT_FALSE(box.Exists("tree/a.tmp"));
    EXPECT_EQ(FilesNamed(box.Native("tree/hold"), "a.tmp").size(), 1u);
}

} // namespace
