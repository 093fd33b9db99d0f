/*
 * Implements the tick commands over CheckList. The three whole-list commands share SetEveryTick,
 * which maps each row's old tick to a new one, and SetChecks handles a chosen set of rows. Each
 * wraps its changes in an UpdateScope, so BeginUpdate and EndUpdate always pair, even if
 * SetChecked throws.
 */
#include "targets/CheckList.h"

namespace sweepora {

namespace {

// Gathers a list's notifications from construction to the end of the scope, however it ends.
struct UpdateScope {
    CheckList& list;
    explicit UpdateScope(CheckList& l) : list(l) { list.BeginUpdate(); }
    ~UpdateScope() { list.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
};

template <typename NewTick> void SetEveryTick(CheckList& list, NewTick newTick) {
    const int count = list.RowCount();
    const UpdateScope update(list);
    for (int row = 0; row < count; ++row) {
        const bool was = list.IsChecked(row);
        // A held row may keep a tick it already has but never gains one: a ticked held row stays
        // ticked under CheckAllItems and is unticked by InvertChecks.
        const bool wanted = newTick(was) && (was || !list.IsHeld(row));
        if (wanted != was)
            list.SetChecked(row, wanted);
    }
}

} // namespace

void CheckAllItems(CheckList& list) {
    SetEveryTick(list, [](bool) { return true; });
}

void UncheckAllItems(CheckList& list) {
    SetEveryTick(list, [](bool) { return false; });
}

void InvertChecks(CheckList& list) {
    SetEveryTick(list, [](bool was) { return !was; });
}

void SetChecks(CheckList& list, const std::vector<int>& rows, bool checked) {
    const int count = list.RowCount();
    const UpdateScope update(list);
    for (int row : rows)
        if (row >= 0 && row < count && list.IsChecked(row) != checked &&
            !(checked && list.IsHeld(row)))
            list.SetChecked(row, checked);
}

} // namespace sweepora
