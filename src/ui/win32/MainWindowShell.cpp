// The main window's About, Help and the commands that go to the shell or the folder dialog:
// Information and Properties, Open Folder and Open File of a result; Add My Folder, Remove from
// list and Properties of a target row. What each does is in ShellCommands.
#include "ui/win32/CommandIds.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/ShellCommands.h"

namespace sweepora::win32ui {

void MainWindow::ShellCommand(int id) {
    switch (id) {
    case CmdAbout:
        if (!about_)
            about_ = std::make_unique<AboutBox>(window_, dpi_);
        about_->SetDpi(dpi_);
        about_->ShowModal();
        break;
    case CmdHelp:
        if (!help_)
            help_ = std::make_unique<HelpWindow>(window_, font_, dpi_);
        help_->Show();
        break;
    case CmdInformation:
    case CmdResultProperties:
        ShowResultProperties(table_, results_->FocusedRow());
        break;
    case CmdOpenFolder:
        OpenResultFolder(table_, results_->FocusedRow());
        break;
    case CmdOpenFile:
        OpenResultFile(table_, results_->FocusedRow());
        break;
    case CmdTargetProperties:
        ShowTargetProperties(*targets_, targets_->SelectedRow());
        break;
    case CmdAddFolder:
        if (!search_) // the list stands still during a search
            AddMyFolder(window_, *targets_);
        break;
    case CmdRemoveFolder:
        if (!search_)
            RemoveTarget(*targets_, targets_->SelectedRow());
        break;
    default:
        break;
    }
}

} // namespace sweepora::win32ui
