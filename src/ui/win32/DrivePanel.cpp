#include "ui/win32/DrivePanel.h"

#include "session/Texts.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Wide.h"

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaDrivePanel";

DrivePanelTexts* TextsOf(HWND panel) {
    return reinterpret_cast<DrivePanelTexts*>(::GetWindowLongPtrW(panel, GWLP_USERDATA));
}

HFONT PanelFont(int dpi, int height, bool bold) {
    return ::CreateFontW(-Scaled(height, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Times New Roman");
}

void Paint(HWND panel) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(panel, &paint);
    RECT client{};
    ::GetClientRect(panel, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &client, BDR_SUNKENINNER, BF_RECT);
    const DrivePanelTexts* texts = TextsOf(panel);
    const int dpi = WindowDpi(panel);
    ::SetBkMode(dc, TRANSPARENT);
    struct Line {
        std::string text;
        COLORREF colour;
        int height;
        bool bold;
    };
    const Line lines[] = {
        {Tr("MainWindow", "Drive information"), RGB(0, 0, 0), 13, true},
        {texts ? texts->path : "", RGB(0, 0, 0), 16, true},
        {texts ? texts->label : "", RGB(0, 0, 255), 13, false},
        {texts ? texts->fileSystem : "", RGB(0, 0, 255), 13, false},
        {texts ? texts->serial : "", RGB(0, 0, 255), 13, false},
        {texts ? texts->totalSize : "", RGB(0, 128, 0), 13, false},
        {texts ? texts->freeSpace : "", RGB(128, 0, 0), 13, false},
    };
    int y = Scaled(6, dpi);
    for (const Line& line : lines) {
        HFONT font = PanelFont(dpi, line.height, line.bold);
        HGDIOBJ old = ::SelectObject(dc, font);
        ::SetTextColor(dc, line.colour);
        const std::wstring text = Wide(line.text);
        RECT place{Scaled(8, dpi), y, client.right - Scaled(4, dpi),
                   y + Scaled(line.height + 8, dpi)};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
                    DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_EXPANDTABS);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        y += Scaled(line.height + 8, dpi);
    }
    ::EndPaint(panel, &paint);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(panel);
        return 0;
    case WM_NCDESTROY:
        delete TextsOf(panel);
        ::SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
        return 0;
    default:
        return ::DefWindowProcW(panel, message, wParam, lParam);
    }
}

} // namespace

HWND CreateDrivePanel(HWND parent, int id) {
    static const ATOM atom = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = PanelProc;
        type.hInstance = ::GetModuleHandleW(nullptr);
        type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        type.lpszClassName = ClassName;
        return ::RegisterClassExW(&type);
    }();
    (void)atom;
    HWND panel = ::CreateWindowExW(0, ClassName, L"", WS_CHILD, 0, 0, 10, 10, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new DrivePanelTexts));
    return panel;
}

void SetDrivePanelTexts(HWND panel, const DrivePanelTexts& texts) {
    if (DrivePanelTexts* kept = TextsOf(panel))
        *kept = texts;
    // Screen readers read the window's name: the drive's path.
    ::SetWindowTextW(panel, Wide(texts.path).c_str());
    ::InvalidateRect(panel, nullptr, TRUE);
}

DrivePanelTexts DrivePanelTextsOf(HWND panel) {
    const DrivePanelTexts* texts = TextsOf(panel);
    return texts ? *texts : DrivePanelTexts{};
}

} // namespace sweepora::win32ui
