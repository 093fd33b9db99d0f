// The main window at the scale of its monitor: the pictures, the result buttons' widths, the
// smallest size, and the move to a monitor of another scale.
#include "ui/win32/MainWindow.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/Images.h"
#include "ui/win32/ResourceIds.h"
#include "ui/win32/TableCells.h"
#include "ui/win32/Wide.h"

#include <algorithm>

namespace sweepora::win32ui {
namespace {

// The result buttons' pictures, left to right (Start .. Picture).
constexpr int ResultButtonIcons[ResultButtonCount] = {IDI_LIST0 + 4, IDI_LIST0,     IDI_LIST0 + 1,
                                                      IDI_LIST0 + 2, IDI_LIST0 + 6, IDI_LIST0 + 3,
                                                      IDI_PICTURE};
constexpr int ButtonWidth = 101; // at 96 dots per inch, where the row has room
constexpr int ButtonGap = 2;

// The caption as drawn: "&&" is one "&", a single "&" marks the next letter and is not drawn.
std::wstring Drawn(const std::wstring& caption) {
    std::wstring drawn;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        drawn += caption[i];
    }
    return drawn;
}

BOOL CALLBACK SetFont(HWND child, LPARAM font) {
    ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

void MainWindow::ScaleImages() {
    const int big = Scaled(32, dpi_);
    HIMAGELIST tools =
        LoadIconList({IDI_RESTORE, IDI_SETTINGS, IDI_HELP, IDI_ABOUT, IDI_EXIT}, big);
    ::SendMessageW(controls_.toolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(tools));
    TBBUTTONINFOW separator{};
    separator.cbSize = sizeof separator;
    separator.dwMask = TBIF_SIZE | TBIF_BYINDEX;
    separator.cx = static_cast<WORD>(Scaled(8, dpi_));
    ::SendMessageW(controls_.toolBar, TB_SETBUTTONINFOW, 0, reinterpret_cast<LPARAM>(&separator));
    ::SendMessageW(controls_.toolBar, TB_SETBUTTONSIZE, 0,
                   MAKELPARAM(Scaled(51, dpi_), Scaled(52, dpi_)));
    ::SendMessageW(controls_.toolBar, TB_AUTOSIZE, 0, 0);
    SIZE extent{};
    ::SendMessageW(controls_.toolBar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&extent));
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE;
    band.cxMinChild = extent.cx;
    band.cyMinChild = std::max(static_cast<int>(extent.cy), Scaled(53, dpi_));
    band.cx = extent.cx;
    ::SendMessageW(controls_.rebar, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));

    HIMAGELIST pages = LoadIconList({IDI_PAGE_DISK}, big);
    TabCtrl_SetImageList(controls_.pages, pages);

    // One picture per result button, left of the caption.
    const int small = Scaled(16, dpi_);
    for (int i = 0; i < ResultButtonCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        BUTTON_IMAGELIST images{};
        images.himl = LoadIconList({ResultButtonIcons[i]}, small);
        images.margin = {Scaled(4, dpi_), 0, 0, 0};
        images.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
        ::SendMessageW(controls_.buttons[at], BCM_SETIMAGELIST, 0,
                       reinterpret_cast<LPARAM>(&images));
        if (resultButtonImages_[at])
            ::ImageList_Destroy(resultButtonImages_[at]);
        resultButtonImages_[at] = images.himl;
    }
    // The controls draw with the new lists from now on; the old ones can go.
    for (auto [list, old] : {std::pair{tools, &buttonImages_[0]}, {pages, &buttonImages_[1]}}) {
        if (*old)
            ::ImageList_Destroy(*old);
        *old = list;
    }
}

int MainWindow::FittedButtonWidth(HWND button) const {
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(button)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        ::GetWindowTextW(button, caption.data(), static_cast<int>(caption.size()))));
    caption = Drawn(caption);
    HDC dc = ::GetDC(button);
    HGDIOBJ old = ::SelectObject(dc, font_);
    SIZE text{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(button, dc);
    // The picture with its margin, the caption, and the button's edges and focus frame.
    return Scaled(4 + 16 + 4, dpi_) + text.cx + Scaled(14, dpi_);
}

std::array<MainWindow::ButtonPlace, ResultButtonCount>
MainWindow::ResultButtonPlaces(int rowWidth) const {
    std::array<ButtonPlace, ResultButtonCount> places{};
    int wide = Scaled(ButtonGap, dpi_);
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i].button = controls_.buttons[i];
        places[i].width = std::max(Scaled(ButtonWidth, dpi_), FittedButtonWidth(places[i].button));
        wide += places[i].width + Scaled(ButtonGap, dpi_);
    }
    if (wide <= rowWidth)
        return places;
    for (ButtonPlace& place : places)
        place.width = FittedButtonWidth(place.button);
    return places;
}

POINT MainWindow::MinimumSize() const {
    int row = Scaled(ButtonGap, dpi_);
    for (HWND button : controls_.buttons)
        row += FittedButtonWidth(button) + Scaled(ButtonGap, dpi_);
    RECT rebar{}, status{};
    ::GetWindowRect(controls_.rebar, &rebar);
    ::GetWindowRect(controls_.status, &status);
    // Room for the splitter, a few rows of results and the buttons, under the tool bar.
    const int height =
        (rebar.bottom - rebar.top) + Scaled(3 + 60 + 30, dpi_) + (status.bottom - status.top);
    RECT frame{0, 0, row, height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(window_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(window_, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void MainWindow::DpiChanged(int dpi, const RECT& suggested) {
    const int old = dpi_;
    dpi_ = dpi;
    // Other windows (progress, Restore) may still draw with the old font: it is kept until the end.
    retiredFonts_.push_back(font_);
    font_ = MessageFont(dpi_);
    ::EnumChildWindows(window_, SetFont, reinterpret_cast<LPARAM>(font_));
    ScaleImages();
    targets_->SetDpi(old, dpi_);
    results_->SetDpi(old, dpi_);
    upperHeight_ = ::MulDiv(upperHeight_, dpi_, old);
    if (!search_ && !disposal_) // made anew at the new scale while it is not in use
        progress_ = std::make_unique<ProgressWindow>(window_, font_, dpi_, [this] { StopClick(); });
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

} // namespace sweepora::win32ui
