#pragma once
// Shell helpers of the forms: the desktop's default action on a path or an address, and the
// properties of a file, folder or drive.
#include <functional>
#include <string>

namespace sweepora {

// Hands a Windows path or an address ("https://...", "mailto:...") to the shell's default action,
// on behalf of the main window (the desktop here takes no owner window). The texts are passed
// whole. Returns the shell's value: above 32 on success. Never throws; callers may ignore it.
int ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
              int showCommand);

// Replaces the shell call behind ShellOpen (tests: no browser or mail program is started). An
// empty function goes back to the real shell.
using ShellOpenFunction = std::function<int(const std::string& file, const std::string& parameters,
                                            const std::string& folder, int showCommand)>;
void InstallShellOpen(ShellOpenFunction replacement);

// Asks the desktop's file manager to show the properties of a Windows path ("C:", "T:\Data",
// "T:\a\b.tmp"), as given. Returns at once; a path with no drive or a desktop without such a
// service shows nothing. Never throws.
void ShowProperties(const std::string& path);

// Replaces what ShowProperties does (tests: no file manager is asked). An empty function goes
// back to the desktop.
using ShowPropertiesFunction = std::function<void(const std::string& path)>;
void InstallShowProperties(ShowPropertiesFunction replacement);

} // namespace sweepora
