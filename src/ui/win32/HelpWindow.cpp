/*
 * Shows the user guide in a rich edit control below a read-only line naming the config folder, in
 * a window that stays alive, hidden, between uses. The constructor builds the window and both
 * controls without showing them; Show fills them from Help(), converting the guide with GuideRtf
 * only when its file name has changed. Messages reach Handle through WindowProc; closing only
 * hides the window, and the destructor destroys it. PreTranslate gives the run loop's messages Esc
 * and the dialog keys.
 */
#include "ui/win32/HelpWindow.h"

#include "session/AboutHelp.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/GuideText.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/ResourceIds.h"
#include "ui/win32/Resources.h"
#include "ui/win32/Wide.h"

#include <richedit.h>

#include <algorithm>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaHelpWindow";

struct GuideResource {
    const char* file;
    int id;
};
// The guide file names the session may choose, each with its compiled-in resource.
constexpr GuideResource Guides[] = {{"user-guide.md", IDR_GUIDE},
                                    {"user-guide.de.md", IDR_GUIDE_DE}};

// Made 10 by 10 pixels; Layout gives each control its real place and size.
HWND Child(HWND parent, const wchar_t* type, DWORD style, HFONT font, DWORD exStyle = 0) {
    HWND control = ::CreateWindowExW(exStyle, type, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 10,
                                     10, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

} // namespace

std::string_view UserGuideMarkdown(const std::string& guideFile) {
    for (const GuideResource& guide : Guides)
        if (guideFile == guide.file)
            return ResourceBytes(guide.id);
    // Any other name falls back to the English guide.
    return ResourceBytes(IDR_GUIDE);
}

HelpWindow::HelpWindow(HWND owner, HFONT font, int dpi) : dpi_(dpi) {
    // The rich edit control of the system (msftedit.dll), loaded once.
    static const HMODULE richEdit = ::LoadLibraryW(L"msftedit.dll");
    (void)richEdit;
    // Being statics, the library is loaded and the class registered once per process, however many
    // windows are built.
    static const ATOM atom = RegisterWindowType(WindowType(ClassName, WindowProc));
    (void)atom;
    const HelpFacts help = Help();
    // Its own size at the scale, but never larger than the screen the main window is on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Clamped to the work area so the window fits on the owner's monitor.
    const int width = std::min(Scaled(760, dpi), static_cast<int>(work.right - work.left));
    const int height = std::min(Scaled(620, dpi), static_cast<int>(work.bottom - work.top));
    // this goes as creation data so WindowProc can route messages to this object; without
    // WS_VISIBLE the window stays hidden until Show.
    window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, Wide(help.title).c_str(),
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                width, height, owner, nullptr, ::GetModuleHandleW(nullptr), this);
    LOGFONTW bold{};
    ::GetObjectW(font, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    // A bold copy of the given font for the config line; this object owns it and deletes it in the
    // destructor.
    bold_ = ::CreateFontIndirectW(&bold);
    // A path is shown exactly as it is, and can be selected and copied.
    configLine_ = Child(window_, WC_EDITW, WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, bold_);
    guide_ = Child(window_, MSFTEDIT_CLASS,
                   WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, font,
                   WS_EX_CLIENTEDGE);
    ::SendMessageW(guide_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                   MAKELPARAM(Scaled(8, dpi), Scaled(8, dpi)));
    Layout();
}

HelpWindow::~HelpWindow() {
    if (window_)
        ::DestroyWindow(window_);
    if (bold_)
        ::DeleteObject(bold_);
}

LRESULT CALLBACK HelpWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ObjectWindowProc(window, message, wParam, lParam, &HelpWindow::window_,
                            &HelpWindow::Handle);
}

void HelpWindow::Show() {
    const HelpFacts help = Help();
    ::SetWindowTextW(window_, Wide(help.title).c_str());
    ::SetWindowTextW(configLine_, Wide(help.configPlace).c_str());
    // guideFile_ starts empty, so the first Show loads a guide; later ones reload only when the
    // name changes.
    if (help.guideFile != guideFile_) { // the language may have changed since
        guideFile_ = help.guideFile;
        const std::string rtf = GuideRtf(UserGuideMarkdown(guideFile_));
        // The RTF is ASCII only, since GuideRtf escapes every other character, so the ANSI code
        // page reads it the same on any system.
        SETTEXTEX text{ST_DEFAULT, CP_ACP};
        ::SendMessageW(guide_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&text),
                       reinterpret_cast<LPARAM>(rtf.c_str()));
        ::SendMessageW(guide_, EM_SETSEL, 0, 0);
    }
    // SW_SHOW alone leaves a minimized window minimized, so it is restored first.
    if (::IsIconic(window_))
        ::ShowWindow(window_, SW_RESTORE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(guide_);
}

std::string HelpWindow::GuideText() const {
    // Code page 1200 is UTF-16, so the count is in wchar_t units and matches the buffer below.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto count =
        ::SendMessageW(guide_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    // One unit more for the terminating null; cb below is in bytes.
    std::wstring text(static_cast<std::size_t>(count > 0 ? count : 0) + 1, L'\0');
    GETTEXTEX get{};
    get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    get.flags = GT_DEFAULT;
    get.codepage = 1200;
    const auto got = ::SendMessageW(guide_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                    reinterpret_cast<LPARAM>(text.data()));
    // Trimmed to the units actually copied, which drops the null.
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return Utf8(text);
}

bool HelpWindow::PreTranslate(MSG& message) {
    // Only messages for this window or one of its controls are looked at.
    if (!window_ || (message.hwnd != window_ && !::IsChild(window_, message.hwnd)))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        ::ShowWindow(window_, SW_HIDE);
        return true;
    }
    // Gives Tab and Shift+Tab between the two controls.
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

void HelpWindow::Layout() {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int margin = Scaled(6, dpi_);
    const int lineHeight = Scaled(20, dpi_);
    ::MoveWindow(configLine_, margin, margin, client.right - 2 * margin, lineHeight, TRUE);
    // At the unscaled lengths the guide starts 6 + 20 + 6 = 32 pixels down and fills the rest of
    // the client area.
    const int top = margin + lineHeight + margin;
    ::MoveWindow(guide_, 0, top, client.right, std::max(0L, client.bottom - top), TRUE);
}

LRESULT HelpWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // WM_SIZE can arrive during CreateWindowExW, before the controls exist.
        if (guide_)
            Layout();
        return 0;
    case WM_CTLCOLORSTATIC: // the read-only line on the window's own face
        // A read-only edit asks for its colors with this message; the returned brush is a system
        // one and is not deleted.
        if (reinterpret_cast<HWND>(lParam) == configLine_) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_CLOSE: // hidden, kept for the next Help
        ::ShowWindow(window_, SW_HIDE);
        return 0;
    // The last message. Clearing the user data and window_ keeps later messages and the destructor
    // from reaching a window that is gone; the saved handle finishes the default handling.
    case WM_NCDESTROY: {
        HWND window = window_;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        window_ = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace sweepora::win32ui
