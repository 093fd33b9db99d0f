// The main window in Windows' controls, driven through its messages and keys under Wine.
#include "WindowTest.h"

#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/Splitter.h"
#include "ui/win32/Wide.h"

#include <set>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

// Two drives over the same sandbox root: a fixed one with a serial and NTFS, and a removable one,
// so both type names appear as rows.
class MainWindowWin32 : public WindowTest {
protected:
    MainWindowWin32() {
        InstallDriveTable(
            {TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX", 0x1234abcd, "NTFS"),
             TestDrive('U', sandbox_.Root(), DriveType::Removable, "STICK")});
    }
};

TEST_F(MainWindowWin32, ShowsTheDrivesAndTheResultColumns) {
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    EXPECT_EQ(ColumnTexts(controls.targetList, 0), (std::vector<std::string>{"T:", "U:"}));
    EXPECT_EQ(ColumnTexts(controls.targetList, 1),
              (std::vector<std::string>{"Fixed (HDD)", "Removable"}));
    EXPECT_EQ(ColumnTexts(controls.targetList, 2), (std::vector<std::string>{"SANDBOX", "STICK"}));
    EXPECT_EQ(ColumnCaptions(controls.targetList),
              (std::vector<std::string>{"Drive", "Type", "Label"}));
    EXPECT_EQ(ColumnCaptions(controls.resultList),
              (std::vector<std::string>{"File", "Path", "Size", "Creation", "Modiefied",
                                        "Attributes", "Mask"}));
    EXPECT_EQ(ListView_GetItemCount(controls.resultList), 0);
    // The result list must be owner-data, so its rows are supplied by the table rather than stored
    // in the control.
    EXPECT_TRUE(::GetWindowLongW(controls.resultList, GWL_STYLE) & LVS_OWNERDATA);
    EXPECT_EQ(WindowText(window.Handle()), "Sweepora Lite 1.0");
    EXPECT_EQ(window.StatusText(0), " Select drive for scaning.");
    EXPECT_EQ(::SendMessageW(controls.status, SB_GETPARTS, 0, 0), 3);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Toolbar captions are read with separators skipped, and all seven buttons must start disabled
// before any search.
TEST_F(MainWindowWin32, ToolBarAndButtonsCarryTheirCaptions) {
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    std::vector<std::string> captions;
    const auto count = ::SendMessageW(controls.toolBar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        ::SendMessageW(controls.toolBar, TB_GETBUTTON, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&button));
        if (button.fsStyle & BTNS_SEP)
            continue;
        // TB_GETBUTTONTEXTW takes the command id rather than the index, and the 64-character
        // buffer must hold the longest caption.
        wchar_t text[64] = {};
        ::SendMessageW(controls.toolBar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button.idCommand),
                       reinterpret_cast<LPARAM>(text));
        captions.push_back(win32ui::Utf8(text));
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Restore", "S&ettings", "&Help", "&About", "E&xit"}));
    std::vector<std::string> buttons;
    for (HWND button : controls.buttons) {
        buttons.push_back(WindowText(button));
        EXPECT_FALSE(::IsWindowEnabled(button)) << WindowText(button);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Start", "Delete", "Information", "Select All",
                                                 "Uneselect All", "Invert Selection", "&Picture"}));
}

// German texts must reach the column captions, the drive types, the first button and the status
// bar.
TEST_F(MainWindowWin32, SpeaksGermanWhenAskedTo) {
    ASSERT_TRUE(SetTextLanguage("de"));
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    EXPECT_EQ(ColumnCaptions(controls.resultList),
              (std::vector<std::string>{"Datei", "Pfad", "Größe", "Erstellt", "Geändert",
                                        "Attribute", "Maske"}));
    EXPECT_EQ(ColumnCaptions(controls.targetList),
              (std::vector<std::string>{"Laufwerk", "Typ", "Name"}));
    EXPECT_EQ(ColumnTexts(controls.targetList, 1),
              (std::vector<std::string>{"Fest (HDD)", "Wechselmedium"}));
    EXPECT_EQ(WindowText(controls.buttons[0]), "&Suchen");
    EXPECT_EQ(window.StatusText(0), " Laufwerk zum Suchen wählen.");
}

// 'A' with one flag set ticks both rows and with both flags unticks them. 'I' inverts, so row 1
// ticked alone becomes row 0 ticked alone.
TEST_F(MainWindowWin32, TickKeysActOnTheFocusedTargetList) {
    MainWindow& window = OpenWindow();
    HWND targets = window.Controls().targetList;
    ::SetFocus(targets);
    auto ticks = [&] {
        return std::vector<bool>{ListView_GetCheckState(targets, 0) != 0,
                                 ListView_GetCheckState(targets, 1) != 0};
    };
    PressKey(window, targets, 'A', true);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true}));
    PressKey(window, targets, 'A', true, true);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    ListView_SetCheckState(targets, 1, TRUE);
    PressKey(window, targets, 'I', true);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false}));
}

// Selecting a drive row, without ticking it, shows the panel; it must have five lines, the first
// holding the volume label.
TEST_F(MainWindowWin32, ADriveRowShowsItsPanel) {
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    EXPECT_FALSE(::IsWindowVisible(controls.drivePanel));
    ListView_SetItemState(controls.targetList, 0, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    Pump();
    EXPECT_TRUE(::IsWindowVisible(controls.drivePanel));
    const DriveInfoPanel panel = win32ui::DrivePanelOf(controls.drivePanel);
    EXPECT_EQ(panel.path, "T:");
    ASSERT_EQ(panel.lines.size(), 5u);
    EXPECT_EQ(panel.lines[0].value, "SANDBOX");
}

// Eight Tab presses from the target list must pass through both lists and the toolbar; the
// disabled buttons take no focus.
TEST_F(MainWindowWin32, TabVisitsEveryEnabledControl) {
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    ::SetFocus(controls.targetList);
    std::set<HWND> visited;
    for (int i = 0; i < 8; ++i) {
        visited.insert(::GetFocus());
        PressKey(window, ::GetFocus(), VK_TAB);
    }
    EXPECT_TRUE(visited.count(controls.targetList));
    EXPECT_TRUE(visited.count(controls.resultList));
    EXPECT_TRUE(visited.count(controls.toolBar));
}

// The window is moved, sized and split before Exit, then config.ini is read back to check each
// value was saved.
TEST_F(MainWindowWin32, ExitSavesThePlaceAndEndsTheRun) {
    MainWindow& window = OpenWindow();
    bool closed = false;
    window.OnClosed([&] { closed = true; });
    ::SetWindowPos(window.Handle(), nullptr, 40, 50, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    window.SetUpperHeight(200);
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdExit, 0);
    Pump();
    EXPECT_TRUE(closed);
    const IniFile ini(ConfigIniPath());
    EXPECT_EQ(ini.ReadInteger(keys::WPosX), 40);
    EXPECT_EQ(ini.ReadInteger(keys::WPosY), 50);
    EXPECT_EQ(ini.ReadInteger(keys::WPosW), 700);
    EXPECT_EQ(ini.ReadInteger(keys::WPosH), 500);
    EXPECT_EQ(ini.ReadInteger(keys::WPosSplit), 200);
}

// A splitter moved to 25 counts as nearly shut, so the upper part collapses to 0 and the target
// list hides. Moving it to 120 is kept as given and shows the list again.
TEST_F(MainWindowWin32, ASplitterDraggedNearlyShutCollapses) {
    MainWindow& window = OpenWindow();
    ::SendMessageW(window.Handle(), win32ui::WM_SPLITTER_MOVED, 25, 0);
    EXPECT_EQ(window.UpperHeight(), 0);
    EXPECT_FALSE(::IsWindowVisible(window.Controls().targetList));
    ::SendMessageW(window.Handle(), win32ui::WM_SPLITTER_MOVED, 120, 0);
    EXPECT_EQ(window.UpperHeight(), 120);
    EXPECT_TRUE(::IsWindowVisible(window.Controls().targetList));
}

} // namespace
} // namespace sweepora::test
