#pragma once
// The folder picker: the desktop's own folder dialog, handing back the chosen folder's path.
#include "platform/FolderPicker.h"

#include <functional>
#include <string>

#include <QObject>

class QWidget;

namespace sweepora {

// A non-visual component that a form holds (HoldingFolderPicker, MyFolderPicker). It keeps no state
// between calls.
class BrowseFolderDialog : public QObject {
    Q_OBJECT
public:
    explicit BrowseFolderDialog(QObject* owner = nullptr) : QObject(owner) {}

    // Shows a modal folders-only dialog titled `title`, starting at the top of the file system
    // (Linux) or the namespace (Windows), and blocks until it closes. `owner` is the window that
    // owns the dialog; nullptr stands for the application itself (then application-modal).
    // Returns the chosen folder as the platform's PickedFolderPath gives it: a root with its
    // separator, any other folder without a final one. Returns "" when the user cancels or when
    // the folder chosen has no path the program can use.
    std::string BrowseFolder(const std::string& title, QWidget* owner) const;

    // BrowseFolder("Select the Folder:") for a list kept one entry per line (folders.ini,
    // protect.ini), owned by the application: "" when cancelled, and "" after an error box when
    // the path holds a line break, which such a file could never keep.
    std::string BrowseListFolder() const;
};

// Replaces the dialog behind every BrowseFolder (tests answer it without a modal loop). An empty
// function goes back to the real dialog.
using BrowseFolderFunction = std::function<std::string(const std::string& title, QWidget* owner)>;
void InstallBrowseFolder(BrowseFolderFunction replacement);

} // namespace sweepora
