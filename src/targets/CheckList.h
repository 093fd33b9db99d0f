#pragma once
// The tick routines shared by both lists of the main window, over one interface for a list of
// ticked rows.
#include <vector>

namespace sweepora {

// A list of rows with tick boxes, as the tick routines see it.
class CheckList {
public:
    virtual ~CheckList() = default;
    virtual int RowCount() const = 0;
    virtual bool IsChecked(int row) const = 0;
    // Sets the tick of one row and raises the list's change notification for it at once (the
    // caller only calls it for a real change).
    virtual void SetChecked(int row, bool checked) = 0;
    // A row the tick commands leave unticked (a file in use, or changed lately); only a person
    // ticks it, one row at a time. None by default.
    virtual bool IsHeld(int row) const {
        (void)row;
        return false;
    }
    // Around a run of SetChecked calls over many rows: a list may then gather the rows' change
    // notifications and raise them at EndUpdate, as one notification for the range of changed
    // rows. By default nothing is gathered.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

// Each reads the row count once and visits the rows from first to last, changing a tick only
// where it differs, so every changed row raises exactly one change notification (or, for a list
// that gathers them between BeginUpdate and EndUpdate, one for the range of changed rows).
// CheckAllItems ticks every unticked row; UncheckAllItems unticks every ticked row;
// InvertChecks turns every row's tick over. A held row (IsHeld) is never ticked by them: it stays
// as it is under CheckAllItems and unticked by InvertChecks.
void CheckAllItems(CheckList& list);
void UncheckAllItems(CheckList& list);
void InvertChecks(CheckList& list);
// Gives each of the rows (indexes into the list, any order; duplicates and rows out of range are
// skipped) the tick, the same way: one change notification per changed row, or one for the
// range between BeginUpdate and EndUpdate. Ticking a group is not ticking a row by hand: a held
// row is left unticked, as by CheckAllItems.
void SetChecks(CheckList& list, const std::vector<int>& rows, bool checked);

} // namespace sweepora
