#pragma once
// Shell helpers of the forms: the desktop's default action on a path or an address.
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

} // namespace sweepora
