/*
 * Routes every folder pick through an installed replacement when one is set, else through the
 * platform's ShowFolderDialog. BrowseListFolder then turns away any folder that ListFolderRefusal
 * objects to, after showing an error box.
 */
#include "ui/qt/BrowseFolderDialog.h"

#include "platform/Error.h"
#include "platform/FolderPicker.h"
#include "session/TargetList.h"
#include "ui/qt/Messages.h"

namespace sweepora {
namespace {

BrowseFolderFunction& Replacement() {
    static BrowseFolderFunction replacement;
    return replacement;
}

} // namespace

std::string BrowseFolderDialog::BrowseFolder(const std::string& title, QWidget* owner) const {
    // An empty std::function tests false, so installing an empty one falls back to the real
    // dialog.
    if (const BrowseFolderFunction& replacement = Replacement())
        return replacement(title, owner);
    return ShowFolderDialog(title, owner);
}

void InstallBrowseFolder(BrowseFolderFunction replacement) {
    Replacement() = std::move(replacement);
}

std::string BrowseFolderDialog::BrowseListFolder() const {
    // nullptr: the application itself owns the picker, not a window.
    const std::string folder = BrowseFolder(FolderPickerTitle(), nullptr);
    const std::string refusal = ListFolderRefusal(folder);
    if (refusal.empty())
        return folder;
    Messages().ShowError(ErrorBoxText(refusal));
    return {};
}

} // namespace sweepora
