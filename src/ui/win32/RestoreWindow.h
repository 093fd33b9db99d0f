#pragma once
// The Restore window: the journal's passes in a list view, each followed by its files (indented),
// the holding folder above, and Restore, Empty, Forget and Close below. What the commands do and
// say is the session's (RestoreList).
#include "disposal/Journal.h"
#include "ui/win32/Windows.h"

#include <string>
#include <utility>
#include <vector>

namespace sweepora::win32ui {

class RestoreWindow {
public:
    RestoreWindow(HWND owner, HFONT font, int dpi, std::string journalFolder,
                  std::string holdingFolder);
    ~RestoreWindow();
    RestoreWindow(const RestoreWindow&) = delete;
    RestoreWindow& operator=(const RestoreWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND List() const { return list_; }
    // The buttons: Restore, Empty, Forget, Close.
    HWND Button(int index) const { return buttons_[index]; }
    // Reads the journal again and shows it.
    void Reload();
    void Show();
    // The run loop's look at a message for this window (Tab, Enter, Esc). True when used.
    bool PreTranslate(MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();
    void OnCommand(int id);

    HWND owner_;
    HWND window_ = nullptr;
    HWND holding_ = nullptr;
    HWND list_ = nullptr;
    HWND buttons_[4] = {};
    int dpi_;
    bool placed_ = false; // shown once over the main window
    std::string journalFolder_;
    std::string holdingFolder_;
    std::vector<JournalPass> journal_;
    std::vector<std::pair<int, int>> rowKeys_; // per row: the pass, and its file or -1
};

} // namespace sweepora::win32ui
