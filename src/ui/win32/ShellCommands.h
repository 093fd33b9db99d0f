#pragma once
// The main window's commands that go to the shell or to the folder dialog: Open Folder, Open
// File, Information and Properties of a result, Properties, Add My Folder and Remove from list
// of a target row; and the About box's links. What each path is comes from the session.
#include "session/ResultTable.h"
#include "targets/ScanTargetFile.h"
#include "ui/win32/Windows.h"

#include <functional>
#include <string>

namespace sweepora::win32ui {

class TargetList;

// Stand-ins for the shell and the folder dialog (tests: no browser, sheet or dialog opens). An
// empty member keeps the real one.
struct ShellStandIns {
    // The shell's default action on a path or an address; returns what ShellExecute would.
    std::function<int(const std::string& target)> open;
    // The shell's properties sheet of a path; returns whether the shell showed it.
    std::function<bool(const std::string& path)> properties;
    // The folder dialog: the folder chosen, "" when cancelled.
    std::function<std::string(HWND owner, const std::string& title)> pickFolder;
};
void InstallShellStandIns(ShellStandIns standIns);

// The shell's default action (SW_SHOW, no parameters) on a path or an address ("https://...",
// "mailto:..."), handed over whole. Returns the shell's value, above 32 on success.
int ShellOpen(const std::string& target);
// The shell's properties sheet of the path; raises PropertiesFailedText when it shows none.
void ShowProperties(const std::string& path);

// The result row's folder (with its closing separator) or file to the shell's default action;
// no row (-1) and every failure: nothing, silently.
void OpenResultFolder(const ResultTable& table, int row);
void OpenResultFile(const ResultTable& table, int row);
// Information, Properties and Alt+Enter on a result: the sheet of the row's file. No row: nothing.
void ShowResultProperties(const ResultTable& table, int row);
// Properties (and Alt+Enter) on a target row: the sheet of the drive or folder. No row: nothing.
void ShowTargetProperties(const TargetRows& rows, int row);
// Add My Folder: the folder dialog over owner; the folder chosen becomes an unticked My Folder
// row. A cancel changes nothing; a folder the list cannot keep is refused with an error.
void AddMyFolder(HWND owner, TargetRows& rows);
// Remove from list: the row (drive rows too) leaves the list, the selection with it; no row:
// nothing.
void RemoveTarget(TargetList& list, int row);

} // namespace sweepora::win32ui
