// Delete in the Windows window: the session's DisposalRun with the window as its view (the boxes,
// the progress window, the rows held still during the pass); and the way back, Restore and Ctrl+Z.
#include "platform/UserFolders.h"
#include "session/DisposalRun.h"
#include "session/RestoreList.h"
#include "session/ResultTableRows.h"
#include "settings/ScanSettings.h"
#include "ui/win32/Boxes.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

namespace sweepora::win32ui {

// Guards against re-entry, because the pass pumps the window's messages and a second click could
// otherwise start another pass; it also does nothing during a search or while Delete (button 1) is
// disabled.
void MainWindow::DeleteClick() {
    // One pass at a time (its message passes could start another), none during a search.
    if (disposal_ || search_ || !::IsWindowEnabled(controls_.buttons[1]))
        return;
    LoadScanSettings();
    // The ticked count and bytes are read before the pass starts, so Run gets the totals as they
    // stood at the click.
    const int ticked = table_.TickedCount();
    const std::int64_t bytes = table_.TickedBytes();
    {
        ResultTableRows rows(table_);
        DisposalRun run(*this, DisposalSettingsFrom(ScanSettings));
        disposal_ = &run;
        deleteRows_ = &rows;
        // Forget is declared after run and rows, so it is destroyed first: disposal_ and
        // deleteRows_ are cleared before the locals they point to go, even if Run throws.
        struct Forget {
            MainWindow& window;
            ~Forget() {
                window.disposal_ = nullptr;
                window.deleteRows_ = nullptr;
            }
        } forget{*this};
        run.Run(rows, ticked, bytes);
    }
    EnableResultCommands(table_.RowCount() > 0);
    ShowTickedSums();
    // A close asked for during the pass is held back by Closing(); it is posted again here, once
    // the Delete has ended.
    if (closeRequested_)
        ::PostMessageW(window_, WM_CLOSE, 0, 0);
}

void MainWindow::RestoreClick() {
    if (disposal_ || search_)
        return;
    LoadScanSettings();
    // An empty MoveTarget falls back to the user's holding folder.
    const std::string holding =
        ScanSettings.MoveTarget.empty() ? UserHoldingFolder() : ScanSettings.MoveTarget;
    // The window is made on the first click; later clicks reload the one already made.
    if (!restore_)
        restore_ =
            std::make_unique<RestoreWindow>(window_, font_, dpi_, UserJournalFolder(), holding);
    else
        restore_->Reload();
    restore_->Show();
}

void MainWindow::RestoreLastPassClick() {
    if (disposal_ || search_)
        return;
    BoxView view(window_);
    RestoreLastPass(view, UserJournalFolder());
    // Only a visible Restore window is reloaded here; a hidden one is reloaded by its next
    // RestoreClick.
    if (restore_ && ::IsWindowVisible(restore_->Handle()))
        restore_->Reload();
}

bool MainWindow::AskYesNo(const std::string& text) {
    return AskYesNoBox(window_, text);
}

int MainWindow::AskChoice(const std::string& text, const std::vector<std::string>& buttons) {
    return AskChoiceBox(window_, text, buttons);
}

void MainWindow::ShowMessage(const std::string& text) {
    ShowMessageBox(window_, text);
}

void MainWindow::ShowError(const std::string& text) {
    ShowErrorBox(window_, text);
}

// Start's state is saved so that PassEnds gives it back instead of switching Start on.
void MainWindow::PassBegins() {
    // The pass handles the window's messages (Stop); meanwhile nothing may start a search.
    startWasOn_ = ::IsWindowEnabled(controls_.buttons[0]) != FALSE;
    ::EnableWindow(controls_.buttons[0], FALSE);
    EnableResultCommands(false);
    progress_->Show();
}

void MainWindow::ShowProgress(std::string_view file, const std::string& count) {
    progress_->ShowProgress(std::string(file), count);
}

void MainWindow::PumpEvents() {
    HandlePendingMessages(this);
}

void MainWindow::PassEnds(int focusRow) {
    // The gathered removals are committed before RowCount decides which result commands stay on.
    if (deleteRows_)
        deleteRows_->Commit();
    progress_->Hide();
    ::EnableWindow(controls_.buttons[0], startWasOn_);
    EnableResultCommands(table_.RowCount() > 0);
    ShowTickedSums();
    if (focusRow >= 0)
        FocusResultRow(focusRow);
}

void MainWindow::FocusResultRow(int row) {
    HWND list = controls_.resultList;
    // With 5 rows, row 5 returns here; a negative row is already filtered out by PassEnds.
    if (row >= ListView_GetItemCount(list))
        return;
    // Index -1 clears the selection on every row, so only the focused row stays selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ListView_EnsureVisible(list, row, FALSE);
}

} // namespace sweepora::win32ui
