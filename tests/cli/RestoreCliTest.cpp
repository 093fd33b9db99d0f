// --history and --restore through sweepora-cli in a sandbox, checked on disk: a pass disposed of
// by move is listed, restored byte for byte, and not restored twice.
#include "cli/CliIo.h"
#include "support/ProgramSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

TEST(CliRestore, HistoryListsAMovedPassAndRestoreLastPutsItBackOnce) {
    ProgramSandbox box;
    box.ExtIni("*.tmp;\r\n");
    // Built with an explicit length so the embedded NUL is kept. These 7 bytes plus b.tmp's 2 give
    // the "9 b" in the history.
    const std::string bytes("junk\0\xff\n", 7); // not text: compared byte for byte
    box.File("tree/a.tmp", bytes);
    box.File("tree/sub/b.tmp", "b\n");
    box.Folder("hold");
    const std::string tree = box.Native("tree").string();
    // Every later check depends on this move, so a failure stops the test here.
    ASSERT_EQ(RunCli({"--dispose", "move", "--yes", "--holding-folder", box.Native("hold").string(),
                      tree})
                  .status,
              0);
    ASSERT_FALSE(box.Exists("tree/a.tmp"));

    const CliRun history = RunCli({"--history"});
    EXPECT_EQ(history.status, 0);
    EXPECT_EQ(history.err, "");
    // regex_match must cover the whole output, so the history holds exactly one line: the journal
    // name, a UTC time, the method, the totals and the restorable count.
    const std::regex line(
        R"((\S+\.journal)  \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ  move  2 files, 9 b  2 can be restored
)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(history.out, match, line)) << history.out;
    // The captured pass name is reused in the expected messages below.
    const std::string pass = match[1];

    struct Step {
        std::vector<std::string> args;
        bool terminal;
        int status;
        std::string err;
        bool restored; // the files are back in tree/ afterwards
    };
    // The steps share one sandbox and run in order, so each one sees what the step before left
    // behind. After the one restore, a later restore finds nothing restorable and exits 1 without
    // asking, even on a terminal.
    const Step steps[] = {
        {{"--restore", "last"},
         false,
         2,
         "sweepora-cli: --restore asks first, and there is no terminal to ask on; add --yes\n",
         false},
        {{"--restore", "20000101T000000Z.journal", "--yes"},
         false,
         2,
         "sweepora-cli: no pass '20000101T000000Z.journal' in the journal (see --history)\n",
         false},
        {{"--restore", "last", "--yes"}, false, 0, "2 file(s) restored.\n", true},
        {{"--restore", "last", "--yes"},
         false,
         1,
         "Nothing of " + pass + " can be restored.\n",
         true},
        {{"--restore", pass}, true, 1, "Nothing of " + pass + " can be restored.\n", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.args[1] + (step.terminal ? " on a terminal" : ""));
        FakeConsole console;
        console.terminal = step.terminal;
        const CliRun run = RunCli(step.args, console);
        EXPECT_EQ(run.status, step.status);
        EXPECT_EQ(run.err, step.err);
        EXPECT_EQ(run.out, "");
        // Read gives "<missing>" for an absent file, which is how the unrestored steps are
        // checked.
        EXPECT_EQ(box.Read("tree/a.tmp"), step.restored ? bytes : "<missing>");
        EXPECT_EQ(box.Read("tree/sub/b.tmp"), step.restored ? "b\n" : "<missing>");
    }
    // An older, damaged journal file is listed after it as unreadable, and cannot be restored.
    box.File("home/.local/share/sweepora/journal/20000101T000000Z.journal", "damaged\n");
    const CliRun after = RunCli({"--history"});
    EXPECT_EQ(after.status, 0);
    // Both files are back, so the pass now shows 0 restorable. The damaged file is listed on its
    // own line as unreadable, with a reason.
    EXPECT_TRUE(std::regex_match(after.out,
                                 std::regex(pass + R"(  \S+  move  2 files, 9 b  0 can be restored
20000101T000000Z\.journal  unreadable: .+
)"))) << after.out;
    // A pass whose journal cannot be read fails with status 1 and an error naming that record.
    const CliRun damaged = RunCli({"--restore", "20000101T000000Z.journal", "--yes"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.err.starts_with(
        "sweepora-cli: the record of 20000101T000000Z.journal cannot be read: "))
        << damaged.err;
}

// Declining also exits 0 and reports "Nothing restored.". The question names the count and the
// pass before [y/N].
TEST(CliRestore, OnATerminalItAsksFirst) {
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(answer);
        ProgramSandbox box;
        box.ExtIni("*.tmp;\r\n");
        box.File("tree/a.tmp", "junk\n");
        box.Folder("hold");
        ASSERT_EQ(RunCli({"--dispose", "move", "--yes", "--holding-folder",
                          box.Native("hold").string(), box.Native("tree").string()})
                      .status,
                  0);
        FakeConsole console;
        console.terminal = true;
        console.answers = {answer};
        const CliRun run = RunCli({"--restore", "last"}, console);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.starts_with("Restore 1 file(s) of ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(*answer == 'y' ? "? [y/N] 1 file(s) restored.\n"
                                                     : "? [y/N] Nothing restored.\n"))
            << run.err;
        EXPECT_EQ(box.Read("tree/a.tmp"), *answer == 'y' ? "junk\n" : "<missing>");
    }
}

TEST(CliRestore, UsageErrors) {
    // Each row is a usage error: status 2, the program's prefix, and the help hint at the end. The
    // last row gives --restore no pass at all.
    const char* const cases[][3] = {
        {"--history", "--restore", "last"},
        {"--history", "--dispose", "move"},
        {"--restore", "last", "somefolder"},
        {"--restore", "", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{c[0], c[1]};
        // An empty third column means no third argument is passed.
        if (*c[2])
            args.push_back(c[2]);
        SCOPED_TRACE(args[0] + " " + args[1]);
        ProgramSandbox box;
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("sweepora-cli: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with("Try 'sweepora-cli --help' for more information.\n"))
            << run.err;
    }
}

} // namespace
