/*
 * Implements the target list's rules once over the TargetRows interface, so TargetList and a
 * window's own list behave alike. Free functions build drive and My Folder rows, refuse folders a
 * one-line-per-entry file cannot keep, derive the status text and Start from the ticks, and read
 * or write folders.ini. TargetList keeps its rows in a vector and reports each change to its
 * listener: the row index for one row, -1 when the whole list was replaced or its rows shifted.
 */
#include "session/TargetList.h"

#include "platform/DriveMap.h"
#include "platform/PathRules.h"
#include "platform/Text.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "settings/LineList.h"
#include "targets/DrivePanel.h"

namespace sweepora {

// The stored kind is itself the lookup key in the DriveType context, so rows keep the untranslated
// kind and only the shown text changes with the language.
std::string TargetTypeText(const std::string& typeKind) {
    return Tr("DriveType", typeKind.c_str());
}

std::vector<TargetRow> DriveTargetRows() {
    std::vector<TargetRow> rows;
    // Each drive's caption, type text, label and root are moved into a new row, which starts
    // unticked.
    for (DriveRow& drive : DriveRows())
        rows.push_back({std::move(drive.caption), std::move(drive.typeText), std::move(drive.label),
                        std::move(drive.rootPath), false});
    return rows;
}

TargetRow MyFolderRow(const std::string& folder) {
    // A folder row has no label and an empty root path, which is what IsFolder tests.
    return {folder, MyFolderText, {}, {}, false};
}

std::string ListFolderRefusal(const std::string& folder) {
    // Only a line break or NUL refuses a folder; any other path gives an empty text.
    if (!HoldsLineBreakOrNul(folder))
        return {};
    return Format(Tr("sweepora::BrowseFolderDialog",
                     "Cannot add the folder \"%1\": its path holds a line break"),
                  {folder});
}

std::string FolderPickerTitle() {
    return Tr("sweepora::BrowseFolderDialog", "Select the Folder:");
}

AddedFolder AddMyFolderRow(TargetRows& rows, const std::string& folder) {
    if (folder.empty())
        return {};
    if (std::string refusal = ListFolderRefusal(folder); !refusal.empty())
        return {-1, std::move(refusal)};
    // The row is appended before its type text is set, so a TargetList listener hears of the same
    // row twice.
    const int row = rows.AppendFolderRow(folder);
    rows.SetTypeText(row, MyFolderText);
    return {row, {}};
}

std::string TargetPropertiesPath(const std::string& caption) {
    // A drive's caption alone ("C:") would name the current folder of that drive.
    return IsDriveCaption(caption) ? WithFinalSeparator(caption) : caption;
}

std::optional<TargetListState> TargetListStateOf(const CheckList& rows) {
    // An empty list gives nothing, so the window keeps its current status text and Start state.
    if (rows.RowCount() == 0)
        return std::nullopt;
    // The first ticked row decides: three rows with only the last ticked give " Ready!" and Start
    // on.
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.IsChecked(row))
            return TargetListState{Tr("sweepora::MainWindow", " Ready!"), true};
    return TargetListState{SelectDriveText(), false};
}

void ToggleTick(CheckList& rows, int row) {
    if (row >= 0 && row < rows.RowCount())
        rows.SetChecked(row, !rows.IsChecked(row));
}

std::string SelectDriveText() {
    return Tr("sweepora::MainWindow", " Select drive for scaning.");
}

void RestoreTargets(TargetRows& rows, bool rememberSelection, bool rememberFolders) {
    ApplyScanTargetLines(rows, LoadLines(FoldersIniPath()), rememberSelection, rememberFolders);
}

void SaveTargets(const TargetRows& rows) {
    SaveLines(FoldersIniPath(), ScanTargetLines(rows));
}

std::vector<std::string> TickedRootPaths(const TargetRows& rows) {
    std::vector<std::string> roots;
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.IsChecked(row))
            roots.push_back(WithFinalSeparator(rows.Caption(row)));
    return roots;
}

void TargetList::SetChecked(int row, bool checked) {
    // at() throws for a row out of range instead of touching memory past the vector.
    TargetRow& target = rows_.at(static_cast<std::size_t>(row));
    // An unchanged tick returns early, so the listener hears only real changes.
    if (target.ticked == checked)
        return;
    target.ticked = checked;
    Changed(row);
}

int TargetList::AppendFolderRow(const std::string& caption) {
    rows_.push_back({caption, {}, {}, {}, false});
    const int row = RowCount() - 1;
    Changed(row);
    return row;
}

void TargetList::SetTypeText(int row, const std::string& text) {
    rows_.at(static_cast<std::size_t>(row)).typeKind = text;
    Changed(row);
}

void TargetList::FillDriveList() {
    rows_ = DriveTargetRows();
    // The whole list was replaced, hence -1 rather than a row.
    Changed(-1);
}

TargetList::Added TargetList::AddMyFolder(const std::string& folder) {
    return AddMyFolderRow(*this, folder);
}

bool TargetList::Remove(int row) {
    if (row < 0 || row >= RowCount())
        return false;
    rows_.erase(rows_.begin() + row);
    // Every row after the removed one moves up by one, so the whole list is reported as changed.
    Changed(-1);
    return true;
}

} // namespace sweepora
