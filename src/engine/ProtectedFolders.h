#pragma once
// The folders a scan never enters from a folder above them.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sweepora {

// A set of protected folders, compared by FolderKey (platform/Files.h). The search walks real
// places only (it resolves the ticked folder's links and follows none below), so give the folders
// as their real places too (see ScanProtectedFolders).
class ProtectedFolderSet {
public:
    ProtectedFolderSet() = default;
    // folders: the protected ones; reopened: subfolders of protected folders that stay
    // searchable from above (the search enters them when it meets their protected parent).
    // Paths are the system's own; relative ones, "." and ".." are expanded.
    explicit ProtectedFolderSet(const std::vector<std::string>& folders,
                                const std::vector<std::string>& reopened = {});
    // Whether the folder (a full path as GetFullPathName gives it, with or without a
    // final separator) is protected.
    bool Contains(const std::string& folder) const;
    // The reopened subfolders directly below a protected folder, as full paths.
    const std::vector<std::string>& ReopenedBelow(const std::string& folder) const;
    bool Empty() const { return keys_.empty(); }

private:
    std::unordered_set<std::string> keys_;
    std::unordered_map<std::string, std::vector<std::string>> reopened_; // by the parent's key
};

// Everything a scan must not enter from above: the system's own folders, every Trash folder, the
// holding folder moveTarget (as the disposal resolves it: moved files are never found again), and
// the user's own list (protect.ini). Each is taken at its real place where it exists.
ProtectedFolderSet ScanProtectedFolders(const std::string& moveTarget,
                                        const std::vector<std::string>& userFolders);

} // namespace sweepora
