#pragma once
// The drive and folder list of the main window: a list view in report view with tick boxes, the
// shell's drive pictures and the folder picture, seen by the targets layer as its TargetRows.
#include "session/TargetList.h"
#include "targets/ScanTargetFile.h"
#include "ui/win32/Windows.h"

#include <string>
#include <vector>

namespace sweepora::win32ui {

class TargetList : public TargetRows {
public:
    // Makes the list view as a child of parent with the control id, its columns and pictures
    // at the window's scale.
    TargetList(HWND parent, int id, int dpi);
    HWND Handle() const { return list_; }

    // Empties the list and adds the rows (drives), unticked, with the shell's picture of each.
    void FillDrives(const std::vector<TargetRow>& drives);
    void RemoveRow(int row);
    // The focused (selected) row, or -1.
    int SelectedRow() const;
    std::string TypeText(int row) const;
    std::string LabelText(int row) const;
    // Column captions in the language in force.
    void Retranslate();
    // The window moved to a monitor of another scale: the columns as wide as they were there, the
    // pictures at the new size.
    void SetDpi(int oldDpi, int dpi);

    int RowCount() const override;
    bool IsChecked(int row) const override;
    void SetChecked(int row, bool checked) override;
    std::string Caption(int row) const override;
    int AppendFolderRow(const std::string& caption) override;
    void SetTypeText(int row, const std::string& text) override;

private:
    std::string Text(int row, int column) const;
    void SetText(int row, int column, const std::string& text);
    int AddDriveImage(const std::string& rootPath);

    HWND list_ = nullptr;
    HIMAGELIST images_ = nullptr; // owned by the list view (no LVS_SHAREIMAGELISTS)
    int imageSize_ = 32;
};

} // namespace sweepora::win32ui
