#include "session/DisposalRun.h"

#include "disposal/PassLock.h"
#include "session/HeldTexts.h"
#include "session/ResultTable.h"
#include "session/Texts.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace sweepora {
namespace {

using Clock = std::chrono::steady_clock;

std::string CountText(int done, int total) {
    return Format(Tr("sweepora::MainWindow", "%1 of %2"), {Num(done), Num(total)});
}

// The last ticked row, or -1.
int LastTicked(const ResultRows& rows) {
    for (int row = rows.RowCount() - 1; row >= 0; --row)
        if (rows.IsChecked(row))
            return row;
    return -1;
}

} // namespace

DisposalRun::DisposalRun(DisposalView& view, DisposalSettings settings)
    : view_(view), settings_(std::move(settings)) {}

DisposalOutcome DisposalRun::Run(ResultRows& rows, int ticked, std::int64_t bytes) {
    DisposalOutcome outcome;
    if (running_)
        return outcome; // one pass at a time; its event passes could start another
    // Files in use and fresh ones are left unless the user says otherwise for this pass; with
    // the question turned off they are always left.
    DisposeGuard leave = LeaveHeldFiles(settings_);
    // Asked before anything is shown or touched; No leaves everything as it is.
    if (AsksFirst(settings_, ticked)) {
        const DisposalQuestion question =
            QuestionOf(DisposalFactsOf(rows, ticked, bytes, settings_));
        if (question.buttons.empty()) {
            if (!view_.AskYesNo(question.text)) {
                outcome.cancelled = true;
                return outcome;
            }
        } else {
            const int choice = view_.AskChoice(question.text, question.buttons);
            if (choice == static_cast<int>(HeldChoice::Cancel) || choice < 0 ||
                choice >= static_cast<int>(question.buttons.size())) {
                outcome.cancelled = true;
                return outcome;
            }
            if (choice == static_cast<int>(HeldChoice::DisposeThemToo))
                leave = DisposeGuard{false, 0};
        }
    }
    // Never beside a scheduled clean or a sweepora-cli disposal. A lock that cannot be made at
    // all leaves the journal to say why (it lies in the same folder).
    FileLock passLock;
    if (TakePassLock(passLock, settings_.journalFolder) == FileLock::Result::Busy) {
        view_.ShowMessage(
            Tr("sweepora::MainWindow",
               "Another disposal is running now (a scheduled clean or sweepora-cli). Delete "
               "again when it has ended."));
        outcome.busy = true;
        return outcome;
    }
    running_ = true;
    stop_ = false;
    // Where the focus goes afterwards: the row after the last ticked one, once the rows before
    // it that went are gone.
    const int lastTicked = LastTicked(rows);
    const int rowsBefore = rows.RowCount();
    view_.PassBegins();
    struct EndAnyway { // also when an error escapes: the view gets its commands back
        DisposalRun* run;
        ~EndAnyway() {
            if (run) {
                run->running_ = false;
                run->view_.PassEnds(-1);
            }
        }
    } end{this};
    outcome.result = Pass(rows, leave);
    outcome.passed = true;
    if (const int gone = rowsBefore - rows.RowCount(); gone > 0)
        outcome.focusRow = lastTicked + 1 - gone;
    outcome.summary = DisposalSummary(outcome.result, view_.Closing());
    const DisposeResult& result = outcome.result;
    if (!result.anyTicked && !result.aborted && !result.refused) {
        // Nothing was ticked: the request to tick shows over the progress window, which closes
        // once it is answered.
        view_.ShowMessage(outcome.summary);
        return outcome; // end's PassEnds
    }
    end.run = nullptr;
    running_ = false;
    // After a pass the progress window goes before any box shows, so that nothing stale stays
    // behind it.
    view_.PassEnds(outcome.focusRow);
    if (!outcome.summary.empty())
        view_.ShowMessage(outcome.summary);
    return outcome;
}

DisposeResult DisposalRun::Pass(ResultRows& rows, const DisposeGuard& leave) {
    // Texts and events only in paced passes, never per file; the first file shows at once.
    Clock::time_point nextPass{};
    bool seen = false;
    DisposeStep last{0, 0, {}};
    std::string lastFile;
    const auto progress = [&](const DisposeStep& step) {
        seen = true;
        last = step;
        const Clock::time_point start = Clock::now();
        if (settings_.pumpInterval.count() <= 0 || start >= nextPass) {
            view_.ShowProgress(step.fullPath, CountText(step.done, step.total));
            view_.PumpEvents();
            nextPass = NextPassTime(start, Clock::now(), settings_.pumpInterval);
        }
        if (!stop_)
            lastFile.assign(step.fullPath); // the file about to be treated
        return !stop_;
    };
    // Every pass is recorded first; without a journal, only after the user says so.
    const DisposeJournal journal{settings_.journalFolder,
                                 [this](const std::string& why) { return view_.AskYesNo(why); }};
    DisposeResult result = DisposeTickedFiles(rows, settings_.method, settings_.holdingFolder,
                                              progress, &journal, &leave);
    // The view shows where the pass ended, not the last paced pass: "5 of 5" after five files.
    if (seen && !result.refused) {
        const int done = result.stopped ? result.done : result.aborted ? last.done : last.total;
        view_.ShowProgress(lastFile, CountText(done, last.total));
    }
    return result;
}

std::string DisposalSummary(const DisposeResult& result, bool closing) {
    if (result.aborted || result.refused)
        return {}; // ended quietly, or the user chose not to go on: nothing changed
    if (!result.anyTicked)
        return Tr("sweepora::MainWindow", "Please select the file(s) for delete!");
    if (closing)
        return {}; // the window goes: no box to answer first
    std::string notDisposed =
        result.notDisposed > 0
            ? Format(Tr("sweepora::MainWindow", "%1 file(s) could not be disposed of."),
                     {Num(result.notDisposed)})
            : std::string();
    // The files left on purpose are named, so that nobody wonders why they are still listed.
    if (!result.leftAlone.empty())
        notDisposed += (notDisposed.empty() ? "" : "\n\n") + HeldSummary(result.leftAlone);
    if (result.stopped)
        return Format(Tr("sweepora::MainWindow", "Stopped: %1 file(s) done, %2 left."),
                      {Num(result.done), Num(result.left)}) +
               (notDisposed.empty() ? "" : " " + notDisposed);
    return notDisposed;
}

} // namespace sweepora
