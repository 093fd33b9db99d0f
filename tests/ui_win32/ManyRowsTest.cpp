// A million rows in the Windows window's result list under Wine: handed to the virtual list view,
// scrolled to the end and back by keys, sorted by clicks on the column headers, ticks kept.
#include "WindowTest.h"

#include "ui/win32/Wide.h"

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

constexpr int Rows = 1'000'000;

// The File number of the row found in place i: every number once, scattered (7919 is prime and
// shares no factor with a million).
int Scattered(int i) {
    return static_cast<int>(static_cast<std::int64_t>(i) * 7919 % Rows);
}

// The place found of the row with the File number.
int FoundPlace(int number) {
    for (int i = 0; i < Rows; ++i)
        if (Scattered(i) == number)
            return i;
    return -1;
}

std::string FileOf(int number) {
    return "file" + std::to_string(number) + ".tmp";
}

class ManyRows : public WindowTest {
protected:
    ManyRows() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
    }

    // The rows in the order found: File scattered, size the place found (sorting by Size gives
    // the found order back).
    static void Fill(ResultTable& table) {
        ResultEntry row;
        row.TextsFromValues = true;
        for (int i = 0; i < Rows; ++i) {
            row.File = FileOf(Scattered(i));
            row.Path = "T:\\folder" + std::to_string(i / 1000) + "\\";
            row.SizeBytes = i;
            table.AppendResult(row);
        }
        table.Flush();
    }

    static std::string Cell(HWND list, int row, int column) {
        wchar_t text[512] = {};
        ListView_GetItemText(list, row, column, text, 512);
        return win32ui::Utf8(text);
    }
    static std::string TopFile(HWND list) { return Cell(list, ListView_GetTopIndex(list), 0); }
    static bool Ticked(HWND list, int row) {
        return (ListView_GetItemState(list, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    static int Arrow(HWND list, int column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(ListView_GetHeader(list), column, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }

    // A click on the column's header, as the mouse gives it: the header tells the list view,
    // which tells the window.
    void ClickHeader(HWND list, int column) {
        HWND header = ListView_GetHeader(list);
        RECT place{};
        Header_GetItemRect(header, column, &place);
        const LPARAM at =
            MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(header, WM_LBUTTONUP, 0, at);
        Pump();
    }
};

TEST_F(ManyRows, AMillionRowsScrollAndSortByHeaderClicksWithTheirTicks) {
    MainWindow& window = OpenWindow();
    HWND list = window.Controls().resultList;
    Fill(window.Table());
    Pump();
    ASSERT_EQ(ListView_GetItemCount(list), Rows);
    const int page = ListView_GetCountPerPage(list);
    ASSERT_GT(page, 3);
    EXPECT_EQ(TopFile(list), FileOf(Scattered(0)));

    // Scrolled to the end and back, by the list view's own call and by keys.
    ListView_EnsureVisible(list, Rows - 1, FALSE);
    Pump();
    EXPECT_EQ(ListView_GetTopIndex(list), Rows - page);
    EXPECT_EQ(Cell(list, Rows - 1, 0), FileOf(Scattered(Rows - 1)));
    ListView_EnsureVisible(list, 0, FALSE);
    Pump();
    EXPECT_EQ(ListView_GetTopIndex(list), 0);
    ::SetFocus(list);
    PressKey(window, list, VK_END);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), Rows - 1);
    EXPECT_EQ(ListView_GetTopIndex(list), Rows - page);
    EXPECT_EQ(TopFile(list), FileOf(Scattered(Rows - page)));
    PressKey(window, list, VK_HOME);
    EXPECT_EQ(ListView_GetTopIndex(list), 0);
    PressKey(window, list, VK_NEXT);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), page - 1);
    PressKey(window, list, VK_NEXT);
    EXPECT_GT(ListView_GetTopIndex(list), 0);
    EXPECT_EQ(TopFile(list), Cell(list, ListView_GetTopIndex(list), 0));

    // Two rows ticked: file7 and the last row found.
    window.Table().SetChecked(FoundPlace(7), true);
    window.Table().SetChecked(Rows - 1, true);
    ASSERT_EQ(window.Table().TickedCount(), 2);

    struct Click {
        int column;
        int arrow;
        std::string first, last; // File of the first and the last row
    };
    const Click clicks[] = {
        {FileColumn, HDF_SORTUP, FileOf(0), FileOf(Rows - 1)}, // natural: file2 before file10
        {FileColumn, HDF_SORTDOWN, FileOf(Rows - 1), FileOf(0)},
        {SizeColumn, HDF_SORTUP, FileOf(Scattered(0)), FileOf(Scattered(Rows - 1))},
        {SizeColumn, HDF_SORTDOWN, FileOf(Scattered(Rows - 1)), FileOf(Scattered(0))},
        {FileColumn, HDF_SORTUP, FileOf(0), FileOf(Rows - 1)}, // another column: ascending again
    };
    for (const Click& click : clicks) {
        ClickHeader(list, click.column);
        EXPECT_EQ(Arrow(list, click.column), click.arrow) << click.column;
        EXPECT_EQ(Arrow(list, click.column == FileColumn ? SizeColumn : FileColumn), 0);
        ListView_EnsureVisible(list, 0, FALSE);
        Pump();
        EXPECT_EQ(TopFile(list), click.first) << click.column;
        PressKey(window, list, VK_END);
        EXPECT_EQ(TopFile(list), Cell(list, Rows - page, 0));
        EXPECT_EQ(Cell(list, Rows - 1, 0), click.last) << click.column;
        PressKey(window, list, VK_HOME);
        EXPECT_EQ(TopFile(list), click.first);
    }
    // Sorted by File ascending: row n shows file n, and the ticks went with their rows.
    EXPECT_EQ(Cell(list, 123456, 0), FileOf(123456));
    EXPECT_EQ(Cell(list, 123456, 1),
              "T:\\folder" + std::to_string(FoundPlace(123456) / 1000) + "\\");
    EXPECT_TRUE(Ticked(list, 7));
    EXPECT_TRUE(Ticked(list, Scattered(Rows - 1)));
    EXPECT_FALSE(Ticked(list, 8));
    EXPECT_EQ(window.Table().TickedCount(), 2);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

} // namespace
} // namespace sweepora::test
