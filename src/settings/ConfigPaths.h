#pragma once
// Where the three configuration files are found. The program never creates the config folder.
#include <string>

namespace sweepora {

// The folder of the running executable (GetModuleFileName cut after its last "\" or ":"), with
// its final "\"; empty when the executable's path is unknown. Tests move it into a sandbox with
// OverrideModuleFileName (platform/Files.h).
std::string ProgramFolder();

// config.ini always comes from the program's folder: "<program folder>config\config.ini".
std::string ConfigIniPath();

// The mask list and the scan-target list are relative to the current directory at each access.
inline constexpr const char* ExtIniName = "config\\ext.ini";
inline constexpr const char* FoldersIniName = "config\\folders.ini";
// The user's protected folders (one folder per line), beside the mask list.
inline constexpr const char* ProtectIniName = "config\\protect.ini";

} // namespace sweepora
