#pragma once
// The shell's own folder dialog (SHBrowseForFolderA), for the Qt folder picker on Windows.
#include <string>

namespace sweepora::win32 {

// Shows the shell's modal folder dialog over the whole namespace from the desktop down, titled
// `title`, owned by the window `owner` (an HWND; nullptr for none), and blocks until it closes.
// Returns the chosen folder's file-system path ("D:\" for a drive root, "D:\a" below it), or ""
// when the user cancels.
std::string BrowseForFolder(const std::string& title, void* owner);

} // namespace sweepora::win32
