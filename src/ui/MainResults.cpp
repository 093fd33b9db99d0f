// The main window's result-list commands: ticks, Delete, the shell commands, row stripes.
#include "ui/Main.h"

#include "disposal/DisposeTickedFiles.h"
#include "platform/Shell.h"
#include "settings/ScanSettings.h"
#include "ui/Messages.h"
#include "ui/ShellHelpers.h"

#include <QItemSelectionModel>

namespace sweepora {

void TGeneral::SelectAllClick() {
    CheckAllItems(*Results);
}

void TGeneral::UnSelAllClick() {
    UncheckAllItems(*Results);
}

void TGeneral::InvertClick() {
    InvertChecks(*Results);
}

// The settings are loaded first so that the delete method and move target read during disposal are
// the current ones; HideAtEnd's destructor hides the progress window also when DisposeTickedRows
// throws.
void TGeneral::DelBtnClick() {
    LoadScanSettings();
    ShowProgressWindow();
    // The progress window closes however the disposal ends.
    struct HideAtEnd {
        TGeneral* window;
        ~HideAtEnd() { window->HideProgressWindow(); }
    } hide{this};
    DisposeTickedRows();
}

void TGeneral::DisposeTickedRows() {
    DisposeResult result;
    {
        // Commit runs before the row wrapper leaves this block, and both happen before
        // Results->Count() is read below.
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
    // Only an emptied list turns the result commands off; otherwise they keep their state.
    if (Results->Count() == 0)
        EnableResultCommands(false);
}

// Gives the lowest selected row index, not the first in selection order: with rows 5 and 2
// selected it returns 2; with nothing selected it returns an empty optional.
std::optional<int> TGeneral::SelectedResultRow() const {
    const QModelIndexList selected = ResultView->selectionModel()->selectedRows();
    std::optional<int> first;
    for (const QModelIndex& index : selected)
        if (!first || index.row() < *first)
            first = index.row();
    return first;
}

void TGeneral::InfBtnClick() {
    Properies1Click();
}

void TGeneral::OpenFolder1Click() {
    // With no row selected the command does nothing.
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShellOpen(std::string(Results->Path(*row)), "", "", SW_SHOW);
    });
}

void TGeneral::OpenFile1Click() {
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShellOpen(std::string(Results->Path(*row)) + std::string(Results->File(*row)), "", "",
                      SW_SHOW);
    });
}

void TGeneral::Properies1Click() {
    RunSilently([this] {
        if (const auto row = SelectedResultRow())
            ShowProperties(std::string(Results->Path(*row)) + std::string(Results->File(*row)));
    });
}

// Takes 15 from each channel modulo 256, so a dark channel wraps round: 255 becomes 240, but 10
// becomes 251.
QColor StripeColour(const QColor& window) {
    return QColor((window.red() + 256 - 15) % 256, (window.green() + 256 - 15) % 256,
                  (window.blue() + 256 - 15) % 256);
}

void TGeneral::ResultViewCustomDrawItem(int row, QColor& background) {
    // The colour in force now, so stripes follow palette changes and removed rows.
    const QColor window = ResultView->palette().color(QPalette::Base);
    // Even rows, row 0 included, get the stripe; odd rows keep the base colour.
    background = row % 2 == 0 ? StripeColour(window) : window;
}

} // namespace sweepora
