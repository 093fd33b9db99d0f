#pragma once
// The main window's target list without a toolkit: the drive rows and My Folders with their
// ticks, the commands on them, what Start and the status text make of the ticks, and
// config\folders.ini at start and exit. A window either keeps its rows in TargetList or runs the
// same rules over its own list through the TargetRows interface.
#include "targets/ScanTargetFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

// One row as a window shows it.
struct TargetRow {
    std::string caption;  // the drive ("C:", "/home") or the folder, as its own bytes
    std::string typeKind; // "Fixed (HDD)", "Removable", "My Folder": TargetTypeText shows it
    std::string label;    // the volume label of a drive; empty for a folder
    std::string rootPath; // a drive's top folder, for its icon; empty for a My Folder row
    bool ticked = false;

    bool IsFolder() const { return rootPath.empty(); }
};

// The type text of a row in the user's language ("Mein Ordner" for "My Folder").
std::string TargetTypeText(const std::string& typeKind);

// A row for every fixed and removable drive, in the order of the drive list, unticked.
std::vector<TargetRow> DriveTargetRows();
// A My Folder row for the folder, unticked.
TargetRow MyFolderRow(const std::string& folder);

// Why a folder chosen for a one-entry-per-line list (folders.ini, protect.ini) is refused: its
// path holds a line break or NUL, which such a file could never keep. "" when it is taken.
std::string ListFolderRefusal(const std::string& folder);
// The title of the folder picker behind "Add My Folder" and the settings dialog.
std::string FolderPickerTitle();

// What "Add My Folder" made of the picked folder: the new row's index, or -1 with the refusal's
// text (empty for a cancelled picker, which changes nothing).
struct AddedFolder {
    int row = -1;
    std::string error;
};
// "Add My Folder" on any list: the picked folder ("" when the picker was cancelled) appended as
// an unticked My Folder row, unless ListFolderRefusal refuses it.
AddedFolder AddMyFolderRow(TargetRows& rows, const std::string& folder);
// The path whose properties the shell shows for a target row: a drive's top folder ("C:",
// "/home/"), so that the sheet is the drive's; a folder's caption as it is.
std::string TargetPropertiesPath(const std::string& caption);

// What the ticks make of the status text and Start: " Ready!" and Start on when a row is
// ticked, " Select drive for scaning." and Start off when none is. An empty list leaves both as
// they are (nothing).
struct TargetListState {
    std::string statusText;
    bool startEnabled = false;
};
std::optional<TargetListState> TargetListStateOf(const CheckList& rows);
// The double-click: turns the row's tick over; no row (-1, or out of range), no change.
void ToggleTick(CheckList& rows, int row);
// The status text before any tick counts (the disk page shown).
std::string SelectDriveText();

// Config\folders.ini: the saved ticks of the drive rows under rememberSelection, the saved
// My Folders under rememberFolders, applied to a list that holds only its unticked drive rows.
// Raises the open error and "List index out of bounds (%d)"; what was restored before stays.
void RestoreTargets(TargetRows& rows, bool rememberSelection, bool rememberFolders);
// Writes every row's caption and tick (the Remember options count at the next restore). Raises
// the create error; the old file then stays as it was.
void SaveTargets(const TargetRows& rows);

// The folders the search takes: every ticked row's caption with one final separator, in list
// order.
std::vector<std::string> TickedRootPaths(const TargetRows& rows);

// The rows kept by the session, for a window that shows them as they are (a virtual list). Each
// change of a tick or of the rows is told to the change listener, if any, with the row (-1 for
// the whole list).
class TargetList : public TargetRows {
public:
    const std::vector<TargetRow>& Rows() const { return rows_; }
    const TargetRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    void OnChange(std::function<void(int row)> listener) { listener_ = std::move(listener); }

    // TargetRows
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool IsChecked(int row) const override { return Row(row).ticked; }
    void SetChecked(int row, bool checked) override;
    std::string Caption(int row) const override { return Row(row).caption; }
    int AppendFolderRow(const std::string& caption) override;
    void SetTypeText(int row, const std::string& text) override;

    // Empties the list, then lists the drives (DriveTargetRows).
    void FillDriveList();
    // Appends an unticked My Folder row; "" as the folder (a cancelled picker) changes nothing.
    // A refused folder (ListFolderRefusal) gives the refusal's text and changes nothing. The new
    // row's index, or -1.
    using Added = AddedFolder;
    Added AddMyFolder(const std::string& folder);
    // Takes out the row, drive rows too; a row out of range changes nothing. Returns whether a
    // row went. The status text and Start are not looked at again until the next change.
    bool Remove(int row);
    void ToggleTick(int row) { sweepora::ToggleTick(*this, row); }
    void TickAll() { CheckAllItems(*this); }
    void UntickAll() { UncheckAllItems(*this); }
    void InvertTicks() { InvertChecks(*this); }
    std::optional<TargetListState> State() const { return TargetListStateOf(*this); }
    void Restore(bool rememberSelection, bool rememberFolders) {
        RestoreTargets(*this, rememberSelection, rememberFolders);
    }
    void Save() const { SaveTargets(*this); }
    std::vector<std::string> TickedRoots() const { return TickedRootPaths(*this); }

private:
    void Changed(int row) const {
        if (listener_)
            listener_(row);
    }

    std::vector<TargetRow> rows_;
    std::function<void(int)> listener_;
};

} // namespace sweepora
