#pragma once
// Looks every 30 ms, while a modal loop runs (a box, a dialog), for a visible window of the
// thread that the test is waiting for, and calls the test's function with it once.
#include "ui/win32/Windows.h"

#include <functional>
#include <string>

namespace sweepora::test {

class WhenWindowOpens {
public:
    // find: the window looked for, or nullptr while it is not there.
    WhenWindowOpens(std::function<HWND()> find, std::function<void(HWND)> call)
        : find_(std::move(find)), call_(std::move(call)) {
        static const ATOM atom = [] {
            WNDCLASSEXW type{};
            type.cbSize = sizeof type;
            type.lpfnWndProc = Proc;
            type.hInstance = ::GetModuleHandleW(nullptr);
            type.lpszClassName = L"SweeporaTestWindowWatch";
            return ::RegisterClassExW(&type);
        }();
        (void)atom;
        window_ = ::CreateWindowExW(0, L"SweeporaTestWindowWatch", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(window_, 1, 30, nullptr);
    }
    ~WhenWindowOpens() { ::DestroyWindow(window_); }
    WhenWindowOpens(const WhenWindowOpens&) = delete;
    WhenWindowOpens& operator=(const WhenWindowOpens&) = delete;
    bool Called() const { return called_; }

    // The thread's visible dialog-class window (a box or a dialog), or nullptr.
    static HWND VisibleDialog() {
        HWND found = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
        return found;
    }

private:
    static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
        wchar_t type[64] = {};
        ::GetClassNameW(window, type, 64);
        if (::IsWindowVisible(window) && std::wstring(type) == L"#32770") {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<WhenWindowOpens*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_TIMER && self && !self->called_)
            if (HWND found = self->find_()) {
                self->called_ = true;
                ::KillTimer(window, 1);
                self->call_(found);
            }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    std::function<HWND()> find_;
    std::function<void(HWND)> call_;
    bool called_ = false;
};

} // namespace sweepora::test
