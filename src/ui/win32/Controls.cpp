/*
 * Creates child controls scaled from 96-dpi units and reads a control's text back, converting
 * between the program's UTF-8 strings and the wide Windows API.
 */
#include "ui/win32/Controls.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/Wide.h"

namespace sweepora::win32ui {

// Each position and size is scaled from 96-dpi units. WS_CHILD and WS_VISIBLE are always added to
// style, and the font is set without a redraw.
HWND ScaledControl(HWND parent, HFONT font, int dpi, const wchar_t* type, const std::string& text,
                   DWORD style, int id, int x, int y, int width, int height, DWORD exStyle) {
    HWND control = ::CreateWindowExW(
        exStyle, type, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, Scaled(x, dpi),
        Scaled(y, dpi), Scaled(width, dpi), Scaled(height, dpi), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

std::string WindowTextOf(HWND control) {
    // One extra character leaves room for the terminating null. The string is then cut to the
    // count GetWindowTextW reports, which can be shorter than the length estimate.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

} // namespace sweepora::win32ui
