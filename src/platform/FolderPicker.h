#pragma once
// The desktop's own folder dialog, handing back the chosen folder's path.
#include <string>

class QWidget;

namespace sweepora {

// Shows a modal folders-only dialog titled `title`, starting at the top folder with the drives
// beside it, and blocks until it closes. `owner` owns the dialog; nullptr stands for the
// application itself. Returns the chosen folder as PickedFolderPath gives it; "" on cancel.
std::string ShowFolderDialog(const std::string& title, QWidget* owner);

// The path of a folder the dialog returned. Linux: the native path without a final "/" but for
// "/" itself; "" for a path that is not absolute. Windows: a drive root as "X:\", any other
// folder without a final "\"; "" when no drive holds it.
std::string PickedFolderPath(const std::string& nativeFolder);

} // namespace sweepora
