/*
 * Registers, on the first call only, a child window class with two extra slots: the parent's y
 * where the upper area starts, and where in the bar it was grabbed. A press records the grab and
 * captures the mouse. A release, only while captured, turns the mouse's parent y into the height
 * asked for and sends it to the parent. The bar does not follow the mouse in between.
 */
#include "ui/win32/Splitter.h"

#include "ui/win32/ObjectWindow.h"

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaSplitter";
constexpr int UpperTopSlot = 0;
constexpr int GrabSlot = static_cast<int>(sizeof(LONG_PTR));

// Mouse coordinates are the splitter's client ones, and negative once the captured mouse is above
// it, so they are moved into the parent's, which the heights use.
int ParentY(HWND splitter, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::MapWindowPoints(splitter, ::GetParent(splitter), &point, 1);
    return point.y;
}

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        RECT bounds{};
        ::GetWindowRect(window, &bounds);
        POINT top{0, bounds.top};
        ::ScreenToClient(::GetParent(window), &top);
        // Where in the bar it was grabbed, so the bar does not jump under the mouse.
        ::SetWindowLongPtrW(window, GrabSlot, ParentY(window, lParam) - top.y);
        ::SetCapture(window);
        return 0;
    }
    case WM_LBUTTONUP:
        if (::GetCapture() == window) {
            ::ReleaseCapture();
            const auto upperTop = static_cast<int>(::GetWindowLongPtrW(window, UpperTopSlot));
            const auto grab = static_cast<int>(::GetWindowLongPtrW(window, GrabSlot));
            // Example: the upper area starts at 40 and the bar's top is at 200; grabbed at 201,
            // the grab is 1. Let go at 251, the height is 251 - 1 - 40 = 210, the bar's new top
            // less the upper top.
            const int height = ParentY(window, lParam) - grab - upperTop;
            ::SendMessageW(::GetParent(window), WM_SPLITTER_MOVED, static_cast<WPARAM>(height), 0);
        }
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

HWND CreateSplitter(HWND parent, int id) {
    static const ATOM atom = [] {
        WNDCLASSEXW type = WindowType(ClassName, SplitterProc);
        type.hCursor = nullptr; // set by WM_SETCURSOR
        type.cbWndExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
        type.hbrBackground = ::CreateSolidBrush(RGB(240, 202, 166));
        return RegisterWindowType(type);
    }();
    (void)atom;
    return ::CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 3, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

void SetSplitterUpperTop(HWND splitter, int upperTop) {
    ::SetWindowLongPtrW(splitter, UpperTopSlot, upperTop);
}

} // namespace sweepora::win32ui
