#pragma once
// Delete from start to end, for any window: the question, one disposal at a time, the pass over
// the ticked rows with its paced progress and Stop, the journal, and the summary afterwards. The
// window takes part through DisposalView.
#include "disposal/DisposeTickedFiles.h"
#include "disposal/ResultRows.h"
#include "session/DisposalQuestion.h"
#include "session/RunView.h"

#include <string>

namespace sweepora {

struct DisposalOutcome {
    bool cancelled = false; // the user said No (or Cancel) to the question: nothing was touched
    bool busy = false;      // another disposal held the lock: said so, nothing was touched
    bool passed = false;    // the pass ran (result holds what it did)
    DisposeResult result;
    int focusRow = -1;   // where the focus went after the pass (see DisposalView::PassEnds)
    std::string summary; // the message shown after the pass ("" when none was)
};

class DisposalRun {
public:
    DisposalRun(DisposalView& view, DisposalSettings settings);
    DisposalRun(const DisposalRun&) = delete;
    DisposalRun& operator=(const DisposalRun&) = delete;

    // Disposes of the ticked rows (ticked and bytes as the list counts them): asks first when the
    // settings say so, takes the pass lock of the journal folder, runs the pass with its progress
    // and journal, and shows the summary: after the view's PassEnds, except the request to tick
    // files when none was ticked, which shows while the progress window is still up. Rows of
    // files that went leave the list.
    DisposalOutcome Run(ResultRows& rows, int ticked, std::int64_t bytes);
    // Asks the pass under way to stop after the current file (from the view's Stop).
    void Stop() { stop_ = true; }
    bool Running() const { return running_; }

private:
    DisposeResult Pass(ResultRows& rows, const DisposeGuard& leave);

    DisposalView& view_;
    DisposalSettings settings_;
    bool stop_ = false;
    bool running_ = false;
};

// The message after a pass, or "" for none: "Please select the file(s) for delete!" when nothing
// was ticked; "Stopped: 2 file(s) done, 3 left." after a Stop; how many files could not be
// disposed of; and the files left on purpose, named. A pass that broke off or was refused says
// nothing, and a window that is closing hears only of an empty selection.
std::string DisposalSummary(const DisposeResult& result, bool closing);

} // namespace sweepora
