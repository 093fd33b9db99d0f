/*
 * Registers as the table's observer and as the list's cells on construction, and undoes both on
 * destruction, so neither keeps a pointer to it afterwards.
 */
#include "ui/win32/TableCells.h"

namespace sweepora::win32ui {

TableCells::TableCells(ResultTable& table, ResultList& list, std::function<void()> sumsChanged)
    : table_(table), list_(list), sumsChanged_(std::move(sumsChanged)) {
    table_.AddObserver(this);
    list_.SetCells(this);
}

TableCells::~TableCells() {
    table_.RemoveObserver(this);
    list_.SetCells(nullptr);
}

void TableCells::Cleared() {
    list_.Refresh();
    list_.ShowSortArrow(table_.SortedBy());
}

} // namespace sweepora::win32ui
