/*
 * Draws the drive information panel: a window class of its own whose face is a sunken frame with
 * an icon, holding seven owner-drawn static controls, one per line. CreateDrivePanel allocates a
 * PanelState, holding the shown DriveInfoPanel and the icon, and stores it in GWLP_USERDATA.
 * SetDrivePanel copies new information into that state, sets each control's text for screen
 * readers and invalidates the lines. Each line then asks the panel to draw it through WM_DRAWITEM,
 * and DrawLine paints from the stored state rather than from the controls' texts. WM_SIZE lays out
 * the lines, and WM_NCDESTROY frees the state and the icon.
 */
#include "ui/win32/DrivePanel.h"

#include "session/Texts.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Images.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/ResourceIds.h"
#include "ui/win32/Wide.h"

#include <algorithm>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaDrivePanel";
// Line controls have ids FirstLineId + index, so index 0 has id 1; DrawLine turns an id back into
// an index.
constexpr int FirstLineId = 1;

// Each line's place (96-dpi units, from the panel's corner), font height, weight and colour.
struct LineLook {
    int x, y, height;
    bool bold;
    COLORREF colour;
};
// Indexed like the line controls: the heading, the path, then the five facts. CLR_INVALID on the
// path line means the system's window-text colour.
constexpr LineLook Looks[DrivePanelLineCount] = {
    {64, 26, 13, true, RGB(0, 0, 0)},    {9, 66, 16, true, CLR_INVALID},
    {9, 91, 13, false, RGB(0, 0, 255)},  {9, 110, 13, false, RGB(0, 0, 255)},
    {9, 129, 13, false, RGB(0, 0, 255)}, {9, 148, 13, false, RGB(0, 128, 0)},
    {9, 168, 13, false, RGB(128, 0, 0)},
};
// The index of the first fact line: fact i of the session's lines is drawn in control FirstFact +
// i.
constexpr int FirstFact = 2;

struct PanelState {
    DriveInfoPanel info;
    HICON picture = nullptr;
};

PanelState* StateOf(HWND panel) {
    return reinterpret_cast<PanelState*>(::GetWindowLongPtrW(panel, GWLP_USERDATA));
}

// Makes a new font on each call, in Times New Roman at the line's scaled height; the caller
// deletes it after drawing.
HFONT LineFont(int dpi, const LineLook& look) {
    return ::CreateFontW(-Scaled(look.height, dpi), 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE,
                         FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Times New Roman");
}

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void DrawLineText(HDC dc, const std::wstring& text, RECT place) {
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
                DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_EXPANDTABS);
}

// One line: the heading, the path, or a fact, drawn as the session has it: the original line
// while nothing is translated, else the caption and the value after the widest caption.
void DrawLine(HWND panel, const DRAWITEMSTRUCT& item) {
    // Ids outside 1 to 7 give an index outside 0 to 6 and draw nothing.
    const int index = static_cast<int>(item.CtlID) - FirstLineId;
    if (index < 0 || index >= DrivePanelLineCount)
        return;
    const PanelState* state = StateOf(panel);
    // The dpi is read from the panel on every draw, so the fonts follow the panel's current
    // monitor.
    const int dpi = WindowDpi(panel);
    HDC dc = item.hDC;
    ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    HFONT font = LineFont(dpi, Looks[index]);
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, Looks[index].colour == CLR_INVALID ? ::GetSysColor(COLOR_WINDOWTEXT)
                                                          : Looks[index].colour);
    const DriveInfoPanel* info = state ? &state->info : nullptr;
    if (index == 0) {
        DrawLineText(dc, Wide(Tr("MainWindow", "Drive information")), item.rcItem);
    } else if (index == 1) {
        DrawLineText(dc, Wide(info ? info->path : ""), item.rcItem);
    } else if (info && static_cast<std::size_t>(index - FirstFact) < info->lines.size()) {
        const DrivePanelLine& line = info->lines[static_cast<std::size_t>(index - FirstFact)];
        if (!info->translated) {
            DrawLineText(dc, Wide(line.original), item.rcItem);
        } else {
            // The widest caption, including its ": ", across all facts sets where every value
            // starts, so the values line up. For example, captions 80 and 110 pixels wide put each
            // value 110 pixels from the line's left.
            int widest = 0;
            for (const DrivePanelLine& each : info->lines)
                widest = std::max(widest, TextWidth(dc, Wide(each.caption + ": ")));
            DrawLineText(dc, Wide(line.caption + ":"), item.rcItem);
            RECT value = item.rcItem;
            value.left += widest;
            DrawLineText(dc, Wide(line.value), value);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

// Paints the face, the sunken edge and the 48-unit icon at (5, 8). The class has no background
// brush, so this fill is the only one.
void Paint(HWND panel) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(panel, &paint);
    RECT client{};
    ::GetClientRect(panel, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &client, BDR_SUNKENINNER, BF_RECT);
    const int dpi = WindowDpi(panel);
    if (const PanelState* state = StateOf(panel); state && state->picture)
        ::DrawIconEx(dc, Scaled(5, dpi), Scaled(8, dpi), state->picture, Scaled(48, dpi),
                     Scaled(48, dpi), 0, nullptr, DI_NORMAL);
    ::EndPaint(panel, &paint);
}

// Each line starts at its look's x and y, runs to 3 units short of the panel's right edge (never
// less than 0 wide), and is 6 units taller than its font.
void PlaceLines(HWND panel) {
    RECT client{};
    ::GetClientRect(panel, &client);
    const int dpi = WindowDpi(panel);
    for (int i = 0; i < DrivePanelLineCount; ++i) {
        const LineLook& look = Looks[i];
        ::MoveWindow(DrivePanelLineControl(panel, i), Scaled(look.x, dpi), Scaled(look.y, dpi),
                     std::max(0L, client.right - Scaled(look.x + 3, dpi)),
                     Scaled(look.height + 6, dpi), TRUE);
    }
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(panel);
        return 0;
    case WM_SIZE:
        PlaceLines(panel);
        return 0;
    case WM_DRAWITEM:
        DrawLine(panel, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    // Frees the state and icon made by CreateDrivePanel and clears the pointer, so StateOf gives
    // null from then on.
    case WM_NCDESTROY:
        if (PanelState* state = StateOf(panel)) {
            if (state->picture)
                ::DestroyIcon(state->picture);
            delete state;
        }
        ::SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
        return 0;
    default:
        return ::DefWindowProcW(panel, message, wParam, lParam);
    }
}

} // namespace

// Registers the class once per process through the static initialiser, then creates the panel
// hidden at a placeholder 10 by 10; WM_SIZE places the lines once the panel is sized.
HWND CreateDrivePanel(HWND parent, int id) {
    static const ATOM atom = [] {
        WNDCLASSEXW type = WindowType(ClassName, PanelProc);
        type.hbrBackground = nullptr; // it paints its whole face
        return RegisterWindowType(type);
    }();
    (void)atom;
    HWND panel = ::CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 10, 10,
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
    auto* state = new PanelState;
    // Loaded at 48 units scaled by the parent's dpi, the size Paint draws it at.
    state->picture = LoadIconAt(IDI_PICTURE, Scaled(48, WindowDpi(parent)));
    ::SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    for (int i = 0; i < DrivePanelLineCount; ++i)
        ::CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, 0,
                          0, 10, 10, panel,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstLineId + i)),
                          ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowTextW(DrivePanelLineControl(panel, 0),
                     Wide(Tr("MainWindow", "Drive information")).c_str());
    return panel;
}

HWND DrivePanelLineControl(HWND panel, int index) {
    return ::GetDlgItem(panel, FirstLineId + index);
}

// Copies the information into the panel's state, which DrawLine paints from; the control texts set
// below are only what screen readers read.
void SetDrivePanel(HWND panel, const DriveInfoPanel& info) {
    if (PanelState* state = StateOf(panel))
        state->info = info;
    // Screen readers read each control's text: the panel's is the drive's path, each line's its
    // caption and value without the blanks that line the values up.
    ::SetWindowTextW(panel, Wide(info.path).c_str());
    ::SetWindowTextW(DrivePanelLineControl(panel, 1), Wide(info.pathAccessibleName).c_str());
    // Sets the texts of at most five fact lines; with fewer facts, the remaining lines keep
    // whatever text they had before.
    for (std::size_t i = 0; i < info.lines.size() && FirstFact + i < DrivePanelLineCount; ++i)
        ::SetWindowTextW(DrivePanelLineControl(panel, FirstFact + static_cast<int>(i)),
                         Wide(info.lines[i].AccessibleName()).c_str());
    // Invalidates each line so that it is redrawn from the new state.
    for (int i = 0; i < DrivePanelLineCount; ++i)
        ::InvalidateRect(DrivePanelLineControl(panel, i), nullptr, TRUE);
}

// Returns a copy of the stored information, or an empty one if the panel has no state.
DriveInfoPanel DrivePanelOf(HWND panel) {
    const PanelState* state = StateOf(panel);
    return state ? state->info : DriveInfoPanel{};
}

} // namespace sweepora::win32ui
