#pragma once
// The About box: a borderless box that stays on top, with the picture, the maker's name, three
// links (SysLink controls) handed to the shell, the rights notice and "&Ok"; Enter and Esc close
// it. Its texts and addresses are the session's About(); its lengths are those at 96 dots per
// inch, scaled.
#include "ui/win32/Windows.h"

#include <string>
#include <utility>

namespace sweepora::win32ui {

// The box's controls (tests look at them).
enum AboutControl : int {
    IdAboutPicture = 500,
    IdAboutMaker,
    IdAboutHomeCaption,
    IdAboutHomeLink,
    IdAboutSupportCaption,
    IdAboutSupportLink,
    IdAboutFeedbackCaption,
    IdAboutFeedbackLink,
    IdAboutCopyright,
};

class AboutBox {
public:
    // The box for owner (the main window), drawn at dpi.
    AboutBox(HWND owner, int dpi) : owner_(owner), dpi_(dpi) {}

    // AboutClick: places the box over the owner and shows it modally; returns when it is closed.
    // The first time it opens centred over the owner, later at the owner's middle less 170 by
    // 105 (AboutBoxPlace).
    void ShowModal();
    void SetDpi(int dpi) { dpi_ = dpi; }

private:
    static INT_PTR CALLBACK DialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Create();
    void Paint();

    HWND owner_;
    HWND box_ = nullptr;
    int dpi_;
    bool shownBefore_ = false;
    HFONT fonts_[5] = {};
    HBITMAP picture_ = nullptr;
    std::pair<int, std::string> addresses_[3]; // each link's control and its address
};

} // namespace sweepora::win32ui
