// The folder picker of a Windows build with Qt: the shell's own dialog, owned by the Qt window.
#include "platform/FolderPicker.h"

#include "platform/DriveMap.h"
#include "platform/win32/FolderBrowser.h"

#include <QWidget>

namespace sweepora {

std::string ShowFolderDialog(const std::string& title, QWidget* owner) {
    void* window = owner ? reinterpret_cast<void*>(owner->window()->winId()) : nullptr;
    const std::string chosen = win32::BrowseForFolder(title, window);
    return chosen.empty() ? std::string() : PickedFolderPath(chosen);
}

std::string PickedFolderPath(const std::string& nativeFolder) {
    const auto path = ToWindowsPath(nativeFolder);
    if (!path)
        return {};
    std::string out = *path;
    while (out.size() > 3 && out.back() == '\\')
        out.pop_back();
    return out;
}

} // namespace sweepora
