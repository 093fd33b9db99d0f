/*
 * Exercises the result list model through its public calls: rows appended by a search are held and
 * announced to views in batches at message passes or at Flush, then read back as texts or whole
 * entries, ticked, removed singly, in scattered sets or through a ResultModelRows holder, sorted
 * per column and summed while ticked. Many checks hinge on the gap between RowCount, which counts
 * every appended row, and rowCount, which counts only the rows announced to views so far. Each
 * test first calls test::TestApp, since the model emits Qt signals that QSignalSpy watches.
 */
#include "ui/qt/ResultModel.h"
#include "UiTest.h"
#include "platform/FileTime.h"
#include "platform/TimeLocale.h"
#include "targets/CheckList.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

using namespace sweepora;

namespace {

// Builds an entry whose size, date and attribute texts are fixed, so rows differ only by file and
// path; these texts are shown as given rather than made from values, like the kept.tmp row further
// down.
ResultEntry Row(const std::string& file, const std::string& path) {
    return {file, path, "1.02 Kb", "01.02.2024", "03.04.2024", " "};
}

// A Path text as a search gives it, ending in a separator: "/x/" ("/" alone for ""); on
// Windows "T:\x\".
std::string Folder(const std::string& name = "") {
#ifdef _WIN32
    return "T:\\" + (name.empty() ? name : name + "\\");
#else
    return "/" + (name.empty() ? name : name + "/");
#endif
}

// Reads the display text of every column of one row, in column order; with no columns set the
// result is empty.
std::vector<std::string> Texts(const ResultModel& m, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < m.columnCount(); ++c)
        out.push_back(m.data(m.index(row, c)).toString().toStdString());
    return out;
}

// Header captions in display order; column indexes used below (2 size, 3 creation, 4 modified, 5
// attributes) follow this list.
const QStringList SixColumns = {"File", "Path", "Size", "Creation", "Modiefied", "Attributes"};

} // namespace

TEST(ResultModel, RowsBecomeVisibleInBatchesAndReadBackWhole) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    int pumped = 0;
    // The pump callback only counts how often a message pass reaches it.
    m.SetMessagePump([&] { ++pumped; });

    m.AppendResult(Row("a.tmp", Folder("x")));
    m.AppendResult(Row("b.tmp", Folder("x")));
    EXPECT_EQ(m.rowCount(), 0); // not yet announced
    // RowCount already counts both appended rows while views have been told of none.
    EXPECT_EQ(m.RowCount(), 2);
    // A message pass runs the pump once and announces the waiting rows.
    m.ProcessMessages();
    EXPECT_EQ(pumped, 1);
    EXPECT_EQ(m.rowCount(), 2);
    ASSERT_EQ(inserted.count(), 1); // one notification for the batch
    m.AppendResult(Row("c.tmp", Folder("y")));
    m.AppendResult(Row("", Folder("x"))); // empty texts survive too
    // Flush announces the two waiting rows as a second rowsInserted, with no message pass.
    m.Flush();
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(m.rowCount(), 4);

    EXPECT_EQ(Texts(m, 0), (std::vector<std::string>{"a.tmp", Folder("x"), "1.02 Kb", "01.02.2024",
                                                     "03.04.2024", " "}));
    EXPECT_EQ(Texts(m, 2)[1], Folder("y"));
    EXPECT_EQ(Texts(m, 3)[0], "");
    EXPECT_EQ(Texts(m, 3)[1], Folder("x")); // a folder seen before, out of order
    const ResultEntry e = m.Entry(2);
    EXPECT_EQ(e.File, "c.tmp");
    EXPECT_EQ(e.Path, Folder("y"));
    EXPECT_EQ(e.Modified, "03.04.2024");
    // Appended rows start unticked.
    EXPECT_FALSE(e.Checked);
    // Only column 0 carries a check box, and no cell is editable.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(ResultModel, TicksFromCodeAndFromTheUser) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    m.AppendResult(Row("a", Folder()));
    m.AppendResult(Row("b", Folder()));
    m.Flush();
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // A tick set from code emits dataChanged, just as a click does.
    m.SetChecked(1, true);
    EXPECT_TRUE(m.IsChecked(1));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole)); // a click
    EXPECT_TRUE(m.IsChecked(0));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(changed.count(), 2);
    // A check state aimed at a column other than 0 is refused and leaves the existing tick alone.
    EXPECT_FALSE(m.setData(m.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.Entry(0).Checked);
}

TEST(ResultModel, ColumnsAreReplacedWithoutTouchingRows) {
    test::TestApp();
    ResultModel m;
    // Before SetColumns the model has no columns at all.
    EXPECT_EQ(m.columnCount(), 0);
    m.AppendResult(Row("a", Folder()));
    m.Flush();
    // Replacing the header list changes only the headers and columnCount; the one row keeps its
    // texts.
    m.SetColumns({"One", "Two"});
    m.SetColumns(SixColumns);
    EXPECT_EQ(m.columnCount(), 6);
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), "Modiefied");
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(Texts(m, 0)[0], "a");
}

TEST(ResultModel, RemovingAndClearing) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    for (const char* f : {"a", "b", "c", "d"})
        m.AppendResult(Row(f, Folder(f)));
    m.Flush();
    // Ticking "d" checks that a tick travels with its row when rows above it are removed.
    m.SetChecked(3, true);
    // Rows 1 and 2 (b and c) go, so d moves up to row 1.
    EXPECT_TRUE(m.removeRows(1, 2));
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.Entry(1).File, "d");
    EXPECT_EQ(m.Entry(1).Path, Folder("d"));
    EXPECT_TRUE(m.Entry(1).Checked);
    // A range reaching past the end (five rows from row 1 of two) is refused.
    EXPECT_FALSE(m.removeRows(1, 5));
    // Clear empties both counts; the next append starts again at row 0 with its own path.
    m.Clear();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.RowCount(), 0);
    m.AppendResult(Row("e", Folder("e")));
    m.Flush();
    EXPECT_EQ(m.Entry(0).Path, Folder("e"));
}

namespace {

// Lists each row's file name in model order, with "+" added when ticked, over all appended rows,
// shown or not.
std::vector<std::string> Files(const ResultModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.RowCount(); ++i)
        out.push_back(std::string(m.File(i)) + (m.IsChecked(i) ? "+" : ""));
    return out;
}

// Sets the six columns, appends rows named "a", "b", ... all in folder x, and flushes so every row
// is shown; returns the same model.
ResultModel& Filled(ResultModel& m, int rows) {
    m.SetColumns(SixColumns);
    for (int i = 0; i < rows; ++i)
        m.AppendResult(Row(std::string(1, static_cast<char>('a' + i)), Folder("x")));
    m.Flush();
    return m;
}

} // namespace

TEST(ResultModel, RemovingScatteredRowsKeepsTheOthersAndTheirPersistentIndexes) {
    test::TestApp();
    ResultModel m;
    Filled(m, 6);
    m.SetChecked(4, true);
    // Persistent indexes on e (column 2), b and c show how a scattered removal moves or drops
    // them.
    const QPersistentModelIndex e(m.index(4, 2)), b(m.index(1, 0)), c(m.index(2, 0));
    QSignalSpy layouts(&m, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    m.RemoveRows({5, 0, 2, 2}); // any order, duplicates too
    // Rows 5, 0 and 2 (f, a, c) go and the repeated 2 counts once, so b, d and e remain, e still
    // ticked.
    EXPECT_EQ(Files(m), (std::vector<std::string>{"b", "d", "e+"}));
    EXPECT_EQ(m.rowCount(), 3);
    // A scattered set is applied as one layout change rather than as rowsRemoved signals.
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    // e moved from row 4 to row 2 and kept its column.
    EXPECT_EQ(e.row(), 2);
    EXPECT_EQ(e.column(), 2);
    EXPECT_EQ(b.row(), 0);
    EXPECT_FALSE(c.isValid()); // its row is gone

    m.RemoveRows({1, 2}); // a contiguous run is an ordinary removal
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(Files(m), std::vector<std::string>{"b"});
    // Only row 0 exists, so row 1 throws std::out_of_range and row 0 is not removed either.
    EXPECT_THROW(m.RemoveRows({0, 1}), std::out_of_range);
    EXPECT_EQ(Files(m), std::vector<std::string>{"b"}); // nothing changed
    // An empty set is accepted and changes nothing.
    m.RemoveRows({});
    EXPECT_EQ(m.RowCount(), 1);
}

TEST(ResultModel, RemovalShowsRowsAppendedButNotYetFlushed) {
    test::TestApp();
    ResultModel m;
    Filled(m, 2);
    m.AppendResult(Row("c", Folder("y")));
    m.AppendResult(Row("d", Folder("y")));
    // c and d are appended but not yet shown.
    EXPECT_EQ(m.rowCount(), 2);
    // Naming row 2, which is not shown yet, shows the waiting rows first; a and c go, leaving b
    // and d both shown.
    m.RemoveRows({0, 2});
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(Files(m), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(m.Path(1), Folder("y"));
}

TEST(ResultModel, ThePumpRunsAtEveryFolderOrPacedByItsInterval) {
    test::TestApp();
    ResultModel m;
    int pumped = 0;
    // Without an interval the pump runs at every ProcessMessages call.
    m.SetMessagePump([&] { ++pumped; });
    for (int i = 0; i < 5; ++i)
        m.ProcessMessages();
    EXPECT_EQ(pumped, 5);
    // With a one-hour interval no pass falls due, so neither the pump runs nor rows are shown
    // until Flush.
    m.SetMessagePump([&] { ++pumped; }, std::chrono::hours(1));
    m.AppendResult(Row("a", Folder()));
    for (int i = 0; i < 5; ++i)
        m.ProcessMessages();
    EXPECT_EQ(pumped, 5);       // the interval has not passed
    EXPECT_EQ(m.rowCount(), 0); // nor are rows shown between passes
    m.Flush();
    EXPECT_EQ(m.rowCount(), 1);
}

// Once the view is full, new rows wait for the row pause; a command over the rows shows them all
// first, so that it never ticks or disposes of a row nobody has seen.
TEST(ResultModel, RowsBelowAFullViewWaitForThePauseButCommandsShowThemFirst) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    int pumped = 0;
    // A 1 ms interval against the 3 ms sleep in each pass lets every pass run.
    m.SetMessagePump([&] { ++pumped; }, std::chrono::milliseconds(1));
    // Two shown rows fill the view here; rows after that wait for an hour-long pause that never
    // comes in this test.
    m.SetRowPacing(2, std::chrono::hours(1));
    const auto pass = [&](const char* file) {
        m.AppendResult(Row(file, Folder()));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        m.ProcessMessages();
    };
    pass("a");
    EXPECT_EQ(m.rowCount(), 1); // the view is not full yet
    pass("b");
    EXPECT_EQ(m.rowCount(), 2);
    pass("c");
    pass("d");
    // The pump ran at all four passes even though c and d stayed hidden.
    EXPECT_EQ(pumped, 4);
    EXPECT_EQ(m.rowCount(), 2); // full: the next rows wait for the pause
    // CheckAllItems shows the waiting rows before ticking, so all four are shown and ticked.
    CheckAllItems(m);
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.TickedCount(), 4);
    pass("e");
    EXPECT_EQ(m.rowCount(), 4);
    {
        // Creating a ResultModelRows holder also shows every waiting row.
        ResultModelRows rows(m);
        EXPECT_EQ(m.rowCount(), 5);
    }
    pass("f");
    // Sorting shows f before it reorders.
    m.sort(0);
    EXPECT_EQ(m.rowCount(), 6);
}

TEST(ResultModelRows, DisposalSeesEachRemovalAtOnceAndTheModelGetsThemInOnePass) {
    test::TestApp();
    ResultModel m;
    Filled(m, 5);
    QSignalSpy layouts(&m, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    {
        ResultModelRows rows(m);
        // Removals gathered from the bottom up leave row 1 at its place, so reading it needs no
        // apply.
        rows.RemoveRow(4);
        rows.RemoveRow(2);
        EXPECT_EQ(rows.RowCount(), 3);
        EXPECT_EQ(rows.File(1), "b"); // before the removals: unaffected
        rows.RemoveRow(0);
        EXPECT_EQ(m.RowCount(), 5);   // gathered, not yet applied
        EXPECT_EQ(rows.File(0), "b"); // at a removal: applied first
        // Rows 4, 2 and 0 (e, c, a) are gone, leaving b and d.
        EXPECT_EQ(m.RowCount(), 2);
        // The three scattered removals came as one layout change.
        EXPECT_EQ(layouts.count(), 1);
        EXPECT_EQ(rows.Path(1), Folder("x"));
        EXPECT_FALSE(rows.IsChecked(1));
        // d is gathered last; as a single run the destructor applies it with one rowsRemoved.
        rows.RemoveRow(1);
    } // the destructor applies the rest
    EXPECT_EQ(Files(m), std::vector<std::string>{"b"});
    EXPECT_EQ(removed.count(), 1);
    // A row number past the end throws from RemoveRow itself.
    EXPECT_THROW(ResultModelRows(m).RemoveRow(3), std::out_of_range);
}

TEST(ResultModel, SortsEachColumnByItsValueStablyAndKeepsTicks) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    // File, Path, Size text and bytes, creation, modified, attributes.
    auto add = [&](const char* file, const std::string& path, const char* size, std::int64_t bytes,
                   std::uint64_t created, std::uint64_t modified, const char* attributes) {
        // Every row has the same date texts, so the date columns can only order by CreationTime
        // and ModifiedTime.
        ResultEntry e{file, path, size, "c", "m", attributes};
        e.SizeBytes = bytes;
        e.CreationTime = created;
        e.ModifiedTime = modified;
        m.AppendResult(e);
    };
    add("r10.tmp", Folder("b"), "1.50 Kb", 1500, 30, 100, " ");
    add("R9.tmp", Folder("a10"), "20 b", 20, 10, 300, " R");
    add("r1.tmp", Folder("A2"), "300 b", 300, 20, 200, " H");
    add("r9.tmp", Folder("b"), "20 b", 20, 40, 300, " ");
    m.SetChecked(1, true); // R9.tmp
    auto files = [&] {
        std::string out;
        for (int i = 0; i < m.RowCount(); ++i)
            out += std::string(m.File(i)) + (m.IsChecked(i) ? "* " : " ");
        return out;
    };
    struct Case {
        int column;
        Qt::SortOrder order;
        const char* files;
    };
    // Each case sorts the order left by the case before, so ties keep that order; e.g. column 4
    // ties r9 and R9 at 300 and keeps r9 first, as the column-3 descending case left them.
    const Case cases[] = {
        {0, Qt::AscendingOrder, "r1.tmp R9.tmp* r9.tmp r10.tmp "}, // R9 and r9 equal: kept
        {0, Qt::DescendingOrder, "r10.tmp R9.tmp* r9.tmp r1.tmp "},
        {1, Qt::AscendingOrder, "r1.tmp R9.tmp* r10.tmp r9.tmp "}, // A2 < a10 < b
        {2, Qt::AscendingOrder, "R9.tmp* r9.tmp r1.tmp r10.tmp "}, // bytes, not text
        {3, Qt::AscendingOrder, "R9.tmp* r1.tmp r10.tmp r9.tmp "},
        {3, Qt::DescendingOrder, "r9.tmp r10.tmp r1.tmp R9.tmp* "},
        {4, Qt::AscendingOrder, "r10.tmp r1.tmp r9.tmp R9.tmp* "}, // ties keep the last order
        {5, Qt::AscendingOrder, "r10.tmp r9.tmp r1.tmp R9.tmp* "}, // " " < " H" < " R"
        {7, Qt::AscendingOrder, "r10.tmp r9.tmp r1.tmp R9.tmp* "}, // no such column: unchanged
    };
    for (const Case& c : cases) {
        m.sort(c.column, c.order);
        EXPECT_EQ(files(), c.files) << c.column << " " << c.order;
    }
    // The texts travel with their rows.
    m.sort(2, Qt::DescendingOrder);
    // Sorted by bytes descending, the 1500-byte row leads and brings its own size text, path and
    // value.
    EXPECT_EQ(m.Entry(0).Size, "1.50 Kb");
    EXPECT_EQ(m.Entry(0).Path, Folder("b"));
    EXPECT_EQ(m.Entry(0).SizeBytes, 1500);
}

TEST(ResultModel, RowsOfASearchShowTextsMadeFromTheirValues) {
    test::TestApp();
    const std::string pattern = ShortDatePattern();
    // Fixes the short date pattern so made date texts are known; Restore puts the previous pattern
    // back when the test ends.
    SetShortDatePattern("dd.MM.yyyy");
    struct Restore {
        std::string pattern;
        ~Restore() { SetShortDatePattern(pattern); }
    } restore{pattern};
    ResultModel m;
    m.SetColumns(SixColumns);
    // Noon UTC, so that the local date is the same in any time zone from -11 to +11 hours.
    constexpr std::uint64_t March14 = 133548912000000000u; // 2024-03-14 12:00 UTC
    // One day in the same units as March14, so the creation date falls a day earlier, on
    // 13.03.2024.
    constexpr std::uint64_t Day = 864000000000u;
    ResultEntry searched;
    searched.File = "s.tmp";
    searched.Path = Folder("x");
    searched.SizeBytes = 1536;
    searched.CreationTime = March14 - Day;
    searched.ModifiedTime = March14;
    searched.AttributeBits = faReadOnly | faHidden;
    // Asks the model to make the size, date and attribute texts from these values instead of the
    // given strings.
    searched.TextsFromValues = true;
    m.AppendResult(searched);
    m.AppendResult(Row("kept.tmp", Folder("x"))); // a row that keeps its own texts
    searched.File = "t.tmp";
    searched.AttributeBits = 0;
    // 5368709120 bytes is shown below as "5.37 Gb", just as 1536 bytes is shown as "1.54 Kb".
    searched.SizeBytes = 5368709120;
    m.AppendResult(searched);
    const std::string huge(300000, 'x'); // longer than a block of texts
    m.AppendResult(Row(huge, Folder(huge)));
    m.AppendResult(Row("after.tmp", Folder("y")));
    m.Flush();
    EXPECT_EQ(m.File(3), huge);
    EXPECT_EQ(m.Path(3), Folder(huge));
    EXPECT_EQ(Texts(m, 4), (std::vector<std::string>{"after.tmp", Folder("y"), "1.02 Kb",
                                                     "01.02.2024", "03.04.2024", " "}));
    // Removing the huge row and the one after it leaves rows 0 to 2, whose texts must still read
    // back whole.
    m.RemoveRows({3, 4});

    EXPECT_EQ(Texts(m, 0), (std::vector<std::string>{"s.tmp", Folder("x"), "1.54 Kb", "13.03.2024",
                                                     "14.03.2024", " RH"}));
    EXPECT_EQ(Texts(m, 1), (std::vector<std::string>{"kept.tmp", Folder("x"), "1.02 Kb",
                                                     "01.02.2024", "03.04.2024", " "}));
    EXPECT_EQ(Texts(m, 2)[2], "5.37 Gb");
    EXPECT_EQ(Texts(m, 2)[5], " ");
    const ResultEntry e = m.Entry(0); // with its texts made and its values
    EXPECT_EQ(e.Size, "1.54 Kb");
    EXPECT_EQ(e.Creation, "13.03.2024");
    EXPECT_EQ(e.Attributes, " RH");
    EXPECT_EQ(e.AttributeBits, faReadOnly | faHidden);
    // The entry returned carries its made texts, so it no longer asks for texts to be made.
    EXPECT_FALSE(e.TextsFromValues);
    EXPECT_EQ(m.LongestTexts(2, 1), std::vector<int>{0}); // "1.54 Kb" and "1.02 Kb" tie
    EXPECT_EQ(m.LongestTexts(5, 1), std::vector<int>{0});
    m.sort(5, Qt::DescendingOrder); // " RH" > " " (both kinds of row compare by their texts)
    EXPECT_EQ(m.File(0), "s.tmp");
    // Both kinds of row sort by SizeBytes: 0 for kept.tmp, then 1536, then 5368709120.
    m.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(m.File(0), "kept.tmp"); // its value is 0
    EXPECT_EQ(m.File(2), "t.tmp");
}

TEST(ResultModel, LongestTextsAreFoundAmongTheShownRows) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    for (const auto& [file, path] :
         std::vector<std::pair<const char*, std::string>>{{"bb", Folder("x")},
                                                          {"a", Folder("longer")},
                                                          {"cc", Folder("x")},
                                                          {"dddd", Folder("x")}})
        m.AppendResult(Row(file, path));
    EXPECT_EQ(m.LongestTexts(0, 3), std::vector<int>{}); // not shown yet
    m.Flush();
    // Appended after Flush and not shown, this longest name is left out of LongestTexts.
    m.AppendResult(Row("not-shown-yet", Folder("x")));
    EXPECT_EQ(m.LongestTexts(0, 3), (std::vector<int>{3, 0, 2})); // ties in row order
    // Asking for more rows than are shown returns all four, longest first.
    EXPECT_EQ(m.LongestTexts(0, 9), (std::vector<int>{3, 0, 2, 1}));
    // In the path column the folder "longer" gives row 1 the longest text.
    EXPECT_EQ(m.LongestTexts(1, 1), std::vector<int>{1});
    EXPECT_EQ(m.LongestTexts(0, 0), std::vector<int>{});
    // A column that does not exist gives no rows.
    EXPECT_EQ(m.LongestTexts(7, 2), std::vector<int>{});
}

TEST(ResultModel, SortingMovesPersistentIndexesAndBatchedRemovalsStayCorrect) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    for (const char* name : {"d", "b", "e", "a", "c"})
        m.AppendResult(Row(name, Folder("x")));
    m.Flush();
    const QPersistentModelIndex e(m.index(2, 0));
    m.sort(0);
    // Sorting ascending moves e from row 2 to row 4, and its persistent index follows.
    EXPECT_EQ(e.row(), 4);
    {
        ResultModelRows rows(m);
        m.sort(0, Qt::DescendingOrder); // refused: the rows' numbers are held
        EXPECT_EQ(m.File(0), "a");
        rows.RemoveRow(3); // d
        rows.RemoveRow(1); // b
        // With rows 3 and 1 (d, b) gathered, reading row 1 applies them first, leaving a, c, e, so
        // row 1 is c.
        EXPECT_EQ(rows.File(1), "c");
    }
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(std::string(m.File(0)) + std::string(m.File(1)) + std::string(m.File(2)), "ace");
    // e's index followed the removals from row 4 to row 2.
    EXPECT_EQ(e.row(), 2);
    m.sort(0, Qt::DescendingOrder); // allowed again
    EXPECT_EQ(m.File(0), "e");
}

// The running sums of the ticked rows follow every change of a tick, removed rows and Clear, and
// a run of changes between BeginUpdate and EndUpdate gives one notice and one view notification.
TEST(ResultModelTicked, RunningSumsAndOneNoticePerRun) {
    test::TestApp();
    ResultModel model;
    for (int i = 0; i < 5; ++i) {
        ResultEntry row{"f" + std::to_string(i), Folder(), "", "", "", " "};
        // Powers of two give every set of ticked rows its own sum.
        row.SizeBytes = 1 << i; // 1, 2, 4, 8, 16
        model.AppendResult(row);
    }
    model.Flush();
    QSignalSpy notices(&model, &ResultModel::TickedChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Ticking all five gives 1+2+4+8+16 = 31 bytes with one dataChanged.
    CheckAllItems(model);
    EXPECT_EQ(model.TickedCount(), 5);
    EXPECT_EQ(model.TickedBytes(), 31);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(notices.count(), 0); // queued: once, from the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.count(), 1);
    // Unticking f1 (2 bytes) and removing f0 and f3 (1 and 8 bytes) leaves f2 and f4 ticked: 4+16.
    model.SetChecked(1, false);
    model.RemoveRows({0, 3});
    EXPECT_EQ(model.TickedCount(), 2);
    EXPECT_EQ(model.TickedBytes(), 4 + 16);
    EXPECT_EQ(model.SizeBytes(1), 4);
    EXPECT_EQ(model.Entry(2).SizeBytes, 16);
    model.Clear();
    EXPECT_EQ(model.TickedCount(), 0);
    EXPECT_EQ(model.TickedBytes(), 0);
    QCoreApplication::processEvents();
    // The untick, the removal and Clear since the first notice come out as just one more notice.
    EXPECT_EQ(notices.count(), 2);
}

#ifndef _WIN32
// A row keeps a name's own bytes (not UTF-8, or holding "\"); only the texts shown decode them,
// a bad byte as U+FFFD.
TEST(ResultModel, RowsKeepTheBytesOfNamesAndShowThemDecoded) {
    test::TestApp();
    ResultModel m;
    m.SetColumns(SixColumns);
    // \xFF and \xFE are bytes that cannot start valid UTF-8.
    m.AppendResult(Row("bad\xFF.tmp", Folder("odd\xFE")));
    m.AppendResult(Row("a\\b.tmp", Folder("x")));
    m.Flush();
    EXPECT_EQ(m.File(0), "bad\xFF.tmp");
    EXPECT_EQ(m.Entry(0).Path, Folder("odd\xFE"));
    // Shown texts replace the bad byte with U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_EQ(Texts(m, 0)[0], "bad\xEF\xBF\xBD.tmp");
    EXPECT_EQ(Texts(m, 0)[1], Folder("odd\xEF\xBF\xBD"));
    EXPECT_EQ(Texts(m, 1)[0], "a\\b.tmp");
    // A ResultModelRows holder reads the raw bytes, not the shown texts.
    ResultModelRows rows(m);
    EXPECT_EQ(rows.File(0), "bad\xFF.tmp");
    EXPECT_EQ(rows.Path(0), Folder("odd\xFE"));
    EXPECT_EQ(rows.File(1), "a\\b.tmp");
}
#endif
