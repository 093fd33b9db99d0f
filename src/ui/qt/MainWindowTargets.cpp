// The main window's target list: the drive rows, the drive information panel and the list's
// handlers. The list is Qt's view of the rows; what the rows are, what the commands do to them and
// what the status and the panel say come from the session (session/TargetList.h).
#include "ui/qt/MainWindow.h"

#include "platform/Error.h"
#include "session/DriveInfoPanel.h"
#include "session/TargetList.h"
#include "settings/ScanSettings.h"
#include "ui/qt/DriveTexts.h"
#include "ui/qt/Messages.h"
#include "ui/qt/ShellHelpers.h"
#include "ui/qt/ShellIcons.h"
#include "ui/qt/TargetCaptions.h"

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
        Row(row)->setText(1, QString::fromStdString(TargetTypeText(text)));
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
    for (const TargetRow& drive : DriveTargetRows()) {
        QTreeWidgetItem* row = AppendRow(list, drive.caption);
        row->setText(1, QString::fromStdString(TargetTypeText(drive.typeKind)));
        row->setText(2, QString::fromStdString(drive.label));
        AddShellIcon(drive.rootPath, row, TargetImages);
    }
}

void MainWindow::ShowDriveTexts(const DriveInfoPanel& panel) {
    ui_->DriveText->setText(QString::fromStdString(panel.path));
    ui_->DriveText->adjustSize(); // the labels size themselves to their text
    ui_->DriveText->setAccessibleName(QString::fromStdString(panel.pathAccessibleName));
    QLabel* const labels[] = {ui_->VolumeLabelText, ui_->FileSystemText, ui_->SerialText,
                              ui_->TotalSizeText, ui_->FreeSpaceText};
    const std::vector<QString> shown = AlignedPanelTexts(panel, ui_->VolumeLabelText->font());
    for (size_t i = 0; i < panel.lines.size() && i < std::size(labels); ++i) {
        labels[i]->setText(shown[i]);
        labels[i]->adjustSize();
        // Read as "Free Space: 12.3 Gb", without the blanks that line the values up.
        labels[i]->setAccessibleName(QString::fromStdString(panel.lines[i].AccessibleName()));
    }
}

void MainWindow::TargetListSelectItem() {
    // Works on the row selected now, whatever the event says; any failure leaves the panel as
    // it is.
    RunSilently([this] {
        const QList<QTreeWidgetItem*> selected = ui_->TargetList->selectedItems();
        if (selected.isEmpty())
            return;
        const std::optional<DriveInfoPanel> panel =
            DriveInfoPanelFor(TargetCaption(selected.first()));
        if (!panel) {
            ui_->DrivePanel->hide();
            return;
        }
        ShowDriveTexts(*panel);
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
    // An empty list leaves text and button as they are.
    const TargetListRows rows(*this);
    if (const std::optional<TargetListState> state = TargetListStateOf(rows)) {
        SetStatusText(0, state->statusText);
        ui_->Start->setEnabled(state->startEnabled);
    }
}

void MainWindow::TargetListDblClick() {
    RunSilently([this] {
        TargetListRows rows(*this);
        ToggleTick(rows, ui_->TargetList->indexOfTopLevelItem(ui_->TargetList->currentItem()));
    });
}

void MainWindow::AddMyFolderClick() {
    const std::string folder = MyFolderPicker->BrowseFolder(FolderPickerTitle(), nullptr);
    if (folder.empty())
        return;
    if (std::string refusal = ListFolderRefusal(folder); !refusal.empty())
        throw Exception(refusal); // config\folders.ini could never keep it
    const TargetRow added = MyFolderRow(folder);
    QTreeWidgetItem* row = AddTargetRow(added.caption);
    SetRowImage(row, 0, TargetImages);
    row->setText(1, QString::fromStdString(TargetTypeText(added.typeKind)));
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
    RestoreTargets(rows, ScanSettings.RememberSelection, ScanSettings.RememberFolders);
}

void MainWindow::SaveScanTargets() {
    const TargetListRows rows(*this);
    SaveTargets(rows);
}

std::vector<std::string> MainWindow::TickedTargetRoots() {
    return TickedRootPaths(TargetListRows(*this));
}

} // namespace sweepora
