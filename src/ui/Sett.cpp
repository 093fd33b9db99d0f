#include "ui/Sett.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"
#include "settings/SettingsKeys.h"
#include "ui/BrowseFolderDlg.h"
#include "ui/Messages.h"
#include "ui_Sett.h"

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

TSetFrm::TSetFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TSetFrm>()), FoldDlg(new TBrowseFolderDlg(this)) {
    ui_->setupUi(this);
    setFixedSize(489, 371);
    ui_->SmplMask->adjustSize(); // labels size themselves to their texts
    ui_->FiltersBox->setItemDelegate(new FixedHeightItems(ui_->FiltersBox));
    methods_ = new QButtonGroup(this);
    methods_->addButton(ui_->DMSelMoveTo, 0);
    methods_->addButton(ui_->DMSelRecycle, 1);
    methods_->addButton(ui_->DMSelDelete, 2);
    // Enter presses a button only when it has the focus (keyPressEvent): no default button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    ui_->OkBtn->setFocus();

    connect(ui_->AddFlBtn, &QPushButton::clicked, this, &TSetFrm::AddFlBtnClick);
    connect(ui_->RmvBtn, &QPushButton::clicked, this, &TSetFrm::RmvBtnClick);
    connect(ui_->FoldBtn, &QPushButton::clicked, this, &TSetFrm::FoldBtnClick);
    connect(ui_->OkBtn, &QPushButton::clicked, this, &TSetFrm::OkBtnClick);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TSetFrm::CancelBtnClick);

    RunHandler([this] { FormCreate(); });
}

TSetFrm::~TSetFrm() = default;

void TSetFrm::FormCreate() {
    for (const std::string& line : LoadLines(ExtIniPath())) {
        auto* item = new QListWidgetItem(QString::fromStdString(line));
        item->setData(FileBytesRole, QByteArray::fromStdString(line));
        ui_->FiltersBox->addItem(item);
    }
    const TIniFile ini(ConfigIniPath());
    ui_->MovTo->setText(QString::fromStdString(ini.ReadString(keys::To)));
    ChooseMethod(std::clamp(ini.ReadInteger(keys::Sel), -1, 2));
    ui_->RmbDr->setChecked(ini.ReadBool(keys::RemSel));
    ui_->ScnSub->setChecked(ini.ReadBool(keys::SinSub));
    ui_->RmbFold->setChecked(ini.ReadBool(keys::RemFold));
    ui_->AutSelFF->setChecked(ini.ReadBool(keys::AutoSel));
}

void TSetFrm::ShowOver(QWidget* mainWindow) {
    if (!shownBefore_) {
        const QRect main = mainWindow->frameGeometry();
        const QSize own = frameGeometry().size();
        move(std::max(0, main.x() + (main.width() - own.width()) / 2),
             std::max(0, main.y() + (main.height() - own.height()) / 2));
        shownBefore_ = true;
    }
    exec();
}

int TSetFrm::ChosenMethod() const {
    return methods_->checkedId();
}

void TSetFrm::ChooseMethod(int index) {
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
void TSetFrm::AddFlBtnClick() {
    ui_->FiltersBox->addItem(ui_->FltEdit->text());
}

void TSetFrm::RmvBtnClick() {
    const QList<QListWidgetItem*> selected = ui_->FiltersBox->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.first();
    // As in the platform's list box, no item is selected after a removal.
    ui_->FiltersBox->clearSelection();
    ui_->FiltersBox->setCurrentItem(nullptr);
}

void TSetFrm::FoldBtnClick() {
    // Owner nullptr: the application itself, not this dialog.
    const std::string folder = FoldDlg->BrowseFolder("Select the Folder:", nullptr);
    if (!folder.empty())
        ui_->MovTo->setText(QString::fromStdString(folder));
}

void TSetFrm::OkBtnClick() {
    RunHandler([this] {
        Save();
        accept();
    });
}

void TSetFrm::Save() {
    std::vector<std::string> lines;
    for (int row = 0; row < ui_->FiltersBox->count(); ++row) {
        const QListWidgetItem* item = ui_->FiltersBox->item(row);
        const QVariant bytes = item->data(FileBytesRole);
        lines.push_back(bytes.isValid() ? bytes.toByteArray().toStdString()
                                        : item->text().toStdString());
    }
    SaveLines(ExtIniPath(), lines);

    TIniFile ini(ConfigIniPath());
    ini.WriteInteger(keys::Sel, ChosenMethod());
    ini.WriteString(keys::To, ui_->MovTo->text().toStdString());
    ini.WriteBool(keys::RemSel, ui_->RmbDr->isChecked());
    ini.WriteBool(keys::SinSub, ui_->ScnSub->isChecked());
    ini.WriteBool(keys::RemFold, ui_->RmbFold->isChecked());
    ini.WriteBool(keys::AutoSel, ui_->AutSelFF->isChecked());
}

void TSetFrm::CancelBtnClick() {
    reject();
}

// Esc does not close the dialog, and Enter presses only the button that has the focus.
void TSetFrm::keyPressEvent(QKeyEvent* event) {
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
