#pragma once
// Help: the user guide (compiled into the program, in the user's language when it is translated)
// in a window of its own, with the line that names the config folder in use above it. Opened
// again it is brought to the front, the line looked up afresh.
#include "ui/win32/Windows.h"

#include <string>

namespace sweepora::win32ui {

class HelpWindow {
public:
    // The window for owner (the main window), hidden until Show.
    HelpWindow(HWND owner, HFONT font, int dpi);
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // HelpClick: the guide of the language in force and the config folder's line, shown in front.
    void Show();
    HWND Handle() const { return window_; }
    HWND ConfigLine() const { return configLine_; }
    HWND Guide() const { return guide_; }
    // The guide's text as shown (without its marks).
    std::string GuideText() const;
    // The run loop's look at a message for this window (Tab, Esc). True when used.
    bool PreTranslate(MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();

    HWND window_ = nullptr;
    HWND configLine_ = nullptr;
    HWND guide_ = nullptr;
    HFONT bold_ = nullptr;
    int dpi_;
    std::string guideFile_; // the guide shown, by its file name
};

// The compiled-in guide of the file name the session chose ("user-guide.de.md"); the English one
// for a name the program does not carry.
std::string_view UserGuideMarkdown(const std::string& guideFile);

} // namespace sweepora::win32ui
