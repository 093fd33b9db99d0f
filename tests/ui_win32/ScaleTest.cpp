// The main window at 200% under Wine: a move to a monitor of another scale (WM_DPICHANGED) makes
// its fonts, pictures, columns and layout anew, and the result buttons fit their row.
#include "WindowTest.h"

#include "ui/win32/Wide.h"

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

class Scale : public WindowTest {
protected:
    Scale() { InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")}); }

    // The window told it is now on a monitor of the scale, in the place given.
    void MoveToScale(MainWindow& window, int dpi, RECT place) {
        ::SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&place));
        Pump();
    }
    static int FontHeight(HWND control) {
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)),
                     sizeof font, &font);
        return font.lfHeight;
    }
    // The caption's width as the button draws it (its "&" not drawn), with the button's font.
    static int CaptionWidth(HWND button) {
        std::wstring caption = win32ui::Wide(WindowText(button));
        std::erase(caption, L'&');
        HDC dc = ::GetDC(button);
        HGDIOBJ old =
            ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0)));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(button, dc);
        return size.cx;
    }
    static RECT PlaceIn(HWND parent, HWND child) {
        RECT place{};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    static int ImageSize(HIMAGELIST list) {
        int width = 0, height = 0;
        ::ImageList_GetIconSize(list, &width, &height);
        return width;
    }
    // Every result button shows its picture and whole caption, side by side inside the window.
    static void ExpectButtonsFit(MainWindow& window, int dpi) {
        RECT client{};
        ::GetClientRect(window.Handle(), &client);
        int right = 0;
        for (HWND button : window.Controls().buttons) {
            const RECT place = PlaceIn(window.Handle(), button);
            const int picture = ::MulDiv(16 + 4, dpi, 96);
            EXPECT_GE(place.right - place.left, picture + CaptionWidth(button))
                << WindowText(button) << " at " << dpi;
            EXPECT_GE(place.left, right) << WindowText(button); // no overlap
            EXPECT_LE(place.right, client.right) << WindowText(button) << " at " << dpi;
            right = place.right;
        }
    }
};

TEST_F(Scale, AtTwiceTheScaleFontsPicturesColumnsAndButtonsAreMadeAnew) {
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    EXPECT_EQ(FontHeight(controls.buttons[0]), -11);
    // At 100% the buttons are 101 pixels wide, or wider where the caption needs it.
    for (HWND button : controls.buttons)
        EXPECT_GE(PlaceIn(window.Handle(), button).right - PlaceIn(window.Handle(), button).left,
                  101);
    ExpectButtonsFit(window, 96);
    const int upper = window.UpperHeight();

    // A screen of 1280 pixels holds no window of twice 750.
    MoveToScale(window, 192, {0, 0, 1270, 790});
    RECT bounds{};
    ::GetWindowRect(window.Handle(), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 1270);
    for (HWND control : {controls.buttons[0], controls.resultList, controls.targetList,
                         controls.status, controls.toolBar})
        EXPECT_EQ(FontHeight(control), -22);
    ExpectButtonsFit(window, 192);
    EXPECT_EQ(ListView_GetColumnWidth(controls.resultList, 0), 240);
    EXPECT_EQ(ListView_GetColumnWidth(controls.targetList, 0), 660);
    EXPECT_EQ(ImageSize(reinterpret_cast<HIMAGELIST>(
                  ::SendMessageW(controls.toolBar, TB_GETIMAGELIST, 0, 0))),
              64);
    EXPECT_EQ(ImageSize(TabCtrl_GetImageList(controls.pages)), 64);
    EXPECT_EQ(ImageSize(ListView_GetImageList(controls.targetList, LVSIL_SMALL)), 64);
    EXPECT_EQ(window.UpperHeight(), upper * 2);

    // Back at 100%: as it was.
    MoveToScale(window, 96, {0, 0, 750, 550});
    EXPECT_EQ(FontHeight(controls.buttons[0]), -11);
    EXPECT_EQ(ListView_GetColumnWidth(controls.resultList, 0), 120);
    EXPECT_EQ(ImageSize(TabCtrl_GetImageList(controls.pages)), 32);
    for (HWND button : controls.buttons)
        EXPECT_GE(PlaceIn(window.Handle(), button).right - PlaceIn(window.Handle(), button).left,
                  101);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(Scale, TheWindowIsNeverSmallerThanItsButtonRow) {
    MainWindow& window = OpenWindow();
    for (int dpi : {96, 192}) {
        MoveToScale(window, dpi, {0, 0, ::MulDiv(600, dpi, 96), ::MulDiv(500, dpi, 96)});
        MINMAXINFO limits{};
        ::SendMessageW(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        ASSERT_GT(limits.ptMinTrackSize.x, 0);
        // At its smallest the window still shows every button whole.
        ::SetWindowPos(window.Handle(), nullptr, 0, 0, limits.ptMinTrackSize.x,
                       limits.ptMinTrackSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        ExpectButtonsFit(window, dpi);
        RECT client{};
        ::GetClientRect(window.Handle(), &client);
        RECT list = PlaceIn(window.Handle(), window.Controls().resultList);
        EXPECT_GT(list.bottom - list.top, 0) << dpi;
    }
}

} // namespace
} // namespace sweepora::test
