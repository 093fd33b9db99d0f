// A pass leaves what a running program holds, and what changed lately: for every method, with
// real child processes, journalled as kept with the reason; disposed of only when asked.
#include "JournalSandbox.h"
#include "platform/TimeLocale.h"
#include "support/HoldingProcess.h"

#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// Pairs the label shown by SCOPED_TRACE with the method number passed to DisposeTickedFiles, so a
// failure in the loops names its method.
struct MethodCase {
    const char* name;
    std::int32_t method;
};
constexpr MethodCase Methods[] = {
    {"move", MoveMethod}, {"trash", TrashMethod}, {"delete", DeleteMethod}};

class InUseDisposal : public testing::Test {
protected:
    JournalSandbox s;

    // Expects exactly one pass in the journal; on none it returns an empty pass, so a caller's
    // files.at(0) throws and fails the test instead of reading past the end.
    JournalPass OnlyPass() {
        const std::vector<JournalPass> passes = ReadJournal(s.Journal());
        EXPECT_EQ(passes.size(), 1u);
        return passes.empty() ? JournalPass{} : passes.front();
    }
    // Removes the whole journal folder, so each loop round starts with no passes and OnlyPass sees
    // only that round's.
    void ClearJournal() { fs::remove_all(s.JournalNative()); }
};

TEST_F(InUseDisposal, FilesHeldOpenOrMappedAreLeftAndJournalledAsKeptForEachMethod) {
    for (const MethodCase& m : Methods) {
        SCOPED_TRACE(m.name);
        ClearJournal();
        s.box.File("d/edited.swp", "swap");
        s.box.File("d/mapped.db-journal", "journal");
        s.box.File("d/free.tmp", "free");
        // The holding folder is the destination the Move method gets; the other methods are given
        // the same path.
        fs::create_directories(s.NativeOf(s.Holding()));
        const HoldingProcess editor(s.box.Native("d/edited.swp"), HoldingProcess::How::Open,
                                    "editor");
        const HoldingProcess db(s.box.Native("d/mapped.db-journal"), HoldingProcess::How::Map,
                                "database");
        TickedRows rows({s.box.Path("d/edited.swp"), s.box.Path("d/free.tmp"),
                         s.box.Path("d/mapped.db-journal")});
        // The first field turns on the check for held files (the next test turns it off, and the
        // held file goes); a zero second field sets no freshness cutoff, so free.tmp, written just
        // now, is disposed of.
        const DisposeGuard guard{true, 0};
        const DisposeJournal journal{s.Journal(), {}};
        const DisposeResult result =
            DisposeTickedFiles(rows, m.method, s.Holding(), {}, &journal, &guard);

        EXPECT_EQ(FileContents(s.box.Native("d/edited.swp")), "swap");
        EXPECT_EQ(FileContents(s.box.Native("d/mapped.db-journal")), "journal");
        EXPECT_FALSE(fs::exists(s.box.Native("d/free.tmp")));
        EXPECT_EQ(result.notDisposed, 0); // left on purpose is no failure
        // Left files come back in row order: edited.swp first, the mapped file second, with
        // free.tmp between them in the rows but gone.
        ASSERT_EQ(result.leftAlone.size(), 2u);
        EXPECT_EQ(result.leftAlone[0].path, s.box.Path("d/edited.swp"));
        EXPECT_EQ(result.leftAlone[0].reason, LeftFor::InUse);
        EXPECT_EQ(result.leftAlone[0].holder.program, "editor");
        EXPECT_EQ(result.leftAlone[0].holder.pid, static_cast<std::uint32_t>(editor.Pid()));
        EXPECT_EQ(result.leftAlone[1].holder.program, "database");
        // Their rows stay; the disposed one's goes.
        EXPECT_EQ(rows.Paths(), (std::vector<std::string>{s.box.Path("d/edited.swp"),
                                                          s.box.Path("d/mapped.db-journal")}));

        const JournalPass pass = OnlyPass();
        // The journal lists all three ticked files by row: 0 edited.swp, 1 free.tmp, 2
        // mapped.db-journal; only the two held ones are Kept.
        ASSERT_EQ(pass.files.size(), 3u);
        EXPECT_EQ(pass.files[0].outcome, JournalOutcome::Kept);
        EXPECT_EQ(pass.files[0].keptFor, JournalKeptReason::InUse);
        EXPECT_EQ(pass.files[0].holder, "editor");
        EXPECT_EQ(pass.files[0].holderPid, static_cast<std::uint32_t>(editor.Pid()));
        EXPECT_NE(pass.files[1].outcome, JournalOutcome::Kept);
        EXPECT_EQ(pass.files[2].keptFor, JournalKeptReason::InUse);
        EXPECT_EQ(pass.files[2].holder, "database");
        fs::remove_all(s.box.Native("d"));
    }
}

TEST_F(InUseDisposal, HeldFilesAreDisposedOfWhenTheUserSaysSo) {
    for (const MethodCase& m : Methods) {
        SCOPED_TRACE(m.name);
        ClearJournal();
        s.box.File("d/edited.swp", "swap");
        fs::create_directories(s.NativeOf(s.Holding()));
        const HoldingProcess editor(s.box.Native("d/edited.swp"), HoldingProcess::How::Open,
                                    "editor");
        TickedRows rows({s.box.Path("d/edited.swp")});
        // With a false first field no in-use check is made, so the file the editor holds goes by
        // each method.
        const DisposeGuard all{false, 0};
        const DisposeJournal journal{s.Journal(), {}};
        const DisposeResult result =
            DisposeTickedFiles(rows, m.method, s.Holding(), {}, &journal, &all);
        EXPECT_FALSE(fs::exists(s.box.Native("d/edited.swp")));
        EXPECT_TRUE(result.leftAlone.empty());
        EXPECT_NE(OnlyPass().files.at(0).outcome, JournalOutcome::Kept);
    }
}

TEST_F(InUseDisposal, AFileOpenedAfterTheQuestionIsStillLeftByThePass) {
    s.box.File("d/late.part", "download");
    TickedRows rows({s.box.Path("d/late.part")});
    const DisposeGuard guard{true, 0};
    // The check before the pass finds nothing, since no process holds the file yet.
    EXPECT_TRUE(TickedFilesLeftAlone(rows, guard).empty()); // what the question counted
    const HoldingProcess downloader(s.box.Native("d/late.part"), HoldingProcess::How::Open,
                                    "downloader");
    // The file is opened only after that check, so it is left because the pass checks again
    // itself; Delete needs no journal or holding folder.
    const DisposeResult result = DisposeTickedFiles(rows, DeleteMethod, "", {}, nullptr, &guard);
    EXPECT_EQ(FileContents(s.box.Native("d/late.part")), "download");
    ASSERT_EQ(result.leftAlone.size(), 1u);
    EXPECT_EQ(result.leftAlone[0].holder.program, "downloader");
}

TEST_F(InUseDisposal, FreshFilesAreLeftAndCountedLikeFilesInUse) {
    s.box.File("d/new.tmp", "new");
    s.box.File("d/old.tmp", "old");
    const auto day = std::chrono::hours(24);
    fs::last_write_time(s.box.Native("d/old.tmp"), fs::file_time_type::clock::now() - 2 * day);
    TickedRows rows({s.box.Path("d/new.tmp"), s.box.Path("d/old.tmp")});
    // The cutoff is in NowFileTime's units, with hour as given here; 24 * hour puts it one day
    // back, so new.tmp, written now, is fresh, while old.tmp, set two days back, is not.
    const std::uint64_t hour = 36000000000ull;
    const DisposeGuard guard{true, NowFileTime() - 24 * hour};
    const std::vector<LeftFile> held = TickedFilesLeftAlone(rows, guard);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].reason, LeftFor::Fresh);
    EXPECT_EQ(held[0].path, s.box.Path("d/new.tmp"));

    const DisposeJournal journal{s.Journal(), {}};
    const DisposeResult result = DisposeTickedFiles(rows, DeleteMethod, "", {}, &journal, &guard);
    EXPECT_EQ(FileContents(s.box.Native("d/new.tmp")), "new");
    EXPECT_FALSE(fs::exists(s.box.Native("d/old.tmp")));
    ASSERT_EQ(result.leftAlone.size(), 1u);
    // The fresh file is journalled as kept for Fresh, at index 0 as the first row.
    EXPECT_EQ(OnlyPass().files.at(0).keptFor, JournalKeptReason::Fresh);
}

TEST_F(InUseDisposal, WithoutAGuardEveryTickedFileIsTried) {
    s.box.File("d/edited.swp", "swap");
    const HoldingProcess editor(s.box.Native("d/edited.swp"), HoldingProcess::How::Open, "editor");
    TickedRows rows({s.box.Path("d/edited.swp")});
    // This call passes no guard, so no in-use check is made and the held file is deleted.
    const DisposeResult result = DisposeTickedFiles(rows, DeleteMethod, "");
    EXPECT_FALSE(fs::exists(s.box.Native("d/edited.swp")));
    EXPECT_TRUE(result.leftAlone.empty());
}

} // namespace
