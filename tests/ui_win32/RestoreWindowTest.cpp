// The way back in the Windows window under Wine: files moved by Delete brought back by the Restore
// window's Restore and by Ctrl+Z, the boxes answered by clicks.
#include "WindowTest.h"

#include "ui/win32/CommandIds.h"
#include "ui/win32/RestoreWindow.h"

#include <filesystem>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;
namespace fs = std::filesystem;

class RestoreWindowTest : public WindowTest {
protected:
    RestoreWindowTest() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
        sandbox_.File("work/a.tmp", "12345");
        sandbox_.File("work/deep/b.bak", "1234567890");
        sandbox_.Folder("hold");
        sandbox_.File("config/config.ini", "[Settings]\r\nAutoSel=1\r\nSinSub=1\r\nConfirm=0\r\n"
                                           "[MethDel]\r\nSel=0\r\nTo=" +
                                               sandbox_.Path("hold") + "\r\n");
    }
    // Searched, every result moved into the holding folder.
    MainWindow& SearchAndMove() {
        MainWindow& window = OpenWindow();
        ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
        Pump();
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
        Pump();
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdDelete, 0);
        Pump();
        return window;
    }
    bool Back() const {
        return FileContents(sandbox_.Native("work/a.tmp")) == "12345" &&
               FileContents(sandbox_.Native("work/deep/b.bak")) == "1234567890";
    }

    // The journal's folder named natively (the sandbox's drive letter is the program's only).
    ScopedEnv journalBase_{"LOCALAPPDATA",
                           fs::path(sandbox_.Native("AppData/Local")).make_preferred().string()};
};

TEST_F(RestoreWindowTest, RestoreBringsMovedFilesBack) {
    MainWindow& window = SearchAndMove();
    ASSERT_FALSE(fs::exists(sandbox_.Native("work/a.tmp")));
    ASSERT_EQ(window.Table().RowCount(), 0);
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdRestore, 0);
    Pump();
    win32ui::RestoreWindow* restore = window.Restorer();
    ASSERT_NE(restore, nullptr);
    EXPECT_TRUE(::IsWindowVisible(restore->Handle()));
    EXPECT_EQ(WindowText(restore->Handle()), "Restore");
    // The pass, then its two files.
    const std::vector<std::string> first = ColumnTexts(restore->List(), 0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(ColumnTexts(restore->List(), 1)[0], "Move To");
    EXPECT_EQ(ColumnTexts(restore->List(), 2)[0], "2");
    EXPECT_NE(first[1].find("a.tmp") + first[2].find("a.tmp"), 2 * std::string::npos);
    ListView_SetItemState(restore->List(), 0, LVIS_SELECTED, LVIS_SELECTED);
    BoxClicker clicker({IDOK, IDOK});
    ::SendMessageW(restore->Button(0), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(Back());
    ASSERT_GE(clicker.boxes.size(), 1u);
    EXPECT_EQ(clicker.boxes[0].title, "Sweepora");
    // The list shows the pass restored: nothing left to restore.
    EXPECT_EQ(ColumnTexts(restore->List(), 4)[0], "0");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // Close hides it.
    ::SendMessageW(restore->Button(3), BM_CLICK, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(restore->Handle()));
}

TEST_F(RestoreWindowTest, OpensOverTheMainWindowAndInsideItsMonitor) {
    MainWindow& window = OpenWindow();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;
    // Centred over a main window at the screen's right edge it would be cut off.
    ::SetWindowPos(window.Handle(), nullptr, area.right - 300, area.top + 10, 600, 400,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdRestore, 0);
    Pump();
    ASSERT_NE(window.Restorer(), nullptr);
    RECT place{};
    ::GetWindowRect(window.Restorer()->Handle(), &place);
    EXPECT_GE(place.left, area.left);
    EXPECT_GE(place.top, area.top);
    EXPECT_LE(place.right, area.right);
    EXPECT_LE(place.bottom, area.bottom);
    EXPECT_GT(place.right - place.left, 300); // not squeezed to nothing
    // Over the main window's middle in height.
    RECT main{};
    ::GetWindowRect(window.Handle(), &main);
    EXPECT_NEAR((place.top + place.bottom) / 2,
                std::max((main.top + main.bottom) / 2, area.top + (place.bottom - place.top) / 2),
                1);
}

TEST_F(RestoreWindowTest, CtrlZRestoresTheLastDelete) {
    MainWindow& window = SearchAndMove();
    ASSERT_FALSE(fs::exists(sandbox_.Native("work/a.tmp")));
    BoxClicker clicker({IDYES, IDOK});
    ::SetFocus(window.Controls().resultList);
    PressKey(window, window.Controls().resultList, 'Z', true);
    EXPECT_TRUE(Back());
    ASSERT_EQ(clicker.boxes.size(), 2u);
    EXPECT_EQ(clicker.boxes[0].title, "Sweepora");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

} // namespace
} // namespace sweepora::test
