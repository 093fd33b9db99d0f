#pragma once
// The system's folder dialog (IFileDialog picking folders), for the holding folder and Add My
// Folder.
#include "ui/win32/Windows.h"

#include <string>

namespace sweepora::win32ui {

// The folder chosen (UTF-8), or "" when cancelled. start: the folder it opens in ("" for the
// system's choice).
std::string PickFolder(HWND owner, const std::string& title, const std::string& start = "");

} // namespace sweepora::win32ui
