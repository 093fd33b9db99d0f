#pragma once
// The main window in Windows' own controls: the tool bar on a rebar, the target page (drive and
// folder list, drive panel) on a page tab, the splitter, the virtual result list with its buttons,
// and the status bar with three panels. It turns clicks and keys into commands; what a command
// does is the session's.
#include "session/DisposalRun.h"
#include "session/ResultTable.h"
#include "session/ResultTableRows.h"
#include "session/SearchRun.h"
#include "ui/win32/AboutBox.h"
#include "ui/win32/DrivePanel.h"
#include "ui/win32/HelpWindow.h"
#include "ui/win32/PicturePane.h"
#include "ui/win32/ProgressWindow.h"
#include "ui/win32/RestoreWindow.h"
#include "ui/win32/ResultList.h"
#include "ui/win32/TargetList.h"
#include "ui/win32/Windows.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sweepora::win32ui {

// The buttons under the result list, left to right.
inline constexpr int ResultButtonCount = 7;

class TableCells;

class MainWindow : private SearchRunView, private DisposalView {
public:
    // Creates the window hidden with every control, at the place stored in config.ini.
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }
    // Shows the window and fills it: the drives, the settings, the saved targets.
    void Show(int showCommand);
    // Called once the window is gone (the program's run loop ends there).
    void OnClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    // The run loop's look at a message before it is dispatched: the keys of the accelerator
    // table, then the dialog keys (Tab, Shift+Tab, the buttons' letters). True when used.
    bool PreTranslate(MSG& message);

    struct ControlHandles {
        HWND rebar, toolBar, pages, targetList, drivePanel, splitter, resultList, status;
        std::array<HWND, ResultButtonCount> buttons; // Start .. Picture
    };
    const ControlHandles& Controls() const { return controls_; }
    TargetList& Targets() { return *targets_; }
    ResultTable& Table() { return table_; }
    // Whether a search runs (its passes handle the window's messages meanwhile).
    bool Searching() const { return search_ != nullptr; }
    // Whether a Delete runs (from its question to its summary).
    bool Disposing() const { return disposal_ != nullptr; }
    ResultList& Results() { return *results_; }
    // The progress window of a search or a Delete (hidden between them).
    ProgressWindow& ProgressBox() { return *progress_; }
    // The picture pane beside the result list (shown by Picture, F9).
    PicturePane& Picture() { return *picture_; }
    // The Restore window once Restore has opened it, else nullptr.
    RestoreWindow* Restorer() { return restore_.get(); }
    // The Help window once Help has opened it, else nullptr.
    HelpWindow* Helper() { return help_.get(); }
    std::string StatusText(int panel) const;
    void SetStatusText(int panel, const std::string& text);
    // The height of the target page (config.ini's split).
    int UpperHeight() const { return upperHeight_; }
    void SetUpperHeight(int height);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void CreateToolBar();
    void CreateResultButtons();
    void NameControls();
    // MainWindowDpi.cpp: what depends on the dots per inch of the window's monitor.
    struct ButtonPlace {
        HWND button;
        int width;
    };
    // The result buttons' widths in a row of the width: each as wide as at 100% where the row
    // has room, else as its picture and caption need.
    std::array<ButtonPlace, ResultButtonCount> ResultButtonPlaces(int rowWidth) const;
    int FittedButtonWidth(HWND button) const;
    // The pictures of the tool bar, the page tab and the result buttons at dpi_ (made anew).
    void ScaleImages();
    // The window moved to a monitor of another scale: fonts, pictures, columns and layout.
    void DpiChanged(int dpi, const RECT& suggested);
    // The smallest window that shows every control: the result buttons side by side.
    POINT MinimumSize() const;
    void BuildAccelerators();
    void Layout();
    void OnCommand(int id);
    LRESULT Notify(NMHDR* header);
    void ShowMenu(HWND list, POINT at);
    void TargetSelected();
    void ShellCommand(int id); // About, Help and the shell's commands (MainWindowShell.cpp)
    void TargetTicksChanged();
    void FormCreate();
    void FormDestroy();
    void FormShow();
    void StartClick();
    void StopClick();
    void DeleteClick();
    void RestoreClick();
    void RestoreLastPassClick();
    void FocusResultRow(int row);
    void EnableResultCommands(bool enabled);
    void ShowTickedSums();
    void PictureClick();
    // SearchRunView
    void Started() override;
    void StatusText(int part, const std::string& text) override { SetStatusText(part, text); }
    void Progress(std::string_view folder, const std::string& found) override;
    // DisposalView (MainWindowDelete.cpp)
    bool AskYesNo(const std::string& text) override;
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void PassBegins() override;
    void ShowProgress(std::string_view file, const std::string& count) override;
    void PumpEvents() override;
    void PassEnds(int focusRow) override;
    bool Closing() const override { return closeRequested_; }

    HWND window_ = nullptr;
    ControlHandles controls_{};
    std::unique_ptr<TargetList> targets_;
    std::unique_ptr<ResultList> results_;
    ResultTable table_;
    std::unique_ptr<TableCells> cells_;
    std::unique_ptr<PicturePane> picture_;
    std::unique_ptr<ProgressWindow> progress_;
    std::unique_ptr<RestoreWindow> restore_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<HelpWindow> help_;
    SearchRun* search_ = nullptr;           // the search under way
    DisposalRun* disposal_ = nullptr;       // the Delete under way
    ResultTableRows* deleteRows_ = nullptr; // its rows, their removals gathered
    bool startWasOn_ = false;               // Start's state before the pass
    bool closeRequested_ = false;           // a close waits for the Delete's end
    HACCEL accelerators_ = nullptr;
    HFONT font_ = nullptr;
    std::array<HIMAGELIST, 2> buttonImages_{}; // tool bar, page tab
    std::array<HIMAGELIST, ResultButtonCount> resultButtonImages_{};
    std::vector<HFONT> retiredFonts_; // fonts of a former scale, still held by other windows
    std::function<void()> closed_;
    int dpi_ = 96;
    int upperHeight_ = 260;
    bool filled_ = false;
};

} // namespace sweepora::win32ui
