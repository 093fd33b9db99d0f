/*
 * Builds the small owned popup that shows a work's caption, its current item, a count and Stop.
 * The constructor registers the class once, sizes the popup so its client area is the scaled fixed
 * box, and places four controls at scaled coordinates. Show and Hide only move and toggle the
 * popup. A Stop click, Esc through PreTranslate's dialog handling and WM_CLOSE all end in the same
 * stop callback; the window never stops or closes itself.
 */
#include "ui/win32/ProgressWindow.h"

#include "session/Texts.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/Wide.h"

#include <algorithm>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaProgressWindow";
constexpr int Width = 245;
constexpr int Height = 112;
constexpr int StopId = IDCANCEL; // Esc, through the dialog keys, is Stop too

HWND Child(HWND parent, const wchar_t* type, const std::string& text, DWORD style, int id, int x,
           int y, int width, int height, int dpi, HFONT font) {
    return ScaledControl(parent, font, dpi, type, text, style, id, x, y, width, height);
}

// Comparing against the control's current text first means that repeated updates with the same
// strings cause no repaint or flicker.
void SetTextIfNew(HWND control, const std::string& text) {
    if (WindowTextOf(control) != text)
        ::SetWindowTextW(control, Wide(text).c_str());
}

} // namespace

ProgressWindow::ProgressWindow(HWND owner, HFONT font, int dpi, std::function<void()> stop)
    : owner_(owner), onStop_(std::move(stop)) {
    // The function-local static registers the class on the first construction only; later windows
    // reuse it.
    static const ATOM atom = RegisterWindowType(WindowType(ClassName, WindowProc));
    (void)atom;
    // Owned by the main window: above it, hidden with it, and no button of its own on the task
    // bar.
    RECT outer{0, 0, Scaled(Width, dpi), Scaled(Height, dpi)};
    const DWORD style = WS_POPUP | WS_BORDER;
    ::AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
    window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, L"", style, 0, 0,
                                outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    caption_ = Child(window_, WC_STATICW, Tr("ProgressWindow", "Processing - Please Wait..."),
                     SS_CENTER | SS_NOPREFIX, -1, 40, 24, 155, 13, dpi, font);
    detail_ = Child(window_, WC_STATICW, "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, -1, 8, 46,
                    229, 14, dpi, font);
    count_ = Child(window_, WC_STATICW, "", SS_LEFT | SS_NOPREFIX, -1, 8, 62, 229, 14, dpi, font);
    stop_ = Child(window_, WC_BUTTONW, Tr("ProgressWindow", "Stop"), WS_TABSTOP | BS_DEFPUSHBUTTON,
                  StopId, 85, 82, 75, 23, dpi, font);
}

ProgressWindow::~ProgressWindow() {
    if (window_) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

LRESULT CALLBACK ProgressWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    return ObjectWindowProc(window, message, wParam, lParam, &ProgressWindow::window_,
                            &ProgressWindow::Handle);
}

LRESULT ProgressWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Only the Stop id calls back; any other command is swallowed.
        if (LOWORD(wParam) == StopId && onStop_)
            onStop_();
        return 0;
    case WM_CTLCOLORSTATIC:
        // Returning a brush for the caption paints its background in the button face colour; every
        // other static gets the default colouring.
        if (reinterpret_cast<HWND>(lParam) == caption_) { // the caption in red
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(255, 0, 0));
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        return ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_CLOSE: // Alt+F4 on it asks the work to stop; the window goes when the work ends
        if (onStop_)
            onStop_();
        return 0;
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void ProgressWindow::Show() {
    RECT owner{};
    ::GetWindowRect(owner_, &owner);
    RECT own{};
    ::GetWindowRect(window_, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Centred over the owner's outer rectangle, but never placed at a coordinate below 0;
    // SWP_NOSIZE keeps the size set at construction.
    const int left = std::max(0L, owner.left + (owner.right - owner.left - width) / 2);
    const int top = std::max(0L, owner.top + (owner.bottom - owner.top - height) / 2);
    ::SetWindowPos(window_, HWND_TOP, left, top, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(window_);
}

void ProgressWindow::Hide() {
    const HWND focus = ::GetFocus();
    // The focus is tested before hiding, because once the window is hidden the focus no longer
    // rests in it.
    const bool hadKeyboard = focus == window_ || ::IsChild(window_, focus);
    ::ShowWindow(window_, SW_HIDE);
    // SetTextIfNew makes this cheap when the lines are already empty.
    ShowProgress("", "");
    if (hadKeyboard && owner_)
        ::SetActiveWindow(owner_);
}

void ProgressWindow::ShowProgress(const std::string& detail, const std::string& count) {
    SetTextIfNew(detail_, detail);
    SetTextIfNew(count_, count);
}

std::string ProgressWindow::DetailText() const {
    return WindowTextOf(detail_);
}

std::string ProgressWindow::CountText() const {
    return WindowTextOf(count_);
}

bool ProgressWindow::PreTranslate(MSG& message) {
    // Messages for other windows are left alone, so IsDialogMessageW does not take keys meant for
    // the main window.
    if (!window_ || !(message.hwnd == window_ || ::IsChild(window_, message.hwnd)))
        return false;
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

} // namespace sweepora::win32ui
