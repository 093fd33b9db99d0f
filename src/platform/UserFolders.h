#pragma once
// The folders that the operating system gives this program: the user's own settings folder, the
// default holding folder for moved files, and the read-only defaults installed with the program.
//
// Every result is a path without a final separator, or "" when the folder
// cannot be named (no home folder; on Windows a folder that no drive letter reaches). Nothing is
// created and nothing is checked for existence; callers create what they need.
//
// Implementations:
// - posix: the XDG base directories. A variable is used only when it holds an absolute path;
//   otherwise its default under the home folder applies. The home folder is $HOME when it is
//   absolute, else the password database's entry for the real user id.
// - win32: %APPDATA% and %LOCALAPPDATA% when they hold an absolute path (Windows sets them from
//   the user's profile at log-on; tests point them into a sandbox), else the shell's known
//   folders of the current user (SHGetFolderPathA), ANSI/UTF-8 as every other call.
#include <string>

namespace sweepora {

// The user's settings folder of this program.
//   posix: $XDG_CONFIG_HOME/sweepora, default <home>/.config/sweepora.
//   win32: %APPDATA%\Sweepora, else <CSIDL_APPDATA>\Sweepora (roaming application data).
std::string UserConfigFolder();

// The holding folder that Move To uses when the user has set none.
//   posix: $XDG_DATA_HOME/sweepora/holding, default <home>/.local/share/sweepora/holding.
//   win32: %LOCALAPPDATA%\Sweepora\Holding, else <CSIDL_LOCAL_APPDATA>\Sweepora\Holding.
std::string UserHoldingFolder();

// The folder of the journal of disposals (one file per Delete pass; see disposal/Journal.h).
//   posix: $XDG_DATA_HOME/sweepora/journal, default <home>/.local/share/sweepora/journal.
//   win32: %LOCALAPPDATA%\Sweepora\Journal, else <CSIDL_LOCAL_APPDATA>\Sweepora\Journal.
std::string UserJournalFolder();

// The shipped default configuration files (ext.ini, folders.ini, and config.ini when one ships),
// installed read-only with the program. Found from the executable's own path
// (GetModuleFileName, so OverrideModuleFileName moves it as well):
//   posix: <exe folder>\..\share\sweepora\config, with ".." resolved
//          (/usr/bin/sweepora -> /usr/share/sweepora/config).
//   win32: <exe folder>\config (the installer's read-only copy beside the program).
std::string ShippedConfigFolder();

// Whether the process may create and replace files in the folder now: it exists, is a folder
// (not a file, nor a link to one), and creating entries in it is allowed (permissions, a
// read-only file system). false, with the cause in LastError(), otherwise. Writes nothing.
//   posix: access(W_OK | X_OK) on a folder (root passes the permission bits, not a read-only
//          mount). win32: not on a read-only volume (FILE_READ_ONLY_VOLUME), and the user's
//          access rights allow adding files (AccessCheck for FILE_ADD_FILE on the folder's
//          security descriptor). Wine answers from its own descriptors, not the Unix bits.
bool FolderIsWritable(const std::string& path);

} // namespace sweepora
