/*
 * Tests the check routines on Ticks, a list of bool rows that logs every SetChecked call. Each
 * routine must read the row count once and set only rows whose tick differs, one notification per
 * change. HeldTicks adds held rows, which no routine ticks.
 */
#include "targets/CheckList.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace sweepora;

namespace {

// Rows with ticks; records every change notification in order.
struct Ticks : CheckList {
    // The ticks, changed only through SetChecked.
    std::vector<bool> rows;
    // Each SetChecked call as (row, checked), in call order.
    std::vector<std::pair<int, bool>> notifications;
    mutable int countCalls = 0;
    explicit Ticks(std::vector<bool> r) : rows(std::move(r)) {}
    int RowCount() const override {
        // Counts reads of the row count, which the tests require to be one per routine call.
        ++countCalls;
        return static_cast<int>(rows.size());
    }
    bool IsChecked(int row) const override { return rows.at(row); }
    void SetChecked(int row, bool checked) override {
        // at() throws on a row out of range, so any bad index fails the test instead of writing
        // past the vector.
        rows.at(row) = checked;
        notifications.emplace_back(row, checked);
    }
};

} // namespace

// Each case gives a routine, the ticks before and after it, and the exact notifications expected;
// rows already in the target state produce none, and empty lists produce none.
TEST(CheckRoutines, ChangeOnlyWhatDiffersWithOneNotificationEach) {
    using Notes = std::vector<std::pair<int, bool>>;
    const struct {
        void (*routine)(CheckList&);
        std::vector<bool> before, after;
        Notes notes;
    } cases[] = {
        {CheckAllItems,
         {false, false, false},
         {true, true, true},
         {{0, true}, {1, true}, {2, true}}},
        {CheckAllItems, {true, true}, {true, true}, {}},
        {CheckAllItems, {true, false, true}, {true, true, true}, {{1, true}}},
        {UncheckAllItems, {true, false, true}, {false, false, false}, {{0, false}, {2, false}}},
        {UncheckAllItems, {false}, {false}, {}},
        {InvertChecks,
         {true, false, true, false},
         {false, true, false, true},
         {{0, false}, {1, true}, {2, false}, {3, true}}},
        {InvertChecks, {}, {}, {}},
        {CheckAllItems, {}, {}, {}},
    };
    for (const auto& c : cases) {
        Ticks list(c.before);
        c.routine(list);
        EXPECT_EQ(list.rows, c.after);
        EXPECT_EQ(list.notifications, c.notes);
        // This holds for the empty lists too: the count is read even when there are no rows.
        EXPECT_EQ(list.countCalls, 1); // the row count is read once
    }
}

TEST(CheckRoutines, InvertTwiceRestoresTheTicks) {
    Ticks list({true, false, false, true, true});
    InvertChecks(list);
    InvertChecks(list);
    EXPECT_EQ(list.rows, (std::vector<bool>{true, false, false, true, true}));
    // Five rows inverted twice: every row changes on each pass, giving 5 × 2 = 10 notifications.
    EXPECT_EQ(list.notifications.size(), 10u);
}

// Each case gives the starting ticks, the rows passed to SetChecks, the tick to set, the ticks
// afterwards and the notifications.
TEST(CheckRoutines, SetChecksChangesOnlyTheGivenRowsThatDiffer) {
    using Notes = std::vector<std::pair<int, bool>>;
    const struct {
        std::vector<bool> before;
        std::vector<int> rows;
        bool checked;
        std::vector<bool> after;
        Notes notes;
    } cases[] = {
        {{false, false, false, false},
         {1, 3},
         true,
         {false, true, false, true},
         {{1, true}, {3, true}}},
        {{true, true, false}, {0, 2}, false, {false, true, false}, {{0, false}}},
        // Duplicates change once; rows out of range are passed over.
        {{false, false}, {1, 1, -1, 2, 7}, true, {false, true}, {{1, true}}},
        {{true}, {}, false, {true}, {}},
    };
    for (const auto& c : cases) {
        Ticks list(c.before);
        // In the third case the rows {1, 1, -1, 2, 7} on a two-row list give a single change: row
        // 1 once, the rest passed over.
        SetChecks(list, c.rows, c.checked);
        EXPECT_EQ(list.rows, c.after);
        EXPECT_EQ(list.notifications, c.notes);
    }
}

// Held rows (files in use, changed lately) are never ticked by a routine; one ticked by hand
// keeps its tick under CheckAllItems and loses it under InvertChecks.
TEST(CheckRoutines, HeldRowsAreNeverTickedByARoutine) {
    struct HeldTicks : Ticks {
        std::vector<bool> held;
        HeldTicks(std::vector<bool> r, std::vector<bool> h)
            : Ticks(std::move(r)), held(std::move(h)) {}
        // Held state per row; at() makes any read outside the list fail the test.
        bool IsHeld(int row) const override { return held.at(row); }
    };
    const struct {
        void (*routine)(CheckList&);
        std::vector<bool> before, after;
    } cases[] = {
        {CheckAllItems, {false, false, true, false}, {true, false, true, true}},
        {InvertChecks, {false, false, true, true}, {true, false, false, false}},
        {UncheckAllItems, {true, false, true, false}, {false, false, false, false}},
        // A group ticked at once (a picture's tile, a totals line) leaves held rows as well.
        {[](CheckList& l) {
             SetChecks(l, {0, 1, 2, 3}, true);
         },
         {false, false, true, false},
         {true, false, true, true}},
    };
    for (const auto& c : cases) {
        // Rows 1 and 2 are held. CheckAllItems on {F,F,T,F}: row 1 stays unticked, row 2 keeps its
        // hand tick, rows 0 and 3 become ticked. InvertChecks on {F,F,T,T}: row 0 becomes ticked,
        // row 1 stays unticked, row 2 loses its tick and row 3 loses its own.
        HeldTicks list(c.before, {false, true, true, false});
        c.routine(list);
        EXPECT_EQ(list.rows, c.after);
    }
}
