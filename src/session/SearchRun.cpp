#include "session/SearchRun.h"

#include "engine/DisplayTexts.h"
#include "engine/JunkSearch.h"
#include "engine/ProtectedFolders.h"
#include "platform/PathRules.h"
#include "session/HeldRows.h"
#include "session/ResultTable.h"
#include "session/Texts.h"
#include "targets/CheckList.h"

namespace sweepora {
namespace {

// Raises running for the run's length, also when it ends by an exception.
struct RunningScope {
    bool& running;
    explicit RunningScope(bool& flag) : running(flag) { running = true; }
    ~RunningScope() { running = false; }
};

} // namespace

// The status texts are the main window's own (its context), where the translations have them.
std::string FoundText(int rows, std::int64_t bytes) {
    return Format(Tr("sweepora::MainWindow", " Found %1 objects.  Size: %2"),
                  {Num(rows), FormatSizeText(bytes)});
}

std::string TickedText(int count, std::int64_t bytes) {
    return Format(Tr("sweepora::MainWindow", " Ticked: %1 file(s), %2"),
                  {Num(count), FormatSizeText(bytes)});
}

SearchRun::SearchRun(ResultTable& table, SearchRunView& view) : table_(table), view_(view) {}

void SearchRun::SetPacing(std::chrono::milliseconds pumpInterval, int eagerRows) {
    pumpInterval_ = pumpInterval;
    eagerRows_ = eagerRows;
}

void SearchRun::Stop() {
    if (running_)
        table_.SetStopRequested(true);
}

void SearchRun::Pass() {
    view_.Progress(table_.PassFolder(), FoundText(table_.RowCount(), TotalFoundSize).substr(1));
}

SearchOutcome SearchRun::Run(const std::vector<std::string>& roots,
                             const ScanSettingsRecord& settings) {
    const RunningScope running(running_);
    table_.Clear();
    {
        std::vector<std::string> masks;
        SplitText(settings.FilterText, ";", masks);
        table_.SetMaskTexts(std::move(masks));
    }
    table_.SetStopRequested(false);
    view_.Started();
    view_.StatusText(0, Tr("sweepora::MainWindow", " Please Wait!"));
    view_.StatusText(1, " ");
    TotalFoundSize = 0;
    table_.SetMessagePump([this] { Pass(); }, pumpInterval_);
    table_.SetRowPacing(eagerRows_, std::chrono::milliseconds(250));
    // The rows' file identities are kept beside them while the search runs, for one look at the
    // processes at its end: what is in use (or fresh) is marked before any tick.
    IdentityRecorder recorder(table_);
    SearchOutcome outcome;
    const auto finish = [&](bool tick) {
        table_.Flush();
        table_.SetMessagePump({});
        outcome.held =
            MarkHeldRows(table_, recorder.FirstRow(), recorder.Ids(), settings.FreshHours);
        view_.StatusText(0, outcome.stopped ? Tr("sweepora::MainWindow", " Stopped.")
                                            : Tr("sweepora::MainWindow", " Ready!"));
        table_.SetStopRequested(false);
        if (tick)
            CheckAllItems(table_);
        outcome.rows = table_.RowCount();
        outcome.bytes = TotalFoundSize;
        view_.StatusText(1, FoundText(outcome.rows, outcome.bytes));
    };
    try {
        // Once per run: the system's folders, the Trash folders, the holding folder, the list.
        const ProtectedFolderSet protectedFolders =
            ScanProtectedFolders(settings.MoveTarget, settings.ProtectedFolders);
        for (const std::string& root : roots)
            if (!FindJunkFiles(WithFinalSeparator(root), settings.FilterText, recorder,
                               settings.ScanSubfolders, protectedFolders)) {
                outcome.stopped = true;
                break;
            }
    } catch (...) {
        finish(false);
        throw;
    }
    finish(settings.AutoSelectFound);
    return outcome;
}

} // namespace sweepora
