// The main window's result-list commands: ticks, Delete, the shell commands, row stripes.
#include "ui/MainWindow.h"

#include "disposal/DisposeTickedFiles.h"
#include "engine/DisplayTexts.h"
#include "platform/Shell.h"
#include "settings/ScanSettings.h"
#include "ui/Messages.h"
#include "ui/ShellHelpers.h"

#include <QItemSelectionModel>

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
    return " Ticked: " + std::to_string(Results->TickedCount()) + " file(s), " +
           FormatSizeText(Results->TickedBytes());
}

std::string MainWindow::DisposalQuestion() const {
    if (!ScanSettings.ConfirmDisposal || Results->TickedCount() == 0)
        return {};
    std::string method;
    switch (ScanSettings.DeleteMethod) {
    case 0:
        method = "moving to " + ScanSettings.MoveTarget;
        break;
    case 1:
        method = "sending to the Recycle Bin";
        break;
    case 2:
        method = "deleting";
        break;
    default:
        return {}; // no method: nothing will be touched
    }
    return "Dispose of " + std::to_string(Results->TickedCount()) + " file(s), " +
           FormatSizeText(Results->TickedBytes()) + ", by " + method + "?";
}

void MainWindow::DisposeTickedClick() {
    LoadScanSettings();
    // Asked before anything is shown or touched; No leaves everything as it is.
    const std::string question = DisposalQuestion();
    if (!question.empty() && !Messages().AskYesNo(question))
        return;
    ShowProgressWindow();
    // The progress window closes however the disposal ends.
    struct HideAtEnd {
        MainWindow* window;
        ~HideAtEnd() { window->HideProgressWindow(); }
    } hide{this};
    DisposeTickedRows();
}

void MainWindow::DisposeTickedRows() {
    DisposeResult result;
    {
        ResultModelRows rows(*Results);
        result = DisposeTickedFiles(rows, ScanSettings.DeleteMethod, ScanSettings.MoveTarget);
        rows.Commit();
    }
    if (result.aborted)
        return; // ended quietly: no message, the commands keep their state
    if (!result.anyTicked)
        Messages().ShowMessage("Please select the file(s) for delete!");
    else if (result.notDisposed > 0)
        Messages().ShowMessage(std::to_string(result.notDisposed) +
                               " file(s) could not be disposed of.");
    if (Results->RowCount() == 0)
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
        if (const auto row = SelectedResultRow())
            ShowProperties(std::string(Results->Path(*row)) + std::string(Results->File(*row)));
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
