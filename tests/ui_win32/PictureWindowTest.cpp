// The picture of the results in the Windows window under Wine: F9 shows and hides it; after a
// search its totals list shows the session's sums; a click on a tile focuses its rows; into a
// folder and back out; a totals line's tick box ticks its files.
#include "WindowTest.h"

#include "engine/DisplayTexts.h"
#include "session/PictureTexts.h"
#include "session/PictureTotals.h"
#include "session/SearchRun.h"
#include "session/Texts.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/PicturePane.h"

#include <algorithm>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;
using Kind = PictureTile::Kind;

// Fixture with one sandbox drive T: holding four files of 5, 10, 20 and 40 bytes, so every sum the
// tests expect differs: *.tmp gives 5+20+40 = 65, *.bak 10, work gives 5+10+20 = 35, other 40, and
// the drive 75 bytes over 4 rows.
class PictureWindow : public WindowTest {
protected:
    PictureWindow() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
        sandbox_.File("config/config.ini", "[Settings]\r\nAutoSel=1\r\nSinSub=1\r\n");
        sandbox_.File("work/a.tmp", std::string(5, 'a'));
        sandbox_.File("work/deep/b.bak", std::string(10, 'b'));
        sandbox_.File("work/deep/c.tmp", std::string(20, 'c'));
        sandbox_.File("other/d.tmp", std::string(40, 'd'));
    }
    // The window after a search of T:, every row ticked, with the picture shown by F9.
    MainWindow& SearchAndShow() {
        MainWindow& window = OpenWindow();
        // Row 0 of the target list is the sandbox drive, the only one installed.
        ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
        // The tick's notification must be handled before Start, or the search would find nothing
        // to search.
        Pump();
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
        Pump();
        // All four files are found: three match *.tmp and one *.bak.
        EXPECT_EQ(window.Table().RowCount(), 4);
        PressKey(window, window.Controls().resultList, VK_F9);
        // Google Test evaluates the message after << only when the check fails, so front() is read
        // only when errors_ has an entry.
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        return window;
    }
    // Linear scan by file name; the first match wins on duplicate names, and -1 means no such row.
    static int RowOf(MainWindow& window, const std::string& file) {
        for (int row = 0; row < window.Table().RowCount(); ++row)
            if (window.Table().File(row) == file)
                return row;
        return -1;
    }
    // File tiles are matched by table row, folder tiles by folder index; the result is an index
    // into the current level's tiles, or -1 when the level does not show it.
    static int TileOf(win32ui::PictureCanvas& canvas, Kind kind, int rowOrFolder) {
        const auto& tiles = canvas.Layout().Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].kind == kind &&
                (kind == Kind::File ? tiles[i].row : tiles[i].folder) == rowOrFolder)
                return static_cast<int>(i);
        return -1;
    }
    // Folder paths end in a backslash, as in "T:\\work\\".
    static int FolderOf(MainWindow& window, const std::string& path) {
        const auto& folders = window.Picture().Tree().Folders();
        for (std::size_t i = 0; i < folders.size(); ++i)
            if (folders[i].path == path)
                return static_cast<int>(i);
        return -1;
    }
    // Packs the rectangle's centre into the lParam form that mouse messages carry.
    static LPARAM Middle(const RECT& r) {
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Walks the selected items from -1 onward, so the rows come back in ascending order.
    static std::vector<int> SelectedRows(HWND list) {
        std::vector<int> rows;
        for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
             row = ListView_GetNextItem(list, row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }
    // Builds a grid of the first four columns, column by column, with one inner vector per list
    // item.
    static std::vector<std::vector<std::string>> Lines(HWND list) {
        std::vector<std::vector<std::string>> lines(
            static_cast<std::size_t>(ListView_GetItemCount(list)));
        for (int column = 0; column < 4; ++column) {
            const std::vector<std::string> texts = ColumnTexts(list, column);
            for (std::size_t row = 0; row < texts.size(); ++row)
                lines[row].push_back(texts[row]);
        }
        return lines;
    }
    static bool Ticked(HWND list, int row) { return ListView_GetCheckState(list, row) != FALSE; }
};

TEST_F(PictureWindow, F9ShowsAndHidesThePaneBesideTheList) {
    MainWindow& window = OpenWindow();
    win32ui::PicturePane& pane = window.Picture();
    HWND list = window.Controls().resultList;
    // The list's width before F9 is the reference that the hide step must restore exactly.
    RECT client{}, before{};
    ::GetClientRect(window.Handle(), &client);
    ::GetWindowRect(list, &before);
    EXPECT_FALSE(pane.Visible());
    ::SetFocus(list);
    PressKey(window, list, VK_F9);
    ASSERT_TRUE(pane.Visible());
    EXPECT_TRUE(::IsWindowVisible(pane.Controls().canvas));
    // Showing the pane moves keyboard focus to its canvas.
    EXPECT_EQ(::GetFocus(), pane.Controls().canvas);
    RECT narrowed{}, placed{};
    ::GetWindowRect(list, &narrowed);
    ::GetWindowRect(pane.Handle(), &placed);
    // The list gives up width, and the pane sits to its right at the same top and takes more than
    // a quarter of the client width.
    EXPECT_LT(narrowed.right - narrowed.left, before.right - before.left);
    EXPECT_GE(placed.left, narrowed.right);
    EXPECT_EQ(placed.top, narrowed.top);
    EXPECT_GT(placed.right - placed.left, client.right / 4);
    // No rows yet: the line above says so and there is nowhere to back out to.
    EXPECT_EQ(WindowText(pane.Controls().where), "No results");
    EXPECT_FALSE(::IsWindowEnabled(pane.Controls().back));

    // F9 on the canvas hides the pane again and hands focus back to the list.
    PressKey(window, pane.Controls().canvas, VK_F9);
    EXPECT_FALSE(pane.Visible());
    EXPECT_EQ(::GetFocus(), list);
    RECT widened{};
    ::GetWindowRect(list, &widened);
    EXPECT_EQ(widened.right - widened.left, before.right - before.left);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PictureWindow, TheTotalsListShowsTheSumsPerMaskAndFolder) {
    MainWindow& window = SearchAndShow();
    win32ui::PicturePane& pane = window.Picture();
    // Right after the search every row is ticked, so the ticked column repeats each line's own
    // files and bytes.
    const auto line = [](const char* caption, int files, std::int64_t bytes) {
        return std::vector<std::string>{caption, Num(files), FormatSizeText(bytes),
                                        PictureTickedText(files, bytes)};
    };
    // Heading lines have empty text in all four columns except the caption.
    const std::vector<std::string> heading = {"", "", "", ""};
    auto byMask = heading, byFolder = heading;
    byMask[0] = "By mask";
    byFolder[0] = "By folder";
    // Folders below the top most bytes first.
    EXPECT_EQ(Lines(pane.Controls().totals),
              (std::vector<std::vector<std::string>>{byMask, line("*.tmp", 3, 65),
                                                     line("*.bak", 1, 10), byFolder,
                                                     line("other", 1, 40), line("work", 3, 35)}));
    // The same as the session sums the table.
    PictureTree tree;
    tree.Build(window.Table());
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree, window.Table());
    // TotalsRows maps each totals line to its row in the list, skipping the headings.
    ASSERT_EQ(pane.TotalsRows().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = pane.TotalsRows()[i];
        EXPECT_EQ(ColumnTexts(pane.Controls().totals, 1)[static_cast<std::size_t>(row)],
                  Num(lines[i].files));
        EXPECT_EQ(ColumnTexts(pane.Controls().totals, 2)[static_cast<std::size_t>(row)],
                  FormatSizeText(lines[i].bytes));
        EXPECT_TRUE(Ticked(pane.Controls().totals, row)) << i;
    }
    EXPECT_EQ(WindowText(pane.Controls().where), PictureWhereText("T:\\", 75, 4));
}

TEST_F(PictureWindow, AClickOnATileFocusesItsRowsInTheList) {
    MainWindow& window = SearchAndShow();
    win32ui::PictureCanvas& canvas = window.Picture().Canvas();
    HWND list = window.Controls().resultList;
    // d.tmp is the largest file, 40 bytes.
    const int d = RowOf(window, "d.tmp");
    const int tile = TileOf(canvas, Kind::File, d);
    ASSERT_GE(tile, 0);
    ::SendMessageW(canvas.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Middle(canvas.TilePixels(tile)));
    ::SendMessageW(canvas.Handle(), WM_LBUTTONUP, 0, Middle(canvas.TilePixels(tile)));
    // Only the clicked file's row is selected and focused, and the canvas focuses the same tile.
    EXPECT_EQ(SelectedRows(list), std::vector<int>{d});
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), d);
    EXPECT_EQ(canvas.Layout().FocusedTile(), tile);

    // The keys move the focus over the shown level: the last tile is the smaller folder, work.
    PressKey(window, canvas.Handle(), VK_END);
    std::vector<int> work;
    for (int row = 0; row < window.Table().RowCount(); ++row)
        if (window.Table().Path(row).starts_with("T:\\work\\"))
            work.push_back(row);
    ASSERT_EQ(work.size(), 3u);
    EXPECT_EQ(SelectedRows(list), work);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), work.front());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PictureWindow, ADoubleClickGoesIntoAFolderBackspaceAndBackOutGoOut) {
    MainWindow& window = SearchAndShow();
    win32ui::PicturePane& pane = window.Picture();
    win32ui::PictureCanvas& canvas = pane.Canvas();
    const int top = canvas.Layout().ShownFolder();
    const int work = FolderOf(window, "T:\\work\\");
    const int deep = FolderOf(window, "T:\\work\\deep\\");
    ASSERT_GE(work, 0);
    ASSERT_GE(deep, 0);
    // On the file c.tmp inside work\deep\: the folder of the shown level there is work.
    const int c = TileOf(canvas, Kind::File, RowOf(window, "c.tmp"));
    ASSERT_GE(c, 0);
    ::SendMessageW(canvas.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, Middle(canvas.TilePixels(c)));
    EXPECT_EQ(canvas.Layout().ShownFolder(), work);
    // work holds 5+10+20 = 35 bytes in 3 files.
    EXPECT_EQ(WindowText(pane.Controls().where), PictureWhereText("T:\\work\\", 35, 3));
    EXPECT_TRUE(::IsWindowEnabled(pane.Controls().back));
    // Enter on the focused folder goes further in.
    const int deepTile = TileOf(canvas, Kind::Folder, deep);
    ASSERT_GE(deepTile, 0);
    // Choose focuses the tile, so Enter acts on deep.
    canvas.Choose(deepTile);
    PressKey(window, canvas.Handle(), VK_RETURN);
    EXPECT_EQ(canvas.Layout().ShownFolder(), deep);
    // deep holds 10+20 = 30 bytes in 2 files.
    EXPECT_EQ(WindowText(pane.Controls().where), PictureWhereText("T:\\work\\deep\\", 30, 2));

    ::SetFocus(canvas.Handle());
    // Backspace goes up one level, from deep to work.
    PressKey(window, canvas.Handle(), VK_BACK);
    EXPECT_EQ(canvas.Layout().ShownFolder(), work);
    ::SendMessageW(pane.Controls().back, BM_CLICK, 0, 0);
    EXPECT_EQ(canvas.Layout().ShownFolder(), top);
    EXPECT_FALSE(::IsWindowEnabled(pane.Controls().back));
    EXPECT_EQ(WindowText(pane.Controls().where), PictureWhereText("T:\\", 75, 4));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PictureWindow, ATotalsLinesTickBoxTicksItsFiles) {
    MainWindow& window = SearchAndShow();
    win32ui::PicturePane& pane = window.Picture();
    HWND totals = pane.Controls().totals;
    // Returns the index of the first line with that caption, or the line count if none has it.
    const auto rowOfCaption = [&](const std::string& caption) {
        const std::vector<std::string> captions = ColumnTexts(totals, 0);
        return static_cast<int>(std::find(captions.begin(), captions.end(), caption) -
                                captions.begin());
    };
    // Unticking *.tmp unticks a, c and d and leaves only b.bak: 1 file of 10 bytes.
    ListView_SetCheckState(totals, rowOfCaption("*.tmp"), FALSE);
    Pump();
    ResultTable& table = window.Table();
    for (const char* file : {"a.tmp", "c.tmp", "d.tmp"})
        EXPECT_FALSE(table.IsChecked(RowOf(window, file))) << file;
    EXPECT_TRUE(table.IsChecked(RowOf(window, "b.bak")));
    EXPECT_EQ(window.StatusText(2), TickedText(1, 10));
    // The lines show the ticks as they are now: work is partly ticked, other not at all.
    EXPECT_FALSE(Ticked(totals, rowOfCaption("*.tmp")));
    EXPECT_TRUE(Ticked(totals, rowOfCaption("*.bak")));
    // Only b of work's three files is still ticked, so its box shows unticked while the ticked
    // column shows 1 file and 10 bytes.
    EXPECT_FALSE(Ticked(totals, rowOfCaption("work")));
    EXPECT_EQ(ColumnTexts(totals, 3)[static_cast<std::size_t>(rowOfCaption("work"))],
              PictureTickedText(1, 10));
    EXPECT_EQ(ColumnTexts(totals, 3)[static_cast<std::size_t>(rowOfCaption("other"))],
              PictureTickedText(0, 0));

    // A partly ticked line's box ticks all its files.
    ListView_SetCheckState(totals, rowOfCaption("work"), TRUE);
    Pump();
    for (const char* file : {"a.tmp", "b.bak", "c.tmp"})
        EXPECT_TRUE(table.IsChecked(RowOf(window, file))) << file;
    EXPECT_FALSE(table.IsChecked(RowOf(window, "d.tmp")));
    EXPECT_TRUE(Ticked(totals, rowOfCaption("work")));
    EXPECT_EQ(window.StatusText(2), TickedText(3, 35));
    // A heading has no box to tick.
    ListView_SetCheckState(totals, rowOfCaption("By folder"), TRUE);
    // A state image of 0 means the heading has no box, and the status stays at 3 files and 35
    // bytes.
    EXPECT_EQ(ListView_GetItemState(totals, rowOfCaption("By folder"), LVIS_STATEIMAGEMASK), 0u);
    EXPECT_EQ(window.StatusText(2), TickedText(3, 35));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PictureWindow, AfterASortTheTilesNameTheRowsAnew) {
    MainWindow& window = SearchAndShow();
    win32ui::PictureCanvas& canvas = window.Picture().Canvas();
    HWND list = window.Controls().resultList;
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = win32ui::IdResultList;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    // A click on the size column sorts the rows by size, smallest first.
    click.iSubItem = SizeColumn;
    ::SendMessageW(window.Handle(), WM_NOTIFY, win32ui::IdResultList,
                   reinterpret_cast<LPARAM>(&click));
    // After the sort, the tiles' row numbers refer to the new order.
    EXPECT_TRUE(canvas.Layout().RowsValid());
    const int d = RowOf(window, "d.tmp");
    EXPECT_EQ(d, 3); // the largest, last
    const int tile = TileOf(canvas, Kind::File, d);
    ASSERT_GE(tile, 0);
    ::SendMessageW(canvas.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Middle(canvas.TilePixels(tile)));
    EXPECT_EQ(SelectedRows(list), std::vector<int>{d});
}

TEST_F(PictureWindow, APictureShownDuringASearchEndsWithEveryRow) {
    // 1500 folders of one 1-byte x.tmp each make the search long enough to run while the pane is
    // shown.
    constexpr int Folders = 1500;
    for (int i = 0; i < Folders; ++i)
        sandbox_.File("big/f" + std::to_string(i) + "/x.tmp", "x");
    MainWindow& window = OpenWindow();
    ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
    // F9 before Start, so the picture is open throughout the search.
    PressKey(window, window.Controls().resultList, VK_F9);
    win32ui::PicturePane& pane = window.Picture();
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
    // The search has ended once the Start message returns: all 1500 + 4 rows are in both the table
    // and the pane's tree.
    ASSERT_EQ(window.Table().RowCount(), Folders + 4);
    EXPECT_EQ(pane.Tree().RowCount(), Folders + 4);
    EXPECT_TRUE(::IsWindowEnabled(pane.Controls().totals));
    EXPECT_EQ(Lines(pane.Controls().totals)[1],
              (std::vector<std::string>{"*.tmp", Num(Folders + 3), FormatSizeText(Folders + 65),
                                        PictureTickedText(Folders + 3, Folders + 65)}));
    // The drive totals 1500 + 75 bytes in 1500 + 4 files.
    EXPECT_EQ(WindowText(pane.Controls().where),
              PictureWhereText("T:\\", Folders + 75, Folders + 4));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

} // namespace
} // namespace sweepora::test
