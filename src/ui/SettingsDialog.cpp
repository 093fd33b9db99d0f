#include "ui/SettingsDialog.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"
#include "settings/SettingsKeys.h"
#include "ui/BrowseFolderDialog.h"
#include "ui/HandlerWiring.h"
#include "ui/Messages.h"
#include "ui_SettingsDialog.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <string>
#include <vector>

namespace sweepora {
namespace {

constexpr int MaskItemHeight = 13;
// A line read from ext.ini keeps its bytes here, so that Ok writes back what was read even when
// the line is not valid UTF-8 and shows with replacement characters.
constexpr int FileBytesRole = Qt::UserRole;

class FixedHeightItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), MaskItemHeight};
    }
};

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::SettingsDialog>()),
      HoldingFolderPicker(new BrowseFolderDialog(this)) {
    ui_->setupUi(this);
    setFixedSize(489, 371);
    ui_->MaskExample->adjustSize(); // labels size themselves to their texts
    ui_->MaskList->setItemDelegate(new FixedHeightItems(ui_->MaskList));
    methods_ = new QButtonGroup(this);
    methods_->addButton(ui_->DisposalMove, 0);
    methods_->addButton(ui_->DisposalRecycle, 1);
    methods_->addButton(ui_->DisposalDelete, 2);
    // Enter presses a button only when it has the focus (keyPressEvent): no default button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    ui_->OkButton->setFocus();
    // An empty holding folder means the user's own: shown greyed, never stored unless chosen.
    ui_->HoldingFolderEdit->setPlaceholderText(QString::fromStdString(DefaultHoldingFolder()));

    const auto click = &QPushButton::clicked;
    WireHandler(ui_->AddMask, click, this, &SettingsDialog::AddMaskClick);
    WireHandler(ui_->RemoveMask, click, this, &SettingsDialog::RemoveMaskClick);
    WireHandler(ui_->BrowseHoldingFolder, click, this, &SettingsDialog::BrowseHoldingFolderClick);
    WireHandler(ui_->OkButton, click, this, &SettingsDialog::OkButtonClick);
    WireHandler(ui_->CancelButton, click, this, &SettingsDialog::CancelButtonClick);

    RunHandler([this] { FormCreate(); });
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::FormCreate() {
    for (const std::string& line : LoadLines(ExtIniPath())) {
        auto* item = new QListWidgetItem(QString::fromStdString(line));
        item->setData(FileBytesRole, QByteArray::fromStdString(line));
        ui_->MaskList->addItem(item);
    }
    const IniFile ini(ConfigIniPath());
    ui_->HoldingFolderEdit->setText(QString::fromStdString(ini.ReadString(keys::To)));
    ChooseMethod(std::clamp(ini.ReadInteger(keys::Sel), -1, 2));
    ui_->RememberTicksBox->setChecked(ini.ReadBool(keys::RemSel));
    ui_->ScanSubfoldersBox->setChecked(ini.ReadBool(keys::SinSub));
    ui_->RememberFoldersBox->setChecked(ini.ReadBool(keys::RemFold));
    ui_->AutoTickResultsBox->setChecked(ini.ReadBool(keys::AutoSel));
    ui_->AskBeforeDisposingBox->setChecked(ini.ReadBool(keys::Confirm));
}

void SettingsDialog::ShowOver(QWidget* mainWindow) {
    if (!shownBefore_) {
        const QRect main = mainWindow->frameGeometry();
        const QSize own = frameGeometry().size();
        move(std::max(0, main.x() + (main.width() - own.width()) / 2),
             std::max(0, main.y() + (main.height() - own.height()) / 2));
        shownBefore_ = true;
    }
    exec();
}

int SettingsDialog::ChosenMethod() const {
    return methods_->checkedId();
}

void SettingsDialog::ChooseMethod(int index) {
    if (QAbstractButton* button = methods_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot untick its last button by itself.
    methods_->setExclusive(false);
    for (QAbstractButton* button : methods_->buttons())
        button->setChecked(false);
    methods_->setExclusive(true);
}

// The text goes in as typed: no trimming, no test for empty or duplicate texts; the sorted list
// places it.
void SettingsDialog::AddMaskClick() {
    ui_->MaskList->addItem(ui_->MaskEdit->text());
}

void SettingsDialog::RemoveMaskClick() {
    const QList<QListWidgetItem*> selected = ui_->MaskList->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.first();
    // As in the platform's list box, no item is selected after a removal.
    ui_->MaskList->clearSelection();
    ui_->MaskList->setCurrentItem(nullptr);
}

void SettingsDialog::BrowseHoldingFolderClick() {
    // Owner nullptr: the application itself, not this dialog.
    const std::string folder = HoldingFolderPicker->BrowseFolder("Select the Folder:", nullptr);
    if (!folder.empty())
        ui_->HoldingFolderEdit->setText(QString::fromStdString(folder));
}

void SettingsDialog::OkButtonClick() {
    Save();
    accept();
}

void SettingsDialog::Save() {
    std::vector<std::string> lines;
    for (int row = 0; row < ui_->MaskList->count(); ++row) {
        const QListWidgetItem* item = ui_->MaskList->item(row);
        const QVariant bytes = item->data(FileBytesRole);
        lines.push_back(bytes.isValid() ? bytes.toByteArray().toStdString()
                                        : item->text().toStdString());
    }
    SaveLines(ExtIniPath(), lines);

    IniFile ini(ConfigIniPath());
    ini.WriteInteger(keys::Sel, ChosenMethod());
    ini.WriteString(keys::To, ui_->HoldingFolderEdit->text().toStdString());
    ini.WriteBool(keys::RemSel, ui_->RememberTicksBox->isChecked());
    ini.WriteBool(keys::SinSub, ui_->ScanSubfoldersBox->isChecked());
    ini.WriteBool(keys::RemFold, ui_->RememberFoldersBox->isChecked());
    ini.WriteBool(keys::AutoSel, ui_->AutoTickResultsBox->isChecked());
    ini.WriteBool(keys::Confirm, ui_->AskBeforeDisposingBox->isChecked());
}

void SettingsDialog::CancelButtonClick() {
    reject();
}

// Esc does not close the dialog, and Enter presses only the button that has the focus.
void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace sweepora
