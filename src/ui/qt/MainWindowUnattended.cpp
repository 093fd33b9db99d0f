// The main window's word on the scheduled clean: at start, what the unattended passes took
// since the window last told, with the way to the Restore window.
#include "ui/qt/MainWindow.h"

#include "platform/UserFolders.h"
#include "session/UnattendedReport.h"
#include "ui/qt/Messages.h"

namespace sweepora {

void MainWindow::ReportUnattendedPasses() {
    if (sweepora::ReportUnattendedPasses(MessageBoxView(), UserJournalFolder()))
        RestoreClick();
}

} // namespace sweepora
