/*
 * Shows a modal three-page settings property sheet over a SettingsModel. ShowSettingsSheet keeps a
 * Sheet on its stack and hands its address to every page through the page lParam. Each page stores
 * that address in its window data at WM_INITDIALOG and builds its controls from the model's
 * fields. List buttons change the model at once. On Ok, the first page reads the main and schedule
 * pages into the model and calls Apply. A failed Apply shows its error and keeps the sheet open.
 */
#include "ui/win32/SettingsSheet.h"

#include "session/SettingsModel.h"
#include "session/Texts.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/FolderDialog.h"
#include "ui/win32/Wide.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora::win32ui {
namespace {

// The key passed with each Tr lookup for this sheet's fixed captions.
constexpr const char* Context = "SettingsDialog";

// State the three pages share. A slot in pages stays null until that page's WM_INITDIALOG has run,
// which tells ReadPages which pages exist.
struct Sheet {
    SettingsModel model;
    HFONT font = nullptr;
    int dpi = 96;
    std::array<HWND, 3> pages{};
};

int NumberOf(HWND page, int id) {
    BOOL ok = FALSE;
    // Read as unsigned, so empty text, text that is not a number, or a value too large for the
    // call all give 0.
    const UINT value = ::GetDlgItemInt(page, id, &ok, FALSE);
    return ok ? static_cast<int>(value) : 0;
}

// A select of -1 clears the selection; otherwise that row is highlighted.
void FillList(HWND list, const std::vector<std::string>& lines, int select) {
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line).c_str()));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void Check(HWND page, int id, bool on) {
    ::CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
}
bool Checked(HWND page, int id) {
    return ::IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// --- Page 1: masks, options, the disposal method -------------------------------------------

void BuildMainPage(HWND page, Sheet& sheet) {
    const HFONT f = sheet.font;
    const int d = sheet.dpi;
    const SettingsFields& fields = sheet.model.Fields();
    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "Search Filters"), BS_GROUPBOX, -1, 6, 4, 190,
                  210);
    ScaledControl(page, f, d, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, IdMaskEdit, 14, 22, 110,
                  21, WS_EX_CLIENTEDGE);
    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "&Add"), WS_TABSTOP | BS_PUSHBUTTON,
                  IdMaskAdd, 128, 21, 62, 23);
    ScaledControl(page, f, d, WC_LISTBOXW, "",
                  WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, IdMaskList, 14, 48,
                  110, 140, WS_EX_CLIENTEDGE);
    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "&Remove"), WS_TABSTOP | BS_PUSHBUTTON,
                  IdMaskRemove, 128, 48, 62, 23);
    ScaledControl(page, f, d, WC_STATICW, Tr(Context, "Example: *.tmp;"), SS_LEFT | SS_NOPREFIX, -1,
                  14, 192, 176, 16);
    // When the model says the masks cannot be edited, all four mask controls are disabled but
    // still show the list.
    FillList(::GetDlgItem(page, IdMaskList), fields.masks, -1);
    const bool masks = sheet.model.MasksEditable();
    for (int id : {IdMaskEdit, IdMaskAdd, IdMaskList, IdMaskRemove})
        ::EnableWindow(::GetDlgItem(page, id), masks);

    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "Settings"), BS_GROUPBOX, -1, 202, 4, 250,
                  150);
    struct Option {
        int id;
        const char* caption;
        bool on;
    };
    const Option options[] = {
        {IdRememberTicks, "Remember selected drives and folders.", fields.rememberTicks},
        {IdScanSubfolders, "Search files in subfolders.", fields.scanSubfolders},
        {IdRememberFolders, "Remember My Folders.", fields.rememberFolders},
        {IdAutoTick, "Automatically select all found files.", fields.autoTickResults},
        {IdAskFirst, "Ask before disposing", fields.askBeforeDisposing},
    };
    // Five check boxes 20 pixels apart start at y 20, which leaves y at 120 for the fresh-hours
    // row. Its label sits 3 lower so it lines up with the edit box text.
    int y = 20;
    for (const Option& option : options) {
        ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, option.caption),
                      WS_TABSTOP | BS_AUTOCHECKBOX, option.id, 210, y, 236, 18);
        Check(page, option.id, option.on);
        y += 20;
    }
    ScaledControl(page, f, d, WC_STATICW, Tr(Context, "Leave files changed in the last:"), SS_LEFT,
                  -1, 210, y + 3, 160, 16);
    ScaledControl(page, f, d, WC_EDITW, std::to_string(fields.freshHours), WS_TABSTOP | ES_NUMBER,
                  IdFreshHours, 372, y, 40, 21, WS_EX_CLIENTEDGE);
    ScaledControl(page, f, d, WC_STATICW, Tr(Context, " hours"), SS_LEFT, -1, 414, y + 3, 36, 16);

    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "Delete Method"), BS_GROUPBOX, -1, 202, 158,
                  250, 120);
    const std::string methods[] = {Tr(Context, "Move To"), SettingsDialogTexts().trashMethod,
                                   Tr(Context, "Delete from disk")};
    // The gap between Move To at 174 and the recycle choice at 220 holds the holding-folder edit
    // box at 194.
    const int tops[] = {174, 220, 240}; // the holding folder under Move To
    for (int i = 0; i < 3; ++i)
        ScaledControl(page, f, d, WC_BUTTONW, methods[i],
                      WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), IdMethodMove + i,
                      210, tops[i], 236, 18);
    // A stored method outside 0 to 2 leaves every radio unchecked, and ReadMainPage then gives -1.
    if (fields.method >= 0 && fields.method <= 2)
        Check(page, IdMethodMove + fields.method, true);
    // WS_GROUP here ends the radio group, so arrow keys move only among the three methods. The cue
    // banner shows the default folder while the box is empty.
    ScaledControl(page, f, d, WC_EDITW, fields.holdingFolder,
                  WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, IdHoldingEdit, 226, 194, 192, 21,
                  WS_EX_CLIENTEDGE);
    ::SendMessageW(::GetDlgItem(page, IdHoldingEdit), EM_SETCUEBANNER, TRUE,
                   reinterpret_cast<LPARAM>(Wide(fields.holdingDefault).c_str()));
    ScaledControl(page, f, d, WC_BUTTONW, "...", WS_TABSTOP | BS_PUSHBUTTON, IdHoldingBrowse, 420,
                  193, 26, 23);
}

void ReadMainPage(HWND page, SettingsFields& fields) {
    fields.rememberTicks = Checked(page, IdRememberTicks);
    fields.scanSubfolders = Checked(page, IdScanSubfolders);
    fields.rememberFolders = Checked(page, IdRememberFolders);
    fields.autoTickResults = Checked(page, IdAutoTick);
    fields.askBeforeDisposing = Checked(page, IdAskFirst);
    fields.freshHours = NumberOf(page, IdFreshHours);
    // -1 stays when no radio is checked; otherwise the index of the checked one, 0 for Move To up
    // to 2 for delete.
    fields.method = -1;
    for (int i = 0; i < 3; ++i)
        if (Checked(page, IdMethodMove + i))
            fields.method = i;
    fields.holdingFolder = WindowTextOf(::GetDlgItem(page, IdHoldingEdit));
}

// Handles the main page's buttons. Anything else, such as check box clicks or typing, leaves
// through default without marking the page changed.
void MainPageCommand(HWND page, Sheet& sheet, int id) {
    SettingsFields& fields = sheet.model.Fields();
    HWND list = ::GetDlgItem(page, IdMaskList);
    switch (id) {
    case IdMaskAdd: {
        HWND edit = ::GetDlgItem(page, IdMaskEdit);
        // The row that AddMask returns is highlighted after the refill, and the edit box is
        // cleared either way.
        const int row = sheet.model.AddMask(WindowTextOf(edit));
        FillList(list, fields.masks, row);
        ::SetWindowTextW(edit, L"");
        break;
    }
    case IdMaskRemove:
        // LB_GETCURSEL gives -1 when nothing is selected. The list is refilled only when
        // RemoveMask reports a removal.
        if (sheet.model.RemoveMask(static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0))))
            FillList(list, fields.masks, -1);
        break;
    case IdHoldingBrowse: {
        // The page is read into the model first, so ChooseHoldingFolder and the picker start from
        // the folder as typed. The box then shows whatever folder the model kept.
        ReadMainPage(page, fields);
        sheet.model.ChooseHoldingFolder(
            PickFolder(page, SettingsDialogTexts().pickerTitle, fields.holdingFolder));
        ::SetDlgItemTextW(page, IdHoldingEdit, Wide(fields.holdingFolder).c_str());
        break;
    }
    default:
        return;
    }
    PropSheet_Changed(::GetParent(page), page);
}

// --- Page 2: protected folders ---------------------------------------------------------------

void BuildProtectedPage(HWND page, Sheet& sheet) {
    const HFONT f = sheet.font;
    const int d = sheet.dpi;
    ScaledControl(page, f, d, WC_STATICW,
                  Tr(Context, "Folders a scan never enters from a folder above them:"), SS_LEFT, -1,
                  8, 8, 440, 16);
    ScaledControl(page, f, d, WC_LISTBOXW, "",
                  WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  IdProtectedList, 8, 28, 350, 240, WS_EX_CLIENTEDGE);
    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "&Add..."), WS_TABSTOP | BS_PUSHBUTTON,
                  IdProtectedAdd, 366, 28, 86, 23);
    ScaledControl(page, f, d, WC_BUTTONW, Tr(Context, "&Remove"), WS_TABSTOP | BS_PUSHBUTTON,
                  IdProtectedRemove, 366, 56, 86, 23);
    FillList(::GetDlgItem(page, IdProtectedList), sheet.model.Fields().protectedFolders, -1);
    const bool editable = sheet.model.ProtectedEditable();
    for (int id : {IdProtectedList, IdProtectedAdd, IdProtectedRemove})
        ::EnableWindow(::GetDlgItem(page, id), editable);
}

void ProtectedPageCommand(HWND page, Sheet& sheet, int id) {
    HWND list = ::GetDlgItem(page, IdProtectedList);
    switch (id) {
    case IdProtectedAdd: {
        // The error and the row are checked separately: an error box may appear, and the list is
        // refilled only when a row was added.
        const auto added =
            sheet.model.AddProtectedFolder(PickFolder(page, SettingsDialogTexts().pickerTitle));
        if (!added.error.empty())
            ShowErrorBox(page, added.error);
        if (added.row >= 0)
            FillList(list, sheet.model.Fields().protectedFolders, added.row);
        break;
    }
    case IdProtectedRemove:
        if (sheet.model.RemoveProtectedFolder(
                static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0))))
            FillList(list, sheet.model.Fields().protectedFolders, -1);
        break;
    default:
        return;
    }
    PropSheet_Changed(::GetParent(page), page);
}

// --- Page 3: the schedule --------------------------------------------------------------------

void EnableScheduleControls(HWND page) {
    // The selected combo index is used directly as a ScheduleFrequency. ScheduleControlsFor
    // decides whether the weekday box and the time, method and age controls are enabled.
    const auto frequency = static_cast<ScheduleFrequency>(
        ::SendDlgItemMessageW(page, IdFrequency, CB_GETCURSEL, 0, 0));
    const ScheduleControls on = ScheduleControlsFor(frequency);
    ::EnableWindow(::GetDlgItem(page, IdWeekday), on.day);
    for (int id : {IdHour, IdMinute, IdScheduleMove, IdScheduleTrash, IdScheduleDays})
        ::EnableWindow(::GetDlgItem(page, id), on.timeMethodAndAge);
}

void BuildSchedulePage(HWND page, Sheet& sheet) {
    const HFONT f = sheet.font;
    const int d = sheet.dpi;
    const SchedulePageTexts texts = ScheduleTexts();
    const ScheduleSettings& schedule = sheet.model.Fields().schedule;
    ScaledControl(page, f, d, WC_BUTTONW, texts.whenGroup, BS_GROUPBOX, -1, 6, 4, 446, 110);
    ScaledControl(page, f, d, WC_STATICW, texts.frequencyLabel, SS_LEFT, -1, 14, 25, 90, 16);
    HWND frequency =
        ScaledControl(page, f, d, WC_COMBOBOXW, "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                      IdFrequency, 110, 22, 160, 200);
    // The frequency and weekday entries are added in text order and selected by the stored value
    // as an index. The texts' order must therefore match the enum and weekday numbering.
    for (const std::string& text : texts.frequencies)
        ::SendMessageW(frequency, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
    ::SendMessageW(frequency, CB_SETCURSEL, static_cast<WPARAM>(schedule.frequency), 0);
    ScaledControl(page, f, d, WC_STATICW, texts.dayLabel, SS_LEFT, -1, 14, 53, 90, 16);
    HWND day =
        ScaledControl(page, f, d, WC_COMBOBOXW, "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                      IdWeekday, 110, 50, 160, 200);
    for (const std::string& text : texts.weekdays)
        ::SendMessageW(day, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
    ::SendMessageW(day, CB_SETCURSEL, static_cast<WPARAM>(schedule.weekday), 0);
    ScaledControl(page, f, d, WC_STATICW, texts.timeLabel, SS_LEFT, -1, 14, 81, 90, 16);
    ScaledControl(page, f, d, WC_EDITW, std::to_string(schedule.hour), WS_TABSTOP | ES_NUMBER,
                  IdHour, 110, 78, 36, 21, WS_EX_CLIENTEDGE);
    ScaledControl(page, f, d, WC_STATICW, ":", SS_CENTER, -1, 146, 81, 10, 16);
    ScaledControl(page, f, d, WC_EDITW, std::to_string(schedule.minute), WS_TABSTOP | ES_NUMBER,
                  IdMinute, 156, 78, 36, 21, WS_EX_CLIENTEDGE);

    ScaledControl(page, f, d, WC_BUTTONW, texts.howGroup, BS_GROUPBOX, -1, 6, 118, 446, 84);
    ScaledControl(page, f, d, WC_BUTTONW, texts.moveMethod,
                  WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, IdScheduleMove, 14, 136, 300, 18);
    ScaledControl(page, f, d, WC_BUTTONW, texts.trashMethod, BS_AUTORADIOBUTTON, IdScheduleTrash,
                  14, 156, 300, 18);
    // Method 0 checks Move; any other value checks the trash choice.
    Check(page, schedule.method == 0 ? IdScheduleMove : IdScheduleTrash, true);
    ScaledControl(page, f, d, WC_STATICW, texts.olderThanLabel, SS_LEFT, -1, 14, 179, 150, 16);
    ScaledControl(page, f, d, WC_EDITW, std::to_string(schedule.days),
                  WS_TABSTOP | WS_GROUP | ES_NUMBER, IdScheduleDays, 166, 176, 50, 21,
                  WS_EX_CLIENTEDGE);
    ScaledControl(page, f, d, WC_STATICW, texts.daysSuffix, SS_LEFT, -1, 218, 179, 60, 16);
    ScaledControl(page, f, d, WC_STATICW, texts.scope, SS_LEFT, -1, 8, 208, 444, 32);
    // Status text from the model's schedule, refreshed after each Ok by the apply handler below.
    ScaledControl(page, f, d, WC_STATICW, sheet.model.Schedule().StateText(), SS_LEFT,
                  IdScheduleState, 8, 244, 444, 32);
    EnableScheduleControls(page);
}

void ReadSchedulePage(HWND page, ScheduleSettings& schedule) {
    // Starts from a copy so fields with no control on this page are kept. Everything read is
    // passed through WithinScheduleRanges before it replaces the stored schedule.
    ScheduleSettings chosen = schedule;
    chosen.frequency = static_cast<ScheduleFrequency>(
        ::SendDlgItemMessageW(page, IdFrequency, CB_GETCURSEL, 0, 0));
    chosen.weekday = static_cast<int>(::SendDlgItemMessageW(page, IdWeekday, CB_GETCURSEL, 0, 0));
    chosen.hour = NumberOf(page, IdHour);
    chosen.minute = NumberOf(page, IdMinute);
    chosen.method = Checked(page, IdScheduleMove) ? 0 : 1;
    chosen.days = NumberOf(page, IdScheduleDays);
    schedule = WithinScheduleRanges(chosen);
}

// --- The sheet ---------------------------------------------------------------------------------

void ReadPages(Sheet& sheet) {
    // A page never opened has no window, so its fields keep the values the model loaded. The
    // protected page is not read here because its buttons already changed the model.
    if (sheet.pages[0])
        ReadMainPage(sheet.pages[0], sheet.model.Fields());
    if (sheet.pages[2])
        ReadSchedulePage(sheet.pages[2], sheet.model.Fields().schedule);
}

// One procedure per page index, so a single template picks the build and command handlers for each
// page.
template <int Index>
INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // For a property sheet page, WM_INITDIALOG's lParam points to the PROPSHEETPAGEW, and its
        // own lParam carries the Sheet set in ShowSettingsSheet.
        auto* sheet = reinterpret_cast<Sheet*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
        ::SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(sheet));
        sheet->pages[Index] = page;
        RunHandler(page, [&] {
            if (Index == 0)
                BuildMainPage(page, *sheet);
            else if (Index == 1)
                BuildProtectedPage(page, *sheet);
            else
                BuildSchedulePage(page, *sheet);
        });
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find no Sheet stored and return FALSE.
    auto* sheet = reinterpret_cast<Sheet*>(::GetWindowLongPtrW(page, GWLP_USERDATA));
    if (!sheet)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        RunHandler(page, [&] {
            const int id = LOWORD(wParam);
            if (Index == 0)
                MainPageCommand(page, *sheet, id);
            else if (Index == 1)
                ProtectedPageCommand(page, *sheet, id);
            else if (id == IdFrequency && HIWORD(wParam) == CBN_SELCHANGE)
                EnableScheduleControls(page);
        });
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == PSN_APPLY) {
            LONG_PTR result = PSNRET_NOERROR;
            // The first page writes for all (it is always made); the others have nothing of
            // their own to do.
            if (Index == 0)
                RunHandler(page, [&] {
                    ReadPages(*sheet);
                    const FormResult saved = sheet->model.Apply();
                    if (!saved.ok) {
                        ShowErrorBox(page, saved.error);
                        // PSNRET_INVALID, written to DWLP_MSGRESULT below, keeps the sheet open so
                        // the person can correct the entry.
                        result = PSNRET_INVALID;
                    }
                    if (sheet->pages[2])
                        ::SetDlgItemTextW(sheet->pages[2], IdScheduleState,
                                          Wide(sheet->model.Schedule().StateText()).c_str());
                });
            ::SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// An empty page template (its controls are made at WM_INITDIALOG), in dialog units.
struct PageTemplate {
    DLGTEMPLATE head;
    WORD menu = 0, type = 0, title = 0;
};

} // namespace

bool ShowSettingsSheet(HWND owner, HFONT font, int dpi) {
    Sheet sheet;
    sheet.font = font;
    sheet.dpi = dpi;
    // Each load error is shown in turn, and the sheet still opens with whatever the model holds.
    for (const std::string& error : sheet.model.Load())
        ShowErrorBox(owner, error);

    PageTemplate page{};
    page.head.style = DS_CONTROL | WS_CHILD;
    // 460 x 290 pixels at 100% in the sheet's dialog font (about 1.5 x 1.6 pixels a unit); the
    // font and the pages' controls grow with the scale alike.
    page.head.cx = 318;
    page.head.cy = 200;
    const std::array<std::wstring, 3> titles = {Wide(Tr(Context, "Settings")),
                                                Wide(Tr(Context, "Protected Folders")),
                                                Wide(ScheduleTexts().tab)};
    const std::array<DLGPROC, 3> procs = {PageProc<0>, PageProc<1>, PageProc<2>};
    std::array<PROPSHEETPAGEW, 3> pages{};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].dwSize = sizeof(PROPSHEETPAGEW);
        pages[i].dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
        // All three pages share the one template; only the procedure and title differ.
        pages[i].pResource = &page.head;
        pages[i].pfnDlgProc = procs[i];
        pages[i].pszTitle = titles[i].c_str();
        // The Sheet lives on this stack frame, and the sheet is modal, so the pages' pointer stays
        // valid for their whole lifetime.
        pages[i].lParam = reinterpret_cast<LPARAM>(&sheet);
    }
    const std::wstring caption = Wide(Tr(Context, "Settings"));
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    header.hwndParent = owner;
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    header.ppsp = pages.data();
    // PropertySheetW returns a positive value when changes were saved, 0 when they were not, and
    // -1 on failure, so only the first counts as saved.
    return ::PropertySheetW(&header) > 0;
}

} // namespace sweepora::win32ui
