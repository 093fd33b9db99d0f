// The main window's scan command and the progress window it shares with Delete.
#include "ui/MainWindow.h"

#include "ui/HeldRows.h"

#include "engine/DisplayTexts.h"
#include "engine/JunkSearch.h"
#include "platform/PathRules.h"
#include "settings/ScanSettings.h"
#include "ui/Messages.h"
#include "ui/ProgressWindow.h"
#include "ui/TargetCaptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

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
    else if (scanning_)
        Results->SetStopRequested(true);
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

std::string MainWindow::ScanSummary() const {
    return tr(" Found %1 objects.  Size: %2")
        .arg(Results->RowCount())
        .arg(QString::fromStdString(FormatSizeText(TotalFoundSize)))
        .toStdString();
}

void MainWindow::SearchTickedTargets(ResultSink& sink) {
    // Once per scan: the system's folders, the Trash folders, the holding folder, the user's list.
    const ProtectedFolderSet protectedFolders =
        ScanProtectedFolders(ScanSettings.MoveTarget, ScanSettings.ProtectedFolders);
    const int count = ui_->TargetList->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* target = ui_->TargetList->topLevelItem(i);
        if (!target)
            break; // the list is disabled during the scan, but nothing else holds it
        if (target->checkState(0) != Qt::Checked)
            continue;
        const std::string root = WithFinalSeparator(TargetCaption(target));
        if (!FindJunkFiles(root, ScanSettings.FilterText, sink, ScanSettings.ScanSubfolders,
                           protectedFolders)) {
            scanStopped_ = true;
            break;
        }
    }
    Results->Flush();
}

void MainWindow::EndScan(bool tickResults) {
    // Also after an error: the rows found so far stay and stay usable.
    Results->Flush();
    SetStatusText(0, (scanStopped_ ? tr(" Stopped.") : tr(" Ready!")).toStdString());
    Results->SetStopRequested(false);
    ui_->Start->setEnabled(true);
    ui_->TargetList->setEnabled(true);
    if (tickResults)
        CheckAllItems(*Results);
    HideProgressWindow();
    SetStatusText(1, ScanSummary());
    EnableResultCommands(Results->RowCount() > 0);
    FitResultColumns();
    FocusResultRow(0);
    // Drawn once the window is back in the event loop, as the list's new rows are.
    QTimer::singleShot(0, this, [this] { RunHandler([this] { RefreshPicture(); }); });
}

void MainWindow::ScanMessagePass() {
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->ShowProgress(
            QString::fromUtf8(Results->PassFolder().data(),
                              static_cast<qsizetype>(Results->PassFolder().size())),
            QString::fromStdString(ScanSummary().substr(1)));
    RefreshPictureDuringScan();
    QCoreApplication::processEvents();
}

void MainWindow::StartClick() {
    LoadScanSettings();
    Results->Clear();
    {
        std::vector<std::string> masks;
        SplitText(ScanSettings.FilterText, ";", masks);
        Results->SetMaskTexts(std::move(masks));
    }
    // A new scan lists its rows in the order found, until the user sorts again.
    ui_->ResultList->header()->setSortIndicator(-1, Qt::AscendingOrder);
    ui_->TargetList->setEnabled(false);
    ui_->Start->setEnabled(false);
    {
        const BusyScope scanning(this, scanning_);
        scanStopped_ = false;
        Results->SetStopRequested(false);
        ShowProgressWindow();
        SetStatusText(0, tr(" Please Wait!").toStdString());
        SetStatusText(1, " ");
        TotalFoundSize = 0;
        Results->SetMessagePump([this] { ScanMessagePass(); }, PumpInterval);
        // New rows are shown at every pass until the list is full (a row is taller than the
        // font, so this is at least what it shows at once); below that they only move the scroll
        // bar, and are shown four times a second.
        const QTreeView* list = ui_->ResultList;
        Results->SetRowPacing(
            list->viewport()->height() / std::max(1, list->fontMetrics().height()) + 1,
            std::chrono::milliseconds(250));
        // The rows' file identities are kept beside them while the search runs, for one look at
        // the processes at its end: what is in use (or fresh) is marked before any tick.
        IdentityRecorder recorder(*Results);
        try {
            SearchTickedTargets(recorder);
        } catch (...) {
            Results->Flush();
            MarkHeldRows(*Results, recorder.FirstRow(), recorder.Ids(), ScanSettings.FreshHours);
            EndScan(false);
            throw;
        }
        Results->Flush();
        MarkHeldRows(*Results, recorder.FirstRow(), recorder.Ids(), ScanSettings.FreshHours);
        EndScan(ScanSettings.AutoSelectFound);
    }
}

void MainWindow::EnableResultCommands(bool on) {
    for (QAction* command : {ui_->DisposeTicked, ui_->TickAllResults, ui_->ResultInfo,
                             ui_->UntickAllResults, ui_->InvertResultTicks})
        command->setEnabled(on);
    resultMenuAutoPopup_ = on;
}

} // namespace sweepora
