// sweepora-cli --scheduled: the clean of the Schedule settings, as the system's timer starts it;
// and one disposal at a time.
#include "cli/CliIo.h"
#include "disposal/PassLock.h"
#include "disposal/UnattendedPasses.h"
#include "platform/UserFolders.h"
#include "support/ProgramSandbox.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// tree/old.tmp (changed 10 days ago), tree/new.tmp (now), tree/keep.txt; tree ticked in
// folders.ini; masks *.tmp; the schedule as given.
void MakeTree(const ProgramSandbox& box, const std::string& schedule) {
    box.ExtIni("*.tmp;\r\n");
    box.FoldersIni(box.Path("tree") + "\r\n1\r\n");
    box.ConfigIni(schedule);
    box.File("tree/old.tmp", "old junk\n");
    box.File("tree/new.tmp", "new\n");
    box.File("tree/keep.txt", "keep");
    fs::last_write_time(box.Native("tree/old.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 10));
}

TEST(CliScheduled, TakesTheFilesOlderThanTheDaysByTheMethodAndNotesThePass) {
    struct Case {
        const char* schedule;
        const char* landing; // where old.tmp arrives
        const char* methodText;
    };
    const Case cases[] = {
        {"[Schedule]\r\nWhen=1\r\nMethod=0\r\nDays=7\r\n", "home/.local/share/sweepora/holding",
         "moving to {H}/"},
        {"[Schedule]\r\nWhen=2\r\nDay=3\r\nDays=9\r\n", "home/.local/share/Trash/files",
         "sending to the Trash"}, // Trash by default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        ProgramSandbox box;
        MakeTree(box, c.schedule);
        const CliRun run = RunCli({"--scheduled"}); // no terminal: it asks nothing
        EXPECT_EQ(run.status, 0);
        std::string methodText = c.methodText;
        if (const auto at = methodText.find("{H}"); at != std::string::npos)
            methodText.replace(at, 3, box.UserHolding());
        EXPECT_EQ(run.err, "1 file, 9 b\n1 file, 9 b disposed of, " + methodText + "\n");
        EXPECT_EQ(run.out, box.Path("tree/old.tmp") + "\n");
        EXPECT_FALSE(box.Exists("tree/old.tmp"));
        EXPECT_EQ(box.Read("tree/new.tmp"), "new\n");
        EXPECT_EQ(box.Read("tree/keep.txt"), "keep");
        bool landed = false;
        for (const auto& entry : fs::recursive_directory_iterator(box.Native(c.landing)))
            landed = landed || entry.path().filename() == "old.tmp";
        EXPECT_TRUE(landed);

        // Journalled like any pass, and listed as unattended for the window's next start.
        const std::vector<PassTaken> passes = UnattendedPassesAfter(UserJournalFolder(), "");
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0].files, 1);
        EXPECT_EQ(passes[0].bytes, 9u);
        EXPECT_TRUE(passes[0].name.ends_with(".journal")) << passes[0].name;
        EXPECT_TRUE(UnattendedPassesAfter(UserJournalFolder(), passes[0].name).empty());
    }
}

TEST(CliScheduled, OffOrOutOfRangeDoesNothingHarmful) {
    struct Case {
        const char* schedule;
        int status;
        const char* err;
        bool oldStays;
    };
    const Case cases[] = {
        {"", 0, "sweepora-cli: no clean is scheduled in the settings; nothing done\n", true},
        {"[Schedule]\r\nWhen=0\r\nMethod=0\r\n", 0,
         "sweepora-cli: no clean is scheduled in the settings; nothing done\n", true},
        // A hand-edited method 2 (delete for good) reads as the default, Trash; a day count of
        // 0 as the default 7.
        {"[Schedule]\r\nWhen=1\r\nMethod=2\r\nDays=0\r\n", 0,
         "1 file, 9 b\n1 file, 9 b disposed of, sending to the Trash\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        ProgramSandbox box;
        MakeTree(box, c.schedule);
        const CliRun run = RunCli({"--scheduled"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(box.Exists("tree/old.tmp"), c.oldStays);
        EXPECT_TRUE(box.Exists("tree/new.tmp"));
    }
}

TEST(CliScheduled, TakesNoMethodAgeOrFoldersOfItsOwn) {
    ProgramSandbox box;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--scheduled", "--dispose", "delete"},
                                               {"--scheduled", "--older-than", "1d"},
                                               {"--scheduled", "--yes"},
                                               {"--scheduled", "--history"},
                                               {"--scheduled", box.Path("tree")}}) {
        SCOPED_TRACE(args[1]);
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(
            "sweepora-cli: --scheduled takes its method, age and folders from the settings\n"))
            << run.err;
    }
}

TEST(CliScheduled, NeverBesideAnotherDisposal) {
    ProgramSandbox box;
    MakeTree(box, "[Schedule]\r\nWhen=1\r\n");
    FileLock windowDeletes; // the window's Delete under way
    ASSERT_EQ(TakePassLock(windowDeletes, UserJournalFolder()), FileLock::Result::Taken);
    const std::string busy = "sweepora-cli: another disposal is running now (the window's Delete "
                             "or a scheduled clean); nothing done\n";

    CliRun run = RunCli({"--scheduled"});
    EXPECT_EQ(run.status, 0); // its next time comes
    EXPECT_EQ(run.err, busy);
    run = RunCli({"--dispose", "trash", "--yes", box.Path("tree")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, busy);
    EXPECT_TRUE(box.Exists("tree/old.tmp"));
    run = RunCli({box.Path("tree")}); // a listing disposes of nothing: it needs no lock
    EXPECT_EQ(run.status, 0);

    windowDeletes.Unlock();
    run = RunCli({"--scheduled"});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(box.Exists("tree/old.tmp"));
    // The pass let go of the lock when it ended.
    FileLock after;
    EXPECT_EQ(TakePassLock(after, UserJournalFolder()), FileLock::Result::Taken);
}

} // namespace
