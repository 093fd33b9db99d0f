#pragma once
// Shell services: the desktop's default action on a path or address.
#include <string>

namespace sweepora {

inline constexpr int SW_SHOW = 5;

// The desktop's default action on a Windows path (file or folder) or an address ("https://...",
// "mailto:..."). Texts are handed over whole. Returns a value above 32 on success, as
// ShellExecute does (2 when the file is not found, 31 when nothing handles it).
int ShellExecute(const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand);

} // namespace sweepora
