/*
 * Lays out the picture pane: a Back Out button and a where-label on top, the PictureCanvas, and a
 * check-box list of totals by mask and by folder. As an observer of the ResultTable, it marks the
 * PictureTree stale on row and tick changes and either rebuilds it (Refresh) or only recounts
 * ticks (RefreshTicks), but only while visible, and during a search only at spaced times. Ticks
 * from the canvas or the totals list go to the table through SetChecks; chosen rows go to the
 * ResultList as a selection. lineRows_ maps each line of PictureTotalsLines to its list row, so
 * the order of those lines must stay the same between FillTotals and later updates.
 */
#include "ui/win32/PicturePane.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "session/PictureLook.h"
#include "session/PictureTexts.h"
#include "session/PictureTotals.h"
#include "session/Texts.h"
#include "targets/CheckList.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/ResultList.h"
#include "ui/win32/Wide.h"

#include <algorithm>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaPicturePane";
// Ids of the children; IdCanvas is given to the canvas's own window.
constexpr int IdBack = 1, IdWhere = 2, IdCanvas = 3, IdTotals = 4;
constexpr LPARAM Heading = -1; // a totals row that names its group, with no tick box
// The colour key of the swatch images: pixels of this colour become transparent, so image 0 shows
// nothing.
constexpr COLORREF Clear = RGB(255, 0, 255);

// The totals list's columns; widths at 96 dpi, the first one's as it starts.
constexpr struct {
    const char* caption;
    int width;
    int format;
} TotalsColumns[] = {{"Mask or folder", 150, LVCFMT_LEFT},
                     {"Files", 44, LVCFMT_RIGHT},
                     {"Size", 66, LVCFMT_RIGHT},
                     {"Ticked", 92, LVCFMT_RIGHT}};

const char* PaneText(const char* text) {
    return Tr("sweepora::PicturePane", text);
}

// Every child starts at 10x10 and gets its real place from LayOutChildren on WM_SIZE.
HWND Child(HWND parent, const wchar_t* type, const std::string& text, DWORD style, int id,
           HFONT font, DWORD exStyle = 0) {
    HWND child = ::CreateWindowExW(
        exStyle, type, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// A small square in the colour (a mask's, on its totals line), or nothing (Clear).
void AddSwatch(HIMAGELIST list, int size, COLORREF colour, COLORREF frame) {
    // The square is drawn in a screen-compatible bitmap, its outer ring of pixels in the frame
    // colour and the inside in the colour; for Clear both are Clear, so the whole image is masked
    // away.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    ::SetDCBrushColor(dc, colour == Clear ? Clear : frame);
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    RECT inside{1, 1, size - 1, size - 1};
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &inside, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::SelectObject(dc, old);
    ::ImageList_AddMasked(list, bitmap, Clear);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

// The wide string lives until the call returns, which is as long as ListView_SetItemText needs it.
void SetCell(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = Wide(text);
    ListView_SetItemText(list, row, column, wide.data());
}

} // namespace

PicturePane::PicturePane(HWND parent, int id, HFONT font, ResultTable& table, ResultList& results,
                         std::function<bool()> searching)
    : font_(font), table_(table), results_(results), searching_(std::move(searching)) {
    // The class is registered once, by the first pane.
    static const ATOM atom = RegisterWindowType(WindowType(ClassName, WindowProc));
    (void)atom;
    ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, Wide(PaneText("Picture")).c_str(),
                      WS_CHILD | WS_CLIPCHILDREN, 0, 0, 10, 10, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      ::GetModuleHandleW(nullptr), this);
    // The new window's dpi scales the totals columns as they are created; LayOutChildren sets
    // their widths again on each resize.
    const int dpi = WindowDpi(window_);
    controls_.back = Child(window_, WC_BUTTONW, PaneText("&Back Out"), WS_TABSTOP | BS_PUSHBUTTON,
                           IdBack, font_);
    controls_.where =
        Child(window_, WC_STATICW, "", SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_NOPREFIX,
              IdWhere, font_);
    // The canvas's events go back to this pane: chosen rows to the result list, tick requests to
    // the table, folder changes to the where-label.
    canvas_ = std::make_unique<PictureCanvas>(
        window_, IdCanvas, font_,
        PictureCanvas::Events{
            [this](const std::vector<int>& rows) { ChooseRows(rows); },
            [this](const std::vector<int>& rows, bool checked) { TickRows(rows, checked); },
            [this] { ShowWhere(); }});
    controls_.canvas = canvas_->Handle();
    controls_.totals =
        Child(window_, WC_LISTVIEWW, PaneText("Totals by mask and by folder"),
              WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
              IdTotals, font_, WS_EX_CLIENTEDGE);
    // Check boxes give each line a state image: 1 unticked, 2 ticked and 0 none, which is what the
    // headings get.
    ListView_SetExtendedListViewStyle(controls_.totals, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT |
                                                            LVS_EX_DOUBLEBUFFER);
    for (int i = 0; i < 4; ++i) {
        std::wstring caption = Wide(PaneText(TotalsColumns[i].caption));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = caption.data();
        column.cx = Scaled(TotalsColumns[i].width, dpi);
        column.fmt = TotalsColumns[i].format;
        column.iSubItem = i;
        ListView_InsertColumn(controls_.totals, i, &column);
    }
    // The heading font is the pane font with only its weight changed; the destructor frees it.
    LOGFONTW bold{};
    ::GetObjectW(font_, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    boldFont_ = ::CreateFontIndirectW(&bold);
    // The canvas reads this pane's tree_ and the shared table; the destructor resets the canvas
    // before either goes.
    canvas_->SetSource(&tree_, &table_);
    table_.AddObserver(this);
    ShowWhere();
}

// The pane stops observing first; the canvas goes before the parent window; the image list and
// bold font are freed only after the totals list that draws with them is gone.
PicturePane::~PicturePane() {
    table_.RemoveObserver(this);
    canvas_.reset();
    if (window_)
        ::DestroyWindow(window_);
    if (swatches_)
        ::ImageList_Destroy(swatches_);
    if (boldFont_)
        ::DeleteObject(boldFont_);
}

LRESULT CALLBACK PicturePane::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ObjectWindowProc(window, message, wParam, lParam, &PicturePane::window_,
                            &PicturePane::Handle);
}

// This reads the pane's own style bit, so a pane shown inside a hidden parent still counts as
// visible.
bool PicturePane::Visible() const {
    return window_ && (::GetWindowLongW(window_, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A pane that went stale while hidden is rebuilt as it is shown.
void PicturePane::SetVisible(bool visible) {
    ::ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
    if (visible && stale_)
        Refresh();
}

// Changes held back while the search was running are applied once it ends.
void PicturePane::SearchEnded() {
    if (Visible() && stale_)
        Refresh();
}

void PicturePane::LayOutChildren() {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int dpi = WindowDpi(window_);
    const int gap = Scaled(3, dpi);
    // The top bar's height; the button is one pixel shorter at each edge.
    const int bar = Scaled(26, dpi);
    const int backWidth = Scaled(90, dpi);
    const int width = client.right;
    ::MoveWindow(controls_.back, 0, Scaled(1, dpi), backWidth, bar - Scaled(2, dpi), TRUE);
    ::MoveWindow(controls_.where, backWidth + Scaled(6, dpi), 0,
                 std::max(0, width - backWidth - Scaled(6, dpi)), bar, TRUE);
    // What is left below the bar and a gap is split between picture and totals.
    const int rest = std::max(0, static_cast<int>(client.bottom) - bar - gap);
    // The picture three parts, the totals one, but room for a few of their lines.
    const int totals = std::min(rest / 2, std::max(rest / 4, Scaled(110, dpi)));
    const int picture = std::max(0, rest - totals - gap);
    ::MoveWindow(controls_.canvas, 0, bar + gap, width, picture, TRUE);
    ::MoveWindow(controls_.totals, 0, bar + gap + picture + gap, width, totals, TRUE);
    // The first column takes what the numbers leave; in a narrow pane all four shrink alike,
    // so that no line needs a scroll bar across.
    RECT inside{};
    ::GetClientRect(controls_.totals, &inside);
    // With no vertical scroll bar now, its width is reserved anyway, so the columns still fit when
    // one appears.
    if ((::GetWindowLongW(controls_.totals, GWL_STYLE) & WS_VSCROLL) == 0)
        inside.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    const int available = std::max(0, static_cast<int>(inside.right));
    // widths[0] starts at 100 units, the smallest first column; the others take their widths from
    // the table, and numbers is their sum.
    int widths[4] = {Scaled(100, dpi)};
    int numbers = 0;
    for (int i = 1; i < 4; ++i)
        numbers += widths[i] = Scaled(TotalsColumns[i].width, dpi);
    // Example at 96 dpi: numbers is 44 + 66 + 92 = 202; with 500 pixels the first column gets 298;
    // with 151 pixels each width is scaled by 151/302, so 100 becomes 50 and 44 becomes 22.
    if (available >= widths[0] + numbers)
        widths[0] = available - numbers;
    else
        for (int& w : widths)
            w = ::MulDiv(w, available, Scaled(100, dpi) + numbers);
    for (int i = 0; i < 4; ++i)
        ListView_SetColumnWidth(controls_.totals, i, widths[i]);
}

void PicturePane::RowsChanged(bool moved) {
    stale_ = true;
    if (moved) {
        // The row numbers drawn name other rows now: nothing may act on them.
        canvas_->RowsMoved();
        ::EnableWindow(controls_.totals, FALSE);
    }
    // A hidden pane only stays stale until SetVisible.
    if (!Visible())
        return;
    // Outside a search, or with no searching callback, every change rebuilds at once.
    if (!searching_ || !searching_()) {
        Refresh();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // During a search, NextPictureRefresh gets the time this refresh took plus the canvas's last
    // paint time and sets the earliest moment for the next one.
    if (now < nextRefresh_)
        return;
    Refresh();
    const auto end = std::chrono::steady_clock::now();
    nextRefresh_ = NextPictureRefresh(end, end - now + canvas_->LastPaintTime());
}

// While hidden, ticks only mark the pane stale; it is rebuilt when shown.
void PicturePane::TickedSumsChanged() {
    if (Visible())
        RefreshTicks();
    else
        stale_ = true;
}

void PicturePane::Refresh() {
    // refreshes_ counts full rebuilds.
    ++refreshes_;
    tree_.Build(table_);
    // The rows are current again, so the totals list that a move disabled is enabled here.
    stale_ = false;
    ::EnableWindow(controls_.totals, TRUE);
    canvas_->TreeChanged();
    FillTotals();
    ShowWhere();
}

void PicturePane::RefreshTicks() {
    // A tick recount needs a tree built from the same rows; a stale tree or a different row count
    // falls back to a full rebuild.
    if (stale_ || tree_.RowCount() != table_.RowCount()) {
        Refresh();
        return;
    }
    tree_.CountTicks(table_);
    canvas_->TicksChanged();
    UpdateTotals();
    ShowWhere();
}

void PicturePane::ShowWhere() {
    PictureCanvas& canvas = *canvas_;
    ::EnableWindow(controls_.back, !canvas.Layout().AtTop());
    const int shown = canvas.Layout().ShownFolder();
    // With no shown folder the label says there are no results; otherwise it gives the folder's
    // path, bytes and files.
    std::string text = PaneText("No results");
    if (shown >= 0) {
        const PictureTree::Folder& f = tree_.At(shown);
        text = PictureWhereText(f.path, f.bytes, f.files);
    }
    ::SetWindowTextW(controls_.where, Wide(text).c_str());
}

void PicturePane::FillTotals() {
    // filling_ keeps the LVN_ITEMCHANGED notifications from inserts and check states from being
    // taken as the user's ticks.
    filling_ = true;
    HWND list = controls_.totals;
    // Drawn once when filled, not once per line (a line each for hundreds of folders).
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    lineRows_.clear();
    const int size = Scaled(12, WindowDpi(window_));
    // A new image list is built and swapped in at the end; the old one is destroyed only after the
    // list uses the new one.
    HIMAGELIST swatches = ::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 8, 8);
    AddSwatch(swatches, size, Clear, Clear); // image 0: none
    const auto insert = [&](const std::string& text, LPARAM line, int image) {
        std::wstring wide = Wide(text);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        item.iItem = ListView_GetItemCount(list);
        item.pszText = wide.data();
        item.lParam = line;
        item.iImage = image;
        const int row = ListView_InsertItem(list, &item);
        // A heading loses its state image, so it shows no check box.
        if (line == Heading)
            ListView_SetItemState(list, row, INDEXTOSTATEIMAGEMASK(0), LVIS_STATEIMAGEMASK);
        return row;
    };
    // Each line keeps its place among the session's lines (the same order while the tree is
    // unchanged).
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree_, table_);
    // -1 marks a line with no row yet; both loops below give every line its row.
    lineRows_.assign(lines.size(), -1);
    insert(PaneText("By mask"), Heading, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TotalsLine& line = lines[i];
        if (line.kind != TotalsLine::Kind::Mask)
            continue;
        // A line of no mask takes the colour for -1.
        const PictureColour colour = PictureMaskColour(line.noMask ? -1 : line.index);
        AddSwatch(swatches, size, RGB(colour.red, colour.green, colour.blue),
                  RGB(PictureDarker(colour, 150).red, PictureDarker(colour, 150).green,
                      PictureDarker(colour, 150).blue));
        // The line's image is the swatch just added, the last one in the list.
        lineRows_[i] = insert(line.noMask ? PaneText("(no mask)") : DisplayText(line.caption),
                              static_cast<LPARAM>(i), ::ImageList_GetImageCount(swatches) - 1);
    }
    insert(PaneText("By folder"), Heading, 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind != TotalsLine::Kind::Mask)
            lineRows_[i] = insert(DisplayText(lines[i].caption), static_cast<LPARAM>(i), 0);
    ListView_SetImageList(list, swatches, LVSIL_SMALL);
    if (swatches_)
        ::ImageList_Destroy(swatches_);
    swatches_ = swatches;
    filling_ = false;
    // The numbers and boxes come from UpdateTotals after filling_ is cleared; UpdateTotals sets it
    // again for its own changes.
    UpdateTotals();
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void PicturePane::UpdateTotals() {
    filling_ = true;
    ::SendMessageW(controls_.totals, WM_SETREDRAW, FALSE, 0);
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree_, table_);
    // Lines match rows by index, which holds only while the tree, and so the line order, is
    // unchanged since FillTotals.
    for (std::size_t i = 0; i < lines.size() && i < lineRows_.size(); ++i) {
        const TotalsLine& line = lines[i];
        const int row = lineRows_[i];
        SetCell(controls_.totals, row, 1, Num(line.files));
        SetCell(controls_.totals, row, 2, FormatSizeText(line.bytes));
        SetCell(controls_.totals, row, 3, PictureTickedText(line.tickedFiles, line.tickedBytes));
        // A box shows ticked when every file is; a click on a partly ticked line ticks them all.
        ListView_SetCheckState(controls_.totals, row, line.TickState() == TotalsLine::Tick::All);
    }
    ::SendMessageW(controls_.totals, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(controls_.totals, nullptr, FALSE);
    filling_ = false;
}

std::vector<int> PicturePane::RowsOfTotalsRow(int row) const {
    // A list row maps back to its line through lineRows_; a heading or an unknown row gives no
    // rows.
    const auto found = std::find(lineRows_.begin(), lineRows_.end(), row);
    if (row < 0 || found == lineRows_.end())
        return {};
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree_, table_);
    const auto line = static_cast<std::size_t>(found - lineRows_.begin());
    return line < lines.size() ? PictureTotalsRows(tree_, lines[line]) : std::vector<int>();
}

void PicturePane::TotalsChanged(const NMLISTVIEW& change) {
    // Only a change of the state image, the check box, counts; selection and focus changes and any
    // change made while filling are ignored.
    if (filling_ || !(change.uChanged & LVIF_STATE) ||
        !((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK))
        return;
    if (change.lParam == Heading) { // a heading has no box to tick
        // A click gives a heading a box; it is taken away at once under filling_, so this handler
        // ignores its own change.
        filling_ = true;
        ListView_SetItemState(controls_.totals, change.iItem, INDEXTOSTATEIMAGEMASK(0),
                              LVIS_STATEIMAGEMASK);
        filling_ = false;
        return;
    }
    // State image 2 is the ticked box.
    const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    const std::vector<int> rows = RowsOfTotalsRow(change.iItem);
    if (!rows.empty())
        TickRows(rows, checked);
    UpdateTotals(); // the boxes as the rows are now (held rows stay unticked)
}

void PicturePane::ChooseRows(const std::vector<int>& rows) {
    table_.Flush();
    results_.SelectRows(rows);
}

void PicturePane::TickRows(const std::vector<int>& rows, bool checked) {
    SetChecks(table_, rows, checked);
}

LRESULT PicturePane::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        LayOutChildren();
        return 0;
    case WM_COMMAND:
        // Back Out does what Backspace does on the canvas.
        if (LOWORD(wParam) == IdBack && HIWORD(wParam) == BN_CLICKED)
            canvas_->LeaveFolder();
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom != controls_.totals)
            return 0;
        // Custom draw asks for each item and gives heading lines the bold font.
        if (header->code == NM_CUSTOMDRAW) {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
                return CDRF_NOTIFYITEMDRAW;
            if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw->nmcd.lItemlParam == Heading) {
                ::SelectObject(draw->nmcd.hdc, boldFont_);
                return CDRF_NEWFONT;
            }
            return CDRF_DODEFAULT;
        }
        if (header->code == LVN_ITEMCHANGED) {
            TotalsChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        } else if (header->code == LVN_ITEMACTIVATE) {
            const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            if (const std::vector<int> rows = RowsOfTotalsRow(item->iItem); !rows.empty())
                ChooseRows(rows);
        }
        return 0;
    }
    // As in the canvas: the user data is cleared so that later messages go to DefWindowProc, and a
    // null window_ tells the destructor that the window is gone.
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
