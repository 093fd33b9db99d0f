/*
 * Builds the set of folders a scan must not enter, keyed by FolderKey so that different spellings
 * of one path match. ScanProtectedFolders collects the system folders, the Trash folders, the
 * user's list and the move target, and resolves links only for the last two. It then hands them,
 * with the system's reopened subfolders, to the constructor that Contains and ReopenedBelow look
 * up.
 */
#include "engine/ProtectedFolders.h"

#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/SystemFolders.h"
#include "platform/Trash.h"

namespace sweepora {
namespace {

std::string Full(const std::string& folder) {
    return WithoutFinalSeparator(GetFullPathName(folder));
}

const std::vector<std::string> None;

} // namespace

ProtectedFolderSet::ProtectedFolderSet(const std::vector<std::string>& folders,
                                       const std::vector<std::string>& reopened) {
    for (const std::string& folder : folders)
        if (!folder.empty())
            keys_.insert(FolderKey(Full(folder)));
    for (const std::string& folder : reopened) {
        if (folder.empty())
            continue;
        const std::string full = Full(folder);
        // Reopened folders are grouped under their parent's key, so the search needs one lookup
        // when it meets that parent. Several folders under one parent share a list.
        reopened_[FolderKey(ParentFolder(full))].push_back(full);
    }
}

bool ProtectedFolderSet::Contains(const std::string& folder) const {
    return !keys_.empty() && keys_.count(FolderKey(folder)) != 0;
}

const std::vector<std::string>& ProtectedFolderSet::ReopenedBelow(const std::string& folder) const {
    if (reopened_.empty())
        return None;
    const auto it = reopened_.find(FolderKey(folder));
    // A miss returns the shared empty None, so the returned reference outlives the call.
    return it == reopened_.end() ? None : it->second;
}

ProtectedFolderSet ScanProtectedFolders(const std::string& moveTarget,
                                        const std::vector<std::string>& userFolders) {
    const SystemFolderList system = SystemFolders();
    std::vector<std::string> folders = system.folders;
    for (const std::string& trash : TrashFolders())
        folders.push_back(trash);
    std::vector<std::string> chosen = userFolders;
    chosen.push_back(moveTarget);
    for (const std::string& folder : chosen) {
        if (folder.empty())
            continue;
        const std::string full = GetFullPathName(folder);
        const auto real = ResolveLinks(full);
        // A folder that does not exist yet, or cannot be examined, is kept at its expanded path
        // instead.
        folders.push_back(real ? *real : full);
    }
    return ProtectedFolderSet(folders, system.reopened);
}

} // namespace sweepora
