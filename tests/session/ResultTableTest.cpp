// The result table without a window: ticks and held rows, the running sums, sort orders, what
// observers are told, and disposal's gathered removals.
#include "session/ResultTable.h"
#include "session/ResultTableRows.h"

#include "platform/FileTime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace sweepora {
namespace {

struct Made {
    std::string file;
    std::string folder;
    std::int64_t size = 0;
    std::uint64_t created = 0;
    std::uint64_t modified = 0;
    std::uint16_t attributes = 0;
    int mask = -1;
};

// A Path text as a search gives it: the system's form, ending in a separator.
std::string Folder(const std::string& name) {
#ifdef _WIN32
    return "T:\\" + name + "\\";
#else
    return "/t/" + name + "/";
#endif
}

void Fill(ResultTable& table, const std::vector<Made>& rows) {
    for (const Made& m : rows) {
        ResultEntry e;
        e.File = m.file;
        e.Path = Folder(m.folder);
        e.SizeBytes = m.size;
        e.CreationTime = m.created;
        e.ModifiedTime = m.modified;
        e.AttributeBits = m.attributes;
        e.MaskIndex = m.mask;
        e.TextsFromValues = true;
        table.AppendResult(e);
    }
    table.Flush();
}

std::vector<std::string> Files(const ResultTable& table) {
    std::vector<std::string> files;
    for (int row = 0; row < table.RowCount(); ++row)
        files.emplace_back(table.File(row));
    return files;
}

std::vector<bool> Ticks(const ResultTable& table) {
    std::vector<bool> ticks;
    for (int row = 0; row < table.RowCount(); ++row)
        ticks.push_back(table.IsChecked(row));
    return ticks;
}

// Every notification, as text, in order.
struct Recorder : ResultTableObserver {
    std::vector<std::string> log;
    std::vector<int> lastMove;
    void Add(const std::string& what, int a = -1, int b = -1) {
        log.push_back(what + (a >= 0 ? " " + std::to_string(a) : "") +
                      (b >= 0 ? "-" + std::to_string(b) : ""));
    }
    void RowsShowing(int first, int last) override { Add("showing", first, last); }
    void RowsShown(int first, int last) override { Add("shown", first, last); }
    void RowsRemoving(int first, int last) override { Add("removing", first, last); }
    void RowsRemoved(int first, int last) override { Add("removed", first, last); }
    void RowsMoving(bool sort) override { Add(sort ? "sorting" : "moving"); }
    void RowsMoved(bool sort, std::span<const int> newRow) override {
        Add(sort ? "sorted" : "moved");
        lastMove.assign(newRow.begin(), newRow.end());
    }
    void TicksChanged(int first, int last) override { Add("ticks", first, last); }
    void HeldChanged(int row) override { Add("held", row); }
    void MaskTextsChanged() override { Add("masks"); }
    void Clearing() override { Add("clearing"); }
    void Cleared() override { Add("cleared"); }
    void TickedSumsChanged() override { Add("sums"); }
};

std::vector<Made> FiveRows() {
    return {{"a.tmp", "x", 10},
            {"b.tmp", "x", 20},
            {"c.tmp", "y", 40},
            {"d.tmp", "y", 80},
            {"e.tmp", "z", 160}};
}

const HeldMark InUse{HeldMark::Kind::InUse, "vim", 42};
const HeldMark Fresh{HeldMark::Kind::Fresh, {}, 0};

TEST(ResultTable, TickCommandsLeaveHeldRowsAsTheyAre) {
    // Rows 1 and 3 held; the start ticks, the command, the ticks after and the sums after.
    enum class Command { All, None, Invert, Group };
    const struct {
        Command command;
        std::vector<bool> before;
        std::vector<bool> after;
        int count;
        std::int64_t bytes;
    } cases[] = {
        {Command::All, {0, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, 3, 210},
        {Command::All, {0, 1, 0, 0, 0}, {1, 1, 1, 0, 1}, 4, 230}, // a held row ticked by hand stays
        {Command::None, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, 0, 0},  // unticking takes held rows too
        {Command::Invert, {1, 0, 0, 1, 0}, {0, 0, 1, 0, 1}, 2, 200}, // held: unticked, never ticked
        {Command::Group, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, 1, 40},   // rows 1..3 asked for
    };
    for (const auto& c : cases) {
        ResultTable table;
        Fill(table, FiveRows());
        table.SetHeld(1, InUse);
        table.SetHeld(3, Fresh);
        for (int row = 0; row < 5; ++row)
            if (c.before[static_cast<std::size_t>(row)])
                table.SetChecked(row, true); // by hand: held rows too
        switch (c.command) {
        case Command::All:
            CheckAllItems(table);
            break;
        case Command::None:
            UncheckAllItems(table);
            break;
        case Command::Invert:
            InvertChecks(table);
            break;
        case Command::Group:
            SetChecks(table, {1, 2, 3}, true);
            break;
        }
        EXPECT_EQ(Ticks(table), c.after) << static_cast<int>(c.command);
        EXPECT_EQ(table.TickedCount(), c.count) << static_cast<int>(c.command);
        EXPECT_EQ(table.TickedBytes(), c.bytes) << static_cast<int>(c.command);
    }
}

TEST(ResultTable, SumsFollowTicksRemovalsAndClear) {
    const struct {
        std::vector<int> ticked;
        std::vector<int> removed;
        int count;
        std::int64_t bytes;
        std::vector<std::string> left;
    } cases[] = {
        {{0, 2, 4}, {}, 3, 210, {"a.tmp", "b.tmp", "c.tmp", "d.tmp", "e.tmp"}},
        {{0, 2, 4}, {2}, 2, 170, {"a.tmp", "b.tmp", "d.tmp", "e.tmp"}},
        {{0, 2, 4}, {1, 3}, 3, 210, {"a.tmp", "c.tmp", "e.tmp"}},    // unticked rows gone
        {{0, 1, 2, 3, 4}, {4, 0, 4, 2}, 2, 100, {"b.tmp", "d.tmp"}}, // any order, twice
        {{1}, {0, 1, 2, 3, 4}, 0, 0, {}},                            // every row
        {{}, {3, 4}, 0, 0, {"a.tmp", "b.tmp", "c.tmp"}},
    };
    for (const auto& c : cases) {
        ResultTable table;
        Fill(table, FiveRows());
        SetChecks(table, c.ticked, true);
        table.RemoveRows(c.removed);
        EXPECT_EQ(table.TickedCount(), c.count);
        EXPECT_EQ(table.TickedBytes(), c.bytes);
        EXPECT_EQ(Files(table), c.left);
        // The sums still agree with the ticks left.
        std::int64_t bytes = 0;
        for (int row = 0; row < table.RowCount(); ++row)
            bytes += table.IsChecked(row) ? table.SizeBytes(row) : 0;
        EXPECT_EQ(bytes, c.bytes);
        table.Clear();
        EXPECT_EQ(table.TickedCount(), 0);
        EXPECT_EQ(table.TickedBytes(), 0);
        EXPECT_EQ(table.RowCount(), 0);
    }
    ResultTable table;
    Fill(table, FiveRows());
    EXPECT_THROW(table.RemoveRows({1, 5}), std::out_of_range);
    EXPECT_EQ(table.RowCount(), 5); // nothing removed
}

TEST(ResultTable, SortsByEveryColumnStablyBothWays) {
    const std::vector<Made> rows = {
        // file, folder, size, created, modified, attributes, mask
        {"a10.tmp", "b", 30, 5, 9, faHidden, 1},   {"A2.tmp", "a10", 10, 7, 8, 0, 0},
        {"a2.tmp", "a2", 30, 6, 7, faReadOnly, 2}, {"b.tmp", "a2", 20, 5, 6, 0, -1},
        {"c.tmp", "B", 10, 1, 10, faHidden, 1},
    };
    const std::vector<std::string> masks = {"*.bak", "a*", "~*"};
    // Path: natural and without case (a2 < a10, b == B kept in row order).
    const struct {
        int column;
        bool ascending;
        std::vector<std::string> order;
    } cases[] = {
        {FileColumn, true, {"A2.tmp", "a2.tmp", "a10.tmp", "b.tmp", "c.tmp"}},
        {FileColumn, false, {"c.tmp", "b.tmp", "a10.tmp", "A2.tmp", "a2.tmp"}},
        {PathColumn, true, {"a2.tmp", "b.tmp", "A2.tmp", "a10.tmp", "c.tmp"}},
        {PathColumn, false, {"a10.tmp", "c.tmp", "A2.tmp", "a2.tmp", "b.tmp"}},
        {SizeColumn, true, {"A2.tmp", "c.tmp", "b.tmp", "a10.tmp", "a2.tmp"}},
        {SizeColumn, false, {"a10.tmp", "a2.tmp", "b.tmp", "A2.tmp", "c.tmp"}},
        {CreationColumn, true, {"c.tmp", "a10.tmp", "b.tmp", "a2.tmp", "A2.tmp"}},
        {ModifiedColumn, false, {"c.tmp", "a10.tmp", "A2.tmp", "a2.tmp", "b.tmp"}},
        {ModifiedColumn, true, {"b.tmp", "a2.tmp", "A2.tmp", "a10.tmp", "c.tmp"}},
        // no mask first, then *.bak, a*, ~*
        {MaskColumn, true, {"b.tmp", "A2.tmp", "a10.tmp", "c.tmp", "a2.tmp"}},
        {MaskColumn, false, {"a2.tmp", "a10.tmp", "c.tmp", "A2.tmp", "b.tmp"}},
    };
    for (const auto& c : cases) {
        ResultTable table;
        table.SetMaskTexts(masks);
        Fill(table, rows);
        table.SetChecked(0, true); // a10.tmp: the tick moves with its row
        table.SetHeld(2, InUse);   // a2.tmp: so does the mark
        table.Sort(c.column, c.ascending);
        EXPECT_EQ(Files(table), c.order) << c.column << (c.ascending ? " up" : " down");
        for (int row = 0; row < table.RowCount(); ++row) {
            EXPECT_EQ(table.IsChecked(row), table.File(row) == "a10.tmp");
            EXPECT_EQ(table.IsHeld(row), table.File(row) == "a2.tmp");
        }
    }
    // Attributes by text: the letters of each row as shown.
    ResultTable table;
    Fill(table, rows);
    table.Sort(AttributesColumn, true);
    std::vector<std::string> texts;
    for (int row = 0; row < table.RowCount(); ++row)
        texts.push_back(table.Text(row, AttributesColumn));
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // A column outside the seven, or a sort while disposal holds the rows: no change.
    const std::vector<std::string> before = Files(table);
    table.Sort(ResultFieldCount, true);
    EXPECT_EQ(Files(table), before);
    {
        ResultTableRows held(table);
        table.Sort(FileColumn, false);
        EXPECT_EQ(Files(table), before);
    }
}

TEST(ResultTable, AHeaderClickSortsAscendingAndTheSameHeaderAgainReverses) {
    const std::vector<Made> rows = {{"b.tmp", "x", 10}, {"c.tmp", "x", 30}, {"a.tmp", "x", 20}};
    ResultTable table;
    Fill(table, rows);
    EXPECT_EQ(table.SortedBy(), SortOrder{}); // found order: no column
    const struct {
        int click;
        SortOrder order;
        std::vector<std::string> files;
    } clicks[] = {
        {FileColumn, {FileColumn, true}, {"a.tmp", "b.tmp", "c.tmp"}},
        {FileColumn, {FileColumn, false}, {"c.tmp", "b.tmp", "a.tmp"}},
        {FileColumn, {FileColumn, true}, {"a.tmp", "b.tmp", "c.tmp"}},
        // another column starts ascending, whatever the last direction was
        {SizeColumn, {SizeColumn, true}, {"b.tmp", "a.tmp", "c.tmp"}},
        {SizeColumn, {SizeColumn, false}, {"c.tmp", "a.tmp", "b.tmp"}},
        {FileColumn, {FileColumn, true}, {"a.tmp", "b.tmp", "c.tmp"}},
    };
    for (const auto& c : clicks) {
        EXPECT_EQ(table.SortByHeader(c.click), c.order) << c.click;
        EXPECT_EQ(table.SortedBy(), c.order);
        EXPECT_EQ(Files(table), c.files) << c.click;
    }
    // While disposal holds the rows the click changes nothing, the order included.
    {
        ResultTableRows held(table);
        EXPECT_EQ(table.SortByHeader(FileColumn), (SortOrder{FileColumn, true}));
        EXPECT_EQ(Files(table), (std::vector<std::string>{"a.tmp", "b.tmp", "c.tmp"}));
    }
    // A header outside the columns leaves the order alone.
    EXPECT_EQ(table.SortByHeader(ResultFieldCount), (SortOrder{FileColumn, true}));
    // A new search's rows are in the order found: the next click on the column sorts ascending.
    table.Clear();
    EXPECT_EQ(table.SortedBy(), SortOrder{});
    Fill(table, rows);
    EXPECT_EQ(table.SortByHeader(FileColumn), (SortOrder{FileColumn, true}));
    EXPECT_EQ(HeaderClickOrder({SizeColumn, false}, MaskColumn), (SortOrder{MaskColumn, true}));
}

TEST(ResultTable, ObserversHearBatchesRemovalsMovesAndOneNoticePerCommand) {
    ResultTable table;
    Recorder seen;
    table.AddObserver(&seen);
    ResultEntry row;
    row.Path = Folder("x");
    row.SizeBytes = 5;
    for (const char* name : {"c", "a", "b", "d", "e"}) {
        row.File = name;
        table.AppendResult(row);
        if (std::string(name) == "a")
            table.ProcessMessages(); // a pass without pacing shows what is there
    }
    EXPECT_EQ(table.ShownRows(), 2);
    table.Flush();
    table.Flush(); // nothing new: nothing told
    EXPECT_EQ(seen.log,
              (std::vector<std::string>{"showing 0-1", "shown 0-1", "showing 2-4", "shown 2-4"}));

    seen.log.clear();
    CheckAllItems(table); // five ticks: one range, one sums notice
    table.SetChecked(2, false);
    EXPECT_EQ(seen.log, (std::vector<std::string>{"ticks 0-4", "sums", "ticks 2-2", "sums"}));

    seen.log.clear();
    table.Sort(FileColumn, true); // c a b d e -> a b c d e
    EXPECT_EQ(seen.log, (std::vector<std::string>{"sorting", "sorted"}));
    EXPECT_EQ(seen.lastMove, (std::vector<int>{2, 0, 1, 3, 4}));

    seen.log.clear();
    table.RemoveRows({3, 4}); // a run: a removal; d and e were ticked
    table.RemoveRows({0, 2}); // scattered: a move, -1 for the rows gone
    EXPECT_EQ(seen.log, (std::vector<std::string>{"removing 3-4", "removed 3-4", "sums", "moving",
                                                  "moved", "sums"}));
    EXPECT_EQ(seen.lastMove, (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(Files(table), std::vector<std::string>{"b"});

    seen.log.clear();
    table.SetHeld(0, Fresh);
    table.SetMaskTexts({"*"});
    table.Clear();
    EXPECT_EQ(seen.log, (std::vector<std::string>{"held 0", "masks", "clearing", "cleared"}));
    table.RemoveObserver(&seen);
    table.AppendResult(row);
    table.Flush();
    EXPECT_EQ(seen.log.size(), 4u); // no longer told
}

TEST(ResultTable, PacedPassesShowRowsUntilTheViewIsFullThenEveryPause) {
    ResultTable table;
    int passes = 0;
    table.SetMessagePump([&] { ++passes; }, std::chrono::milliseconds(1));
    table.SetRowPacing(2, std::chrono::hours(1));
    ResultEntry row;
    row.Path = Folder("x");
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        row.File = "f" + std::to_string(i);
        table.AppendResult(row);
        std::this_thread::sleep_for(std::chrono::milliseconds(3)); // past the interval
        table.ProcessMessages();
        shown.push_back(table.ShownRows());
    }
    // Two rows fill the view: after that, the rows wait for the pause (an hour here).
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(table.RowCount(), 4);
    table.SetChecked(3, true); // a row not shown yet is still a row
    EXPECT_EQ(table.TickedCount(), 1);
    table.BeginUpdate(); // a command shows every row first
    table.EndUpdate();
    EXPECT_EQ(table.ShownRows(), 4);
}

TEST(ResultTable, StopIsAnsweredAtTheNextFolderPass) {
    ResultTable table;
    std::string seenFolder;
    table.SetMessagePump([&] {
        seenFolder = table.PassFolder();
        table.SetStopRequested(true);
    });
    EXPECT_FALSE(table.FolderPass(Folder("x"))); // stopped during the pass
    EXPECT_EQ(seenFolder, Folder("x"));
    EXPECT_TRUE(table.PassFolder().empty());
    EXPECT_FALSE(table.FolderPass(Folder("y"))); // and before it
    table.SetStopRequested(false);
    table.SetMessagePump({});
    EXPECT_TRUE(table.FolderPass(Folder("y")));
}

TEST(ResultTableRows, GatheredRemovalsReadAsIfEachHadHappened) {
    ResultTable table;
    Fill(table, FiveRows());
    SetChecks(table, {0, 1, 3}, true);
    {
        ResultTableRows rows(table);
        // From the last row to the first, as disposal removes them.
        for (int row = rows.RowCount(); row-- > 0;)
            if (rows.IsChecked(row))
                rows.RemoveRow(row);
        EXPECT_EQ(rows.RowCount(), 2);
        EXPECT_EQ(rows.File(0), "c.tmp"); // reading applies the gathered removals first
        EXPECT_EQ(rows.File(1), "e.tmp");
        EXPECT_THROW(rows.RemoveRow(2), std::out_of_range);
    }
    EXPECT_EQ(Files(table), (std::vector<std::string>{"c.tmp", "e.tmp"}));
    EXPECT_EQ(table.TickedCount(), 0);
}

TEST(ResultTable, TextsOfEveryColumnAndLongestTexts) {
    ResultTable table;
    table.SetMaskTexts({"*.tmp"});
    Fill(table, {{"short.tmp", "x", 1510, 0, 0, faHidden, 0}, {"a-longer-name.tmp", "x", 1}});
    EXPECT_EQ(table.Text(0, FileColumn), "short.tmp");
    EXPECT_EQ(table.Text(0, PathColumn), Folder("x"));
    EXPECT_EQ(table.Text(0, SizeColumn), "1.51 Kb");
    EXPECT_EQ(table.Text(0, MaskColumn), "*.tmp");
    EXPECT_EQ(table.Text(1, MaskColumn), ""); // no mask
    EXPECT_EQ(table.Text(0, ResultFieldCount), "");
    EXPECT_EQ(table.Entry(0).Size, "1.51 Kb");
    EXPECT_THROW(table.Text(2, FileColumn), std::out_of_range);
    EXPECT_EQ(table.LongestTexts(FileColumn, 1), std::vector<int>{1});
    EXPECT_EQ(table.LongestTexts(FileColumn, 5), (std::vector<int>{1, 0}));
}

} // namespace
} // namespace sweepora
