#include "ui/qt/SettingsDialog.h"

#include "platform/Error.h"
#include "ui/qt/BrowseFolderDialog.h"
#include "ui/qt/HandlerWiring.h"
#include "ui/qt/Messages.h"
#include "ui/qt/SchedulePage.h"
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

// Shows the lines (the session's order), the row `selected` selected and current, or none.
void ShowLines(QListWidget& list, const std::vector<std::string>& lines, int selected) {
    list.clear();
    for (const std::string& line : lines)
        list.addItem(LineItem(line));
    list.clearSelection();
    list.setCurrentItem(nullptr);
    if (selected >= 0 && selected < list.count())
        list.setCurrentRow(selected);
}

// The row of the form's lines that the list's selected item shows, -1 for none. Found by its
// bytes: a sorted list box orders its items by its own rule.
int SelectedRow(const QListWidget& list, const std::vector<std::string>& lines) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return -1;
    const std::string bytes = selected.first()->data(FileBytesRole).toByteArray().toStdString();
    const auto found = std::find(lines.begin(), lines.end(), bytes);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::SettingsDialog>()),
      HoldingFolderPicker(new BrowseFolderDialog(this)) {
    ui_->setupUi(this);
    Schedule = new SchedulePage(form_.Schedule());
    Schedule->setFixedSize(ui_->ProtectedPage->minimumSize());
    ui_->SettingsPages->addTab(Schedule, QString::fromStdString(ScheduleTexts().tab));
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
    ui_->DisposalRecycle->setText(QString::fromStdString(SettingsDialogTexts().trashMethod));
    methods_->addButton(ui_->DisposalDelete, 2);
    // Enter presses a button only when it has the focus (keyPressEvent): no default button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    ui_->OkButton->setFocus();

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

    FormCreate();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::FormCreate() {
    for (const std::string& error : form_.Load())
        Messages().ShowError(ErrorBoxText(error));
    ShowFields();
    // Nothing edited in a list whose file could not be read could be saved (Ok keeps the file
    // as it is): no edits at all.
    const bool masks = form_.MasksEditable();
    for (QWidget* control : std::initializer_list<QWidget*>{ui_->MaskList, ui_->MaskEdit,
                                                            ui_->AddMask, ui_->RemoveMask})
        control->setEnabled(masks);
    const bool folders = form_.ProtectedEditable();
    for (QWidget* control : std::initializer_list<QWidget*>{ui_->ProtectedList, ui_->AddProtected,
                                                            ui_->RemoveProtected})
        control->setEnabled(folders);
}

void SettingsDialog::ShowFields() {
    const SettingsFields& f = form_.Fields();
    ShowMasks();
    ShowProtectedFolders();
    // An empty holding folder means the user's own: shown greyed, never stored unless chosen.
    ui_->HoldingFolderEdit->setPlaceholderText(QString::fromStdString(f.holdingDefault));
    ui_->HoldingFolderEdit->setText(QString::fromStdString(f.holdingFolder));
    ChooseMethod(f.method);
    ui_->RememberTicksBox->setChecked(f.rememberTicks);
    ui_->ScanSubfoldersBox->setChecked(f.scanSubfolders);
    ui_->RememberFoldersBox->setChecked(f.rememberFolders);
    ui_->AutoTickResultsBox->setChecked(f.autoTickResults);
    ui_->AskBeforeDisposingBox->setChecked(f.askBeforeDisposing);
    ui_->LeaveFreshHoursBox->setValue(f.freshHours);
    Schedule->ShowSchedule(f.schedule);
}

void SettingsDialog::ShowMasks() {
    ShowLines(*ui_->MaskList, form_.Fields().masks, -1);
}

void SettingsDialog::ShowProtectedFolders() {
    ShowLines(*ui_->ProtectedList, form_.Fields().protectedFolders, -1);
}

void SettingsDialog::TakeControls() {
    SettingsFields& f = form_.Fields();
    f.method = ChosenMethod();
    f.rememberTicks = ui_->RememberTicksBox->isChecked();
    f.scanSubfolders = ui_->ScanSubfoldersBox->isChecked();
    f.rememberFolders = ui_->RememberFoldersBox->isChecked();
    f.autoTickResults = ui_->AutoTickResultsBox->isChecked();
    f.askBeforeDisposing = ui_->AskBeforeDisposingBox->isChecked();
    f.freshHours = ui_->LeaveFreshHoursBox->value();
    f.schedule = Schedule->Chosen();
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

void SettingsDialog::AddMaskClick() {
    form_.AddMask(ui_->MaskEdit->text().toStdString());
    ShowMasks();
}

void SettingsDialog::RemoveMaskClick() {
    // As in the platform's list box, no item is selected after a removal.
    if (form_.RemoveMask(SelectedRow(*ui_->MaskList, form_.Fields().masks)))
        ShowMasks();
}

void SettingsDialog::BrowseHoldingFolderClick() {
    // Owner nullptr: the application itself, not this dialog.
    form_.ChooseHoldingFolder(
        HoldingFolderPicker->BrowseFolder(SettingsDialogTexts().pickerTitle, nullptr));
    ui_->HoldingFolderEdit->setText(QString::fromStdString(form_.Fields().holdingFolder));
}

void SettingsDialog::AddProtectedClick() {
    const SettingsModel::Added added = form_.AddProtectedFolder(
        HoldingFolderPicker->BrowseFolder(SettingsDialogTexts().pickerTitle, nullptr));
    if (!added.error.empty())
        Messages().ShowError(ErrorBoxText(added.error));
    else if (added.row >= 0)
        ShowLines(*ui_->ProtectedList, form_.Fields().protectedFolders, added.row);
}

void SettingsDialog::RemoveProtectedClick() {
    if (form_.RemoveProtectedFolder(
            SelectedRow(*ui_->ProtectedList, form_.Fields().protectedFolders)))
        ShowProtectedFolders();
}

void SettingsDialog::OkButtonClick() {
    Save();
    accept();
}

void SettingsDialog::Save() {
    TakeControls();
    const FormResult result = form_.Apply();
    Schedule->ShowState();
    if (!result.ok)
        throw Exception(result.error);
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
