#pragma once
// Shell helpers of the forms: the desktop's default action on a path or an address, and the
// properties of a path.
#include <functional>
#include <string>

namespace sweepora {

// Hands a path or an address ("https://...", "mailto:...") to the shell's default action,
// on behalf of the main window (the desktop here takes no owner window). The texts are passed
// whole. Returns the shell's value: above 32 on success. Never throws; callers may ignore it.
int ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
              int showCommand);

// Replaces the shell call behind ShellOpen (tests: no browser or mail program is started). An
// empty function goes back to the real shell.
using ShellOpenFunction = std::function<int(const std::string& file, const std::string& parameters,
                                            const std::string& folder, int showCommand)>;
void InstallShellOpen(ShellOpenFunction replacement);

// Shows the properties of a path (file, folder or drive), whole: the desktop file
// manager's own dialog when one answers on the session bus, else our own small dialog (see
// PropertiesDialog.h), shown without being modal and deleted when closed. A path that does not
// exist shows nothing. Never throws; reports nothing.
void ShowProperties(const std::string& path);
// For a file a running program holds: our own properties dialog, which names the program
// (heldBy, "vim (12723)"); the file manager's would not.
void ShowPropertiesHeldBy(const std::string& path, const std::string& heldBy);

// Replaces the request to the file manager behind ShowProperties (tests: no file manager is
// asked). It returns whether a file manager showed the properties; false leads to our own
// dialog. An empty function goes back to the real request.
using FileManagerPropertiesFunction = std::function<bool(const std::string& path)>;
void InstallFileManagerProperties(FileManagerPropertiesFunction replacement);

} // namespace sweepora
