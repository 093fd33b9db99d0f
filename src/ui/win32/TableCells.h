#pragma once
// The session's result table as the result list's cells, and the list kept current by the
// table's notifications (rows shown, removed, moved, ticks).
#include "session/ResultTable.h"
#include "ui/win32/ResultList.h"

#include <functional>

namespace sweepora::win32ui {

class TableCells : public ResultCells, public ResultTableObserver {
public:
    // Observes the table until destroyed; sumsChanged runs when the ticked sums change.
    TableCells(ResultTable& table, ResultList& list, std::function<void()> sumsChanged);
    ~TableCells() override;
    TableCells(const TableCells&) = delete;
    TableCells& operator=(const TableCells&) = delete;

    // ResultCells: the rows the table has shown.
    int RowCount() const override { return table_.ShownRows(); }
    std::string CellText(int row, int column) const override { return table_.Text(row, column); }
    bool IsTicked(int row) const override { return table_.IsChecked(row); }
    bool IsHeld(int row) const override { return table_.IsHeld(row); }
    void ToggleTick(int row) override { table_.SetChecked(row, !table_.IsChecked(row)); }
    SortOrder SortBy(int column) override { return table_.SortByHeader(column); }

    // ResultTableObserver
    void RowsShown(int, int) override { list_.Refresh(); }
    void RowsRemoved(int, int) override { list_.Refresh(); }
    void RowsMoved(bool, std::span<const int>) override { list_.Refresh(); }
    void TicksChanged(int, int) override { list_.RedrawRows(); }
    void HeldChanged(int) override { list_.RedrawRows(); }
    void MaskTextsChanged() override { list_.RedrawRows(); }
    // A new search's rows come in the order found: no arrow.
    void Cleared() override;
    void TickedSumsChanged() override {
        if (sumsChanged_)
            sumsChanged_();
    }

private:
    ResultTable& table_;
    ResultList& list_;
    std::function<void()> sumsChanged_;
};

} // namespace sweepora::win32ui
