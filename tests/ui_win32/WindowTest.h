#pragma once
// The Windows window's tests: a sandbox drive T: and config folder, the window created for real
// (hidden from the user's files), messages handled as the run loop would.
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"
#include "ui/win32/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sweepora::test {

// The texts a list view shows in a column, row by row.
std::vector<std::string> ColumnTexts(HWND list, int column);
std::vector<std::string> ColumnCaptions(HWND list);
// A key pressed and let go through the run loop's path (accelerators, dialog keys), with the
// modifiers held meanwhile.
void PressKey(win32ui::MainWindow& window, HWND target, WORD key, bool control = false,
              bool shift = false, bool alt = false);
std::string WindowText(HWND window);

// A call made when a message posted now is handled: at the next pass of a run loop (a search's or
// a Delete's), to look at the windows or click them meanwhile.
class PostedCall {
public:
    explicit PostedCall(std::function<void()> call);
    ~PostedCall();
    PostedCall(const PostedCall&) = delete;
    PostedCall& operator=(const PostedCall&) = delete;
    bool Called() const { return called_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    std::function<void()> call_;
    bool called_ = false;
};

// Answers the boxes the window shows, one after the other, by a click on the button with the id
// given; records each box's texts (its static lines and its buttons).
class BoxClicker {
public:
    explicit BoxClicker(std::vector<int> answers) : answers_(std::move(answers)) {
        static const ATOM atom = [] {
            WNDCLASSEXW type{};
            type.cbSize = sizeof type;
            type.lpfnWndProc = Proc;
            type.hInstance = ::GetModuleHandleW(nullptr);
            type.lpszClassName = L"SweeporaTestBoxClicker";
            return ::RegisterClassExW(&type);
        }();
        (void)atom;
        window_ = ::CreateWindowExW(0, L"SweeporaTestBoxClicker", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(window_, 1, 30, nullptr);
    }
    ~BoxClicker() { ::DestroyWindow(window_); }
    BoxClicker(const BoxClicker&) = delete;
    BoxClicker& operator=(const BoxClicker&) = delete;

    struct Box {
        std::string title, text;
        std::vector<std::string> buttons;
    };
    std::vector<Box> boxes;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<BoxClicker*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_TIMER && self)
            self->Look();
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        wchar_t type[64] = {};
        ::GetClassNameW(window, type, 64);
        if (::IsWindowVisible(window) && std::wstring(type) == L"#32770") {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK ReadChild(HWND child, LPARAM box) {
        wchar_t type[64] = {};
        ::GetClassNameW(child, type, 64);
        const std::string text = WindowText(child);
        auto* into = reinterpret_cast<Box*>(box);
        if (!::IsWindowVisible(child) || text.empty())
            return TRUE;
        if (_wcsicmp(type, L"Button") == 0)
            into->buttons.push_back(text);
        else
            into->text += text + "\n";
        return TRUE;
    }
    void Look() {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
        if (!box || box == answered_)
            return;
        answered_ = box;
        Box seen;
        seen.title = WindowText(box);
        ::EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&seen));
        boxes.push_back(seen);
        const int id = next_ < answers_.size() ? answers_[next_++] : IDCANCEL;
        if (HWND button = ::GetDlgItem(box, id))
            ::PostMessageW(button, BM_CLICK, 0, 0);
        else
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    HWND window_ = nullptr;
    HWND answered_ = nullptr;
    std::vector<int> answers_;
    std::size_t next_ = 0;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
    // Makes the window and shows it (not activated), its messages handled.
    win32ui::MainWindow& OpenWindow();
    void Pump();

    Sandbox sandbox_{'T'};
    ScopedEnv appData_;
    ScopedEnv localAppData_;
    std::vector<std::string> errors_;
    std::unique_ptr<win32ui::MainWindow> window_;
};

} // namespace sweepora::test
