/*
 * Shows the session's result rows in a list view that stores no rows of its own. The constructor
 * makes the view and its columns from ResultColumnSpecs, and SetCells hands it a ResultCells
 * owner. After that, each cell text and tick is fetched through LVN_GETDISPINFOW when a row is
 * drawn. Clicks on a check box, the Space key and header clicks are passed back to the owner as
 * ToggleTick and SortBy. The parent must forward its WM_NOTIFY messages to Notify, or the list
 * draws blank rows and nothing reacts.
 */
#include "ui/win32/ResultList.h"

#include "session/ResultColumns.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Wide.h"

namespace sweepora::win32ui {
namespace {

// Numbers line up on the right, as in Windows' own lists.
int ColumnFormat(int column) {
    // The size column is right-aligned so its digits line up; every other column is left-aligned.
    return column == SizeColumn ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

// State image 1 is the empty box, 2 the ticked one (the list view's own check box pictures).
UINT TickState(bool ticked) {
    return INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
}

} // namespace

ResultList::ResultList(HWND parent, int id, int dpi) {
    list_ = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
        10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        ::GetModuleHandleW(nullptr), nullptr);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT |
                                                 LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    // The ticks are the table's: the list asks for them with each row it draws.
    ListView_SetCallbackMask(list_, LVIS_STATEIMAGEMASK);
    // Each column's width is its spec width scaled to the dpi. Captions are left empty here and
    // filled in by Retranslate just below.
    for (int i = 0; i < ResultColumnCount; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.cx = Scaled(ResultColumnSpecs[i].width, dpi);
        column.iSubItem = i;
        column.fmt = ColumnFormat(i);
        ListView_InsertColumn(list_, i, &column);
    }
    Retranslate();
}

void ResultList::Retranslate() {
    // Only LVCF_TEXT is set, so widths a person has dragged are kept. The wide caption lives until
    // the call returns.
    for (int i = 0; i < ResultColumnCount; ++i) {
        std::wstring caption = Wide(ResultColumnCaption(i));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = caption.data();
        ListView_SetColumn(list_, i, &column);
    }
}

// Scales each column's current width rather than the spec width, so hand-set widths survive.
// Example: 120 pixels at 96 moved to 144 gives MulDiv(120, 144, 96) = 180.
void ResultList::SetDpi(int oldDpi, int dpi) {
    for (int i = 0; i < ResultColumnCount; ++i)
        ListView_SetColumnWidth(list_, i, ::MulDiv(ListView_GetColumnWidth(list_, i), dpi, oldDpi));
}

void ResultList::SetCells(ResultCells* cells) {
    cells_ = cells;
    Refresh();
}

void ResultList::Refresh() {
    // No owner means zero rows, so the view shows an empty list.
    const int count = cells_ ? cells_->RowCount() : 0;
    // Keeps the scroll place while rows are appended during a search.
    ListView_SetItemCountEx(list_, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ::InvalidateRect(list_, nullptr, FALSE);
}

// Redraws only the rows on screen; the other rows fetch their ticks afresh when they scroll into
// view.
void ResultList::RedrawRows() {
    const int top = ListView_GetTopIndex(list_);
    const int shown = ListView_GetCountPerPage(list_);
    ListView_RedrawItems(list_, top, top + shown);
}

int ResultList::FocusedRow() const {
    // Returns the lowest-numbered selected row, not the row with the focus rectangle; -1 when
    // nothing is selected.
    return ListView_GetNextItem(list_, -1, LVNI_SELECTED);
}

void ResultList::SelectRows(const std::vector<int>& rows) {
    // Index -1 clears selection and focus from every row before the new rows are set.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int count = ListView_GetItemCount(list_);
    int first = -1;
    for (int row : rows) {
        // Rows outside the current count are skipped, so an empty or out-of-range list leaves
        // nothing selected and nothing scrolled.
        if (row < 0 || row >= count)
            continue;
        ListView_SetItemState(list_, row, LVIS_SELECTED, LVIS_SELECTED);
        if (first < 0)
            first = row;
    }
    if (first < 0)
        return;
    ListView_SetItemState(list_, first, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_EnsureVisible(list_, first, FALSE);
}

void ResultList::ToggleSelected() {
    if (!cells_)
        return;
    // Flips each selected row on its own, so a mixed selection stays mixed: ticked rows become
    // unticked and unticked rows become ticked.
    for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list_, row, LVNI_SELECTED))
        cells_->ToggleTick(row);
    RedrawRows();
}

void ResultList::ShowSortArrow(SortOrder order) {
    HWND header = ListView_GetHeader(list_);
    // Both arrow flags are cleared from every column first, so at most one column shows an arrow;
    // an order with column -1 matches none.
    for (int i = 0; i < ResultColumnCount; ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, i, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == order.column)
            item.fmt |= order.ascending ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, i, &item);
    }
}

bool ResultList::Notify(NMHDR* header, LRESULT* result) {
    // Notifications from other controls return false so the parent can route them elsewhere.
    if (header->hwndFrom != list_)
        return false;
    *result = 0;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
        // A request for a row outside the owner's count is answered as handled, with nothing
        // filled in.
        if (!cells_ || item.iItem < 0 || item.iItem >= cells_->RowCount())
            return true;
        if (item.mask & LVIF_TEXT) {
            // The text is kept in a member because the view reads pszText after this handler
            // returns; the next request overwrites it.
            cellText_ = Wide(cells_->CellText(item.iItem, item.iSubItem));
            item.pszText = cellText_.data();
        }
        if (item.mask & LVIF_STATE) {
            // Only the state-image bits are replaced: image 2 for a ticked row, image 1 for an
            // unticked one.
            item.state =
                (item.state & ~LVIS_STATEIMAGEMASK) | TickState(cells_->IsTicked(item.iItem));
            item.stateMask |= LVIS_STATEIMAGEMASK;
        }
        return true;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
        const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
        LVHITTESTINFO hit{};
        hit.pt = click->ptAction;
        ListView_SubItemHitTest(list_, &hit);
        // Only a hit on the check box itself toggles the tick, and only that row is redrawn; a
        // click elsewhere on the row just selects it as usual.
        if (cells_ && hit.iItem >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
            cells_->ToggleTick(hit.iItem);
            ListView_RedrawItems(list_, hit.iItem, hit.iItem);
        }
        return true;
    }
    case LVN_KEYDOWN:
        if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_SPACE) {
            ToggleSelected();
            return true;
        }
        return false;
    case LVN_COLUMNCLICK:
        // SortBy reorders the rows and reports the new order, which moves the header arrow. The
        // whole list is repainted because every visible row may now show another entry.
        if (cells_) {
            const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
            ShowSortArrow(cells_->SortBy(column));
            ::InvalidateRect(list_, nullptr, FALSE);
        }
        return true;
    default:
        return false;
    }
}

} // namespace sweepora::win32ui
