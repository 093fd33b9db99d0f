/*
 * Shows the platform folder picker, unless a replacement function has been installed with
 * InstallBrowseFolder. In that case BrowseFolder calls the replacement instead.
 */
#include "ui/BrowseFolderDialog.h"

#include "platform/FolderPicker.h"

namespace sweepora {
namespace {

// A function-local static, so the slot exists before any install, whatever order static objects
// are built in.
BrowseFolderFunction& Replacement() {
    static BrowseFolderFunction replacement;
    return replacement;
}

} // namespace

std::string BrowseFolderDialog::BrowseFolder(const std::string& title, QWidget* owner) const {
    if (const BrowseFolderFunction& replacement = Replacement())
        return replacement(title, owner);
    return ShowFolderDialog(title, owner);
}

// Installing an empty function brings back the real dialog, because BrowseFolder tests the stored
// function before calling it.
void InstallBrowseFolder(BrowseFolderFunction replacement) {
    Replacement() = std::move(replacement);
}

} // namespace sweepora
