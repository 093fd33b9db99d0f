// A search through the Windows window under Wine: the target ticked, Start, the rows, ticks and
// status texts the session gives for the tree; Stop during a search of a large tree.
#include "WindowTest.h"

#include "session/SearchRun.h"
#include "session/TargetList.h"
#include "session/Texts.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/ProgressWindow.h"

#include <algorithm>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

// Fixture with one sandbox drive T: and a config file; each test adds the files it searches.
class SearchWindow : public WindowTest {
protected:
    SearchWindow() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
        sandbox_.File("config/config.ini", "[Settings]\r\nAutoSel=1\r\nSinSub=1\r\n");
    }
    void TickSandboxDrive(MainWindow& window) {
        // Row 0 of the target list is the sandbox drive, the only one installed, and the pump lets
        // the tick's notification reach the window.
        ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
        Pump();
    }
    static bool RowTicked(HWND list, int row) {
        // Bits 12 to 15 of the item state hold the state image index; with list-view check boxes,
        // 2 is the ticked image and 1 the unticked one.
        return (ListView_GetItemState(list, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
};

TEST_F(SearchWindow, ATickedDriveReadiesStart) {
    MainWindow& window = OpenWindow();
    // Start (buttons[0]) is enabled only while a drive is ticked.
    EXPECT_FALSE(::IsWindowEnabled(window.Controls().buttons[0]));
    TickSandboxDrive(window);
    EXPECT_EQ(window.StatusText(0), " Ready!");
    EXPECT_TRUE(::IsWindowEnabled(window.Controls().buttons[0]));
    ListView_SetCheckState(window.Controls().targetList, 0, FALSE);
    Pump();
    EXPECT_EQ(window.StatusText(0), " Select drive for scaning.");
    EXPECT_FALSE(::IsWindowEnabled(window.Controls().buttons[0]));
}

TEST_F(SearchWindow, ASearchShowsTheRowsTicksAndStatus) {
    sandbox_.File("work/a.tmp", "12345");
    sandbox_.File("work/deep/b.bak", "1234567890");
    // keep.txt matches neither mask, so only two rows are expected.
    sandbox_.File("work/deep/keep.txt", "not junk");
    MainWindow& window = OpenWindow();
    TickSandboxDrive(window);
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
    Pump();
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    HWND list = window.Controls().resultList;
    std::vector<std::string> files = ColumnTexts(list, FileColumn);
    // Row order is not fixed, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files, (std::vector<std::string>{"a.tmp", "b.bak"}))
        << window.StatusText(0) << "|" << window.StatusText(1) << "|" << window.Table().RowCount();
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(RowTicked(list, row)) << row;
        // rfind with position 0 returning 0 tests that the path starts with T:\work\.
        EXPECT_EQ(
            ColumnTexts(list, PathColumn)[static_cast<std::size_t>(row)].rfind("T:\\work\\", 0),
            0u);
    }
    EXPECT_EQ(window.StatusText(0), " Ready!");
    EXPECT_FALSE(window.ProgressBox().Visible());
    // Found and ticked both count 2 files of 5+10 = 15 bytes.
    EXPECT_EQ(window.StatusText(1), FoundText(2, 15));
    EXPECT_EQ(window.StatusText(2), TickedText(2, 15));
    for (std::size_t i = 1; i < window.Controls().buttons.size(); ++i)
        EXPECT_TRUE(::IsWindowEnabled(window.Controls().buttons[i])) << i;
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    // A click on Uneselect All, then Space on the first row.
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdUnselectAll, 0);
    EXPECT_FALSE(RowTicked(list, 0));
    EXPECT_EQ(window.StatusText(2), TickedText(0, 0));
    ::SetFocus(list);
    // Row 0 is selected and focused so that Space acts on it.
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PressKey(window, list, VK_SPACE);
    EXPECT_TRUE(RowTicked(list, 0));
    EXPECT_FALSE(RowTicked(list, 1));
    // Space ticks only the focused row.
    EXPECT_EQ(window.Table().TickedCount(), 1);
}

TEST_F(SearchWindow, AHeaderClickSortsTheRows) {
    sandbox_.File("s/b.tmp", "1");
    sandbox_.File("s/a10.tmp", "12");
    sandbox_.File("s/a2.tmp", "123");
    MainWindow& window = OpenWindow();
    TickSandboxDrive(window);
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
    Pump();
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    HWND list = window.Controls().resultList;
    ASSERT_EQ(ListView_GetItemCount(list), 3);
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = win32ui::IdResultList;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = FileColumn;
    ::SendMessageW(window.Handle(), WM_NOTIFY, win32ui::IdResultList,
                   reinterpret_cast<LPARAM>(&click));
    // a2 sorts before a10, so names compare by their numbers rather than character by character.
    EXPECT_EQ(ColumnTexts(list, FileColumn),
              (std::vector<std::string>{"a2.tmp", "a10.tmp", "b.tmp"}));
    ::SendMessageW(window.Handle(), WM_NOTIFY, win32ui::IdResultList,
                   reinterpret_cast<LPARAM>(&click));
    // A second click on the same column reverses the order.
    EXPECT_EQ(ColumnTexts(list, FileColumn),
              (std::vector<std::string>{"b.tmp", "a10.tmp", "a2.tmp"}));
}

TEST_F(SearchWindow, EscStopsASearchOfALargeTree) {
    // 1500 folders make the search long enough to be stopped partway.
    constexpr int Folders = 1500;
    for (int i = 0; i < Folders; ++i)
        sandbox_.File("big/f" + std::to_string(i) + "/x.tmp", "x");
    MainWindow& window = OpenWindow();
    TickSandboxDrive(window);
    // Waiting in the queue, the key reaches the window at the search's first pass.
    ::SetFocus(window.Controls().resultList);
    ::PostMessageW(window.Controls().resultList, WM_KEYDOWN, VK_ESCAPE, 1);
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
    // The posted Esc is delivered while the search pumps messages, so fewer than 1500 rows are
    // found and Start is enabled again.
    Pump();
    EXPECT_FALSE(window.Searching());
    EXPECT_EQ(window.StatusText(0), " Stopped.");
    EXPECT_LT(window.Table().RowCount(), Folders);
    EXPECT_TRUE(::IsWindowEnabled(window.Controls().buttons[0]));
}

TEST_F(SearchWindow, TheProgressWindowShowsTheSearchAndItsStopEndsIt) {
    constexpr int Folders = 1500;
    for (int i = 0; i < Folders; ++i)
        sandbox_.File("big/f" + std::to_string(i) + "/x.tmp", "x");
    MainWindow& window = OpenWindow();
    TickSandboxDrive(window);
    HWND focusBefore = window.Controls().resultList;
    ::SetFocus(focusBefore);
    struct Seen {
        bool visible = false;
        bool ownedByMain = false;
        std::string caption, detail, count, stop;
    } seen;
    win32ui::ProgressWindow& progress = window.ProgressBox();
    // Posted before Start, the call runs while the search pumps messages: it records the progress
    // window's state at that moment and then clicks Stop.
    const PostedCall look([&] {
        seen.visible = progress.Visible();
        seen.ownedByMain = ::GetWindow(progress.Handle(), GW_OWNER) == window.Handle();
        seen.detail = progress.DetailText();
        seen.count = progress.CountText();
        seen.stop = WindowText(progress.StopButton());
        ::SendMessageW(progress.StopButton(), BM_CLICK, 0, 0);
    });
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
    Pump();
    // Called proves the call ran during the search, so the recorded values are meaningful.
    ASSERT_TRUE(look.Called());
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.ownedByMain);
    EXPECT_EQ(seen.detail.rfind("T:\\", 0), 0u) << seen.detail;
    EXPECT_EQ(seen.count.rfind("Found ", 0), 0u) << seen.count;
    EXPECT_EQ(seen.stop, "Stop");
    // Stopped: the window has gone with its lines, the rows found so far stay.
    EXPECT_FALSE(window.Searching());
    // Stopping hides the progress window and clears its detail and count texts.
    EXPECT_FALSE(progress.Visible());
    EXPECT_EQ(progress.DetailText(), "");
    EXPECT_EQ(progress.CountText(), "");
    EXPECT_EQ(window.StatusText(0), " Stopped.");
    EXPECT_LT(window.Table().RowCount(), Folders);
    EXPECT_TRUE(::IsWindowEnabled(window.Controls().buttons[0]));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SearchWindow, TheProgressWindowSpeaksGerman) {
    // Switching the language before the window opens makes the progress window's button caption
    // German.
    ASSERT_TRUE(SetTextLanguage("de"));
    MainWindow& window = OpenWindow();
    EXPECT_EQ(WindowText(window.ProgressBox().StopButton()), "Anhalten");
    EXPECT_FALSE(window.ProgressBox().Visible());
}

} // namespace
} // namespace sweepora::test
