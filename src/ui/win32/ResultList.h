#pragma once
// The result list: a virtual list view (LVS_OWNERDATA) that holds no rows of its own. Every cell,
// tick and held mark is read from the rows' owner when the list draws it, so a million rows cost
// the list nothing; ticks are drawn as state images.
#include "session/ResultTable.h"
#include "ui/win32/Windows.h"

#include <string>
#include <vector>

namespace sweepora::win32ui {

// What the list shows and turns clicks into: the session's result table, seen by the view.
class ResultCells {
public:
    virtual ~ResultCells() = default;
    virtual int RowCount() const = 0;
    // The cell's text (UTF-8) as shown; column as the session's ResultColumn.
    virtual std::string CellText(int row, int column) const = 0;
    virtual bool IsTicked(int row) const = 0;
    virtual bool IsHeld(int row) const = 0;
    // A person turns one row's tick over (a click on the box, Space).
    virtual void ToggleTick(int row) = 0;
    // A header click: the rows sorted by the column (ResultTable::SortByHeader); returns the
    // order they now have.
    virtual SortOrder SortBy(int column) = 0;
};

inline constexpr int ResultColumnCount = ResultFieldCount;

class ResultList {
public:
    ResultList(HWND parent, int id, int dpi);
    HWND Handle() const { return list_; }

    // The rows' owner (nullptr: no rows). The list shows its row count at once.
    void SetCells(ResultCells* cells);
    // After rows were appended, removed or reordered: the row count and the visible rows afresh.
    void Refresh();
    // After ticks changed: the visible rows redrawn.
    void RedrawRows();
    void Retranslate();
    // The window moved to a monitor of another scale: the columns as wide as they were there.
    void SetDpi(int oldDpi, int dpi);
    // The parent's WM_NOTIFY for this list; true when handled (result in *result).
    bool Notify(NMHDR* header, LRESULT* result);
    // The selected rows' first, or -1.
    int FocusedRow() const;
    // The header's arrow at the order's column (none for column -1).
    void ShowSortArrow(SortOrder order);
    // Selects these rows (ascending) alone, focuses the first and scrolls it into view.
    void SelectRows(const std::vector<int>& rows);

private:
    void ToggleSelected();

    HWND list_ = nullptr;
    ResultCells* cells_ = nullptr;
    std::wstring cellText_; // kept for the list view until the next request
};

} // namespace sweepora::win32ui
