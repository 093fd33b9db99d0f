/*
 * Adapts a QTreeWidget's top-level rows to the CheckList interface, reading and writing the tick
 * in column 0.
 */
#include "ui/CheckLists.h"

#include <QTreeWidget>

namespace sweepora {

int TreeWidgetChecks::Count() const {
    return list_->topLevelItemCount();
}

bool TreeWidgetChecks::Checked(int row) const {
    // A partially checked row counts as unticked. The row must be in range, since topLevelItem
    // gives null otherwise.
    return list_->topLevelItem(row)->checkState(0) == Qt::Checked;
}

void TreeWidgetChecks::SetChecked(int row, bool checked) {
    list_->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace sweepora
