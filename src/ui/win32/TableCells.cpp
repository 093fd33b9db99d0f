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

bool TableCells::SortBy(int column) {
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    table_.Sort(column, ascending_);
    return ascending_;
}

} // namespace sweepora::win32ui
