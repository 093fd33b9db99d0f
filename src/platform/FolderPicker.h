#pragma once
// The desktop's own folder dialog, handing back a Windows path.
#include <string>

class QWidget;

namespace sweepora {

// Shows a modal folders-only dialog titled `title`, starting at the root of drive C: with the
// drives beside it, and blocks until it closes. `owner` owns the dialog; nullptr stands for the
// application itself. Returns the chosen folder as PickedFolderPath gives it; "" on cancel.
std::string ShowFolderDialog(const std::string& title, QWidget* owner);

// The Windows form of a folder the dialog returned ("/mnt/x/" -> "D:\", "/mnt/x/a/" -> "D:\a");
// "" when the drive map has no path for it.
std::string PickedFolderPath(const std::string& nativeFolder);

} // namespace sweepora
