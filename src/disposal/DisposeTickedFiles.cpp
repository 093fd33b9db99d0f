#include "disposal/DisposeTickedFiles.h"

#include "disposal/FileOperations.h"
#include "disposal/RecycleFile.h"
#include "platform/Files.h"
#include "platform/UserFolders.h"

#include <optional>
#include <set>

namespace sweepora {
namespace {

enum DeleteMethod : std::int32_t { MoveToHolding = 0, SendToTrash = 1, Delete = 2 };

// Only what a scan lists is disposed of: a regular file or a link. A path that names something
// else by now (a folder put in its place, a pipe) is left alone; its row stays.
bool StillListable(const std::string& fullPath) {
    const FileKind kind = GetFileKind(fullPath);
    return kind == FileKind::RegularFile || kind == FileKind::Link;
}

// holding: the move target's real place (links resolved once per pass), or nothing when it does
// not exist; the per-path folders and the files below it are then reached without links.
void Dispose(const std::string& path, const std::string& file, std::int32_t method,
             const std::optional<std::string>& holding) {
    if (!StillListable(path + file))
        return;
    switch (method) {
    case MoveToHolding: {
        if (!holding)
            return; // no holding folder (none named, or missing): the file stays
        std::string folder = *holding;
        if (folder.back() != '\\')
            folder += '\\';
        folder += FlatPathName(path);
        if (!FolderExists(folder))
            CreateDirectory(folder); // one level; a link in its place is refused by the move
        MoveFileTo(path + file, folder + "\\" + file);
        break;
    }
    case SendToTrash:
        RecycleFile(path + file + '\0');
        break;
    case Delete:
        DeleteFile(path + file);
        break;
    default:
        break;
    }
}

// The user's default holding folder is made, with its parents, on first use; a holding folder
// the user chose must exist (only the per-source level below it is made).
void MakeDefaultHoldingFolder(const std::string& moveTarget) {
    const std::string standard = UserHoldingFolder();
    if (!standard.empty() && moveTarget == standard + "\\")
        CreateFolderPath(standard); // when it fails, the moves fail and the files stay
}

// The disk, not the calls' results, tells whether a file was disposed of. A file that cannot be
// examined for any reason other than its absence counts as still there.
bool StillThere(const std::string& fullPath) {
    return GetFileAttributes(fullPath) != InvalidFileAttributes || !IsNotFoundError(LastError());
}

} // namespace

std::string FlatPathName(const std::string& path) {
    std::string flat;
    flat.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == ':' && i + 1 < path.size() && path[i + 1] == '\\') {
            flat += '_';
            ++i;
        } else {
            flat += path[i] == '\\' ? '_' : path[i];
        }
    }
    return flat;
}

DisposeResult DisposeTickedFiles(ResultRows& rows, std::int32_t deleteMethod,
                                 const std::string& moveTarget, const DisposeProgress& progress) {
    DisposeResult result;
    try {
        std::optional<std::string> holding;
        const int count = rows.RowCount();
        bool holdingReady = false;
        int total = 0;
        if (progress)
            for (int row = 0; row < count; ++row)
                total += rows.IsChecked(row) ? 1 : 0;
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
            if (deleteMethod == MoveToHolding && !holdingReady) {
                holdingReady = true;
                // An empty target names no holding folder: nothing is moved. A relative one
                // ("\" alone) lies on the current drive, as the system resolves it.
                if (!moveTarget.empty()) {
                    MakeDefaultHoldingFolder(moveTarget);
                    holding = ResolveLinks(GetFullPathName(moveTarget));
                }
            }
            Dispose(path, file, deleteMethod, holding);
            ++result.done;
        }
        if (!result.anyTicked)
            return result;
        std::set<std::string> left;
        for (int row = reached - 1; row >= 0; --row) {
            if (!rows.IsChecked(row))
                continue;
            const std::string fullPath = rows.Path(row) + rows.File(row);
            if (StillThere(fullPath))
                left.insert(fullPath);
            else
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
