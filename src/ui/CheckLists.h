#pragma once
// The tick routines' view of a list widget.
#include "targets/Dops.h"

class QTreeWidget;

namespace sweepora {

// The top-level rows of a tree widget with tick boxes in column 0. Setting a tick raises the
// widget's itemChanged signal once, its change notification.
class TreeWidgetChecks : public CheckList {
public:
    explicit TreeWidgetChecks(QTreeWidget* list) : list_(list) {}
    int Count() const override;
    bool Checked(int row) const override;
    void SetChecked(int row, bool checked) override;

private:
    QTreeWidget* list_;
};

} // namespace sweepora
