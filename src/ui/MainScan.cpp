// The main window's scan command and the progress window it shares with Delete.
#include "ui/Main.h"

#include "engine/FFiles.h"
#include "settings/ScanSettings.h"
#include "ui/Spl.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace sweepora {
namespace {

// Marks the window as scanning for the lifetime of the object, also when the scan ends in an
// error; a close requested meanwhile is then carried out once the handler has ended.
class ScanState {
public:
    ScanState(bool& scanning, bool& closeRequested, QWidget* window)
        : scanning_(scanning), closeRequested_(closeRequested), window_(window) {
        scanning_ = true;
        closeRequested_ = false;
    }
    ~ScanState() {
        scanning_ = false;
        if (closeRequested_) {
            closeRequested_ = false;
            // Queued, so that the rest of the handler (and an error box) comes first.
            QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
        }
    }
    ScanState(const ScanState&) = delete;
    ScanState& operator=(const ScanState&) = delete;

private:
    bool& scanning_;
    bool& closeRequested_;
    QWidget* window_;
};

} // namespace

void TGeneral::ShowProgressWindow() {
    if (!Splash)
        return;
    const QRect outer = frameGeometry();
    Splash->move(outer.x() + outer.width() / 2 - 125, outer.y() + outer.height() / 2 - 45);
    Splash->show();
    QCoreApplication::processEvents(); // once, so that it is painted
}

void TGeneral::HideProgressWindow() {
    if (Splash)
        Splash->hide();
}

std::string TGeneral::ScanSummary() const {
    return " Found " + std::to_string(Results->Count()) + " objects." +
           "  Size: " + FormatSizeText(TotalFoundSize);
}

void TGeneral::SearchTickedTargets() {
    const int count = DiskView->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* target = DiskView->topLevelItem(i);
        if (!target)
            break; // the list is disabled during the scan, but nothing else holds it
        if (target->checkState(0) != Qt::Checked)
            continue;
        std::string root = target->text(0).toStdString();
        if (root.empty() || root.back() != '\\')
            root += '\\';
        FindJunkFiles(root, ScanSettings.FilterText, *Results, ScanSettings.ScanSubfolders);
    }
    Results->Flush();
}

void TGeneral::EndScanAfterError() {
    // The rows found so far stay and stay usable; the window leaves the scanning state.
    Results->Flush();
    SetStatusText(0, " Ready!");
    Start->setEnabled(true);
    DiskView->setEnabled(true);
    HideProgressWindow();
    SetStatusText(1, ScanSummary());
    EnableResultCommands(Results->Count() > 0);
}

void TGeneral::StartClick() {
    LoadScanSettings();
    Results->Clear();
    DiskView->setEnabled(false);
    Start->setEnabled(false);
    {
        const ScanState scanning(scanning_, closeRequested_, this);
        ShowProgressWindow();
        SetStatusText(0, " Please Wait!");
        SetStatusText(1, " ");
        TotalFoundSize = 0;
        Results->SetMessagePump([] { QCoreApplication::processEvents(); }, PumpInterval);
        try {
            SearchTickedTargets();
        } catch (...) {
            EndScanAfterError();
            throw;
        }
        SetStatusText(0, " Ready!");
        Start->setEnabled(true);
        DiskView->setEnabled(true);
        if (ScanSettings.AutoSelectFound)
            CheckAllItems(*Results);
        HideProgressWindow();
        SetStatusText(1, ScanSummary());
        EnableResultCommands(Results->Count() > 0);
    }
}

void TGeneral::EnableResultCommands(bool on) {
    for (QAction* command : {DelBtn, SelectAll, InfBtn, UnSelAll, Invert})
        command->setEnabled(on);
    listMenuAutoPopup_ = on;
}

} // namespace sweepora
