#include "disposal/DisposeTickedFiles.h"

#include "disposal/FileOperations.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"

#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace sweepora {
namespace {

enum DeleteMethod : std::int32_t { MoveToHolding = 0, SendToTrash = 1, Delete = 2 };

// Folders held open for a pass, by a key: a pass over thousands of files opens each folder
// once, not once per file. Beyond MaxHeld all are let go and opened again as they are needed.
class HeldFolders {
public:
    // The folder held for key, opened by open(folder) the first time; null when that fails.
    template <typename Open> const FolderHandle* Get(const std::string& key, Open open) {
        if (const auto held = held_.find(key); held != held_.end())
            return held->second.get();
        if (held_.size() >= MaxHeld)
            held_.clear();
        auto folder = std::make_unique<FolderHandle>();
        if (!open(*folder))
            return nullptr;
        return held_.emplace(key, std::move(folder)).first->second.get();
    }

private:
    static constexpr std::size_t MaxHeld = 256;
    std::unordered_map<std::string, std::unique_ptr<FolderHandle>> held_;
};

// The holding folder and its per-source subfolders, each opened (or made) once per pass.
class HoldingFolders {
public:
    // holding: the move target's real place (links resolved once per pass), or nothing when it
    // does not exist; below it no link is followed.
    explicit HoldingFolders(const std::optional<std::string>& holding) {
        if (!holding)
            return;
        path_ = WithFinalSeparator(*holding);
        open_ = root_.Open(path_);
    }

    // The subfolder for files from the source folder path, made when missing (one level); null
    // when it cannot be made or reached without a link.
    const FolderHandle* For(const std::string& path) {
        if (!open_)
            return nullptr;
        const std::string flat = FlatPathName(path);
        return subfolders_.Get(
            flat, [&](FolderHandle& folder) { return root_.OpenChild(flat, true, folder); });
    }

    // The subfolder's full path ending in a separator, for messages.
    std::string PathOf(const std::string& path) const {
        return WithFinalSeparator(path_ + FlatPathName(path));
    }

private:
    std::string path_;
    FolderHandle root_;
    bool open_ = false;
    HeldFolders subfolders_;
};

// What a pass keeps from one file to the next.
struct PassFolders {
    std::optional<HoldingFolders> holding;
    HeldFolders sources; // the files' own folders, for Delete
    TrashPass trash;

    // A file's own folder, pinned where it is now (links on its way resolved once).
    const FolderHandle* Source(const std::string& path) {
        return sources.Get(path, [&](FolderHandle& folder) {
            const std::optional<std::string> real = ResolveLinks(path);
            return real && folder.Open(WithFinalSeparator(*real));
        });
    }
};

// Treats one file; true when the call reports it gone from its place. Only what a scan lists is
// disposed of: a regular file or a link. A path that names something else by now (a folder put
// in its place, a pipe) is left alone; its row stays.
bool Dispose(const std::string& path, const std::string& file, std::int32_t method,
             PassFolders& pass) {
    const std::string fullPath = path + file;
    switch (method) {
    case MoveToHolding: {
        const FileKind kind = GetFileKind(fullPath);
        if (kind != FileKind::RegularFile && kind != FileKind::Link)
            return false;
        const FolderHandle* folder = pass.holding->For(path); // none: the file stays
        return folder && MoveFileInto(fullPath, kind, *folder, file, pass.holding->PathOf(path));
    }
    case SendToTrash: {
        const FileKind kind = GetFileKind(fullPath);
        return (kind == FileKind::RegularFile || kind == FileKind::Link) &&
               pass.trash.Move(fullPath);
    }
    case Delete: { // DeleteFileIn refuses folders and special files itself
        const FolderHandle* folder = pass.Source(path);
        return folder && DeleteFileIn(*folder, file);
    }
    default:
        return false;
    }
}

// The user's default holding folder is made, with its parents, on first use; a holding folder
// the user chose must exist (only the per-source level below it is made).
void MakeDefaultHoldingFolder(const std::string& moveTarget) {
    const std::string standard = UserHoldingFolder();
    if (!standard.empty() && moveTarget == WithFinalSeparator(standard))
        CreateFolderPath(standard); // when it fails, the moves fail and the files stay
}

// When a call did not report a file gone, the disk tells whether it is (it may have vanished
// meanwhile). A file that cannot be examined for any reason other than its absence counts as
// still there.
bool StillThere(const std::string& fullPath) {
    return GetFileAttributes(fullPath) != InvalidFileAttributes || !IsNotFoundError(LastError());
}

} // namespace

std::string FlatPathName(const std::string& path) {
    return FlatFolderName(path);
}

DisposeResult DisposeTickedFiles(ResultRows& rows, std::int32_t deleteMethod,
                                 const std::string& moveTarget, const DisposeProgress& progress) {
    DisposeResult result;
    try {
        PassFolders pass;
        const int count = rows.RowCount();
        int total = 0;
        if (progress)
            for (int row = 0; row < count; ++row)
                total += rows.IsChecked(row) ? 1 : 0;
        std::vector<bool> gone(static_cast<std::size_t>(count));
        int reached = count; // rows from here on were not treated
        for (int row = 0; row < count; ++row) {
            if (!rows.IsChecked(row))
                continue;
            result.anyTicked = true;
            const std::string path = rows.Path(row);
            const std::string file = rows.File(row);
            if (progress && !progress(DisposeStep{result.done, total, path + file})) {
                result.stopped = true;
                reached = row;
                for (int rest = row; rest < count; ++rest)
                    result.left += rows.IsChecked(rest) ? 1 : 0;
                break;
            }
            if (!pass.holding) {
                // An empty target names no holding folder: nothing is moved. A relative one
                // ("\" alone) lies on the current drive, as the system resolves it.
                std::optional<std::string> target;
                if (deleteMethod == MoveToHolding && !moveTarget.empty()) {
                    MakeDefaultHoldingFolder(moveTarget);
                    target = ResolveLinks(GetFullPathName(moveTarget));
                }
                pass.holding.emplace(target);
            }
            gone[static_cast<std::size_t>(row)] = Dispose(path, file, deleteMethod, pass);
            ++result.done;
        }
        if (!result.anyTicked)
            return result;
        std::set<std::string> left;
        for (int row = reached - 1; row >= 0; --row) {
            if (!rows.IsChecked(row))
                continue;
            if (!gone[static_cast<std::size_t>(row)]) {
                const std::string fullPath = rows.Path(row) + rows.File(row);
                if (StillThere(fullPath)) {
                    left.insert(fullPath);
                    continue;
                }
            }
            rows.RemoveRow(row);
        }
        result.notDisposed = static_cast<int>(left.size());
    } catch (...) {
        result = DisposeResult{};
        result.anyTicked = true;
        result.aborted = true;
    }
    return result;
}

} // namespace sweepora
