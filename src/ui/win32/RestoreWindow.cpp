/*
 * Runs the Restore window: a resizable owned window that lists each disposal pass from the journal
 * with its files indented beneath it, plus buttons to restore, empty or forget the selection, or
 * to close. Reload rereads the journal and rebuilds the list, recording a (pass, file) key in
 * rowKeys_ for each list row, with file -1 for a pass row. OnCommand turns the selected rows back
 * into those keys, calls the matching action on the kept journal, then reloads. Closing only hides
 * the window, so one object serves every later Show.
 */
#include "ui/win32/RestoreWindow.h"

#include "session/RestoreList.h"
#include "session/Texts.h"
#include "ui/win32/Boxes.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/Placement.h"
#include "ui/win32/Wide.h"

#include <algorithm>
#include <map>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaRestoreWindow";
// The buttons take ids 10 to 13 in ButtonCaptions' order. OnCommand subtracts this value to pick
// the action, so the captions and the switch cases must stay in the same order.
constexpr int FirstButtonId = 10;
constexpr const char* ButtonCaptions[] = {"Restore", "Empty", "Forget", "Close"};

HWND Child(HWND parent, const wchar_t* type, const std::wstring& text, DWORD style, int id,
           HFONT font, DWORD exStyle = 0) {
    // Each child is created at a placeholder size; Layout gives every child its real place.
    HWND control = ::CreateWindowExW(
        exStyle, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void SetCell(HWND list, int row, int column, const std::string& text) {
    const std::wstring wide = Wide(text);
    // The macro takes a non-const pointer but only reads the text, which the list view copies.
    ListView_SetItemText(list, row, column, const_cast<wchar_t*>(wide.c_str()));
}

} // namespace

RestoreWindow::RestoreWindow(HWND owner, HFONT font, int dpi, std::string journalFolder,
                             std::string holdingFolder)
    : owner_(owner), dpi_(dpi), journalFolder_(std::move(journalFolder)),
      holdingFolder_(std::move(holdingFolder)) {
    static const ATOM atom = RegisterWindowType(WindowType(ClassName, WindowProc));
    (void)atom;
    const std::wstring title = Wide(Tr(RestoreWindowContext, "Restore"));
    window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, title.c_str(),
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                Scaled(760, dpi), Scaled(420, dpi), owner, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    holding_ = Child(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, -1, font);
    list_ = Child(window_, WC_LISTVIEWW, L"",
                  WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, -1, font,
                  WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    // The list's name for screen readers: the window's text of a list view is read as its name.
    ::SetWindowTextW(list_, Wide(Tr(RestoreWindowContext, "Disposals and their files")).c_str());
    const auto headers = RestoreListColumns();
    for (int i = 0; i < static_cast<int>(headers.size()); ++i) {
        const std::wstring header = Wide(headers[static_cast<std::size_t>(i)]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(header.c_str());
        // The first column, which holds a pass's time or a file's original path, is wider: 300
        // units against 100, scaled.
        column.cx = Scaled(i == 0 ? 300 : 100, dpi);
        ListView_InsertColumn(list_, i, &column);
    }
    for (int i = 0; i < 4; ++i)
        buttons_[i] = Child(window_, WC_BUTTONW, Wide(Tr(RestoreWindowContext, ButtonCaptions[i])),
                            WS_TABSTOP | BS_PUSHBUTTON, FirstButtonId + i, font);
    Layout();
    Reload();
}

RestoreWindow::~RestoreWindow() {
    if (window_) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

LRESULT CALLBACK RestoreWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    return ObjectWindowProc(window, message, wParam, lParam, &RestoreWindow::window_,
                            &RestoreWindow::Handle);
}

LRESULT RestoreWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // WM_SIZE can arrive during CreateWindowExW, before the children exist; the list_ test
        // skips layout then.
        if (list_)
            Layout();
        return 0;
    case WM_COMMAND:
        RunHandler(window_, [this, wParam] { OnCommand(LOWORD(wParam)); });
        return 0;
    case WM_CLOSE: // hidden, kept for the next Restore
        ::ShowWindow(window_, SW_HIDE);
        return 0;
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void RestoreWindow::Layout() {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int margin = Scaled(8, dpi_);
    const int line = Scaled(18, dpi_);
    const int buttonHeight = Scaled(25, dpi_);
    const int buttonWidth = Scaled(88, dpi_);
    ::MoveWindow(holding_, margin, margin, client.right - 2 * margin, line, TRUE);
    // With unscaled values the list starts at 8 + 18 + 4 = 30 and ends 8 above the buttons; max
    // keeps its height from going negative in a tiny window.
    const int listTop = margin + line + Scaled(4, dpi_);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    ::MoveWindow(list_, margin, listTop, client.right - 2 * margin,
                 std::max(0, buttonsTop - margin - listTop), TRUE);
    // The first three buttons run left to right, 6 units apart; the fourth, Close, is pinned to
    // the right edge.
    for (int i = 0; i < 3; ++i)
        ::MoveWindow(buttons_[i], margin + i * (buttonWidth + Scaled(6, dpi_)), buttonsTop,
                     buttonWidth, buttonHeight, TRUE);
    ::MoveWindow(buttons_[3], client.right - margin - buttonWidth, buttonsTop, buttonWidth,
                 buttonHeight, TRUE);
}

void RestoreWindow::Reload() {
    journal_ = ReadJournal(journalFolder_);
    ::SetWindowTextW(holding_, Wide(HoldingFolderText(holdingFolder_)).c_str());
    // rowKeys_ is cleared together with the rows, so list row i keeps mapping to rowKeys_[i].
    ListView_DeleteAllItems(list_);
    rowKeys_.clear();
    const std::vector<RestorePassRow> rows = RestoreRowsOf(journal_);
    auto add = [this](int pass, int file, int indent, const std::string& first) {
        const std::wstring text = Wide(first);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_INDENT;
        // Rows are always appended: the new index equals the number of keys so far, which keeps
        // the list and rowKeys_ in step.
        item.iItem = static_cast<int>(rowKeys_.size());
        item.iIndent = indent;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        const int row = ListView_InsertItem(list_, &item);
        rowKeys_.emplace_back(pass, file);
        return row;
    };
    for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
        const RestorePassRow& pass = rows[static_cast<std::size_t>(p)];
        const int row = add(p, -1, 0, pass.when);
        SetCell(list_, row, 1, pass.method);
        // An unreadable pass shows only its time and method, with no counts and no file rows.
        if (!pass.readable)
            continue;
        SetCell(list_, row, 2, pass.files);
        SetCell(list_, row, 3, pass.size);
        SetCell(list_, row, 4, pass.restorable);
        for (const RestoreFileRow& file : pass.fileRows) {
            // A file row keeps its index within the pass, which OnCommand uses to reach that file
            // in journal_.
            const int child = add(p, static_cast<int>(file.file), 1, file.original);
            SetCell(list_, child, 3, file.size);
            SetCell(list_, child, 4, file.where);
        }
    }
}

void RestoreWindow::Show() {
    if (!placed_) { // the first time over the main window; later where the user left it
        placed_ = true;
        RECT own{};
        ::GetWindowRect(window_, &own);
        // The owner is read back from the window itself; PlaceOverOwner may shrink the window to
        // the monitor's work area.
        const RECT place = PlaceOverOwner(::GetWindow(window_, GW_OWNER),
                                          {own.right - own.left, own.bottom - own.top});
        ::SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(list_);
}

bool RestoreWindow::PreTranslate(MSG& message) {
    if (!window_ || !(message.hwnd == window_ || ::IsChild(window_, message.hwnd)))
        return false;
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

void RestoreWindow::OnCommand(int id) {
    // The selected rows: a pass row chooses every file of its pass.
    RestoreChoice chosen;
    std::vector<int> passes;
    {
        std::map<int, std::vector<std::size_t>> files;
        for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
             row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
            // Selected rows arrive in list order, so a pass row is met before the file rows
            // beneath it.
            const auto [pass, file] = rowKeys_[static_cast<std::size_t>(row)];
            std::vector<std::size_t>& of = files[pass];
            // A pass row replaces any picks for its pass with all of its file indices. It is also
            // recorded in passes, the only input that Empty and Forget use.
            if (file < 0) {
                passes.push_back(pass);
                of.clear();
                for (std::size_t f = 0; f < journal_[static_cast<std::size_t>(pass)].files.size();
                     ++f)
                    of.push_back(f);
            } else if (std::find(of.begin(), of.end(), static_cast<std::size_t>(file)) ==
                       of.end()) {
                of.push_back(static_cast<std::size_t>(file));
            }
        }
        // The map's key order yields the choice sorted by pass, each pass with its file indices.
        chosen.assign(files.begin(), files.end());
    }
    BoxView view(window_);
    // If only file rows are selected, passes stays empty, so Empty and Forget receive no passes.
    switch (id - FirstButtonId) {
    case 0:
        RestoreChosen(view, journal_, chosen);
        break;
    case 1:
        EmptyChosen(view, journal_, passes);
        break;
    case 2:
        ForgetChosen(view, journal_, passes);
        break;
    case 3:
        ::ShowWindow(window_, SW_HIDE);
        return;
    default:
        return;
    }
    // Rereads the journal so that the list and rowKeys_ match what the action left.
    Reload();
}

} // namespace sweepora::win32ui
