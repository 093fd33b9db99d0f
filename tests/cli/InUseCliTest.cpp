// sweepora-cli and files that running programs hold: left by --dispose for every method and said
// so, disposed of with --include-in-use, journalled as kept, and in_use_by in the JSON records.
#include "cli/CliIo.h"
#include "disposal/Journal.h"
#include "platform/UserFolders.h"
#include "support/HoldingProcess.h"
#include "support/ProgramSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// tree/edit.tmp held open by "editor", tree/map.tmp mapped by "viewer", tree/free.tmp held by none.
struct HeldTree {
    ProgramSandbox box;
    // The files first: the holders below are made after them.
    bool made = [this] {
        box.ExtIni("*.tmp;\r\n");
        box.File("tree/edit.tmp", "e");
        box.File("tree/map.tmp", "m");
        box.File("tree/free.tmp", "f");
        box.Folder("hold");
        return true;
    }();
    // One file is held by an open handle and one by a mapping, so both kinds of holding are
    // exercised.
    HoldingProcess editor{box.Native("tree/edit.tmp"), HoldingProcess::How::Open, "editor"};
    HoldingProcess viewer{box.Native("tree/map.tmp"), HoldingProcess::How::Map, "viewer"};
    // Builds the exact line the CLI prints for a file it leaves, including the holder's live pid.
    std::string Held(const std::string& relative, const HoldingProcess& by,
                     const std::string& program) const {
        return "sweepora-cli: left '" + box.Native(relative).string() + "': in use by " + program +
               " (" + std::to_string(by.Pid()) + ")\n";
    }
};

struct MethodCase {
    const char* method;
    bool move;
};
// Only move needs a holding folder, which Args adds when the move flag is set.
constexpr MethodCase Methods[] = {{"move", true}, {"trash", false}, {"delete", false}};

// The extra arguments go before the folder, so the folder always stays the last argument.
std::vector<std::string> Args(const HeldTree& t, const MethodCase& m,
                              std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--dispose", m.method, "--yes"};
    if (m.move) {
        args.push_back("--holding-folder");
        args.push_back(t.box.Native("hold").string());
    }
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(t.box.Native("tree").string());
    return args;
}

// Leaving held files is not a failure: the status stays 0 and no "could not dispose" appears. The
// journal records both held files as kept for being in use.
TEST(CliInUse, DisposeLeavesHeldFilesForEveryMethodSaysSoAndExitsZero) {
    for (const MethodCase& m : Methods) {
        SCOPED_TRACE(m.method);
        HeldTree t;
        const CliRun run = RunCli(Args(t, m));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(t.box.Exists("tree/edit.tmp"));
        EXPECT_TRUE(t.box.Exists("tree/map.tmp"));
        EXPECT_FALSE(t.box.Exists("tree/free.tmp"));
        EXPECT_NE(run.err.find(t.Held("tree/edit.tmp", t.editor, "editor")), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(t.Held("tree/map.tmp", t.viewer, "viewer")), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("1 file, 1 b disposed of"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("2 files left in use"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("could not dispose"), std::string::npos) << run.err;

        const std::vector<JournalPass> passes = ReadJournal(UserJournalFolder());
        // Exactly one pass is expected, so each iteration's fresh sandbox must start with an empty
        // journal.
        ASSERT_EQ(passes.size(), 1u);
        int keptInUse = 0;
        for (const JournalFile& file : passes[0].files)
            if (file.outcome == JournalOutcome::Kept && file.keptFor == JournalKeptReason::InUse)
                ++keptInUse;
        EXPECT_EQ(keptInUse, 2);
    }
}

TEST(CliInUse, IncludeInUseDisposesOfHeldFilesToo) {
    for (const MethodCase& m : Methods) {
        SCOPED_TRACE(m.method);
        HeldTree t;
        // With --include-in-use all three files go, and the words "in use" appear nowhere on
        // stderr.
        const CliRun run = RunCli(Args(t, m, {"--include-in-use"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(t.box.Exists("tree/edit.tmp"));
        EXPECT_FALSE(t.box.Exists("tree/map.tmp"));
        EXPECT_FALSE(t.box.Exists("tree/free.tmp"));
        EXPECT_EQ(run.err.find("in use"), std::string::npos) << run.err;
    }
}

// The question names the holders and says the held files will be left. Answering n leaves even the
// free file in place.
TEST(CliInUse, TheQuestionCountsHeldFiles) {
    HeldTree t;
    FakeConsole console;
    console.terminal = true;
    console.answers = {"n"};
    const CliRun run = RunCli({"--dispose", "delete", t.box.Native("tree").string()}, console);
    EXPECT_NE(WithoutProgress(run.err).find(
                  "? 2 of them are in use (editor, viewer) and will be left. [y/N] "),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(t.box.Exists("tree/free.tmp"));
}

// --json writes one record per line to stdout, ending in in_use_by. That field is an object with
// the program and pid for a held file, and null for the free one.
TEST(CliInUse, JsonRecordsNameTheHolder) {
    HeldTree t;
    const CliRun run = RunCli({"--json", t.box.Native("tree").string()});
    EXPECT_EQ(run.status, 0);
    const std::string edit =
        "\"in_use_by\":{\"program\":\"editor\",\"pid\":" + std::to_string(t.editor.Pid()) + "}}";
    const std::string map =
        "\"in_use_by\":{\"program\":\"viewer\",\"pid\":" + std::to_string(t.viewer.Pid()) + "}}";
    int lines = 0;
    // Only newline-terminated lines are counted and checked; any text after the last newline is
    // ignored.
    for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos;
         start = end + 1, ++lines) {
        const std::string line = run.out.substr(start, end - start);
        if (line.find("edit.tmp") != std::string::npos)
            EXPECT_TRUE(line.ends_with(edit)) << line;
        else if (line.find("map.tmp") != std::string::npos)
            EXPECT_TRUE(line.ends_with(map)) << line;
        else
            EXPECT_TRUE(line.ends_with("\"in_use_by\":null}")) << line;
    }
    // There is one record for each of the three .tmp files.
    EXPECT_EQ(lines, 3);
}

// Status 2 marks a usage error: --include-in-use alone, without --dispose, is refused.
TEST(CliInUse, IncludeInUseNeedsDispose) {
    HeldTree t;
    const CliRun run = RunCli({"--include-in-use", t.box.Native("tree").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--include-in-use needs --dispose"), std::string::npos) << run.err;
}

} // namespace
