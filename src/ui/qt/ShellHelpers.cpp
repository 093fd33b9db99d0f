/*
 * Sends the forms' shell requests to a function installed for them or, while none is, to the
 * platform's shell calls; each installed function lives in a function-local static until it is
 * replaced. ShowProperties reads the item, asks the file manager, then falls back to its own
 * dialog; ShowPropertiesHeldBy goes straight to that dialog.
 */
#include "ui/qt/ShellHelpers.h"

#include "platform/Shell.h"
#include "ui/qt/FormGlobals.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/PropertiesDialog.h"

namespace sweepora {
namespace {

ShellOpenFunction& Replacement() {
    static ShellOpenFunction replacement;
    return replacement;
}

FileManagerPropertiesFunction& PropertiesReplacement() {
    static FileManagerPropertiesFunction replacement;
    return replacement;
}

} // namespace

int ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
              int showCommand) {
    // An empty std::function tests false, so the shell is called only while nothing is installed.
    if (const ShellOpenFunction& replacement = Replacement())
        return replacement(file, parameters, folder, showCommand);
    return ShellExecute(file, parameters, folder, showCommand);
}

void InstallShellOpen(ShellOpenFunction replacement) {
    Replacement() = std::move(replacement);
}

void ShowProperties(const std::string& path) {
    try {
        // Read before anything is shown: an empty result means the path is gone.
        const auto item = ReadItemProperties(path);
        if (!item)
            return; // as the shell, which says nothing about a path that is gone
        const FileManagerPropertiesFunction& replacement = PropertiesReplacement();
        // Only a false answer, from the replacement or from the shell, reaches our own dialog
        // below.
        if (replacement ? replacement(path) : ShellShowProperties(path))
            return;
        auto* dialog = new PropertiesDialog(*item, MainForm);
        dialog->setWindowFlag(Qt::Window);
        dialog->show();
    } catch (...) {
    }
}

void ShowPropertiesHeldBy(const std::string& path, const std::string& heldBy) {
    try {
        auto item = ReadItemProperties(path);
        if (!item)
            return;
        item->heldBy = heldBy;
        auto* dialog = new PropertiesDialog(*item, MainForm);
        dialog->setWindowFlag(Qt::Window);
        dialog->show();
    } catch (...) {
    }
}

void InstallFileManagerProperties(FileManagerPropertiesFunction replacement) {
    PropertiesReplacement() = std::move(replacement);
}

} // namespace sweepora
