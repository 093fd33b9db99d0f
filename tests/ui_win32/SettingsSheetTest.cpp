// The settings sheet under Wine: opened by the main window's Settings, its pages changed through
// their controls' messages, and Ok writing what they show.
#include "WindowTest.h"

#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/UserTimer.h"
#include "settings/IniFile.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/SettingsSheet.h"
#include "ui/win32/Wide.h"

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

// EnumThreadWindows callback that stores the first visible window of the class Windows gives
// dialog boxes and property sheets ("#32770") into the HWND that found points to, and returns
// FALSE to stop the enumeration there; any other window returns TRUE so the search goes on.
BOOL CALLBACK FindSheet(HWND window, LPARAM found) {
    wchar_t type[64] = {};
    ::GetClassNameW(window, type, 64);
    if (::IsWindowVisible(window) && std::wstring(type) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Looks only at the top-level windows of the calling thread and gives null when none is a visible
// dialog, which is how the test checks after Ok that the sheet has closed.
HWND OpenSheet() {
    HWND sheet = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindSheet, reinterpret_cast<LPARAM>(&sheet));
    return sheet;
}

std::vector<std::string> ListLines(HWND list) {
    std::vector<std::string> lines;
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXTLEN counts characters without the terminator, so one more is allocated for the
        // null LB_GETTEXT writes and then cut off below; for "*.bak;" that is 6 + 1 = 7, resized
        // back to 6.
        std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1,
                          L'\0');
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        lines.push_back(win32ui::Utf8(text));
    }
    return lines;
}

// Calls its function once the sheet is up (looked for every 30 ms), with the sheet.
class WhenSheetOpens {
public:
    // The class is registered once per process by the static's initializer. A message-only window
    // then gets timer 1 every 30 ms and holds this object's address in GWLP_USERDATA, so the
    // object must stay where it is until the destructor destroys the window. Timer messages only
    // come while some message loop on this thread runs, such as the sheet's own.
    explicit WhenSheetOpens(std::function<void(HWND)> call) : call_(std::move(call)) {
        static const ATOM atom = [] {
            WNDCLASSEXW type{};
            type.cbSize = sizeof type;
            type.lpfnWndProc = Proc;
            type.hInstance = ::GetModuleHandleW(nullptr);
            type.lpszClassName = L"SweeporaTestSheetWatch";
            return ::RegisterClassExW(&type);
        }();
        (void)atom;
        window_ = ::CreateWindowExW(0, L"SweeporaTestSheetWatch", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(window_, 1, 30, nullptr);
    }
    ~WhenSheetOpens() { ::DestroyWindow(window_); }
    bool Called() const { return called_; }

private:
    // Messages that come before SetWindowLongPtrW find self null and only reach DefWindowProcW.
    // The flag is set and the timer killed before the call, because the call can run nested loops
    // (pressing Ok) in which a second timer tick would otherwise call it again.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<WhenSheetOpens*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_TIMER && self && !self->called_)
            if (HWND sheet = OpenSheet()) {
                self->called_ = true;
                ::KillTimer(window, 1);
                self->call_(sheet);
            }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
    std::function<void(HWND)> call_;
    bool called_ = false;
};

class SettingsSheet : public WindowTest {
protected:
    // Clears the timer tool program the constructor set, once the test is over.
    ~SettingsSheet() override { SetTimerToolProgram(""); }
    // The timer tool (schtasks) replaced by the stand-in beside the tests: no timer in place.
    ScopedEnv standInExit_{"SWEEPORA_STANDIN_EXIT", "1"};
    ScopedEnv standInRecord_{"SWEEPORA_STANDIN_RECORD",
                             sandbox_.Native("timer-calls.txt").make_preferred().string()};
    // The tool is looked for in the folder of the running test program. config.ini starts with
    // Confirm=1, Fresh=0 and Sel=0, so every value the test later reads back differs from where it
    // began.
    SettingsSheet() {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        SetTimerToolProgram(FolderOf(win32ui::Utf8(self)) + "timer_tool_standin.exe");
        sandbox_.File("config/config.ini", "[Settings]\r\nConfirm=1\r\nFresh=0\r\n"
                                           "[MethDel]\r\nSel=0\r\n");
        sandbox_.File("config/protect.ini", "C:\\Keep\r\n");
    }
};

TEST_F(SettingsSheet, OkSavesWhatThePagesShow) {
    MainWindow& window = OpenWindow();
    struct Seen {
        std::string title;
        std::vector<std::string> masks, protectedFolders;
        bool askFirst = false;
    } seen;
    // The first page is read before anything on it is changed, so seen holds what the sheet loaded
    // from the files; Ok is pressed last so the changes on both pages are written together.
    const WhenSheetOpens change([&](HWND sheet) {
        seen.title = WindowText(sheet);
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        seen.masks = ListLines(::GetDlgItem(page, win32ui::IdMaskList));
        seen.askFirst = ::IsDlgButtonChecked(page, win32ui::IdAskFirst) == BST_CHECKED;
        ::SetDlgItemTextW(page, win32ui::IdMaskEdit, L"*.old;");
        ::SendDlgItemMessageW(page, win32ui::IdMaskAdd, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(page, win32ui::IdAskFirst, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(page, win32ui::IdMethodDelete, BM_CLICK, 0, 0);
        ::SetDlgItemTextW(page, win32ui::IdFreshHours, L"5");
        // The second page shows protect.ini.
        PropSheet_SetCurSel(sheet, nullptr, 1);
        HWND second = PropSheet_GetCurrentPageHwnd(sheet);
        seen.protectedFolders = ListLines(::GetDlgItem(second, win32ui::IdProtectedList));
        PropSheet_PressButton(sheet, PSBTN_OK);
    });
    ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdSettings, 0);
    Pump();
    ASSERT_TRUE(change.Called());
    EXPECT_EQ(seen.title, "Settings");
    // WindowTest's ext.ini holds "*.tmp;" then "*.bak;"; the page lists them the other way round,
    // and askFirst comes from Confirm=1.
    EXPECT_EQ(seen.masks, (std::vector<std::string>{"*.bak;", "*.tmp;"}));
    EXPECT_TRUE(seen.askFirst);
    EXPECT_EQ(seen.protectedFolders, (std::vector<std::string>{"C:\\Keep"}));
    EXPECT_FALSE(OpenSheet());
    // The added mask is written next to the ones kept.
    const std::string masks = FileContents(sandbox_.Native("config/ext.ini"));
    EXPECT_NE(masks.find("*.old;"), std::string::npos) << masks;
    EXPECT_NE(masks.find("*.tmp;"), std::string::npos) << masks;
    const IniFile ini(sandbox_.Path("config\\config.ini"));
    // One click on the ask-first box turned Confirm from 1 to false; 2 is the number the sheet
    // saves once IdMethodDelete is picked.
    EXPECT_FALSE(ini.ReadBool("Settings", "Confirm", true));
    EXPECT_EQ(ini.ReadInteger("Settings", "Fresh", 0), 5);
    EXPECT_EQ(ini.ReadInteger("MethDel", "Sel", 0), 2);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

} // namespace
} // namespace sweepora::test
