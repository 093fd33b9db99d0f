#pragma once
// The window procedure of a window that is an object: the object, given as the creation
// parameter, rides in the window's user data from WM_NCCREATE on, learns its handle then and gets
// every message after; messages without it (once it let go: user data 0) go to DefWindowProc.
// Also the description of the program's window types, from which each registers its own.
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

template <typename T>
LRESULT ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, HWND T::*handle,
                         LRESULT (T::*handler)(UINT, WPARAM, LPARAM)) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->*handle = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return (self->*handler)(message, wParam, lParam);
}

// A window type of this program: its procedure, the arrow cursor and the dialogs' background; a
// caller changes what its type needs and registers it once (a function-local static).
inline WNDCLASSEXW WindowType(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = ::GetModuleHandleW(nullptr);
    type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = name;
    return type;
}

inline ATOM RegisterWindowType(const WNDCLASSEXW& type) {
    return ::RegisterClassExW(&type);
}

} // namespace sweepora::win32ui
