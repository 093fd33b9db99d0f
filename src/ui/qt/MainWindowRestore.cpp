// The main window's way back: the Restore command on the toolbar and Ctrl+Z.
#include "ui/qt/MainWindow.h"

#include "platform/UserFolders.h"
#include "session/RestoreList.h"
#include "settings/ScanSettings.h"
#include "ui/qt/HandlerWiring.h"
#include "ui/qt/ImageList.h"
#include "ui/qt/Messages.h"
#include "ui/qt/RestoreWindow.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace sweepora {

void MainWindow::SetUpRestoreCommands() {
    RestoreCommand = new QAction(tr("Restore"), this);
    RestoreCommand->setObjectName("RestoreCommand");
    RestoreCommand->setToolTip(tr("Restore disposed files"));
    // Drawn apart from ToolBarImages, whose indices the layout file's buttons use.
    RestoreCommand->setIcon(QIcon(RenderSvg(":/icons/restore.svg", QSize(32, 32))));
    // Placed just before the Settings button.
    ui_->MainToolBar->insertAction(ui_->Settings, RestoreCommand); // sized with the others
    WireHandler(RestoreCommand, &QAction::triggered, this, &MainWindow::RestoreClick);

    RestoreLastCommand = new QAction(tr("Restore the last Delete"), this);
    RestoreLastCommand->setObjectName("RestoreLastCommand");
    // The platform's undo keys (Ctrl+Z on Windows). The action is added to the window itself, so
    // the shortcut works with no visible button.
    RestoreLastCommand->setShortcut(QKeySequence::Undo);
    RestoreLastCommand->setShortcutContext(Qt::WindowShortcut);
    addAction(RestoreLastCommand);
    WireHandler(RestoreLastCommand, &QAction::triggered, this, &MainWindow::RestoreLastPassClick);
}

void MainWindow::RestoreClick() {
    // Restored files are looked for in the MoveTarget setting when it is set, otherwise in the
    // user's default holding folder.
    const std::string holding =
        ScanSettings.MoveTarget.empty() ? UserHoldingFolder() : ScanSettings.MoveTarget;
    // The window is created once and kept. Later clicks reload its contents, then show, raise and
    // activate it, so an open window comes to the front.
    if (!Restorer)
        Restorer = new RestoreWindow(UserJournalFolder(), holding, this);
    else
        Restorer->Reload();
    Restorer->show();
    Restorer->raise();
    Restorer->activateWindow();
}

void MainWindow::RestoreLastPassClick() {
    RestoreLastPass(MessageBoxView(), UserJournalFolder());
    // An open Restore window reads its list again after the last pass is restored. A hidden one is
    // reloaded at the next RestoreClick instead.
    if (Restorer && Restorer->isVisible())
        Restorer->Reload();
}

} // namespace sweepora
