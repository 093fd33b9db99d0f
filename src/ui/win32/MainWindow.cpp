/*
 * Builds and runs the main window: a tool bar in a rebar, a tab page holding the drive and folder
 * list beside a drive panel, a splitter, the result list with its picture pane and button row, and
 * a status bar. The constructor registers the class and creates the controls, then FormCreate
 * applies the saved place; Show fills the lists once through FormShow. Commands from buttons,
 * menus and accelerators all meet in OnCommand, list notices in Notify. A search runs inside
 * StartClick while search_ is set; it or a Delete (disposal_) blocks Start and Settings and defers
 * closing until it ends.
 */
#include "ui/win32/MainWindow.h"

#include "session/DriveInfoPanel.h"
#include "session/TargetList.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/ScanSettings.h"
#include "settings/SettingsKeys.h"
#include "targets/CheckList.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/Images.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/ObjectWindow.h"
#include "ui/win32/ResourceIds.h"
#include "ui/win32/SettingsSheet.h"
#include "ui/win32/Splitter.h"
#include "ui/win32/TableCells.h"
#include "ui/win32/Wide.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace sweepora::win32ui {
namespace {

constexpr wchar_t ClassName[] = L"SweeporaMainWindow";

struct ToolButton {
    Command command;
    const char* context;
    const char* caption;
    const char* hint;
    int icon;
};
// Each tool button: its command, translation context, caption with its & letter, hint and icon;
// image indexes follow this order.
constexpr ToolButton ToolButtons[] = {
    {CmdRestore, "sweepora::MainWindow", "Restore", "Restore disposed files", IDI_RESTORE},
    {CmdSettings, "MainWindow", "S&ettings", "Settings", IDI_SETTINGS},
    {CmdHelp, "MainWindow", "&Help", "Help", IDI_HELP},
    {CmdAbout, "MainWindow", "&About", "About", IDI_ABOUT},
    {CmdExit, "MainWindow", "E&xit", "Exit", IDI_EXIT},
};

// The row below the list, in order: index 0 is Start, which EnableResultCommands leaves out, and
// index 2 is Information, whose state ShowMenu checks.
struct ResultButton {
    Command command;
    const char* context;
    const char* caption;
};
// Their pictures: MainWindowDpi.cpp.
constexpr ResultButton ResultButtons[ResultButtonCount] = {
    {CmdStart, "MainWindow", "&Start"},
    {CmdDelete, "MainWindow", "Delete"},
    {CmdInformation, "MainWindow", "Information"},
    {CmdSelectAll, "MainWindow", "Select All"},
    {CmdUnselectAll, "MainWindow", "Uneselect All"},
    {CmdInvert, "MainWindow", "Invert Selection"},
    {CmdPicture, "sweepora::MainWindow", "&Picture"},
};

// Status bar panels: the state, the search's summary, the ticked files.
constexpr int StatusWidths[] = {202, -1, 180};

// The control id goes in the menu parameter, as child windows take it; the size is a placeholder
// until Layout.
HWND Child(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int id,
           DWORD exStyle = 0) {
    return ::CreateWindowExW(exStyle, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

// The key of the letter after "&" in a caption (its accelerator), or 0.
WORD MnemonicKey(const std::wstring& caption) {
    // "&&" stands for a literal ampersand and is passed over. VkKeyScanW's low byte is the virtual
    // key, and -1 means no key types the letter. Example: "E&xit" gives the key of 'x'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == L'&' && caption[i + 1] != L'&') {
            const SHORT key = ::VkKeyScanW(caption[i + 1]);
            return key == -1 ? 0 : static_cast<WORD>(key & 0xff);
        }
    return 0;
}

} // namespace

MainWindow::MainWindow() {
    // The class, with the program's icon at the system's large and small sizes, is registered once
    // per process.
    static const ATOM atom = [] {
        WNDCLASSEXW type = WindowType(ClassName, WindowProc);
        type.hIcon = LoadIconAt(IDI_PROGRAM, ::GetSystemMetrics(SM_CXICON));
        type.hIconSm = LoadIconAt(IDI_PROGRAM, ::GetSystemMetrics(SM_CXSMICON));
        return RegisterWindowType(type);
    }();
    (void)atom;
    const std::wstring title = Wide(Tr("MainWindow", "Sweepora Lite 1.0"));
    window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, title.c_str(),
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                750, 550, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    // Controls and fonts are sized for the DPI of the monitor the window opened on.
    dpi_ = WindowDpi(window_);
    CreateControls();
    // These need table_ and results_, so they come after CreateControls.
    cells_ = std::make_unique<TableCells>(table_, *results_, [this] { ShowTickedSums(); });
    picture_ = std::make_unique<PicturePane>(window_, IdPicture, font_, table_, *results_,
                                             [this] { return search_ != nullptr; });
    // Tab goes from the result list into the picture.
    ::SetWindowPos(picture_->Handle(), controls_.resultList, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Last, once every control exists, the saved place and layout are applied.
    FormCreate();
}

MainWindow::~MainWindow() {
    // progress_ and restore_ are destroyed before the main window they belong to.
    progress_.reset(); // before their owner
    restore_.reset();
    if (window_)
        ::DestroyWindow(window_);
    // Image lists and fonts are freed after the window, once no control can draw with them.
    for (HIMAGELIST list : buttonImages_)
        if (list)
            ::ImageList_Destroy(list);
    for (HIMAGELIST list : resultButtonImages_)
        if (list)
            ::ImageList_Destroy(list);
    for (HFONT font : retiredFonts_)
        ::DeleteObject(font);
    if (accelerators_)
        ::DestroyAcceleratorTable(accelerators_);
    if (font_)
        ::DeleteObject(font_);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ObjectWindowProc(window, message, wParam, lParam, &MainWindow::window_,
                            &MainWindow::Handle);
}

void MainWindow::CreateControls() {
    font_ = MessageFont(dpi_);

    CreateToolBar();

    // A tab control with one item showing only image 0, below which the target list and drive
    // panel sit.
    controls_.pages = Child(window_, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS | TCS_BOTTOM, IdPages);
    TCITEMW page{};
    page.mask = TCIF_IMAGE;
    page.iImage = 0;
    TabCtrl_InsertItem(controls_.pages, 0, &page);

    // The target list is then raised above the tab control, which shares its place.
    targets_ = std::make_unique<TargetList>(window_, IdTargetList, dpi_);
    controls_.targetList = targets_->Handle();
    ::SetWindowPos(controls_.targetList, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    controls_.drivePanel = CreateDrivePanel(window_, IdDrivePanel);
    controls_.splitter = CreateSplitter(window_, IdSplitter);

    results_ = std::make_unique<ResultList>(window_, IdResultList, dpi_);
    controls_.resultList = results_->Handle();
    CreateResultButtons();
    ScaleImages();

    // Its Stop calls StopClick.
    progress_ = std::make_unique<ProgressWindow>(window_, font_, dpi_, [this] { StopClick(); });
    // The status bar is created last; WM_SIZE and WM_GETMINMAXINFO test it, so layout waits until
    // all controls exist.
    controls_.status = Child(window_, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, IdStatus);
    for (HWND control :
         {controls_.pages, controls_.targetList, controls_.resultList, controls_.status})
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    NameControls();
    BuildAccelerators();
}

void MainWindow::NameControls() {
    // A screen reader names a control by its window text: these show none of their own (the
    // page tab shows a picture only). The status bar's parts are read by their texts.
    const struct {
        HWND control;
        const char* context;
        const char* name;
    } names[] = {
        {controls_.pages, "sweepora::MainWindow", "Drives and folders"},
        {controls_.targetList, "sweepora::MainWindow", "Drives and folders"},
        {controls_.drivePanel, "MainWindow", "Drive information"},
        {controls_.splitter, "QWidget", "Splitter"},
        {controls_.resultList, "sweepora::MainWindow", "Results"},
    };
    for (const auto& entry : names)
        ::SetWindowTextW(entry.control, Wide(Tr(entry.context, entry.name)).c_str());
}

void MainWindow::CreateToolBar() {
    controls_.rebar =
        Child(window_, REBARCLASSNAMEW, L"",
              WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_AUTOSIZE | CCS_NODIVIDER,
              IdRebar, WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW);
    controls_.toolBar = Child(controls_.rebar, TOOLBARCLASSNAMEW, L"",
                              WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                                  CCS_NODIVIDER | CCS_NOPARENTALIGN,
                              IdToolBar);
    ::SendMessageW(controls_.toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(controls_.toolBar, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    std::vector<TBBUTTON> buttons;
    // First a separator; for a separator iBitmap is its width, here 8 pixels scaled.
    buttons.push_back({0, 0, 0, BTNS_SEP, {}, 0, Scaled(8, dpi_)});
    int image = 0;
    for (const ToolButton& tool : ToolButtons) {
        const std::wstring caption = Wide(Tr(tool.context, tool.caption));
        // TB_ADDSTRINGW reads a list ended by two nulls, the added one and c_str's own. It returns
        // the string's index, which the button takes as its text.
        const auto text = ::SendMessageW(controls_.toolBar, TB_ADDSTRINGW, 0,
                                         reinterpret_cast<LPARAM>((caption + L'\0').c_str()));
        // Images are numbered in table order, so the tool bar's image lists must hold the icons in
        // that order.
        buttons.push_back({image++, tool.command, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, text});
    }
    ::SendMessageW(controls_.toolBar, TB_ADDBUTTONSW, buttons.size(),
                   reinterpret_cast<LPARAM>(buttons.data()));
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILD | RBBIM_STYLE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_NOGRIPPER;
    band.hwndChild = controls_.toolBar;
    ::SendMessageW(controls_.rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&band)); // sized by ScaleImages
}

void MainWindow::CreateResultButtons() {
    for (int i = 0; i < ResultButtonCount; ++i) {
        const ResultButton& entry = ResultButtons[i];
        const std::wstring caption = Wide(Tr(entry.context, entry.caption));
        // The command is the control id, so a click arrives in OnCommand as that command.
        HWND button =
            Child(window_, WC_BUTTONW, caption.c_str(), WS_TABSTOP | BS_PUSHBUTTON, entry.command);
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        ::EnableWindow(button, FALSE); // until a target is ticked, or there are results
        controls_.buttons[static_cast<std::size_t>(i)] = button;
    }
}

void MainWindow::BuildAccelerators() {
    std::vector<ACCEL> keys = {
        {FVIRTKEY, VK_F5, CmdStart},
        {FVIRTKEY, VK_DELETE, CmdDelete},
        {FVIRTKEY | FCONTROL, 'A', CmdTickAllFocused},
        {FVIRTKEY | FCONTROL | FSHIFT, 'A', CmdTickNoneFocused},
        {FVIRTKEY | FCONTROL, 'I', CmdInvertFocused},
        {FVIRTKEY, VK_F9, CmdPicture},
        {FVIRTKEY | FALT, VK_RETURN, CmdPropertiesFocused},
        {FVIRTKEY, VK_ESCAPE, CmdStop},
        {FVIRTKEY | FCONTROL, 'Z', CmdRestoreLast},
    };
    // The tool bar's letters (Alt+E, Alt+H ...) in the language shown; the buttons below the
    // list have theirs through the dialog keys.
    for (const ToolButton& tool : ToolButtons)
        if (const WORD key = MnemonicKey(Wide(Tr(tool.context, tool.caption))))
            keys.push_back({FVIRTKEY | FALT, key, tool.command});
    // The table is freed in the destructor; PreTranslate applies it to messages for this window
    // and its controls.
    accelerators_ = ::CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

bool MainWindow::PreTranslate(MSG& message) {
    if (!window_)
        return false;
    // Own messages: accelerators first, then Enter in the result list, then the dialog keys.
    if (message.hwnd == window_ || ::IsChild(window_, message.hwnd)) {
        if (accelerators_ && ::TranslateAcceleratorW(window_, accelerators_, &message))
            return true;
        // Enter opens the focused result (the dialog keys would take it for a default button).
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
            message.hwnd == controls_.resultList && ::GetKeyState(VK_MENU) >= 0) {
            // GetKeyState is negative while Alt is held, and then Enter is not taken here.
            OnCommand(CmdOpenFile);
            return true;
        }
        return ::IsDialogMessageW(window_, &message) != FALSE;
    }
    // Messages for other windows go to the restore, help and progress windows in turn; the first
    // that uses one ends the search.
    if (restore_ && restore_->PreTranslate(message))
        return true;
    if (help_ && help_->PreTranslate(message))
        return true;
    return progress_ && progress_->PreTranslate(message);
}

void MainWindow::Layout() {
    RECT client{};
    ::GetClientRect(window_, &client);
    // The rebar and status bar place themselves on an empty WM_SIZE; their heights then bound the
    // middle area.
    const int width = client.right;
    ::SendMessageW(controls_.rebar, WM_SIZE, 0, 0);
    ::SendMessageW(controls_.status, WM_SIZE, 0, 0);
    RECT rebar{};
    ::GetWindowRect(controls_.rebar, &rebar);
    const int top = rebar.bottom - rebar.top;
    RECT status{};
    ::GetWindowRect(controls_.status, &status);
    const int bottom = client.bottom - (status.bottom - status.top);

    // Status panels: fixed, the rest, fixed (right edges).
    int edges[3];
    // Right edges of the three panels. Example: width 750 at the unscaled lengths gives 202, 570
    // and -1 (to the right edge); the max keeps the middle edge from passing the first in a narrow
    // window.
    edges[0] = Scaled(StatusWidths[0], dpi_);
    edges[2] = -1;
    edges[1] = std::max(edges[0], width - Scaled(StatusWidths[2], dpi_));
    ::SendMessageW(controls_.status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));

    const int splitterHeight = Scaled(3, dpi_);
    const int buttonHeight = Scaled(26, dpi_);
    const int lowerMinimum = Scaled(30, dpi_);
    // The upper area is kept between 0 and the room that still leaves the splitter and 30 pixels
    // below. Example: top 40, bottom 500, unscaled: at most 500 - 40 - 3 - 30 = 427.
    const int upper =
        std::max(0, std::min(upperHeight_, bottom - top - splitterHeight - lowerMinimum));

    // The moves of the pages, lists, panel, splitter and picture take effect together at
    // EndDeferWindowPos.
    HDWP moves = ::BeginDeferWindowPos(8);
    moves = ::DeferWindowPos(moves, controls_.pages, nullptr, 0, top, width, upper, SWP_NOZORDER);
    RECT page{0, 0, width, upper};
    // FALSE turns the tab control's rectangle into its page area, where the list and panel go.
    TabCtrl_AdjustRect(controls_.pages, FALSE, &page);
    const bool panelShown = ::IsWindowVisible(controls_.drivePanel) != FALSE;
    // A hidden drive panel takes no width from the list.
    const int panelWidth = panelShown ? Scaled(179, dpi_) : 0;
    const int pageHeight = std::max(0L, page.bottom - page.top);
    moves = ::DeferWindowPos(moves, controls_.targetList, HWND_TOP, page.left, top + page.top,
                             std::max(0L, page.right - page.left - panelWidth), pageHeight, 0);
    moves = ::DeferWindowPos(moves, controls_.drivePanel, HWND_TOP, page.right - panelWidth,
                             top + page.top, panelWidth, pageHeight, 0);
    ::ShowWindow(controls_.pages, upper > 0 ? SW_SHOW : SW_HIDE);
    ::ShowWindow(controls_.targetList, upper > 0 ? SW_SHOW : SW_HIDE);
    // With upper at 0 the pages and list are hidden and the splitter sits right below the tool
    // bar.
    const int splitterTop = top + upper;
    moves = ::DeferWindowPos(moves, controls_.splitter, nullptr, 0, splitterTop, width,
                             splitterHeight, SWP_NOZORDER);
    // Hands the splitter the top of the upper area.
    SetSplitterUpperTop(controls_.splitter, top);
    const int listTop = splitterTop + splitterHeight;
    // The max keeps the list's height from going below zero.
    const int buttonsTop = std::max(listTop, bottom - buttonHeight - Scaled(2, dpi_));
    // The picture beside the list takes two fifths of the width.
    const bool picture = picture_ && picture_->Visible();
    // Example: width 750 gives a list 450 wide and a picture from x 453, 297 wide.
    const int listWidth = picture ? width * 3 / 5 : width;
    moves = ::DeferWindowPos(moves, controls_.resultList, nullptr, 0, listTop, listWidth,
                             buttonsTop - listTop, SWP_NOZORDER);
    if (picture)
        moves = ::DeferWindowPos(moves, picture_->Handle(), nullptr, listWidth + splitterHeight,
                                 listTop, std::max(0, width - listWidth - splitterHeight),
                                 buttonsTop - listTop, SWP_NOZORDER);
    ::EndDeferWindowPos(moves);
    int left = Scaled(2, dpi_);
    // ResultButtonPlaces gives each button's width for this window width; they go left to right, 2
    // pixels apart.
    for (const ButtonPlace& place : ResultButtonPlaces(width)) {
        ::MoveWindow(place.button, left, buttonsTop + Scaled(1, dpi_), place.width, buttonHeight,
                     TRUE);
        left += place.width + Scaled(2, dpi_);
    }
}

void MainWindow::SetUpperHeight(int height) {
    // An upper area dragged to 30 pixels or less collapses.
    upperHeight_ = height <= Scaled(30, dpi_) ? 0 : height;
    Layout();
}

std::string MainWindow::StatusText(int panel) const {
    const auto length =
        LOWORD(::SendMessageW(controls_.status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(controls_.status, SB_GETTEXTW, static_cast<WPARAM>(panel),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return Utf8(text);
}

void MainWindow::SetStatusText(int panel, const std::string& text) {
    ::SendMessageW(controls_.status, SB_SETTEXTW, static_cast<WPARAM>(panel),
                   reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void MainWindow::FormCreate() {
    const IniFile ini(ConfigIniPath());
    // Stored values are screen pixels, used as they are; the defaults are lengths at 96 dots
    // per inch, so that a first start on a high-resolution screen is not cramped.
    auto read = [&](const IntKey& key) {
        // int's minimum marks a missing key, so any stored value, even 0 or negative, is used as
        // it is.
        constexpr int Missing = std::numeric_limits<int>::min();
        const int value = ini.ReadInteger(key.section, key.name, Missing);
        return value == Missing ? Scaled(key.defaultValue, dpi_) : value;
    };
    const int left = read(keys::WPosX);
    const int top = read(keys::WPosY);
    const int height = read(keys::WPosH);
    const int width = read(keys::WPosW);
    upperHeight_ = read(keys::WPosSplit);
    // The saved rectangle is used only with a positive size and when some monitor shows part of
    // it.
    RECT place{left, top, left + width, top + height};
    // A place no monitor shows would leave the window out of reach: the system's own place then.
    if (width > 0 && height > 0 && ::MonitorFromRect(&place, MONITOR_DEFAULTTONULL))
        ::SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

void MainWindow::FormDestroy() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(window_, &placement);
    // rcNormalPosition is the restored place, which a minimized window keeps.
    RECT bounds{};
    ::GetWindowRect(window_, &bounds);
    // A minimized window keeps the bounds it had before.
    if (::IsIconic(window_))
        bounds = placement.rcNormalPosition;
    IniFile ini(ConfigIniPath());
    ini.WriteInteger(keys::WPosX, bounds.left);
    ini.WriteInteger(keys::WPosY, bounds.top);
    ini.WriteInteger(keys::WPosH, bounds.bottom - bounds.top);
    ini.WriteInteger(keys::WPosW, bounds.right - bounds.left);
    ini.WriteInteger(keys::WPosSplit, upperHeight_);
    // Also stores the drive and folder list's state.
    SaveTargets(*targets_);
}

void MainWindow::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
    // Only the first Show fills the lists.
    if (filled_)
        return;
    filled_ = true;
    FormShow();
}

void MainWindow::FormShow() {
    SetStatusText(0, SelectDriveText());
    ShowTickedSums();
    // Drives first, so the list is there even if the settings cannot be read.
    targets_->FillDrives(DriveTargetRows());
    // A settings file that cannot be read leaves the drive list alone, shown.
    RunHandler(window_, [this] {
        LoadScanSettings();
        RestoreTargets(*targets_, ScanSettings.RememberSelection, ScanSettings.RememberFolders);
    });
}

void MainWindow::TargetSelected() {
    // The row selected now, whatever the notice says; no row, or a failing query, leaves the
    // panel as it is.
    const int row = targets_->SelectedRow();
    if (row < 0)
        return;
    try {
        const std::optional<DriveInfoPanel> panel = DriveInfoPanelFor(targets_->Caption(row));
        if (panel)
            SetDrivePanel(controls_.drivePanel, *panel);
        ::ShowWindow(controls_.drivePanel, panel ? SW_SHOW : SW_HIDE);
    } catch (...) {
    }
    // Showing or hiding the panel changes the list's width, so the layout is redone.
    Layout();
}

void MainWindow::TargetTicksChanged() {
    // No state leaves the status and Start as they are; during a search Start stays off.
    if (const auto state = TargetListStateOf(*targets_)) {
        SetStatusText(0, state->statusText);
        if (!search_)
            ::EnableWindow(controls_.buttons[0], state->startEnabled);
    }
}

void MainWindow::EnableResultCommands(bool enabled) {
    // From 1: index 0 is Start, which follows the ticks.
    for (std::size_t i = 1; i < controls_.buttons.size(); ++i)
        ::EnableWindow(controls_.buttons[i], enabled);
}

void MainWindow::ShowTickedSums() {
    // Panel 2, the right one, holds the count and size of the ticked results.
    SetStatusText(2, TickedText(table_.TickedCount(), table_.TickedBytes()));
}

void MainWindow::Started() {
    progress_->Show();
}

void MainWindow::Progress(std::string_view folder, const std::string& found) {
    progress_->ShowProgress(std::string(folder), found);
    // Clicks and keys (Esc: Stop) reach the window between the search's folders.
    HandlePendingMessages(this);
}

void MainWindow::StartClick() {
    // Never during a Delete: its rows are held still until it ends.
    if (search_ || disposal_ || !::IsWindowEnabled(controls_.buttons[0]))
        return;
    // Settings are read afresh at each Start.
    LoadScanSettings();
    // The run lives in this stack frame; search_ points to it only while Run is under way.
    SearchRun run(table_, *this);
    search_ = &run;
    ::EnableWindow(controls_.buttons[0], FALSE);
    EnableResultCommands(false);
    // Its destructor runs when Run returns or throws. Declared after run, ended is destroyed
    // first, so search_ is cleared before the run it points at goes.
    struct Ended {
        MainWindow& window;
        ~Ended() {
            window.search_ = nullptr;
            window.progress_->Hide();
            window.EnableResultCommands(window.table_.RowCount() > 0);
            // Start as the ticks have it; the status stays the search's own.
            const auto state = TargetListStateOf(*window.targets_);
            ::EnableWindow(window.controls_.buttons[0], state && state->startEnabled);
            window.ShowTickedSums();
            window.picture_->SearchEnded();
        }
    } ended{*this};
    // Run returns when the search ends; messages handled meanwhile (see Progress) can stop it or
    // ask to close.
    run.Run(TickedRootPaths(*targets_), ScanSettings);
}

void MainWindow::PictureClick() {
    const bool show = !picture_->Visible();
    // Checked before hiding, so focus left inside a hidden pane moves to the list.
    const bool focusInside = ::IsChild(picture_->Handle(), ::GetFocus()) != FALSE;
    picture_->SetVisible(show);
    Layout();
    if (show)
        ::SetFocus(picture_->Controls().canvas);
    else if (focusInside)
        ::SetFocus(controls_.resultList);
}

void MainWindow::StopClick() {
    if (search_)
        search_->Stop();
    if (disposal_)
        disposal_->Stop();
}

void MainWindow::ShowMenu(HWND list, POINT at) {
    // WM_CONTEXTMENU sends -1, -1 when the keyboard opens it; the menu then opens under the
    // focused row's label, converted to screen coordinates.
    if (at.x == -1 && at.y == -1) { // the menu key: at the focused row
        RECT row{};
        const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
        if (focused >= 0 && ListView_GetItemRect(list, focused, &row, LVIR_LABEL))
            at = {row.left, row.bottom};
        ::ClientToScreen(list, &at);
    }
    HMENU menu = ::CreatePopupMenu();
    struct Item {
        win32ui::Command command;
        const char* caption;
    };
    std::vector<Item> items;
    // The result list's menu opens only while the result commands are on.
    if (list == controls_.resultList && !::IsWindowEnabled(controls_.buttons[2]))
        return;
    // Target list: tick and folder commands; result list: open and properties.
    if (list == controls_.targetList)
        items = {{CmdTargetsSelectAll, "Select All"},    {CmdTargetsUnselectAll, "Uneselect All"},
                 {CmdTargetsInvert, "Invert Selection"}, {CmdAddFolder, "Add My Folder"},
                 {CmdRemoveFolder, "Remove from list"},  {CmdTargetProperties, "Properties"}};
    else
        items = {{CmdOpenFolder, "Open Folder"},
                 {CmdOpenFile, "Open File"},
                 {CmdResultProperties, "Properties"}};
    // Captions are translated; without TPM_RETURNCMD the chosen item arrives as WM_COMMAND to the
    // main window.
    for (const Item& item : items)
        ::AppendMenuW(menu, MF_STRING, item.command, Wide(Tr("MainWindow", item.caption)).c_str());
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_,
                     nullptr);
    ::DestroyMenu(menu);
}

void MainWindow::OnCommand(int id) {
    // Read before any command runs, as a command may move the focus.
    const bool resultsFocused = ::GetFocus() == controls_.resultList;
    switch (id) {
    case CmdExit:
        // WM_CLOSE waits for a running search or Delete; see Handle.
        StopClick(); // the run loop ends once the search or Delete has stopped
        ::PostMessageW(window_, WM_CLOSE, 0, 0);
        break;
    case CmdStart:
        StartClick();
        break;
    case CmdDelete:
        DeleteClick();
        break;
    case CmdRestore:
        RestoreClick();
        break;
    case CmdSettings:
        if (!search_ && !disposal_)
            ShowSettingsSheet(window_, font_, dpi_);
        break;
    case CmdRestoreLast:
        RestoreLastPassClick();
        break;
    case CmdStop:
        StopClick();
        break;
    case CmdPicture:
        PictureClick();
        break;
    case CmdSelectAll:
        CheckAllItems(table_);
        break;
    case CmdUnselectAll:
        UncheckAllItems(table_);
        break;
    case CmdInvert:
        InvertChecks(table_);
        break;
    case CmdTargetsSelectAll:
        CheckAllItems(*targets_);
        break;
    case CmdTargetsUnselectAll:
        UncheckAllItems(*targets_);
        break;
    case CmdTargetsInvert:
        InvertChecks(*targets_);
        break;
    // Ctrl+A and its kin act on whichever list has focus; with neither focused they do nothing.
    case CmdTickAllFocused:
        if (resultsFocused)
            OnCommand(CmdSelectAll);
        else if (::GetFocus() == controls_.targetList)
            OnCommand(CmdTargetsSelectAll);
        break;
    case CmdTickNoneFocused:
        if (resultsFocused)
            OnCommand(CmdUnselectAll);
        else if (::GetFocus() == controls_.targetList)
            OnCommand(CmdTargetsUnselectAll);
        break;
    case CmdInvertFocused:
        if (resultsFocused)
            OnCommand(CmdInvert);
        else if (::GetFocus() == controls_.targetList)
            OnCommand(CmdTargetsInvert);
        break;
    case CmdPropertiesFocused:
        if (resultsFocused)
            ShellCommand(CmdResultProperties);
        else if (::GetFocus() == controls_.targetList)
            ShellCommand(CmdTargetProperties);
        break;
    default:
        // Any other id, such as the menus' open and properties items, goes to ShellCommand.
        ShellCommand(id);
        break;
    }
}

LRESULT MainWindow::Notify(NMHDR* header) {
    LRESULT result = 0;
    // The result list sees notices first; true means it used the notice and result holds the
    // answer.
    if (results_ && results_->Notify(header, &result))
        return result;
    if (header->hwndFrom == controls_.targetList && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // XOR of new and old state leaves the bits that changed: the state image bits are the tick
        // box, LVIS_SELECTED the selection. One notice may carry both.
        if ((change->uChanged & LVIF_STATE) &&
            ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK))
            TargetTicksChanged();
        if ((change->uChanged & LVIF_STATE) &&
            ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
            TargetSelected();
        return 0;
    }
    if (header->code == TTN_GETDISPINFOW) { // the tool bar's hints
        auto* hint = reinterpret_cast<NMTTDISPINFOW*>(header);
        for (const ToolButton& tool : ToolButtons)
            if (hint->hdr.idFrom == tool.command) {
                // lpszText is read after this returns, so the text lives in a static.
                static std::wstring text;
                text = Wide(Tr(tool.context, tool.hint));
                hint->lpszText = text.data();
            }
        return 0;
    }
    return 0;
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // WM_SIZE arrives during CreateWindowExW; the status bar is the last control made, so
        // layout waits for all of them.
        if (controls_.status)
            Layout();
        return 0;
    case WM_COMMAND:
        // The command id is the low word of wParam.
        RunHandler(window_, [this, wParam] { OnCommand(LOWORD(wParam)); });
        return 0;
    case WM_NOTIFY:
        return Notify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU: {
        // wParam is the window clicked in; lParam holds screen coordinates, or -1, -1 from the
        // keyboard.
        const auto source = reinterpret_cast<HWND>(wParam);
        if (source == controls_.targetList || source == controls_.resultList)
            ShowMenu(source, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    case WM_SPLITTER_MOVED:
        // wParam carries the new upper height.
        SetUpperHeight(static_cast<int>(wParam));
        return 0;
    case WM_DPICHANGED:
        // HIWORD of wParam is the new DPI; lParam points at the rectangle the system suggests.
        DpiChanged(HIWORD(wParam), *reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_GETMINMAXINFO:
        if (controls_.status)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = MinimumSize();
        return 0;
    case WM_CLOSE:
        // closeRequested_ marks that the window should close once the Delete ends.
        if (disposal_) { // closed once the Delete has ended, without its summary
            closeRequested_ = true;
            disposal_->Stop();
            return 0;
        }
        // The close is posted again while the search unwinds, so it repeats until search_ is
        // cleared and the window is destroyed.
        if (search_) { // closed once the search has stopped
            search_->Stop();
            ::PostMessageW(window_, WM_CLOSE, 0, 0);
            return 0;
        }
        ::DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // Saves the place and targets while the controls still exist.
        RunHandler(window_, [this] { FormDestroy(); });
        return 0;
    case WM_NCDESTROY: {
        HWND window = window_;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        window_ = nullptr;
        // The owner's callback, when set, hears that the window is gone; window_ is already null.
        if (closed_)
            closed_();
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

} // namespace sweepora::win32ui
