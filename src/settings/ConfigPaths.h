#pragma once
// Where the configuration files live. config.ini, ext.ini, folders.ini and protect.ini always
// share one config folder, found the same way for all and never relative to the current directory:
// - a portable copy: the folder "config" beside the executable, when it exists and files can be
//   written in it (the program folder on a stick, or a build folder);
// - otherwise the user's own folder (platform UserConfigFolder: ~/.config/sweepora,
//   %APPDATA%\Sweepora), made at the first start and seeded with the shipped defaults.
#include <string>

namespace sweepora {

enum class ConfigPlace {
    Portable, // the folder config beside the program
    User,     // the user's settings folder
};

struct ConfigLocation {
    std::string folder; // the folder's path, ending in a separator
    ConfigPlace place = ConfigPlace::Portable;
};

// The folder of the running executable (GetModuleFileName without its last name), with its
// final separator; empty when the executable's path is unknown. Tests move it into a sandbox with
// OverrideModuleFileName (platform/Files.h).
std::string ProgramFolder();

// The folder config beside the program, with a final separator: the config folder of a portable
// copy.
std::string PortableConfigFolder();

// Decides where the files are from the disk as it is now, creating nothing: the portable folder
// when it exists and is writable, else the user's folder. When the user's folder cannot be named
// (no home folder), the portable folder all the same: reading works where files exist, and a
// save reports its usual error.
ConfigLocation FindConfigFolder();

// Start-up: decides the folder for the whole run (FindConfigFolder) and remembers it. For the
// user's folder it makes the folder with any missing parents, then copies each of config.ini,
// ext.ini, folders.ini and protect.ini that is not there yet from the first source that has it: the
// program's own config folder (present but not writable, say installed read-only), then the shipped
// defaults (platform ShippedConfigFolder). A file that is already there is never touched.
// Raises sweepora::Exception "Cannot create folder "%s". %s" or the create error of a line list
// ("Cannot create file "%s". %s") when that fails; the folder is remembered all the same, so the
// usual open and save errors follow for what is missing.
ConfigLocation PrepareConfigFolder();

// Uses folder (with or without a final separator) for the rest of the run instead,
// as it is: nothing is made or seeded (a command line's --config).
void UseConfigFolder(const std::string& folder);

// The folder that PrepareConfigFolder remembered; before that (or in tests), FindConfigFolder()
// afresh at every call.
ConfigLocation ConfigFolder();
// Forgets what PrepareConfigFolder remembered (tests).
void ForgetConfigFolder();

// The files, in ConfigFolder() at the moment of the call. protect.ini holds the user's
// protected folders (one folder per line).
std::string ConfigIniPath();
std::string ExtIniPath();
std::string FoldersIniPath();
std::string ProtectIniPath();

// The holding folder that Move To uses when MethDel/To is empty: the user's own (platform
// UserHoldingFolder: ~/.local/share/sweepora/holding, %LOCALAPPDATA%\Sweepora\Holding), without
// a final separator; "" when it cannot be named. Nothing is created here (disposal makes it on
// first use).
std::string DefaultHoldingFolder();

} // namespace sweepora
