// The main window's target list: the drive rows, the drive information panel and the list's
// handlers.
#include "ui/MainWindow.h"

#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "settings/ConfigPaths.h"
#include "settings/LineList.h"
#include "settings/ScanSettings.h"
#include "targets/DrivePanel.h"
#include "targets/ScanTargetFile.h"
#include "ui/DriveTexts.h"
#include "ui/Messages.h"
#include "ui/ShellHelpers.h"
#include "ui/ShellIcons.h"
#include "ui/TargetCaptions.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace sweepora {
namespace {

// Keeps a list from redrawing until the filling is over, also when it ends in an error.
class UpdateBlock {
public:
    explicit UpdateBlock(QWidget* list) : list_(list) { list_->setUpdatesEnabled(false); }
    ~UpdateBlock() { list_->setUpdatesEnabled(true); }
    UpdateBlock(const UpdateBlock&) = delete;
    UpdateBlock& operator=(const UpdateBlock&) = delete;

private:
    QWidget* list_;
};

QTreeWidgetItem* AppendRow(QTreeWidget* list, const std::string& caption) {
    auto* row = new QTreeWidgetItem();
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                  Qt::ItemNeverHasChildren);
    row->setCheckState(0, Qt::Unchecked);
    SetTargetCaption(row, caption);
    list->addTopLevelItem(row);
    return row;
}

// The target list as the tick routines and the saved-list logic see it. Every change is made on a
// row already in the list, so it raises the list's change notification as a user's change would.
class TargetListRows : public TargetRows {
public:
    explicit TargetListRows(MainWindow& window) : window_(window) {}

    int RowCount() const override { return window_.Controls().TargetList->topLevelItemCount(); }
    std::string Caption(int row) const override { return TargetCaption(Row(row)); }
    bool IsChecked(int row) const override { return Row(row)->checkState(0) == Qt::Checked; }
    void SetChecked(int row, bool checked) override {
        Row(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    int AppendFolderRow(const std::string& caption) override {
        QTreeWidgetItem* row = window_.AddTargetRow(caption);
        SetRowImage(row, 0, window_.TargetImages);
        return window_.Controls().TargetList->indexOfTopLevelItem(row);
    }
    void SetTypeText(int row, const std::string& text) override {
        Row(row)->setText(1, TypeText(text));
    }

private:
    QTreeWidgetItem* Row(int row) const { return window_.Controls().TargetList->topLevelItem(row); }

    MainWindow& window_;
};

} // namespace

QTreeWidgetItem* MainWindow::AddTargetRow(const std::string& caption) {
    return AppendRow(ui_->TargetList, caption);
}

void MainWindow::FillDriveList(QTreeWidget* list) {
    list->clear();
    UpdateBlock block(list);
    for (const DriveRow& drive : DriveRows()) {
        QTreeWidgetItem* row = AppendRow(list, drive.caption);
        row->setText(1, TypeText(drive.typeText));
        row->setText(2, QString::fromStdString(drive.label));
        AddShellIcon(drive.rootPath, row, TargetImages);
    }
}

void MainWindow::ShowDriveTexts(const DrivePanelTexts& texts) {
    ui_->DriveText->setText(QString::fromStdString(texts.path));
    ui_->DriveText->adjustSize(); // the labels size themselves to their text
    ui_->DriveText->setAccessibleName(tr("Drive: %1").arg(ui_->DriveText->text()));
    const std::pair<QLabel*, const std::string*> labels[] = {
        {ui_->VolumeLabelText, &texts.label},
        {ui_->FileSystemText, &texts.fileSystem},
        {ui_->SerialText, &texts.serial},
        {ui_->TotalSizeText, &texts.totalSize},
        {ui_->FreeSpaceText, &texts.freeSpace}};
    std::vector<CaptionedValue> lines;
    for (const auto& [label, text] : labels)
        lines.push_back(SplitCaption(QString::fromStdString(*text)));
    const std::vector<QString> shown = AlignedCaptionTexts(lines, ui_->VolumeLabelText->font());
    for (size_t i = 0; i < lines.size(); ++i) {
        QLabel* label = labels[i].first;
        label->setText(shown[i]);
        label->adjustSize();
        // Read as "Free Space: 12.3 Gb", without the blanks that line the values up.
        label->setAccessibleName(
            lines[i].caption.isEmpty() ? lines[i].value : lines[i].caption + ": " + lines[i].value);
    }
}

void MainWindow::TargetListSelectItem() {
    // Works on the row selected now, whatever the event says; any failure leaves the panel as
    // it is.
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = ui_->TargetList->selectedItems();
        if (selected.isEmpty())
            return;
        const std::string caption = TargetCaption(selected.first());
        if (!IsDriveCaption(caption)) {
            ui_->DrivePanel->hide();
            return;
        }
        ShowDriveTexts(DrivePanelTextsFor(caption));
        ui_->DrivePanel->show();
    });
}

void MainWindow::TickAllTargetsClick() {
    TargetListRows list(*this);
    CheckAllItems(list);
}

void MainWindow::UntickAllTargetsClick() {
    TargetListRows list(*this);
    UncheckAllItems(list);
}

void MainWindow::InvertTargetTicksClick() {
    TargetListRows list(*this);
    InvertChecks(list);
}

void MainWindow::TargetListChange() {
    // Stops at the first ticked row; an empty list leaves text and button as they are.
    for (int i = 0; i < ui_->TargetList->topLevelItemCount(); ++i) {
        if (ui_->TargetList->topLevelItem(i)->checkState(0) == Qt::Checked) {
            SetStatusText(0, tr(" Ready!").toStdString());
            ui_->Start->setEnabled(true);
            return;
        }
        SetStatusText(0, tr(" Select drive for scaning.").toStdString());
        ui_->Start->setEnabled(false);
    }
}

void MainWindow::TargetListDblClick() {
    RunSilently([this] {
        QTreeWidgetItem* row = ui_->TargetList->currentItem();
        if (!row)
            return;
        const bool ticked = row->checkState(0) == Qt::Checked;
        row->setCheckState(0, ticked ? Qt::Unchecked : Qt::Checked);
    });
}

void MainWindow::AddMyFolderClick() {
    const std::string folder = MyFolderPicker->BrowseListFolder();
    if (folder.empty())
        return;
    QTreeWidgetItem* row = AddTargetRow(folder);
    SetRowImage(row, 0, TargetImages);
    row->setText(1, TypeText(MyFolderText));
}

void MainWindow::RemoveTargetClick() {
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = ui_->TargetList->selectedItems();
        if (selected.isEmpty())
            return;
        // The remaining rows are not looked at again: status text, Start and the drive panel
        // keep what they showed until the next change of a row. Nor does the selection move on
        // to a neighbour, so a second Remove does not take another row.
        const QSignalBlocker quiet(ui_->TargetList);
        delete selected.first();
        ui_->TargetList->selectionModel()->clear();
    });
}

void MainWindow::TargetPropertiesClick() {
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = ui_->TargetList->selectedItems();
        if (selected.isEmpty())
            return;
        ShowProperties(TargetCaption(selected.first()));
    });
}

void MainWindow::RestoreScanTargets() {
    TargetListRows rows(*this);
    ApplyScanTargetLines(rows, LoadLines(FoldersIniPath()), ScanSettings.RememberSelection,
                         ScanSettings.RememberFolders);
}

void MainWindow::SaveScanTargets() {
    const TargetListRows rows(*this);
    SaveLines(FoldersIniPath(), ScanTargetLines(rows));
}

} // namespace sweepora
