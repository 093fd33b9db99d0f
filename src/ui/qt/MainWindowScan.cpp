// The main window's scan command and the progress window it shares with Delete.
#include "ui/qt/MainWindow.h"

#include "session/SearchRun.h"

#include "settings/ScanSettings.h"
#include "ui/qt/Messages.h"
#include "ui/qt/ProgressWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace sweepora {
void MainWindow::CloseIfRequested() {
    if (!closeRequested_ || scanning_ || disposing_)
        return;
    closeRequested_ = false;
    // Queued, so that the rest of the handler (and an error box) comes first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::StopClick() {
    if (disposing_)
        disposalStop_ = true;
    else if (scanning_ && searchRun_)
        searchRun_->Stop();
}

void MainWindow::ShowProgressWindow() {
    if (!ProgressForm)
        return;
    const QRect outer = frameGeometry();
    ProgressForm->move(outer.x() + outer.width() / 2 - 125, outer.y() + outer.height() / 2 - 45);
    ProgressForm->show();
    QCoreApplication::processEvents(); // once, so that it is painted
}

void MainWindow::HideProgressWindow() {
    if (!ProgressForm)
        return;
    // A click on Stop makes the progress window the active one; as it goes, the keyboard comes
    // back here rather than to nowhere.
    const bool hadKeyboard = ProgressForm->isActiveWindow();
    ProgressForm->hide();
    if (hadKeyboard)
        activateWindow();
}

void MainWindow::EndScan() {
    // Also after an error: the rows found so far stay and stay usable.
    ui_->Start->setEnabled(true);
    ui_->TargetList->setEnabled(true);
    HideProgressWindow();
    EnableResultCommands(Results->RowCount() > 0);
    FitResultColumns();
    FocusResultRow(0);
    // Drawn once the window is back in the event loop, as the list's new rows are.
    QTimer::singleShot(0, this, [this] { RunHandler([this] { RefreshPicture(); }); });
}

void MainWindow::ScanMessagePass() {
    RefreshPictureDuringScan();
    QCoreApplication::processEvents();
}

namespace {

// The main window as the search run sees it: the status bar, and the progress window with the
// window's own message pass.
class ScanView : public SearchRunView {
public:
    ScanView(std::function<void()> started, std::function<void(int, const std::string&)> status,
             std::function<void(std::string_view, const std::string&)> progress)
        : started_(std::move(started)), status_(std::move(status)), progress_(std::move(progress)) {
    }
    void Started() override { started_(); }
    void StatusText(int part, const std::string& text) override { status_(part, text); }
    void Progress(std::string_view folder, const std::string& found) override {
        progress_(folder, found);
    }

private:
    std::function<void()> started_;
    std::function<void(int, const std::string&)> status_;
    std::function<void(std::string_view, const std::string&)> progress_;
};

} // namespace

void MainWindow::StartClick() {
    LoadScanSettings();
    // A new scan lists its rows in the order found, until the user sorts again.
    ui_->ResultList->header()->setSortIndicator(-1, Qt::AscendingOrder);
    ui_->TargetList->setEnabled(false);
    ui_->Start->setEnabled(false);
    const BusyScope scanning(this, scanning_);
    ScanView view(
        [this] { ShowProgressWindow(); },
        [this](int part, const std::string& text) { SetStatusText(part, text); },
        [this](std::string_view folder, const std::string& found) {
            if (ProgressForm && ProgressForm->isVisible())
                ProgressForm->ShowProgress(
                    QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())),
                    QString::fromStdString(found));
            ScanMessagePass();
        });
    SearchRun run(Results->Table(), view);
    // New rows are shown at every pass until the list is full (a row is taller than the font, so
    // this is at least what it shows at once).
    const QTreeView* list = ui_->ResultList;
    run.SetPacing(PumpInterval,
                  list->viewport()->height() / std::max(1, list->fontMetrics().height()) + 1);
    searchRun_ = &run;
    struct Forget {
        SearchRun*& run;
        ~Forget() { run = nullptr; }
    } forget{searchRun_};
    try {
        run.Run(TickedTargetRoots(), ScanSettings);
    } catch (...) {
        EndScan();
        throw;
    }
    EndScan();
}

void MainWindow::EnableResultCommands(bool on) {
    for (QAction* command : {ui_->DisposeTicked, ui_->TickAllResults, ui_->ResultInfo,
                             ui_->UntickAllResults, ui_->InvertResultTicks})
        command->setEnabled(on);
    resultMenuAutoPopup_ = on;
}

} // namespace sweepora
