// The main window without a mouse: names for assistive technology, the keys of the commands,
// the order of Tab, and where the focus goes after a scan and a Delete.
#include "ui/qt/MainWindow.h"

#include "ui/qt/Accessibility.h"
#include "ui/qt/HandlerWiring.h"
#include "ui/qt/PicturePane.h"
#include "ui/qt/PictureView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace sweepora {
namespace {

QString WithoutMnemonic(QString caption) {
    return caption.remove(QRegularExpression("&(?!&)"));
}

} // namespace

void MainWindow::SetUpAccessibility() {
    InstallAccessibleRoles();
    ui_->TargetList->setAccessibleName(tr("Drives and folders"));
    ui_->ResultList->setAccessibleName(tr("Results"));
    ui_->DrivePanel->setAccessibleName(ui_->DrivePanelCaption->text());
    MarkDecorative(ui_->DrivePanelPicture);
    ui_->StatusBar->setAccessibleName(tr("Status"));
    // The tabs show pictures only.
    ui_->Pages->tabBar()->setAccessibleTabName(ui_->Pages->indexOf(ui_->DiskPage),
                                               tr("Drives and folders"));
    ui_->Pages->tabBar()->setAccessibleTabName(
        ui_->Pages->indexOf(ui_->InetPage),
        ui_->Pages->tabToolTip(ui_->Pages->indexOf(ui_->InetPage)));
}

void MainWindow::SetCommandKeys() {
    // Tick commands act on the list that has the focus: the same keys in both lists.
    struct Keys {
        QAction* action;
        QList<QKeySequence> keys;
    };
    const Keys results[] = {
        {ui_->DisposeTicked, {QKeySequence(Qt::Key_Delete)}},
        {ui_->TickAllResults, {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {ui_->UntickAllResults, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}},
        {ui_->InvertResultTicks, {QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {ui_->OpenResultFile, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
        {ui_->ResultProperties,
         {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)}}};
    for (const Keys& k : results) {
        k.action->setShortcuts(k.keys);
        // The list and the toolbar under it: the keys work wherever the focus is in the panel.
        k.action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui_->ResultList->addAction(k.action);
    }
    const Keys targets[] = {
        {ui_->TickAllTargets, {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {ui_->UntickAllTargets, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}},
        {ui_->InvertTargetTicks, {QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {ui_->TargetProperties,
         {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)}}};
    for (const Keys& k : targets) {
        k.action->setShortcuts(k.keys);
        k.action->setShortcutContext(Qt::WidgetShortcut);
        ui_->TargetList->addAction(k.action);
    }
    ui_->Start->setShortcut(QKeySequence(Qt::Key_F5));
    ui_->Start->setShortcutContext(Qt::WindowShortcut);

    // The lower toolbar's tooltips name the keys; Information is Properties by another name.
    const std::pair<QAction*, QKeySequence> hinted[] = {
        {ui_->Start, ui_->Start->shortcut()},
        {ui_->DisposeTicked, ui_->DisposeTicked->shortcut()},
        {ui_->ResultInfo, ui_->ResultProperties->shortcut()},
        {ui_->TickAllResults, ui_->TickAllResults->shortcut()},
        {ui_->UntickAllResults, ui_->UntickAllResults->shortcut()},
        {ui_->InvertResultTicks, ui_->InvertResultTicks->shortcut()}};
    for (const auto& [action, key] : hinted)
        action->setToolTip(tr("%1 (%2)").arg(WithoutMnemonic(action->iconText()),
                                             key.toString(QKeySequence::NativeText)));
}

void MainWindow::SetUpKeyboard() {
    SetCommandKeys();
    // Tool buttons take no focus by default; here Tab reaches every one.
    QList<QWidget*> order;
    for (QToolBar* bar : {ui_->MainToolBar, ui_->ResultToolBar})
        for (QAction* action : bar->actions())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                button->setFocusPolicy(Qt::TabFocus);
    for (QAction* action : ui_->MainToolBar->actions())
        if (QWidget* button = ui_->MainToolBar->widgetForAction(action);
            button && button->focusPolicy() != Qt::NoFocus)
            order << button;
    order << ui_->TargetList << ui_->ResultList;
    if (Picture) // Tab passes over it while hidden
        order << Picture->BackButton() << Picture->View() << Picture->TotalsTable();
    for (QAction* action : ui_->ResultToolBar->actions())
        if (QWidget* button = ui_->ResultToolBar->widgetForAction(action))
            order << button;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The focus starts where Tab's order starts, at the first toolbar button: in a list it
    // would make a row the focused one before the user chose any.
    order.first()->setFocus();
    // One page, one tab: nothing there for Tab to stop at.
    ui_->Pages->setFocusPolicy(Qt::NoFocus);
    ui_->Pages->tabBar()->setFocusPolicy(Qt::NoFocus);

    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(ui_->TargetList),
                                    static_cast<QAbstractItemView*>(ui_->ResultList)})
        list->installEventFilter(this);
    // Enter and Alt+Enter act on the row the focus is on.
    for (QAction* action : {ui_->OpenResultFile, ui_->ResultProperties})
        connect(action, &QAction::triggered, this, &MainWindow::SelectCurrentResult);

    // Esc stops a scan or a Delete (as Stop does); otherwise it does nothing.
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stop, &QShortcut::activated, this, [this] { RunHandler([this] { StopClick(); }); });
}

void MainWindow::SelectCurrentResult() {
    QItemSelectionModel* selection = ui_->ResultList->selectionModel();
    const QModelIndex current = ui_->ResultList->currentIndex();
    if (current.isValid() && !selection->hasSelection())
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainWindow::PopUpMenuAtCurrentRow(QAbstractItemView* list) {
    QMenu* menu = list == ui_->ResultList ? ResultMenu : TargetMenu;
    if (menu == ResultMenu && !resultMenuAutoPopup_)
        return;
    if (menu == ResultMenu)
        SelectCurrentResult();
    const QRect row = list->visualRect(list->currentIndex());
    const QPoint at = row.isValid() ? row.bottomLeft() : QPoint(0, 0);
    menu->popup(list->viewport()->mapToGlobal(at));
}

void MainWindow::FocusResultRow(int row) {
    QTreeView* list = ui_->ResultList;
    if (Results->rowCount() == 0) {
        if (!ui_->TargetList->hasFocus() && list->hasFocus())
            ui_->TargetList->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QModelIndex index = Results->index(std::clamp(row, 0, Results->rowCount() - 1), 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    list->scrollTo(index);
    list->setFocus(Qt::OtherFocusReason);
}

} // namespace sweepora
