#pragma once
// The main window: the scan-target list with the drive panel above, the result list with its
// commands below, toolbar and status bar. Its behaviour is split by concern:
//   MainWindow.cpp         creation, show and destruction, geometry, handler wiring
//   MainWindowTargets.cpp  drive list, drive panel and the target list's handlers
//   MainWindowScan.cpp     the scan command
//   MainWindowResults.cpp  the result-list commands
#include "disposal/DisposeTickedFiles.h"
#include "ui/qt/BrowseFolderDialog.h"
#include "ui/qt/FormGlobals.h"
#include "ui/qt/ImageList.h"
#include "ui/qt/ResultModel.h"
#include "ui_MainWindow.h"

#include <QMainWindow>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemView;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace sweepora {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window hidden and runs FormCreate (geometry from config.ini); an error there
    // is shown in the error box and the window is still built.
    explicit MainWindow(QWidget* parent = nullptr);
    // Runs FormDestroy (geometry and scan targets are saved); an error is shown in the error
    // box and destruction goes on.
    ~MainWindow() override;

    // The window's controls as the layout file names them (tests and the form's own code).
    Ui::MainWindow& Controls() { return *ui_; }
    const Ui::MainWindow& Controls() const { return *ui_; }

    // Image lists (see the layout for the indices): toolbar 32x32, list commands 16x16, tab
    // pages 32x32, target rows 32x32 on white (0 is the folder picture; each listed drive
    // appends its own icon).
    ImageList ToolBarImages{QSize(32, 32)};
    ImageList CommandImages{QSize(16, 16)};
    ImageList PageImages{QSize(32, 32)};
    ImageList TargetImages{QSize(32, 32), Qt::white};

    // The result rows behind ResultList (owned by the window).
    ResultModel* Results = nullptr;
    // Popup menus of TargetList and ResultList (owned by the window).
    QMenu* TargetMenu = nullptr;
    QMenu* ResultMenu = nullptr;
    // The folder picker of "Add My Folder" (owned by the window).
    BrowseFolderDialog* MyFolderPicker = new BrowseFolderDialog(this);

    // Status bar panels: 0 the state, 1 the scan summary, 2 the ticked rows (TickedSummary).
    void SetStatusText(int panel, const std::string& text);
    std::string StatusText(int panel) const;
    // Whether a right click in ResultList opens ResultMenu (switched by EnableResultCommands).
    bool ResultMenuAutoPopup() const { return resultMenuAutoPopup_; }

    // --- creation, show, end ---
    void FormCreate();
    void FormShow();
    void DiskPageShow();
    void FormClose();
    void FormDestroy();
    void ExitClick();

    // --- toolbar ---
    void SettingsClick();
    void AboutClick();
    // Opens the user guide in its own window (HelpWindow.h), naming the config folder in use.
    void HelpClick();
    // "Restore" (RestoreCommand): the Restore window (RestoreWindow.h) over the journal of
    // disposals, made at the first click, then reloaded and brought to the front.
    void RestoreClick();
    // Ctrl+Z (RestoreLastCommand): the last Delete restored after a question.
    void RestoreLastPassClick();
    // At the first show: what the scheduled clean took since the window last told (the passes
    // of disposal/UnattendedPasses.h), asking whether to open Restore (MainWindowUnattended.cpp).
    void ReportUnattendedPasses();
    QAction* RestoreCommand = nullptr;
    QAction* RestoreLastCommand = nullptr;
    class RestoreWindow* Restorer = nullptr; // owned by the window once made

    // --- drive list and target list ---
    // Empties list, then appends a row for every fixed and removable drive in letter order
    // with its type text, label and shell icon (appended to TargetImages). An error (the icon
    // refused) ends the filling there; the rows added so far stay.
    void FillDriveList(QTreeWidget* list);
    // Appends an unticked row with the caption to TargetList and returns it (owned by the list).
    QTreeWidgetItem* AddTargetRow(const std::string& caption);
    void TargetListSelectItem();
    // Status text and Start follow the ticks: " Ready!" and enabled when a row is ticked,
    // " Select drive for scaning." and disabled when none is; an empty list changes nothing.
    void TargetListChange();
    // Toggles the focused row's tick; no focused row, no change. Never raises.
    void TargetListDblClick();
    void TickAllTargetsClick();
    void UntickAllTargetsClick();
    void InvertTargetTicksClick();
    // Asks MyFolderPicker for a folder and appends it as an unticked My Folder row; a cancelled
    // picker changes nothing. A path holding a line break is refused with an error box, since
    // config\folders.ini could not keep it.
    void AddMyFolderClick();
    // Deletes the selected row, drive rows too, without re-evaluating the status text and
    // Start. No selected row, no change. Never raises.
    void RemoveTargetClick();
    // Opens the properties of the selected row's caption as it stands ("C:" or a folder path).
    // No selected row, nothing happens. Never raises.
    void TargetPropertiesClick();
    // Applies config\folders.ini to TargetList, which holds only the unticked drive rows: saved
    // ticks of drives under RememberSelection, saved My Folders under RememberFolders. Raises the
    // open error when the file cannot be read, and "List index out of bounds (%d)" for a caption
    // without a flag line; what was restored before the error stays.
    void RestoreScanTargets();
    // Writes every row's caption and tick to config\folders.ini. Raises the create error when the
    // file cannot be written; an existing file then keeps its content.
    void SaveScanTargets();
    // The folders a search takes: each ticked row's caption with one final separator, in list
    // order (session TickedRootPaths).
    std::vector<std::string> TickedTargetRoots();

    // --- scan ---
    // Searches every ticked target into ResultList. An error (an invalid mask) ends the search
    // and leaves the handler; the rows found so far stay, and Start, TargetList and the progress
    // window are restored first.
    void StartClick();
    void EnableResultCommands(bool on);
    // True while StartClick searches. A request to close the window meanwhile stops the scan
    // (as Stop does) and is carried out once the scan has ended.
    bool Scanning() const { return scanning_; }
    // True while DisposeTickedClick works through the ticked rows; a close request meanwhile
    // stops the pass after the current file and closes the window then.
    bool Disposing() const { return disposing_; }
    // Stop on the progress window: during Delete the pass ends after the current file; during a
    // scan (and no Delete) the search ends before the next folder. Otherwise nothing happens.
    void StopClick();
    // After a scan or Delete: carries out (queued) a close asked for meanwhile, once neither is
    // under way any more.
    void CloseIfRequested();
    // How often a scan or Delete lets the window handle pending messages, at most (0: at every
    // folder or file).
    std::chrono::milliseconds PumpInterval{40};

    // --- result list ---
    void DisposeTickedClick();
    void ResultInfoClick();
    void TickAllResultsClick();
    void UntickAllResultsClick();
    void InvertResultTicksClick();
    void OpenResultFolderClick();
    void OpenResultFileClick();
    void ResultPropertiesClick();
    // Called before a result row is painted: sets the row's background from the list's window
    // colour as it is now (even rows a stripe, odd rows the colour itself).
    void ResultListCustomDrawItem(int row, QColor& background);
    // The first selected row of ResultList, if any.
    std::optional<int> SelectedResultRow() const;

    // --- picture of the results (MainWindowPicture.cpp) ---
    // The pane beside the result list (hidden until PictureCommand, F9, shows it).
    class PicturePane* Picture = nullptr;
    QAction* PictureCommand = nullptr;
    void PictureToggled(bool on);
    // Selects the rows (ascending) in ResultList and scrolls the first into view.
    void ShowResultRows(const std::vector<int>& rows);
    // Ticks or unticks the rows as the list's own tick commands do.
    void TickResultRows(const std::vector<int>& rows, bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpImages();
    void SetUpLayout();
    // Names and roles for assistive technology; the keys, the focus order and where the focus
    // goes (MainWindowKeys.cpp).
    void SetUpAccessibility();
    void SetUpKeyboard();
    // Opens a list's context menu at its current row (the menu key, Shift+F10).
    void PopUpMenuAtCurrentRow(QAbstractItemView* list);
    // The keyboard's Enter and Alt+Enter on the result list: the current row becomes the
    // selected one first, so the command acts on the row the focus is on.
    void SelectCurrentResult();
    // After a scan: the focus on the result list's first row; after a Delete: on the row after
    // the last one disposed of (firstAfter, in the rows as they are now).
    void FocusResultRow(int row);
    // Shortcuts of the commands: shown in the menus and the lower toolbar's tooltips.
    void SetCommandKeys();
    // Handlers by area; each runs through the error box (WireHandler).
    void WireToolBar();
    // The Restore command and Ctrl+Z (MainWindowRestore.cpp).
    void SetUpRestoreCommands();
    void WireTargetList();
    void WireResultList();
    void ShowDriveTexts(const struct DriveInfoPanel& panel);
    // The progress window at the main window's centre, shown and painted; then hidden.
    void ShowProgressWindow();
    void HideProgressWindow();
    // Leaves the scanning state after the search run: Start and the target list back on, the
    // progress window hidden, the result commands and the picture brought up to date.
    void EndScan();
    // Asks a scan and a Delete under way (both, when a Delete runs inside a scan) to stop.
    void StopAllWork();
    // " Ticked: N file(s), X" from the result model's running sums.
    std::string TickedSummary() const;
    // The scan's message pass: the progress texts, then the pending messages.
    void ScanMessagePass();
    // Result columns: user widths from config.ini [Columns] (read at creation, applied when
    // the columns are set up), File and Path fitted after a scan unless the user sized them.
    void ApplyUserColumnWidths();
    void FitResultColumns();
    void ResultColumnResized(int column, int oldWidth, int newWidth);
    void SetUpPicture();
    // Rows added, removed or moved: the picture is summed anew once the work under way is done.
    void PictureRowsChanged();
    void RefreshPicture();
    // From the scan's message passes: the picture follows the search, spaced by its own cost.
    void RefreshPictureDuringScan();

    // Marks work under way (the flag set) for the object's lifetime, also when the work ends in
    // an error; then carries out a close asked for meanwhile.
    struct BusyScope {
        BusyScope(MainWindow* window, bool& flag) : window_(window), flag_(flag) { flag_ = true; }
        ~BusyScope() {
            flag_ = false;
            window_->CloseIfRequested();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        MainWindow* window_;
        bool& flag_;
    };

    std::unique_ptr<Ui::MainWindow> ui_;
    QLabel* statusPanels_[3] = {nullptr, nullptr, nullptr};
    bool resultMenuAutoPopup_ = false;
    bool scanning_ = false;
    class SearchRun* searchRun_ = nullptr; // the search under way, for Stop
    bool disposing_ = false;
    bool toldUnattended_ = false; // the start's word on the scheduled clean is queued
    bool disposalStop_ = false;
    bool closeRequested_ = false;
    int userColumnWidths_[7] = {}; // widths the user set (config.ini or by hand); 0: none
    bool settingColumns_ = false;  // widths being set by the program, not the user
    bool pictureRefreshQueued_ = false;
    std::chrono::steady_clock::time_point nextPictureRefresh_{};
};

// The stripe colour of even result rows: each component of the window colour less 15, modulo
// 256 (white gives (240, 240, 240), black (241, 241, 241)).
QColor StripeColour(const QColor& window);

// Where a window stored as `wanted` goes, given the screens' available areas (`primary` indexes
// the primary one): on the screen it overlaps most, its width and height clamped to that screen
// and to `minimum`; a window wholly off every screen goes to the primary screen's top-left
// corner. A window that fits keeps its stored bounds exactly.
QRect FitWindowOnScreens(const QRect& wanted, const QList<QRect>& available, int primary,
                         const QSize& minimum);
// The smallest main window that shows every control.
inline constexpr QSize MainWindowMinimum{520, 360};
// The tallest upper area (splitter position) that leaves the lower panel its toolbar and a few
// result rows in a window of the given height; a stored split above it is lowered to it.
int MaxUpperHeight(int windowHeight);

// Removes every column of a result list and adds the seven result columns with their widths:
// "File" 120, "Path" 280, "Size" 70, "Creation" 70, "Modiefied" 70, "Attributes" 60, "Mask" 60.
// The rows
// are kept. The list's model must be a ResultModel.
void SetupResultColumns(QTreeView* list);

} // namespace sweepora
