// Delete as any window runs it: the question's facts and text for each method, with files in use
// and fresh ones; the pass's progress, Stop and summary; the last state shown before the summary.
#include "session/DisposalRun.h"
#include "disposal/JournalSandbox.h"
#include "disposal/PassLock.h"
#include "engine/DisplayTexts.h"
#include "platform/Trash.h"
#include "session/DisposalQuestion.h"
#include "session/HeldTexts.h"
#include "session/SessionTestSupport.h"
#include "session/Texts.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// A method value the run does not know; like -1, it gives no question and touches no file.
constexpr std::int32_t NoMethod = 5;

// JournalSandbox provides the sandbox box and the holding and journal folders that every
// DisposalSettings here points at.
class Disposal : public testing::Test {
protected:
    JournalSandbox s;

    // A pump interval of 0 pumps the view at every step, so the stop hooks below see each count;
    // confirm defaults to true, so the question is asked.
    DisposalSettings Settings(std::int32_t method, bool confirm = true, int freshHours = 0) const {
        DisposalSettings settings;
        settings.method = method;
        settings.holdingFolder = s.Holding();
        settings.confirm = confirm;
        settings.freshHours = freshHours;
        settings.journalFolder = s.Journal();
        settings.pumpInterval = std::chrono::milliseconds(0);
        return settings;
    }
    // Sandbox files d/NAME, old enough to be nobody's fresh file, as ticked rows.
    Rows Files(const std::vector<std::string>& names, const std::string& content = "x") const {
        std::vector<Rows::Row> rows;
        for (const std::string& name : names) {
            // Back-dating by 72 hours keeps these files out of a 24-hour fresh window.
            s.box.File("d/" + name, content);
            fs::last_write_time(s.box.Native("d/" + name),
                                fs::file_time_type::clock::now() - std::chrono::hours(72));
            rows.push_back({s.box.Path("d/" + name), true});
        }
        return Rows(rows);
    }
    // Looks in the sandbox's d folder, where Files puts every file.
    bool Exists(const std::string& name) const { return fs::exists(s.box.Native("d/" + name)); }
};

TEST_F(Disposal, TheQuestionsFactsAndTextForEachMethodWithAndWithoutHeldFiles) {
    // Three files of "xy" make 2 bytes each, so 6 bytes in all, the size passed to
    // DisposalFactsOf.
    const std::string size = FormatSizeText(6);
    const std::string trash = TrashPlaceText;
    const struct {
        const char* what;
        std::int32_t method;
        bool inUse, fresh;
        std::string text;
        bool buttons;
    } cases[] = {
        {"move", MoveMethod, false, false,
         "Dispose of 3 file(s), " + size + ", by moving to " + s.Holding() + "?", false},
        {"trash", TrashMethod, false, false,
         "Dispose of 3 file(s), " + size + ", by sending to " + trash + "?", false},
        {"delete", DeleteMethod, false, false, "Dispose of 3 file(s), " + size + ", by deleting?",
         false},
        {"move, in use", MoveMethod, true, false,
         "Dispose of 3 file(s), " + size + ", by moving to " + s.Holding() +
             "?\n\nOf these, 1 in use by editor.",
         true},
        {"trash, fresh", TrashMethod, false, true,
         "Dispose of 3 file(s), " + size + ", by sending to " + trash +
             "?\n\nOf these, 1 changed in the last 24 hour(s).",
         true},
        {"delete, in use and fresh", DeleteMethod, true, true,
         "Dispose of 3 file(s), " + size +
             ", by deleting?\n\nOf these, 1 in use by editor; 1 changed in the last 24 hour(s).",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files are made again for each case, because the end of the loop removes the d folder.
        Rows rows = Files({"a.tmp", "b.tmp", "c.tmp"}, "xy");
        if (c.fresh)
            fs::last_write_time(s.box.Native("d/c.tmp"), fs::file_time_type::clock::now());
        std::unique_ptr<HeldFile> held;
        // Keeps a.tmp open under the program name "editor" until the pointer is reset.
        if (c.inUse)
            held = std::make_unique<HeldFile>(s.box, "d/a.tmp", "editor");
        const DisposalSettings settings = Settings(c.method, true, 24);
        ASSERT_TRUE(AsksFirst(settings, 3));
        const DisposalFacts facts = DisposalFactsOf(rows, 3, 6, settings);
        EXPECT_EQ(facts.ticked, 3);
        EXPECT_EQ(facts.bytes, 6);
        EXPECT_EQ(facts.inUse, c.inUse ? 1 : 0);
        EXPECT_EQ(facts.fresh, c.fresh ? 1 : 0);
        EXPECT_EQ(facts.programs,
                  c.inUse ? std::vector<std::string>{"editor"} : std::vector<std::string>{});
        const DisposalQuestion question = QuestionOf(facts);
        EXPECT_EQ(question.text, c.text);
        const std::vector<std::string> buttons{"Leave Them", "Dispose of Them Too", "Cancel"};
        // The three buttons appear only when some file is in use or fresh; otherwise the question
        // has no buttons of its own.
        EXPECT_EQ(question.buttons, c.buttons ? buttons : std::vector<std::string>{});
        // The held file is let go before remove_all, so the folder can be deleted.
        held.reset();
        fs::remove_all(s.box.Native("d"));
    }
}

TEST_F(Disposal, NoQuestionWithoutAMethodNothingTickedOrTheQuestionTurnedOff) {
    const struct {
        const char* what;
        std::int32_t method;
        bool confirm;
        int ticked;
        bool asks;
    } cases[] = {{"no method", NoMethod, true, 2, false},
                 {"negative method", -1, true, 2, false},
                 {"nothing ticked", DeleteMethod, true, 0, false},
                 {"turned off", DeleteMethod, false, 2, false},
                 {"delete", DeleteMethod, true, 2, true}};
    // The question is asked only with a known method, at least one ticked file and confirm on.
    for (const auto& c : cases)
        EXPECT_EQ(AsksFirst(Settings(c.method, c.confirm), c.ticked), c.asks) << c.what;
    EXPECT_EQ(DisposalMethodWords(NoMethod, s.Holding()), "");
    // No method: the run touches nothing and asks nothing.
    Rows rows = Files({"a.tmp"});
    RecordingView view;
    DisposalRun run(view, Settings(NoMethod));
    const DisposalOutcome outcome = run.Run(rows, 1, 1);
    EXPECT_TRUE(Exists("a.tmp"));
    EXPECT_TRUE(view.Only("yes/no").empty());
    // With no method the one ticked file counts as not disposed of, yet the outcome still reads as
    // passed.
    EXPECT_EQ(view.Only("message"),
              (std::vector<std::string>{"message: 1 file(s) could not be disposed of."}));
    EXPECT_TRUE(outcome.passed);
}

TEST_F(Disposal, AnswersToTheQuestionDecideWhatThePassTouches) {
    const struct {
        const char* what;
        int choice;
        bool heldGone, freeGone;
    } cases[] = {{"Leave Them", 0, false, true},
                 {"Dispose of Them Too", 1, true, true},
                 {"Cancel", 2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows = Files({"held.swp", "free.tmp"});
        RecordingView view;
        // choice is the index of the button the view answers with: 0 leave, 1 dispose too, 2
        // cancel.
        view.choice = c.choice;
        {
            // The file is held only inside this scope, so it is free again before the checks and
            // the cleanup.
            const HeldFile held(s.box, "d/held.swp", "editor");
            DisposalRun run(view, Settings(DeleteMethod));
            const DisposalOutcome outcome = run.Run(rows, 2, 2);
            EXPECT_EQ(outcome.cancelled, c.choice == 2);
            ASSERT_EQ(view.Only("choice").size(), 1u);
        }
        EXPECT_EQ(Exists("held.swp"), !c.heldGone);
        EXPECT_EQ(Exists("free.tmp"), !c.freeGone);
        if (c.choice == 0) {
            // The file left is named after the pass, with its reason.
            const auto messages = view.Only("message");
            ASSERT_EQ(messages.size(), 1u);
            // rfind at position 0 tests the start only; the text after "(" is left unchecked.
            EXPECT_EQ(messages[0].rfind("message: 1 file(s) left where they are:\n" +
                                            DisplayText(s.box.Path("d/held.swp")) +
                                            ": In use by editor (",
                                        0),
                      0u)
                << messages[0];
            // Only the left file stays in the rows, still ticked; the deleted one has gone.
            EXPECT_EQ(rows.Listed(), std::vector<std::string>{"[x] held.swp"});
        }
        if (c.choice == 2) {
            EXPECT_TRUE(view.Only("begin").empty()); // nothing shown or touched
        }
        fs::remove_all(s.box.Native("d"));
    }
    // A plain No to the question without held files touches nothing either.
    Rows rows = Files({"a.tmp"});
    RecordingView view;
    // Answers No to the plain question; the only event is that question.
    view.yes = false;
    DisposalRun run(view, Settings(DeleteMethod));
    EXPECT_TRUE(run.Run(rows, 1, 1).cancelled);
    EXPECT_TRUE(Exists("a.tmp"));
    EXPECT_EQ(view.events.size(), 1u);
}

TEST_F(Disposal, ThePassSummarySaysWhatWasKeptWhatFailedAndWhereAStopEnded) {
    const struct {
        const char* what;
        int stopAt;  // stop when the count reads "stopAt of N" (-1: never)
        bool folder; // one ticked path is a folder now: it cannot be disposed of
        bool held;   // one ticked file is in use (left)
        bool closing;
        std::string message;
    } cases[] = {
        {"clean", -1, false, false, false, ""},
        {"a failure", -1, true, false, false, "1 file(s) could not be disposed of."},
        {"a stop", 2, false, false, false, "Stopped: 2 file(s) done, 2 left."},
        {"a stop and a failure", 3, true, false, false,
         "Stopped: 3 file(s) done, 1 left. 1 file(s) could not be disposed of."},
        {"a stop while the window closes", 2, false, false, true, ""},
        {"a failure while the window closes", -1, true, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows = Files({"a.tmp", "b.tmp", "c.tmp", "d.tmp"});
        // A non-empty folder in place of a.tmp cannot be disposed of, which gives the failure
        // line.
        if (c.folder) {
            fs::remove(s.box.Native("d/a.tmp"));
            s.box.Folder("d/a.tmp/inner");
        }
        RecordingView view;
        view.closing = c.closing;
        DisposalRun run(view, Settings(DeleteMethod, false));
        // Set after the run is built, since the hook calls Stop on it; stopping at "3 of 4" with
        // the failed folder counts 3 done and 1 left, the failure included among the done.
        view.onPump = [&](RecordingView& v) {
            if (v.progress == std::to_string(c.stopAt) + " of 4")
                run.Stop();
        };
        const DisposalOutcome outcome = run.Run(rows, 4, 4);
        EXPECT_EQ(outcome.summary, c.message);
        EXPECT_EQ(view.Only("message"), c.message.empty()
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{"message: " + c.message});
        EXPECT_FALSE(run.Running());
        fs::remove_all(s.box.Native("d"));
    }
    // Nothing ticked: the user is asked to tick, even with the question turned on.
    Rows rows({{s.box.Path("d/x.tmp"), false}});
    RecordingView view;
    DisposalRun run(view, Settings(DeleteMethod));
    // With nothing ticked the run asks for a selection instead of asking the question.
    EXPECT_EQ(run.Run(rows, 0, 0).summary, "Please select the file(s) for delete!");
    // Asked while the progress window still shows; it goes once the message is answered.
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"begin", "message: Please select the file(s) for delete!",
                                        "end: -1"}));
    EXPECT_FALSE(run.Running());
}

TEST_F(Disposal, TheSummaryNamesTenLeftFilesThenCountsTheRest) {
    std::vector<LeftFile> left;
    for (int i = 0; i < 12; ++i)
        left.push_back(
            {s.box.Path("d/f" + std::to_string(i) + ".tmp"), LeftFor::InUse, {"editor", 7}, 0});
    DisposeResult result;
    result.anyTicked = true;
    result.notDisposed = 1;
    result.leftAlone = left;
    const std::string summary = DisposalSummary(result, false);
    std::vector<std::string> lines;
    // Splits on newlines; start may equal the size, so a trailing newline would still add an empty
    // last line.
    for (std::size_t start = 0, end; start <= summary.size(); start = end + 1) {
        end = summary.find('\n', start);
        if (end == std::string::npos)
            end = summary.size();
        lines.push_back(summary.substr(start, end - start));
    }
    // The 14 lines are the failure line, a blank, the header, ten named files and the "and 2 more"
    // line.
    ASSERT_EQ(lines.size(), 14u) << summary;
    EXPECT_EQ(lines[0], "1 file(s) could not be disposed of.");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "12 file(s) left where they are:");
    EXPECT_EQ(lines[3], DisplayText(s.box.Path("d/f0.tmp")) + ": In use by editor (7)");
    EXPECT_EQ(lines[13], "... and 2 more.");
}

// The fault a new user met: after a Delete of 5 files the progress window stayed behind the
// summary box, still reading the first file and "0 of 5".
TEST_F(Disposal, TheViewGetsTheFinalCountAndLosesTheProgressBeforeTheSummary) {
    // With an hour between pumps hardly any step is shown, yet the final state must still be shown
    // before the window goes.
    for (const auto interval : {std::chrono::milliseconds(0), std::chrono::milliseconds(3600000)}) {
        SCOPED_TRACE(interval.count());
        Rows rows = Files({"f1.tmp", "f2.tmp", "f3.tmp", "f4.tmp", "f5.tmp"});
        // One more ticked path that cannot go, so that a summary box follows the pass.
        s.box.Folder("d/stuck.tmp/inner");
        Rows all({{s.box.Path("d/f1.tmp")},
                  {s.box.Path("d/f2.tmp")},
                  {s.box.Path("d/f3.tmp")},
                  {s.box.Path("d/f4.tmp")},
                  {s.box.Path("d/f5.tmp")},
                  {s.box.Path("d/stuck.tmp")}});
        RecordingView view;
        DisposalSettings settings = Settings(DeleteMethod, false);
        settings.pumpInterval = interval;
        DisposalRun run(view, settings);
        run.Run(all, 6, 5);
        const auto progress = view.Only("progress");
        ASSERT_FALSE(progress.empty());
        // The count reads 0 of 6 before the first file and 6 of 6 after the last, the stuck folder
        // included.
        EXPECT_EQ(progress.front(), "progress: f1.tmp 0 of 6");
        EXPECT_EQ(progress.back(), "progress: stuck.tmp 6 of 6");
        ASSERT_GE(view.events.size(), 3u);
        const std::size_t n = view.events.size();
        EXPECT_EQ(view.events[n - 3], progress.back()); // the final state, then the window goes
        EXPECT_EQ(view.events[n - 2], "end: 1"); // after the last ticked row (the view clamps it)
        EXPECT_EQ(view.events[n - 1], "message: 1 file(s) could not be disposed of.");
        EXPECT_EQ(view.events.front(), "begin");
        fs::remove_all(s.box.Native("d"));
    }
}

// Stopping at "2 of 5" leaves three files: the summary says 2 done and 3 left, and end: 3 gives
// the focus row.
TEST_F(Disposal, AStopShowsTheCountItEndedAt) {
    Rows rows = Files({"f1.tmp", "f2.tmp", "f3.tmp", "f4.tmp", "f5.tmp"});
    RecordingView view;
    DisposalRun run(view, Settings(DeleteMethod, false));
    view.onPump = [&](RecordingView& v) {
        if (v.progress == "2 of 5")
            run.Stop();
    };
    const DisposalOutcome outcome = run.Run(rows, 5, 5);
    EXPECT_TRUE(outcome.result.stopped);
    const std::size_t n = view.events.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(view.events[n - 3], "progress: f2.tmp 2 of 5");
    EXPECT_EQ(view.events[n - 2], "end: 3");
    EXPECT_EQ(view.events[n - 1], "message: Stopped: 2 file(s) done, 3 left.");
    // The files the pass never reached stay listed and ticked.
    EXPECT_EQ(rows.Listed(), (std::vector<std::string>{"[x] f3.tmp", "[x] f4.tmp", "[x] f5.tmp"}));
}

// The focus index counts the rows that remain: in "the middle", rows 1 and 2 go, so row 3 becomes
// index 1; in "the last row", 5 - 1 = 4 is past the end and the view clamps it.
TEST_F(Disposal, TheFocusGoesToTheRowAfterTheLastTicked) {
    const struct {
        const char* what;
        std::vector<bool> ticks;
        int focus;
    } cases[] = {
        {"the middle", {false, true, true, false, false}, 1},
        {"the last row", {false, false, false, false, true}, 4},
        {"every other", {true, false, true, false, false}, 1},
        {"nothing ticked", {false, false, false, false, false}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Rows::Row> list;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            const std::string name = "r" + std::to_string(i) + ".tmp";
            s.box.File("d/" + name, "x");
            list.push_back({s.box.Path("d/" + name), c.ticks[i]});
        }
        Rows rows(list);
        RecordingView view;
        DisposalRun run(view, Settings(DeleteMethod, false));
        const DisposalOutcome outcome = run.Run(rows, 0, 0);
        EXPECT_EQ(outcome.focusRow, c.focus);
        // An end event is looked for only when the pass ran and some row was ticked.
        if (outcome.passed && c.focus >= 0) {
            EXPECT_EQ(view.Only("end"),
                      std::vector<std::string>{"end: " + std::to_string(c.focus)});
        }
        fs::remove_all(s.box.Native("d"));
    }
}

TEST_F(Disposal, AnotherDisposalHoldingTheLockIsToldAndNothingIsTouched) {
    Rows rows = Files({"a.tmp"});
    FileLock other;
    // Taking the lock on the same journal folder first makes the run find it busy: one message, no
    // begin, and no file touched.
    ASSERT_EQ(TakePassLock(other, s.Journal()), FileLock::Result::Taken);
    RecordingView view;
    DisposalRun run(view, Settings(DeleteMethod, false));
    const DisposalOutcome outcome = run.Run(rows, 1, 1);
    EXPECT_TRUE(outcome.busy);
    EXPECT_TRUE(Exists("a.tmp"));
    EXPECT_EQ(view.events, (std::vector<std::string>{
                               "message: Another disposal is running now (a scheduled clean or "
                               "sweepora-cli). Delete again when it has ended."}));
}

TEST_F(Disposal, WithoutAJournalThePassAsksAndNoKeepsEverything) {
    Rows rows = Files({"a.tmp"});
    // A file named "blocked" means the journal folder "blocked/journal" cannot be made.
    s.box.File("blocked", "a file where the journal folder should be");
    DisposalSettings settings = Settings(DeleteMethod, false);
    settings.journalFolder = s.box.Path("blocked/journal");
    for (const bool goOn : {false, true}) {
        RecordingView view;
        view.yes = goOn;
        DisposalRun run(view, settings);
        const DisposalOutcome outcome = run.Run(rows, 1, 1);
        const auto asked = view.Only("yes/no");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("The journal of disposals cannot be written"), std::string::npos);
        // No refuses the pass and keeps the file; Yes deletes it without a journal; neither ends
        // with a summary message.
        EXPECT_EQ(outcome.result.refused, !goOn);
        EXPECT_EQ(Exists("a.tmp"), !goOn);
        EXPECT_TRUE(view.Only("message").empty());
    }
}

TEST_F(Disposal, TheTextsSpeakGermanWhenTheSessionDoes) {
    struct EnglishAfter {
        ~EnglishAfter() { SetTextLanguage(""); }
    } english;
    ASSERT_TRUE(SetTextLanguage("de"));
    Rows rows = Files({"a.tmp", "b.tmp"});
    // Two files of "x" make 2 bytes.
    DisposalFacts facts = DisposalFactsOf(rows, 2, 2, Settings(DeleteMethod));
    EXPECT_EQ(QuestionOf(facts).text,
              "2 Datei(en), " + FormatSizeText(2) + ", entfernen durch L\xC3\xB6schen?");
    // One held entry is enough to bring the buttons, the first in German.
    facts.held.push_back({s.box.Path("d/a.tmp"), LeftFor::InUse, {"vim", 1}, 0});
    EXPECT_EQ(QuestionOf(facts).buttons.at(0), "Liegen lassen");
    DisposeResult nothing;
    // An empty result with nothing ticked gives the request to select files.
    EXPECT_EQ(DisposalSummary(nothing, false), "Bitte die zu entfernenden Dateien markieren!");
}

} // namespace
