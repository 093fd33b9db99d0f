#include "ui/SettingsDialog.h"

#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Trash.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"
#include "settings/SettingsKeys.h"
#include "ui/BrowseFolderDialog.h"
#include "ui/HandlerWiring.h"
#include "ui/Messages.h"
#include "ui/SchedulePage.h"
#include "ui_SettingsDialog.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStyledItemDelegate>
#include <QTabWidget>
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

// Reaches QTabWidget's protected style option, the one its own layout is computed from.
struct TabFrameOption : QTabWidget {
    static QStyleOptionTabWidgetFrame Of(const QTabWidget& tabs) {
        QStyleOptionTabWidgetFrame option;
        (tabs.*(&TabFrameOption::initStyleOption))(&option);
        return option;
    }
};

// Sizes the tab widget so that each page gets exactly `page`: the style's frame and tab bar are
// added around it, whatever the style.
void FitTabsAround(QTabWidget& tabs, QSize page) {
    tabs.resize(page + QSize(200, 200));
    const QStyleOptionTabWidgetFrame option = TabFrameOption::Of(tabs);
    const QRect contents =
        tabs.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &tabs);
    tabs.setGeometry(0, 0, page.width() + tabs.width() - contents.width(),
                     page.height() + tabs.height() - contents.height());
}

QListWidgetItem* LineItem(const std::string& line) {
    auto* item = new QListWidgetItem(QString::fromStdString(line));
    item->setData(FileBytesRole, QByteArray::fromStdString(line));
    return item;
}

std::vector<std::string> ListLines(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        const QVariant bytes = item->data(FileBytesRole);
        lines.push_back(bytes.isValid() ? bytes.toByteArray().toStdString()
                                        : item->text().toStdString());
    }
    return lines;
}

void RemoveSelected(QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.first();
    // As in the platform's list box, no item is selected after a removal.
    list.clearSelection();
    list.setCurrentItem(nullptr);
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::SettingsDialog>()),
      HoldingFolderPicker(new BrowseFolderDialog(this)) {
    ui_->setupUi(this);
    Schedule = new SchedulePage;
    Schedule->setFixedSize(ui_->ProtectedPage->minimumSize());
    ui_->SettingsPages->addTab(Schedule, tr("Schedule"));
    // Made after the layout's controls, the page follows the second in Tab's order.
    // Each page keeps the dialog's old 489 x 371 client area; the dialog grows by the tabs.
    FitTabsAround(*ui_->SettingsPages, QSize(489, 371));
    setFixedSize(ui_->SettingsPages->size());
    ui_->MaskExample->adjustSize(); // labels size themselves to their texts
    ui_->MaskList->setItemDelegate(new FixedHeightItems(ui_->MaskList));
    methods_ = new QButtonGroup(this);
    methods_->addButton(ui_->DisposalMove, 0);
    methods_->addButton(ui_->DisposalRecycle, 1);
    // The trash as this system calls it; both systems' words are in the translations, in the
    // layout's own context.
    static constexpr const char* TrashMethods[] = {
        QT_TRANSLATE_NOOP("SettingsDialog", "Move to Trash"),
        QT_TRANSLATE_NOOP("SettingsDialog", "Move to Recycle Bin")};
    (void)TrashMethods;
    ui_->DisposalRecycle->setText(QCoreApplication::translate("SettingsDialog", TrashMethodText));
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
    WireHandler(ui_->AddProtected, click, this, &SettingsDialog::AddProtectedClick);
    WireHandler(ui_->RemoveProtected, click, this, &SettingsDialog::RemoveProtectedClick);
    WireHandler(ui_->OkButton, click, this, &SettingsDialog::OkButtonClick);
    WireHandler(ui_->CancelButton, click, this, &SettingsDialog::CancelButtonClick);
    // Ok and Cancel keep their corner, which is free on both pages: they follow the page shown.
    connect(ui_->SettingsPages, &QTabWidget::currentChanged, this, [this] {
        QWidget* page = ui_->SettingsPages->currentWidget();
        for (QPushButton* button : {ui_->OkButton, ui_->CancelButton}) {
            const QRect place = button->geometry();
            button->setParent(page);
            button->setGeometry(place);
            button->show();
        }
    });

    // Each list on its own, so that one that cannot be read leaves the other settings loaded and
    // is never replaced by what the page shows (nothing of it).
    RunHandler([this] { LoadMaskList(); });
    if (!maskListRead_) {
        ui_->MaskList->setEnabled(false);
        ui_->MaskEdit->setEnabled(false);
        ui_->AddMask->setEnabled(false);
        ui_->RemoveMask->setEnabled(false);
    }
    RunHandler([this] { FormCreate(); });
    if (!RunHandler([this] { LoadProtectedList(); })) {
        // Nothing edited here could be saved (Ok keeps the file as it is): no edits at all.
        ui_->ProtectedList->setEnabled(false);
        ui_->AddProtected->setEnabled(false);
        ui_->RemoveProtected->setEnabled(false);
    }
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::LoadMaskList() {
    // A missing list is reported all the same, but Ok may create it: nothing would be lost.
    maskListRead_ = GetFileKind(ExtIniPath()) == FileKind::Missing;
    for (const std::string& line : LoadLines(ExtIniPath()))
        ui_->MaskList->addItem(LineItem(line));
    maskListRead_ = true;
}

void SettingsDialog::FormCreate() {
    const IniFile ini(ConfigIniPath());
    // A holding folder an earlier build stored in the Windows form is shown (and saved) native.
    holdingFolder_ = PathFromEarlierForm(ini.ReadString(keys::To));
    holdingFolderShown_ = QString::fromStdString(holdingFolder_);
    ui_->HoldingFolderEdit->setText(holdingFolderShown_);
    ChooseMethod(std::clamp(ini.ReadInteger(keys::Sel), -1, 2));
    ui_->RememberTicksBox->setChecked(ini.ReadBool(keys::RemSel));
    ui_->ScanSubfoldersBox->setChecked(ini.ReadBool(keys::SinSub));
    ui_->RememberFoldersBox->setChecked(ini.ReadBool(keys::RemFold));
    ui_->AutoTickResultsBox->setChecked(ini.ReadBool(keys::AutoSel));
    ui_->AskBeforeDisposingBox->setChecked(ini.ReadBool(keys::Confirm));
    ui_->LeaveFreshHoursBox->setValue(std::max(0, ini.ReadInteger(keys::Fresh)));
    Schedule->Load();
}

void SettingsDialog::LoadProtectedList() {
    if (GetFileKind(ProtectIniPath()) == FileKind::Missing) {
        protectedListRead_ = true; // no list yet: Ok creates it
        return;
    }
    for (const std::string& line : LoadLines(ProtectIniPath()))
        ui_->ProtectedList->addItem(LineItem(PathFromEarlierForm(line)));
    protectedListRead_ = true;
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
    RemoveSelected(*ui_->MaskList);
}

void SettingsDialog::BrowseHoldingFolderClick() {
    // Owner nullptr: the application itself, not this dialog.
    const std::string folder = HoldingFolderPicker->BrowseFolder(
        BrowseFolderDialog::tr("Select the Folder:").toStdString(), nullptr);
    if (folder.empty())
        return;
    holdingFolder_ = folder; // a folder whose name is not UTF-8 is kept as its bytes
    holdingFolderShown_ = QString::fromStdString(folder);
    ui_->HoldingFolderEdit->setText(holdingFolderShown_);
}

void SettingsDialog::AddProtectedClick() {
    const std::string folder = HoldingFolderPicker->BrowseListFolder();
    if (folder.empty())
        return;
    QListWidget& list = *ui_->ProtectedList;
    const QByteArray bytes = QByteArray::fromStdString(folder);
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(FileBytesRole).toByteArray() == bytes) {
            list.setCurrentRow(row); // listed already: shown, not added twice
            return;
        }
    list.addItem(LineItem(folder));
    list.setCurrentRow(list.count() - 1);
}

void SettingsDialog::RemoveProtectedClick() {
    RemoveSelected(*ui_->ProtectedList);
}

void SettingsDialog::OkButtonClick() {
    Save();
    accept();
}

void SettingsDialog::Save() {
    // A list that could not be read is not replaced by what the page shows (nothing of it).
    if (maskListRead_)
        SaveLines(ExtIniPath(), ListLines(*ui_->MaskList));
    if (protectedListRead_)
        SaveLines(ProtectIniPath(), ListLines(*ui_->ProtectedList));

    IniFile ini(ConfigIniPath());
    ini.WriteInteger(keys::Sel, ChosenMethod());
    const QString shown = ui_->HoldingFolderEdit->text();
    ini.WriteString(keys::To, shown == holdingFolderShown_ ? holdingFolder_ : shown.toStdString());
    ini.WriteBool(keys::RemSel, ui_->RememberTicksBox->isChecked());
    ini.WriteBool(keys::SinSub, ui_->ScanSubfoldersBox->isChecked());
    ini.WriteBool(keys::RemFold, ui_->RememberFoldersBox->isChecked());
    ini.WriteBool(keys::AutoSel, ui_->AutoTickResultsBox->isChecked());
    ini.WriteBool(keys::Confirm, ui_->AskBeforeDisposingBox->isChecked());
    ini.WriteInteger(keys::Fresh, ui_->LeaveFreshHoursBox->value());
    Schedule->Save();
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
