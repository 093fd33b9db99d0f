#pragma once
// Shell services: the desktop's default action on a path or address, and its properties
// dialog for a path.
#include <string>

namespace sweepora {

inline constexpr int SW_SHOW = 5;

// The desktop's default action on a path (file or folder) or an address ("https://...",
// "mailto:..."). Texts are handed over whole. Returns a value above 32 on success, as
// ShellExecute does (2 when the file is not found, 31 when nothing handles it).
int ShellExecute(const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand);

// Asks the desktop for its own properties dialog of a path. Linux: the file manager's (the
// whole path, as a file URI); true when a file manager accepted the request; false when the
// path is on no drive, there is no session bus, the call was refused or failed, or no answer
// came within timeoutMs (the caller waits that long at most). Windows: the shell's properties
// sheet (SHObjectProperties); false when the path is on no drive or the shell refused.
// Shows nothing itself.
bool ShellShowProperties(const std::string& path, int timeoutMs = 1500);

} // namespace sweepora
