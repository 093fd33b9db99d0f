// Restore as any window shows it: the passes' rows and their files' places, the commands'
// questions and summaries, Ctrl+Z, and the start's report of the scheduled clean.
#include "session/RestoreList.h"
#include "disposal/JournalSandbox.h"
#include "disposal/UnattendedPasses.h"
#include "engine/DisplayTexts.h"
#include "platform/TimeLocale.h"
#include "session/SessionTestSupport.h"
#include "session/UnattendedReport.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// JournalSandbox gives a box of files plus its journal. RecordingView logs each message and yes/no
// question as text and answers each question with its yes field.
class RestoreList : public testing::Test {
protected:
    JournalSandbox s;
    RecordingView view;

    // Two files of 3 and 2 bytes, which is the 5-byte size the Move row shows. The holding folder
    // is created first so Move has somewhere to put them.
    JournalPass MoveTwo() {
        s.box.File("d/a.tmp", "aaa");
        s.box.File("d/b.tmp", "bb");
        fs::create_directories(s.NativeOf(s.Holding()));
        return s.Dispose({"d/a.tmp", "d/b.tmp"}, MoveMethod);
    }
    // The journal is read afresh on each call, so tests see what the commands last wrote.
    std::vector<JournalPass> Journal() const { return ReadJournal(s.Journal()); }
};

TEST_F(RestoreList, APassRowAndItsFilesAsTheyStand) {
    const JournalPass moved = MoveTwo();
    ASSERT_EQ(moved.files.size(), 2u);
    s.box.File("e/gone.tmp", "g");
    s.Dispose({"e/gone.tmp"}, DeleteMethod);
    const std::vector<RestorePassRow> rows = RestoreRowsOf(Journal());
    ASSERT_EQ(rows.size(), 2u);
    // Newest first: the Delete, then the Move.
    const struct {
        std::size_t row;
        std::string method, files, size, restorable;
        std::vector<std::string> where;
    } cases[] = {
        {0, "Delete from disk", "1", FormatSizeText(1), "0", {"deleted for good"}},
        {1,
         "Move To",
         "2",
         FormatSizeText(5),
         "2",
         {"held: " + DisplayText(moved.files[0].destination),
          "held: " + DisplayText(moved.files[1].destination)}},
    };
    for (const auto& c : cases) {
        const RestorePassRow& row = rows[c.row];
        SCOPED_TRACE(c.method);
        EXPECT_TRUE(row.readable);
        // Journal() is indexed by the same row number as the rows, so both lists run newest first.
        EXPECT_EQ(row.when, PassWhenText(Journal()[c.row].started));
        EXPECT_FALSE(row.when.empty());
        EXPECT_EQ(row.method, c.method);
        EXPECT_EQ(row.files, c.files);
        EXPECT_EQ(row.size, c.size);
        EXPECT_EQ(row.restorable, c.restorable);
        ASSERT_EQ(row.fileRows.size(), c.where.size());
        for (std::size_t f = 0; f < c.where.size(); ++f)
            EXPECT_EQ(row.fileRows[f].where, c.where[f]);
    }
    EXPECT_EQ(rows[1].fileRows[0].original, s.box.Path("d/a.tmp"));
    EXPECT_EQ(rows[1].fileRows[0].size, FormatSizeText(3));
}

TEST_F(RestoreList, AnUnreadablePassShowsItsNameAndWhy) {
    fs::create_directories(s.JournalNative());
    // A file in the journal folder whose content is not a journal. Its row shows the file name
    // where the time would be and the reason where the method would be.
    std::ofstream(s.JournalNative() / "20260101T000000Z.journal") << "garbage\n";
    const std::vector<RestorePassRow> rows = RestoreRowsOf(Journal());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].readable);
    EXPECT_EQ(rows[0].when, "20260101T000000Z.journal");
    EXPECT_EQ(rows[0].method, "unreadable: not a journal file");
    EXPECT_TRUE(rows[0].fileRows.empty());
}

TEST_F(RestoreList, RestoringChosenFilesSaysWhatCameBackAndTheListFollows) {
    MoveTwo();
    std::vector<JournalPass> journal = Journal();
    // An empty choice only asks for a selection. {{0, {0}}} then restores file 0 of pass 0, which
    // is a.tmp.
    RestoreChosen(view, journal, {});
    RestoreChosen(view, journal, {{0, {0}}});
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"message: Please select the passes or files to restore!",
                                        "message: 1 file(s) restored."}));
    EXPECT_EQ(FileContents(s.box.Native("d/a.tmp")), "aaa");
    const std::vector<RestorePassRow> rows = RestoreRowsOf(Journal());
    ASSERT_EQ(rows.size(), 1u);
    // One of the two files is back, so restorable drops from 2 to 1, and that file's row names
    // where it went.
    EXPECT_EQ(rows[0].restorable, "1");
    EXPECT_EQ(rows[0].fileRows[0].where, "restored to " + DisplayText(s.box.Path("d/a.tmp")));
    EXPECT_EQ(rows[0].fileRows[0].state, FileState::Restored);
}

TEST_F(RestoreList, EmptyAsksThenDeletesTheHeldFilesAndForgetWaitsForIt) {
    MoveTwo();
    std::vector<JournalPass> journal = Journal();
    const std::string caption = PassCaption(journal[0]);
    EXPECT_EQ(caption,
              "the Delete of " + PassWhenText(journal[0].started) + " (2 file(s), Move To)");

    // Forget refuses while files can still be restored. Empty answered No deletes nothing;
    // answered Yes it deletes both. After that, Forget removes the pass without a word.
    ForgetChosen(view, journal, {0});
    view.yes = false;
    EmptyChosen(view, journal, {0});
    view.yes = true;
    EmptyChosen(view, journal, {0});
    EXPECT_EQ(view.events,
              (std::vector<std::string>{
                  "message: " + caption +
                      " still has files that can be restored: restore or empty them first.",
                  "yes/no: Delete for good the 2 held file(s) of " + caption + "?",
                  "yes/no: Delete for good the 2 held file(s) of " + caption + "?",
                  "message: 2 file(s) deleted for good."}));
    view.events.clear();
    journal = Journal();
    ForgetChosen(view, journal, {0});
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(RestoreList, TheLastPassAfterAQuestionOrWhyNot) {
    // With an empty journal there is nothing to ask, only a message.
    RestoreLastPass(view, s.Journal());
    EXPECT_EQ(view.events, std::vector<std::string>{
                               "message: Nothing to restore: no Delete has been recorded."});
    view.events.clear();

    MoveTwo();
    const std::string caption = PassCaption(Journal()[0]);
    view.yes = false;
    // A No answer leaves a.tmp in the holding folder.
    RestoreLastPass(view, s.Journal());
    EXPECT_FALSE(fs::exists(s.box.Native("d/a.tmp")));
    view.yes = true;
    RestoreLastPass(view, s.Journal());
    // The same last pass has nothing left to restore, so the third call says so without asking.
    RestoreLastPass(view, s.Journal());
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"yes/no: Restore 2 file(s) of " + caption + "?",
                                        "yes/no: Restore 2 file(s) of " + caption + "?",
                                        "message: 2 file(s) restored.",
                                        "message: Nothing of " + caption + " can be restored."}));
    EXPECT_EQ(FileContents(s.box.Native("d/b.tmp")), "bb");
}

#ifndef _WIN32 // the time zone of the test's environment (TZ=UTC) is the C library's
TEST_F(RestoreList, TimesAreTheShortDateAndTheLocalTimeOfDay) {
    // PassWhenText shows the short date and the time with seconds, while the report's line drops
    // the seconds.
    SetShortDatePattern("dd.MM.yyyy");
    const struct {
        std::int64_t started;
        const char* when;
    } cases[] = {{0, "01.01.1970 00:00:00"}, {1765610109, "13.12.2025 07:15:09"}};
    for (const auto& c : cases)
        EXPECT_EQ(PassWhenText(c.started), c.when);
    PassTaken pass{"x.journal", 1765610109, 3, 1536};
    EXPECT_EQ(UnattendedReportText({pass}),
              "The scheduled clean took files while the window was closed:\n13.12.2025 07:15: 3 "
              "file(s), " +
                  FormatSizeText(1536) + "\n\nOpen Restore to see them or put them back?");
    // The pattern goes back to empty so other tests keep the default date form.
    SetShortDatePattern("");
}
#endif

TEST_F(RestoreList, TheReportNamesTheNewestTenPasses) {
    // No passes give an empty report.
    EXPECT_EQ(UnattendedReportText({}), "");
    std::vector<PassTaken> passes;
    for (int i = 0; i < 12; ++i)
        passes.push_back({"p" + std::to_string(i), 1765610109 + i * 86400, i + 1, 10});
    const std::string text = UnattendedReportText(passes);
    // Each report line holds " file(s), " once, so counting that text counts the lines.
    std::size_t lines = 0;
    for (std::size_t at = text.find(" file(s), "); at != std::string::npos;
         at = text.find(" file(s), ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 10u) << text;
    // The colon in ": 2 file(s), " keeps this search from matching the line for 12 files. Only the
    // passes with 3 to 12 files are named.
    EXPECT_EQ(text.find(": 2 file(s), "), std::string::npos) << text; // the oldest two left out
    EXPECT_NE(text.find(": 3 file(s), "), std::string::npos) << text;
    EXPECT_NE(text.find(": 12 file(s), "), std::string::npos) << text;
}

TEST(UnattendedReport, TheStartAsksOnceForTheScheduledPasses) {
    ProgramSandbox box; // the told pass is kept in the sandbox's config.ini
    RecordingView view;
    const std::string journalFolder = UserJournalFolder();
    // Nothing has been noted yet, so no question is asked and the result is false.
    EXPECT_FALSE(ReportUnattendedPasses(view, journalFolder)); // nothing to tell
    box.Folder("held");
    box.File("d/a.tmp", "aaa");
    TickedRows rows({box.Path("d/a.tmp")});
    const DisposeJournal journal{journalFolder, {}};
    const DisposeResult result =
        DisposeTickedFiles(rows, MoveMethod, WithFinalSeparator(box.Path("held")), {}, &journal);
    ASSERT_TRUE(NoteUnattendedPass(journalFolder, NameOf(result.journalFile)));
    // The noted Move pass is told, and the view's Yes answer makes the call return true.
    EXPECT_TRUE(ReportUnattendedPasses(view, journalFolder));
    view.yes = false;
    box.File("d/b.tmp", "b");
    TickedRows more({box.Path("d/b.tmp")});
    const DisposeResult second =
        DisposeTickedFiles(more, MoveMethod, WithFinalSeparator(box.Path("held")), {}, &journal);
    ASSERT_TRUE(NoteUnattendedPass(journalFolder, NameOf(second.journalFile)));
    EXPECT_FALSE(ReportUnattendedPasses(view, journalFolder)); // No: Restore stays shut
    EXPECT_FALSE(ReportUnattendedPasses(view, journalFolder)); // told already, whatever the answer
    ASSERT_EQ(view.events.size(), 2u);
    // An rfind from 0 that returns 0 means the question starts with this text.
    EXPECT_EQ(view.events[0].rfind(
                  "yes/no: The scheduled clean took files while the window was closed:\n", 0),
              0u);
    EXPECT_NE(view.events[0].find(": 1 file(s), " + FormatSizeText(3) +
                                  "\n\nOpen Restore to see them or put them back?"),
              std::string::npos)
        << view.events[0];
    // The second question tells the new pass of the one-byte b.tmp.
    EXPECT_NE(view.events[1].find(": 1 file(s), " + FormatSizeText(1) + "\n\n"), std::string::npos)
        << view.events[1];
}

} // namespace
