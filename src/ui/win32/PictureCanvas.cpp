/*
 * Draws the results picture in a child window and turns mouse and keys into commands on the
 * PictureLayout it holds. The layout works in 96-dpi units; Sync hands it the client size divided
 * by the window's scale before each query, so tiles, hit tests and painting all agree with the
 * current size and dpi. Painting goes to an off-screen bitmap: tiles are filled, framed and
 * captioned as PictureLookOf says, then the focus frame is drawn. One tooltip tool over the client
 * asks for its text on demand and gets the hovered tile's facts. Choose, EnterFolder and
 * LeaveFolder report to the owner through the Events callbacks.
 */
#include "ui/win32/PictureCanvas.h"

#include "session/PictureLook.h"
#include "session/PictureTexts.h"
#include "session/PictureTree.h"
#include "session/ResultTable.h"
#include "session/Texts.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/Wide.h"

#include <algorithm>
#include <cmath>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaPicture";

COLORREF ToColorRef(PictureColour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// The inverse of ToColorRef, so that a system colour can go through the session's colour helpers.
PictureColour FromColorRef(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The stock DC brush takes the colour, so no brush has to be created or freed for each fill.
void Fill(HDC dc, const RECT& place, COLORREF colour) {
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &place, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// A frame of the given thickness inside the rectangle's edge.
void Frame(HDC dc, const RECT& r, int thickness, COLORREF colour) {
    // The thickness is capped at half the width and half the height, so on a 3x3 rectangle a
    // thickness of 2 becomes 1 and the strips never cross.
    const int t = std::min({thickness, static_cast<int>((r.right - r.left) / 2),
                            static_cast<int>((r.bottom - r.top) / 2)});
    // A rectangle less than two pixels wide or high gets no frame.
    if (t <= 0)
        return;
    // The top and bottom strips span the full width; the side strips fill only the part between
    // them, so no corner is painted twice.
    Fill(dc, {r.left, r.top, r.right, r.top + t}, colour);
    Fill(dc, {r.left, r.bottom - t, r.right, r.bottom}, colour);
    Fill(dc, {r.left, r.top + t, r.left + t, r.bottom - t}, colour);
    Fill(dc, {r.right - t, r.top + t, r.right, r.bottom - t}, colour);
}

// DT_NOPREFIX keeps any '&' in a path drawn as it is rather than as an underline marker.
void DrawTextIn(HDC dc, const std::string& text, RECT place, UINT format) {
    const std::wstring wide = Wide(text);
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &place, format | DT_NOPREFIX);
}

} // namespace

PictureCanvas::PictureCanvas(HWND parent, int id, HFONT font, Events events)
    : font_(font), events_(std::move(events)) {
    // The class is registered once per process, by the first canvas built; later canvases find the
    // static already set.
    static const ATOM atom = [] {
        WNDCLASSEXW type = WindowType(ClassName, WindowProc);
        type.style = CS_DBLCLKS;
        type.hbrBackground = nullptr; // drawn whole from its bitmap
        return RegisterWindowType(type);
    }();
    (void)atom;
    // The window text starts as the pane's name; Describe later replaces it with the focused
    // tile's text.
    const std::wstring name = Wide(Tr("sweepora::PicturePane", "Picture of the results"));
    ::CreateWindowExW(WS_EX_CLIENTEDGE, ClassName, name.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                      0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      ::GetModuleHandleW(nullptr), this);
    // window_ was already set by ObjectWindowProc during WM_NCCREATE inside CreateWindowExW, so
    // this DC is the new window's.
    HDC dc = ::GetDC(window_);
    HGDIOBJ old = ::SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(window_, dc);
    // One line of the font plus a pixel, in device pixels; it is divided by the scale whenever it
    // goes to the layout.
    captionPixels_ = metrics.tmHeight + 1;

    // One tool over the whole picture; its text is the tile under the mouse.
    tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
    // uId 1 names this one tool; WM_SIZE uses the same id to stretch it over the client area.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_SUBCLASS lets the tooltip watch the canvas's mouse messages itself.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = 1;
    // With LPSTR_TEXTCALLBACKW the tooltip sends TTN_GETDISPINFOW each time it needs text; Handle
    // answers it from hovered_.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, Scaled(420, WindowDpi(window_)));
}

// Destroying a live window runs WM_NCDESTROY, which clears the user data, so no later message
// reaches this object.
PictureCanvas::~PictureCanvas() {
    if (window_)
        ::DestroyWindow(window_);
}

LRESULT CALLBACK PictureCanvas::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    // Messages go to Handle; window_ is filled in at WM_NCCREATE.
    return ObjectWindowProc(window, message, wParam, lParam, &PictureCanvas::window_,
                            &PictureCanvas::Handle);
}

// The layout gets the same pointers; with either one null, Paint shows only the placeholder text.
void PictureCanvas::SetSource(const PictureTree* tree, const ResultTable* table) {
    tree_ = tree;
    table_ = table;
    layout_.SetSource(tree, table);
    Redraw();
}

// The layout reports whether the shown folder moved, and only then does the owner hear
// shownFolderChanged. hovered_ is reset because old tile indices may name other tiles now.
void PictureCanvas::TreeChanged() {
    const bool moved = layout_.TreeChanged();
    hovered_ = -1;
    Redraw();
    if (moved && events_.shownFolderChanged)
        events_.shownFolderChanged();
}

// Ticks change only colours, so the layout is left as it is.
void PictureCanvas::TicksChanged() {
    Redraw();
}

// hovered_ is reset for the same reason as in TreeChanged.
void PictureCanvas::RowsMoved() {
    layout_.RowsMoved();
    hovered_ = -1;
    Redraw();
}

// Synced first, so a caller that reads the tiles sees them laid out for the current client size.
PictureLayout& PictureCanvas::Layout() {
    Sync();
    return layout_;
}

// When the layout refuses, nothing is redrawn and no event fires; the result tells the caller.
bool PictureCanvas::EnterFolder(int folder) {
    if (!layout_.EnterFolder(folder))
        return false;
    Redraw();
    if (events_.shownFolderChanged)
        events_.shownFolderChanged();
    return true;
}

bool PictureCanvas::LeaveFolder() {
    if (!layout_.LeaveFolder())
        return false;
    Redraw();
    if (events_.shownFolderChanged)
        events_.shownFolderChanged();
    return true;
}

void PictureCanvas::Redraw() {
    if (window_)
        ::InvalidateRect(window_, nullptr, FALSE);
}

// Example: at 144 dpi the scale is 1.5, so a 600x300 client becomes a 400x200 area and a 21-pixel
// caption becomes 14 units.
double PictureCanvas::Sync() {
    const double scale = WindowDpi(window_) / 96.0;
    RECT client{};
    ::GetClientRect(window_, &client);
    layout_.SetArea(TileRect{0, 0, client.right / scale, client.bottom / scale},
                    captionPixels_ / scale);
    return scale;
}

// An index out of range, -1 for none included, gives an empty rectangle.
RECT PictureCanvas::TilePixels(int tile) {
    const double scale = Sync();
    const auto& tiles = layout_.Tiles();
    if (tile < 0 || tile >= static_cast<int>(tiles.size()))
        return {};
    const TileRect& r = tiles[static_cast<std::size_t>(tile)].rect;
    // Each edge rounded on its own, so that neighbours meet without a gap.
    const auto px = [scale](double v) { return static_cast<LONG>(std::lround(v * scale)); };
    // With scale 1.5, a tile at x 10.3 and width 20 gives left lround(15.45) = 15 and right
    // lround(45.45) = 45; the next tile, starting at 30.3, gets the same 45 as its left.
    return {px(r.x), px(r.y), px(r.x + r.width), px(r.y + r.height)};
}

// Pixel coordinates are divided back into layout units before the layout's hit test.
int PictureCanvas::TileAtPixel(int x, int y) {
    const double scale = Sync();
    return layout_.TileAt(x / scale, y / scale);
}

void PictureCanvas::Paint(HDC dc, const RECT& client) {
    const double scale = Sync();
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = ::SelectObject(dc, font_);
    ::SetBkMode(dc, TRANSPARENT);
    const std::vector<PictureTile>& tiles = layout_.Tiles();
    // The placeholder is drawn when there is no source, no tile, or a first tile of no bytes; its
    // text tells a tree with folders in it apart from one with nothing.
    if (!tree_ || !table_ || tiles.empty() || tiles.front().bytes <= 0) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        DrawTextIn(dc,
                   tree_ && !tree_->Empty()
                       ? Tr("sweepora::PictureView", "The results take no bytes.")
                       : Tr("sweepora::PictureView", "No results to draw."),
                   client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, oldFont);
        // The old font is put back before the early return, since the DC belongs to the caller.
        return;
    }
    // Folder tiles use system colours so that they follow the theme; the muted folder fill is
    // derived from the same face colour.
    const COLORREF folderFill = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF mutedFolderFill = ToColorRef(PictureMuted(FromColorRef(folderFill)));
    const COLORREF frame = ::GetSysColor(COLOR_BTNSHADOW);
    // Lines scale with the dpi: one pixel at 96 dpi, two at 192, never less than one.
    const int line = std::max(1, static_cast<int>(std::lround(scale)));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const PictureTile& tile = tiles[i];
        // The look decides, tile by tile, whether it is drawn and with which fill, frame and
        // caption; a tile not drawn is skipped.
        const PictureTileLook look =
            PictureLookOf(layout_, *tree_, *table_, tile, captionPixels_ / scale);
        if (!look.drawn)
            continue;
        const RECT r = TilePixels(static_cast<int>(i));
        const COLORREF fill =
            look.folderFill ? (look.muted ? mutedFolderFill : folderFill) : ToColorRef(look.fill);
        Fill(dc, r, fill);
        // A file tile is framed in a darker shade of its own fill, a folder tile in the shadow
        // colour.
        if (look.framed)
            Frame(dc, r, line, look.folderFill ? frame : ToColorRef(PictureDarker(look.fill, 130)));
        if (look.captioned) {
            // The caption sits inside the frame, inset three lines from each side and one line
            // from the top, and is one font line high.
            const RECT caption{r.left + 3 * line, r.top + line, r.right - 3 * line,
                               r.top + line + captionPixels_};
            DrawTextIn(dc, PictureFolderCaption(tree_->At(tile.folder).path), caption,
                       DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
    }
    // The focus frame is drawn last, over every tile, inset by one line; it is thicker while the
    // canvas has the keyboard focus.
    if (const int focused = layout_.FocusedTile();
        focused >= 0 && focused < static_cast<int>(tiles.size())) {
        RECT r = TilePixels(focused);
        ::InflateRect(&r, -line, -line);
        Frame(dc, r, (::GetFocus() == window_ ? 3 : 2) * line, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    ::SelectObject(dc, oldFont);
}

void PictureCanvas::Choose(int tile) {
    Sync();
    // An index out of range is ignored, leaving the focus and the list's selection as they were.
    if (tile < 0 || tile >= static_cast<int>(layout_.Tiles().size()))
        return;
    layout_.SetFocusedTile(tile);
    Redraw();
    // The new name is announced before the owner is told the tile's rows.
    Describe();
    if (events_.rowsChosen)
        events_.rowsChosen(layout_.RowsOf(tile));
}

void PictureCanvas::Describe() {
    // A screen reader reads the focused tile as the picture's name.
    const int focused = layout_.FocusedTile();
    // With no focused tile the name falls back to the pane's own name.
    std::string text = Tr("sweepora::PicturePane", "Picture of the results");
    if (focused >= 0 && focused < static_cast<int>(layout_.Tiles().size()))
        text = PictureTileText(layout_.Facts(layout_.Tiles()[static_cast<std::size_t>(focused)]));
    ::SetWindowTextW(window_, Wide(text).c_str());
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void PictureCanvas::ToggleTicks(int tile) {
    // A tile with no rows does nothing; TickFor picks whether the rows become ticked or unticked.
    const std::vector<int> rows = layout_.RowsOf(tile);
    if (!rows.empty() && events_.tickRequested)
        events_.tickRequested(rows, layout_.TickFor(rows));
}

void PictureCanvas::KeyDown(WPARAM key, bool alt) {
    // Synced first, so StepFrom works on tiles laid out for the current size.
    Sync();
    using Step = PictureLayout::Step;
    switch (key) {
    case VK_RIGHT:
    case VK_DOWN:
        Choose(layout_.StepFrom(Step::Next));
        break;
    case VK_UP:
        // Alt+Up leaves the folder; a plain Up falls through and steps back, as Left does.
        if (alt) {
            LeaveFolder();
            break;
        }
        [[fallthrough]];
    case VK_LEFT:
        Choose(layout_.StepFrom(Step::Previous));
        break;
    case VK_HOME:
        Choose(layout_.StepFrom(Step::First));
        break;
    case VK_END:
        Choose(layout_.StepFrom(Step::Last));
        break;
    case VK_RETURN:
        // Enter acts only on a folder tile; on a file tile it does nothing.
        if (const int focused = layout_.FocusedTile(); focused >= 0) {
            const PictureTile& tile = layout_.Tiles()[static_cast<std::size_t>(focused)];
            if (tile.kind == PictureTile::Kind::Folder)
                EnterFolder(tile.folder);
        }
        break;
    case VK_BACK:
        LeaveFolder();
        break;
    case VK_SPACE:
        ToggleTicks(layout_.FocusedTile());
        break;
    default:
        break;
    }
}

void PictureCanvas::ShowMenu(POINT at, bool fromMouse) {
    int tile = layout_.FocusedTile();
    // From the mouse, the menu opens at the pointer and serves the tile under it; from the
    // keyboard, it serves the focused tile and opens at that tile's lower left corner.
    if (fromMouse) {
        POINT inside = at;
        ::ScreenToClient(window_, &inside);
        tile = TileAtPixel(inside.x, inside.y);
    } else {
        // With no focused tile TilePixels gives an empty rectangle, so the menu opens at the
        // canvas's top left.
        RECT r = TilePixels(tile);
        at = {r.left, r.bottom};
        ::ClientToScreen(window_, &at);
    }
    // The ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing is
    // chosen.
    enum Item { TickAll = 1, UntickAll, GoInto, BackOut };
    HMENU menu = ::CreatePopupMenu();
    const auto add = [menu](Item item, const char* caption) {
        ::AppendMenuW(menu, MF_STRING, item, Wide(Tr("sweepora::PictureView", caption)).c_str());
    };
    std::vector<int> rows;
    int folder = -1;
    // The tick and Go Into items need a tile and RowsValid; the tile's rows are taken now, before
    // the menu runs.
    if (tile >= 0 && layout_.RowsValid()) {
        rows = layout_.RowsOf(tile);
        add(TickAll, "&Tick All Here");
        add(UntickAll, "&Untick All Here");
        const PictureTile& t = layout_.Tiles()[static_cast<std::size_t>(tile)];
        // Go Into is offered only for a folder tile whose depth is above 0.
        if (t.kind == PictureTile::Kind::Folder && t.depth > 0) {
            folder = t.folder;
            add(GoInto, "&Go Into");
        }
    }
    if (!layout_.AtTop())
        add(BackOut, "&Back Out");
    // An empty menu is not shown at all, and chosen stays 0.
    const int chosen = ::GetMenuItemCount(menu) > 0
                           ? static_cast<int>(::TrackPopupMenu(
                                 menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y,
                                 0, window_, nullptr))
                           : 0;
    ::DestroyMenu(menu);
    switch (chosen) {
    case TickAll:
    case UntickAll:
        // The rows taken before the menu ran are used; they are not looked up again.
        if (events_.tickRequested && !rows.empty())
            events_.tickRequested(rows, chosen == TickAll);
        break;
    case GoInto:
        EnterFolder(folder);
        break;
    case BackOut:
        LeaveFolder();
        break;
    default:
        break;
    }
}

LRESULT PictureCanvas::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    case WM_PAINT: {
        // The whole paint, bitmap work included, is timed for LastPaintTime, which PicturePane
        // uses to space its refreshes during a search.
        const auto start = std::chrono::steady_clock::now();
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(window_, &paint);
        RECT client{};
        ::GetClientRect(window_, &client);
        // Drawn off screen, then copied at once: no flicker.
        HDC buffer = ::CreateCompatibleDC(dc);
        // The bitmap is at least 1x1, so a zero client size still gives one to paint into.
        HBITMAP bitmap =
            ::CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
        HGDIOBJ old = ::SelectObject(buffer, bitmap);
        Paint(buffer, client);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
        ::SelectObject(buffer, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(buffer);
        ::EndPaint(window_, &paint);
        lastPaint_ = std::chrono::steady_clock::now() - start;
        return 0;
    }
    // The one tool is stretched over the new client area; the redraw lays the tiles out again,
    // since Paint syncs.
    case WM_SIZE: {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = 1;
        ::GetClientRect(window_, &tool.rect);
        ::SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        Redraw();
        return 0;
    }
    case WM_MOUSEMOVE:
        // The tooltip is updated only when the pointer crosses into another tile, not on every
        // move.
        if (const int tile = TileAtPixel(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            tile != hovered_) {
            hovered_ = tile;
            ::SendMessageW(tip_, TTM_UPDATE, 0, 0);
        }
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // tipText_ is a member because the tooltip reads lpszText after this handler returns; with
        // no tile under the pointer the text stays empty.
        if (header->hwndFrom == tip_ && header->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            const auto& tiles = layout_.Tiles();
            tipText_.clear();
            if (hovered_ >= 0 && hovered_ < static_cast<int>(tiles.size()))
                tipText_ =
                    Wide(PictureTileText(layout_.Facts(tiles[static_cast<std::size_t>(hovered_)])));
            info->lpszText = tipText_.data();
        }
        return 0;
    }
    // Either button focuses the canvas and chooses the tile; after a right click, WM_CONTEXTMENU
    // then serves that same tile.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ::SetFocus(window_);
        Choose(TileAtPixel(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK: {
        // One level down: into the folder of the shown level under the mouse.
        const double scale = Sync();
        // FolderAt finds the folder at the point, one level down; a negative result does nothing.
        if (const int folder =
                layout_.FolderAt(GET_X_LPARAM(lParam) / scale, GET_Y_LPARAM(lParam) / scale);
            folder >= 0)
            EnterFolder(folder);
        return 0;
    }
    case WM_GETDLGCODE: {
        // Arrows and characters stay with the canvas instead of going to dialog navigation; Tab
        // still moves the focus away.
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        // Enter goes into a folder, Backspace out, rather than to the dialog keys.
        if (const auto* key = reinterpret_cast<const MSG*>(lParam);
            key && key->message == WM_KEYDOWN &&
            (key->wParam == VK_RETURN || key->wParam == VK_BACK))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        KeyDown(wParam, false);
        return 0;
    // Alt+Up arrives as WM_SYSKEYDOWN; every other system key goes on to DefWindowProc, so menus
    // and Alt shortcuts keep working.
    case WM_SYSKEYDOWN:
        if (wParam == VK_UP) {
            KeyDown(wParam, true);
            return 0;
        }
        return ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_CONTEXTMENU:
        // An lParam of -1 means the menu was asked for from the keyboard, with no pointer
        // position.
        ShowMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, lParam != -1);
        return 0;
    // Redrawn so that the focus frame changes its thickness.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        return 0;
    // The user data is cleared before the default handling, so any later message goes to
    // DefWindowProc; a null window_ tells the destructor that the window is gone.
    case WM_NCDESTROY: {
        HWND window = window_;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        window_ = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

} // namespace sweepora::win32ui
