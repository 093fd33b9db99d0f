// The main window's result-list commands: ticks, Delete, the shell commands, row stripes.
#include "ui/qt/MainWindow.h"

#include "engine/DisplayTexts.h"
#include "platform/Shell.h"
#include "session/DisposalRun.h"
#include "session/SearchRun.h"
#include "settings/ScanSettings.h"
#include "ui/qt/HeldRows.h"
#include "ui/qt/Messages.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/ShellHelpers.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <functional>
#include <optional>

namespace sweepora {

void MainWindow::TickAllResultsClick() {
    CheckAllItems(*Results);
}

void MainWindow::UntickAllResultsClick() {
    UncheckAllItems(*Results);
}

void MainWindow::InvertResultTicksClick() {
    InvertChecks(*Results);
}

std::string MainWindow::TickedSummary() const {
    return TickedText(Results->TickedCount(), Results->TickedBytes());
}

namespace {

// The main window as the disposal run sees it: its message boxes, the progress window, and the
// rows held still while the pass works on them (their removals applied when it ends).
class DeleteView : public DisposalView {
public:
    DeleteView(ResultModelRows& rows, std::function<void()> passBegins,
               std::function<void(int)> passEnds, std::function<bool()> closing)
        : rows_(rows), passBegins_(std::move(passBegins)), passEnds_(std::move(passEnds)),
          closing_(std::move(closing)) {}

    bool AskYesNo(const std::string& text) override { return Messages().AskYesNo(text); }
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override {
        return Messages().AskChoice(text, buttons);
    }
    void ShowMessage(const std::string& text) override { Messages().ShowMessage(text); }
    void ShowError(const std::string& text) override { Messages().ShowError(text); }
    void PassBegins() override { passBegins_(); }
    void ShowProgress(std::string_view file, const std::string& count) override {
        if (ProgressForm && ProgressForm->isVisible())
            ProgressForm->ShowProgress(
                QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())),
                QString::fromStdString(count));
    }
    void PumpEvents() override {
        QCoreApplication::processEvents();
        if (stop_ && *stop_ && run_)
            run_->Stop();
    }
    void PassEnds(int focusRow) override {
        rows_.Commit();
        passEnds_(focusRow);
    }
    bool Closing() const override { return closing_(); }

    // The run to stop when the window's stop flag is set.
    void StopWith(DisposalRun* run, const bool* stop) {
        run_ = run;
        stop_ = stop;
    }

private:
    ResultModelRows& rows_;
    std::function<void()> passBegins_;
    std::function<void(int)> passEnds_;
    std::function<bool()> closing_;
    DisposalRun* run_ = nullptr;
    const bool* stop_ = nullptr;
};

} // namespace

void MainWindow::DisposeTickedClick() {
    if (disposing_)
        return; // one pass at a time; its message passes could start another
    LoadScanSettings();
    DisposalSettings settings = DisposalSettingsFrom(ScanSettings);
    settings.pumpInterval = PumpInterval;
    // Marks the pass under way from its start until its summary has been answered; then a close
    // asked for meanwhile follows.
    std::optional<BusyScope> busy;
    // The pass lets the window handle messages (so that Stop can be clicked); meanwhile nothing
    // may renumber the rows: no new scan, no second Delete, no sorting.
    bool startWasOn = false, deleteWasOn = false, sortWasOn = false;
    const auto passBegins = [&] {
        busy.emplace(this, disposing_);
        disposalStop_ = false;
        startWasOn = ui_->Start->isEnabled();
        deleteWasOn = ui_->DisposeTicked->isEnabled();
        sortWasOn = ui_->ResultList->header()->sectionsClickable();
        ui_->Start->setEnabled(false);
        ui_->DisposeTicked->setEnabled(false);
        ui_->ResultList->header()->setSectionsClickable(false);
        ShowProgressWindow();
    };
    const auto passEnds = [&](int focusRow) {
        ui_->Start->setEnabled(startWasOn);
        ui_->DisposeTicked->setEnabled(deleteWasOn);
        ui_->ResultList->header()->setSectionsClickable(sortWasOn);
        HideProgressWindow();
        if (focusRow >= 0)
            FocusResultRow(focusRow);
    };
    DisposalOutcome outcome;
    {
        ResultModelRows rows(*Results);
        DeleteView view(rows, passBegins, passEnds, [this] { return closeRequested_; });
        DisposalRun run(view, settings);
        view.StopWith(&run, &disposalStop_);
        outcome = run.Run(rows, Results->TickedCount(), Results->TickedBytes());
    }
    const DisposeResult& result = outcome.result;
    if (outcome.passed && !result.aborted && !result.refused && Results->RowCount() == 0)
        EnableResultCommands(false);
}

std::optional<int> MainWindow::SelectedResultRow() const {
    const QModelIndexList selected = ui_->ResultList->selectionModel()->selectedRows();
    std::optional<int> first;
    for (const QModelIndex& index : selected)
        if (!first || index.row() < *first)
            first = index.row();
    return first;
}

void MainWindow::ResultInfoClick() {
    ResultPropertiesClick();
}

void MainWindow::OpenResultFolderClick() {
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShellOpen(std::string(Results->Path(*row)), "", "", SW_SHOW);
    });
}

void MainWindow::OpenResultFileClick() {
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShellOpen(std::string(Results->Path(*row)) + std::string(Results->File(*row)), "", "",
                      SW_SHOW);
    });
}

void MainWindow::ResultPropertiesClick() {
    RunSilently([this] {
        const auto row = SelectedResultRow();
        if (!row)
            return;
        const std::string path =
            std::string(Results->Path(*row)) + std::string(Results->File(*row));
        if (const HeldMark* held = Results->Held(*row); held && held->kind == HeldMark::Kind::InUse)
            ShowPropertiesHeldBy(path, held->program + " (" + std::to_string(held->pid) + ")");
        else
            ShowProperties(path);
    });
}

QColor StripeColour(const QColor& window) {
    return QColor((window.red() + 256 - 15) % 256, (window.green() + 256 - 15) % 256,
                  (window.blue() + 256 - 15) % 256);
}

void MainWindow::ResultListCustomDrawItem(int row, QColor& background) {
    // The colour in force now, so stripes follow palette changes and removed rows.
    const QColor window = ui_->ResultList->palette().color(QPalette::Base);
    background = row % 2 == 0 ? StripeColour(window) : window;
}

} // namespace sweepora
