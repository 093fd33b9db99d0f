/*
 * Opens files and folders, shows properties and picks folders through the platform shell. When a
 * test has installed ShellStandIns, each action is routed to the replacement instead. The open
 * functions for result rows ignore a bad row and swallow every exception. The properties and
 * add-folder functions throw an Exception with a message text when the action fails.
 */
#include "ui/win32/ShellCommands.h"

// The platform's ShellExecute and SW_SHOW, not the system header's macros of those names.
#undef ShellExecute
#undef SW_SHOW
#include "platform/Error.h"
#include "platform/Shell.h"
#include "session/ShellTexts.h"
#include "session/TargetList.h"
#include "ui/win32/FolderDialog.h"
#include "ui/win32/TargetList.h"

namespace sweepora::win32ui {
namespace {

// A single process-wide set; each empty member falls back to the real platform call.
ShellStandIns& StandIns() {
    static ShellStandIns standIns;
    return standIns;
}

bool ValidRow(const ResultTable& table, int row) {
    return row >= 0 && row < table.RowCount();
}

} // namespace

void InstallShellStandIns(ShellStandIns standIns) {
    StandIns() = std::move(standIns);
}

int ShellOpen(const std::string& target) {
    if (StandIns().open)
        return StandIns().open(target);
    return ShellExecute(target, "", "", SW_SHOW);
}

void ShowProperties(const std::string& path) {
    const bool shown =
        StandIns().properties ? StandIns().properties(path) : ShellShowProperties(path);
    if (!shown)
        throw Exception(PropertiesFailedText(path));
}

void OpenResultFolder(const ResultTable& table, int row) {
    try {
        // The row's path and file name are joined as stored, with no separator added. The folder
        // opener uses the path alone.
        if (ValidRow(table, row))
            ShellOpen(std::string(table.Path(row)));
    } catch (...) {
    }
}

void OpenResultFile(const ResultTable& table, int row) {
    try {
        if (ValidRow(table, row))
            ShellOpen(std::string(table.Path(row)) + std::string(table.File(row)));
    } catch (...) {
    }
}

void ShowResultProperties(const ResultTable& table, int row) {
    if (ValidRow(table, row))
        ShowProperties(std::string(table.Path(row)) + std::string(table.File(row)));
}

void ShowTargetProperties(const TargetRows& rows, int row) {
    if (row >= 0 && row < rows.RowCount())
        ShowProperties(TargetPropertiesPath(rows.Caption(row)));
}

void AddMyFolder(HWND owner, TargetRows& rows) {
    const std::string title = FolderPickerTitle();
    const std::string folder =
        StandIns().pickFolder ? StandIns().pickFolder(owner, title) : PickFolder(owner, title);
    // A failure to add the picked folder is reported by throwing with the row list's own message.
    const AddedFolder added = AddMyFolderRow(rows, folder);
    if (!added.error.empty())
        throw Exception(added.error);
}

void RemoveTarget(TargetList& list, int row) {
    try {
        // Out-of-range rows are ignored. Any exception from removing the row is swallowed.
        if (row < 0 || row >= list.RowCount())
            return;
        // The other rows are not looked at again: the status text, Start and the drive panel
        // keep what they show until the next change of a row.
        list.RemoveRow(row);
        // Index -1 clears the selection from every remaining row of the target list view.
        ListView_SetItemState(list.Handle(), -1, 0, LVIS_SELECTED);
    } catch (...) {
    }
}

} // namespace sweepora::win32ui
