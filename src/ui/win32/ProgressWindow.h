#pragma once
// The progress window during a search or a Delete: a small box on top of the main window with
// "Processing - Please Wait...", the folder or file being worked on, how far the work has got,
// and Stop. It shows without taking the keyboard; a click on Stop (or Esc once it has the focus)
// calls the stop given.
#include "ui/win32/Windows.h"

#include <functional>
#include <string>

namespace sweepora::win32ui {

class ProgressWindow {
public:
    ProgressWindow(HWND owner, HFONT font, int dpi, std::function<void()> stop);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND StopButton() const { return stop_; }
    bool Visible() const { return ::IsWindowVisible(window_) != FALSE; }
    // Centred over the owner, shown and painted once; the focus stays where it was.
    void Show();
    // Hidden with its lines cleared (the next work starts with empty lines); an owner that had
    // lost the keyboard to Stop gets it back.
    void Hide();
    // The detail (elided in the middle to fit) and the count; unchanged texts are not redrawn.
    void ShowProgress(const std::string& detail, const std::string& count);
    std::string DetailText() const;
    std::string CountText() const;
    // The run loop's look at a message for this window (Tab, Enter, Esc). True when used.
    bool PreTranslate(MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    HWND window_ = nullptr;
    HWND caption_ = nullptr;
    HWND detail_ = nullptr;
    HWND count_ = nullptr;
    HWND stop_ = nullptr;
    std::function<void()> onStop_;
};

} // namespace sweepora::win32ui
