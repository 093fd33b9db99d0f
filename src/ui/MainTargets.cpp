// The main window's target list: the drive rows, the drive information panel and the list's
// handlers.
#include "ui/Main.h"

#include "targets/DrivePanel.h"
#include "ui/CheckLists.h"
#include "ui/Messages.h"
#include "ui/ShellIcons.h"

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
    // Scan targets: status text and Start follow the ticks.
}

void TGeneral::DiskViewDblClick() {
    // Scan targets: toggles the focused row's tick.
}

void TGeneral::AddFolder1Click() {
    // Scan targets: asks for a folder and appends a My Folder row.
}

void TGeneral::Remove1Click() {
    // Scan targets: removes the selected row.
}

void TGeneral::Properties1Click() {
    // Scan targets: properties sheet of the selected row's caption.
}

void TGeneral::RestoreScanTargets() {
    // Scan targets: applies config\folders.ini to DiskView.
}

void TGeneral::SaveScanTargets() {
    // Scan targets: writes DiskView to config\folders.ini.
}

} // namespace sweepora
