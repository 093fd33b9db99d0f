#pragma once
// A search run: the ticked targets' folders searched into the result table, with progress, Stop,
// the held rows marked at the end, the automatic tick and the status texts.
#include "settings/ScanSettings.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

class ResultTable;

// What a window shows of a search run.
class SearchRunView {
public:
    virtual ~SearchRunView() = default;
    // The run has begun: the table is empty, no folder is read yet (the window shows its
    // progress window; a message it handles here sees the emptied table).
    virtual void Started() {}
    // The status bar's part has a new text (0: what happens, 1: what was found).
    virtual void StatusText(int /*part*/, const std::string& /*text*/) {}
    // A paced pass while the search runs: the folder being read and what was found so far
    // ("Found 12 objects.  Size: 3.00 Kb"). The window shows them and handles its pending
    // messages (a click on Stop reaches SearchRun::Stop here).
    virtual void Progress(std::string_view /*folder*/, const std::string& /*found*/) {}
};

struct SearchOutcome {
    bool stopped = false; // a stop was answered
    int rows = 0;         // rows in the table at the end
    std::int64_t bytes = 0;
    int held = 0; // rows marked held
};

// One run at a time per table. The table is emptied at the start; the rows found so far stay
// after an error or a stop.
class SearchRun {
public:
    SearchRun(ResultTable& table, SearchRunView& view);

    // How often the window handles its messages during a search, and how many rows it shows at
    // once (new rows are shown at every pass until it is full; below that only four times a
    // second).
    void SetPacing(std::chrono::milliseconds pumpInterval, int eagerRows);

    // Searches each root (a folder or drive; a final separator is added) with the settings'
    // masks, subfolder option and protected folders (made once per run), marks the held rows
    // (settings.FreshHours), and with settings.AutoSelectFound ticks every row that is not held.
    // An error from the search is raised after the end's work (the rows kept, marks made, no
    // automatic tick).
    SearchOutcome Run(const std::vector<std::string>& roots, const ScanSettingsRecord& settings);
    // Asks the running search to stop at its next folder (from the view's message handling).
    void Stop();
    bool Running() const { return running_; }

private:
    void Pass();

    ResultTable& table_;
    SearchRunView& view_;
    std::chrono::milliseconds pumpInterval_{40};
    int eagerRows_ = 32;
    bool running_ = false;
};

// " Found %1 objects.  Size: %2": the status of a search's rows.
std::string FoundText(int rows, std::int64_t bytes);
// " Ticked: %1 file(s), %2": the status of the ticked rows.
std::string TickedText(int count, std::int64_t bytes);

} // namespace sweepora
