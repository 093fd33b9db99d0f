// The main window's target list: the drive rows, the drive information panel and the list's
// handlers.
#include "ui/Main.h"

#include "platform/Error.h"
#include "settings/ConfigPaths.h"
#include "settings/LineList.h"
#include "settings/ScanSettings.h"
#include "targets/DrivePanel.h"
#include "targets/ScanTargetFile.h"
#include "ui/CheckLists.h"
#include "ui/Messages.h"
#include "ui/ShellHelpers.h"
#include "ui/ShellIcons.h"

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
    row->setText(0, QString::fromStdString(caption));
    list->addTopLevelItem(row);
    return row;
}

// DiskView as the saved-list logic sees it. Every change is made on a row already in the list,
// so it raises the list's change notification as a user's change would.
class DiskViewRows : public TargetRows {
public:
    explicit DiskViewRows(TGeneral& window) : window_(window) {}

    int RowCount() const override { return window_.DiskView->topLevelItemCount(); }
    std::string Caption(int row) const override { return Row(row)->text(0).toStdString(); }
    bool IsChecked(int row) const override { return Row(row)->checkState(0) == Qt::Checked; }
    void SetChecked(int row, bool checked) override {
        Row(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    int AppendFolderRow(const std::string& caption) override {
        QTreeWidgetItem* row = window_.AddTargetRow(caption);
        SetRowImage(row, 0, window_.DriveIcon);
        return window_.DiskView->indexOfTopLevelItem(row);
    }
    void SetTypeText(int row, const std::string& text) override {
        Row(row)->setText(1, QString::fromStdString(text));
    }

private:
    QTreeWidgetItem* Row(int row) const { return window_.DiskView->topLevelItem(row); }

    TGeneral& window_;
};

bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

QTreeWidgetItem* TGeneral::AddTargetRow(const std::string& caption) {
    return AppendRow(DiskView, caption);
}

void TGeneral::FillDriveList(QTreeWidget* list) {
    list->clear();
    UpdateBlock block(list);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto drive = DriveRowFor(letter);
        if (!drive)
            continue;
        QTreeWidgetItem* row = AppendRow(list, drive->caption);
        row->setText(1, QString::fromStdString(drive->typeText));
        row->setText(2, QString::fromStdString(drive->label));
        AddShellIcon(drive->caption + "\\", row, DriveIcon);
    }
}

void TGeneral::ShowDriveTexts(const DrivePanelTexts& texts) {
    const std::pair<QLabel*, const std::string*> labels[] = {
        {Path, &texts.path}, {Lab, &texts.label},       {FS, &texts.fileSystem},
        {SN, &texts.serial}, {TSize, &texts.totalSize}, {FSize, &texts.freeSpace}};
    for (const auto& [label, text] : labels) {
        label->setText(QString::fromStdString(*text));
        label->adjustSize(); // the labels size themselves to their text
    }
}

void TGeneral::DiskViewSelectItem() {
    // Works on the row selected now, whatever the event says; any failure leaves the panel as
    // it is.
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = DiskView->selectedItems();
        if (selected.isEmpty())
            return;
        const std::string caption = selected.first()->text(0).toStdString();
        if (!IsDriveCaption(caption)) {
            Panel2->hide();
            return;
        }
        ShowDriveTexts(DrivePanelTextsFor(caption));
        Panel2->show();
    });
}

void TGeneral::SelectAll1Click() {
    TreeWidgetChecks list(DiskView);
    CheckAllItems(list);
}

void TGeneral::DeselectAll1Click() {
    TreeWidgetChecks list(DiskView);
    UncheckAllItems(list);
}

void TGeneral::Reverse1Click() {
    TreeWidgetChecks list(DiskView);
    InvertChecks(list);
}

void TGeneral::DiskViewChange() {
    // Stops at the first ticked row; an empty list leaves text and button as they are.
    for (int i = 0; i < DiskView->topLevelItemCount(); ++i) {
        if (DiskView->topLevelItem(i)->checkState(0) == Qt::Checked) {
            SetStatusText(0, " Ready!");
            Start->setEnabled(true);
            return;
        }
        SetStatusText(0, " Select drive for scaning.");
        Start->setEnabled(false);
    }
}

void TGeneral::DiskViewDblClick() {
    RunSilently([this] {
        QTreeWidgetItem* row = DiskView->currentItem();
        if (!row)
            return;
        const bool ticked = row->checkState(0) == Qt::Checked;
        row->setCheckState(0, ticked ? Qt::Unchecked : Qt::Checked);
    });
}

void TGeneral::AddFolder1Click() {
    // nullptr: the application itself owns the picker, not this window.
    const std::string folder = FolderDlg->BrowseFolder("Select the Folder:", nullptr);
    if (folder.empty())
        return;
    if (HoldsLineBreak(folder)) {
        // One line per caption in config\folders.ini: such a row could never be saved.
        Messages().ShowError(ErrorBoxText(
            Format("Cannot add the folder \"%s\": its path holds a line break", folder)));
        return;
    }
    QTreeWidgetItem* row = AddTargetRow(folder);
    SetRowImage(row, 0, DriveIcon);
    row->setText(1, QString::fromUtf8(MyFolderText));
}

void TGeneral::Remove1Click() {
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = DiskView->selectedItems();
        if (selected.isEmpty())
            return;
        // The remaining rows are not looked at again: status text, Start and the drive panel
        // keep what they showed until the next change of a row. Nor does the selection move on
        // to a neighbour, so a second Remove does not take another row.
        const QSignalBlocker quiet(DiskView);
        delete selected.first();
        DiskView->selectionModel()->clear();
    });
}

void TGeneral::Properties1Click() {
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = DiskView->selectedItems();
        if (selected.isEmpty())
            return;
        ShowProperties(selected.first()->text(0).toStdString());
    });
}

void TGeneral::RestoreScanTargets() {
    DiskViewRows rows(*this);
    ApplyScanTargetLines(rows, LoadLines(FoldersIniPath()), ScanSettings.RememberSelection,
                         ScanSettings.RememberFolders);
}

void TGeneral::SaveScanTargets() {
    const DiskViewRows rows(*this);
    SaveLines(FoldersIniPath(), ScanTargetLines(rows));
}

} // namespace sweepora
