#include "disposal/DisposeTickedFiles.h"

#include "disposal/FileOperations.h"
#include "disposal/Journal.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"

#include <ctime>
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

// Where a disposed file went, for the journal.
struct Whereabouts {
    std::string destination;
    std::string info;
};

// Treats one file; true when the call reports it gone from its place. Only what a scan lists is
// disposed of: a regular file or a link. A path that names something else by now (a folder put
// in its place, a pipe) is left alone; its row stays.
bool Dispose(const std::string& path, const std::string& file, std::int32_t method,
             PassFolders& pass, Whereabouts& went) {
    const std::string fullPath = path + file;
    switch (method) {
    case MoveToHolding: {
        const FileKind kind = GetFileKind(fullPath);
        if (kind != FileKind::RegularFile && kind != FileKind::Link)
            return false;
        const FolderHandle* folder = pass.holding->For(path); // none: the file stays
        const std::string into = pass.holding->PathOf(path);
        std::string moved;
        if (!folder || !MoveFileInto(fullPath, kind, *folder, file, into, &moved))
            return false;
        went.destination = into + moved;
        return true;
    }
    case SendToTrash: {
        const FileKind kind = GetFileKind(fullPath);
        TrashPass::Destination trashed;
        if ((kind != FileKind::RegularFile && kind != FileKind::Link) ||
            !pass.trash.Move(fullPath, &trashed))
            return false;
        went = {trashed.item, trashed.info};
        return true;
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

JournalMethod MethodOf(std::int32_t method) {
    return method == MoveToHolding ? JournalMethod::Move
           : method == SendToTrash ? JournalMethod::Trash
                                   : JournalMethod::Delete;
}

// Records every ticked file of the pass before any is touched. False when the journal cannot be
// written and the pass must not go on without it.
bool BeginJournal(ResultRows& rows, std::int32_t method, const std::string& moveTarget,
                  const DisposeJournal& journal, JournalWriter& writer) {
    std::vector<JournalFile> files;
    const std::string holding = method == MoveToHolding && !moveTarget.empty()
                                    ? WithFinalSeparator(GetFullPathName(moveTarget))
                                    : std::string();
    files.reserve(static_cast<std::size_t>(rows.RowCount()));
    std::string lastPath, planned; // a folder's rows mostly come one after another
    for (int row = 0; row < rows.RowCount(); ++row) {
        if (!rows.IsChecked(row))
            continue;
        JournalFile file;
        std::string path = rows.Path(row);
        file.original = path + rows.File(row);
        const FileStamp stamp = GetFileStamp(file.original);
        file.link = stamp.kind == FileKind::Link;
        file.size = stamp.size;
        file.modified = stamp.modified;
        if (!holding.empty()) {
            if (path != lastPath) {
                planned = WithFinalSeparator(holding + FlatPathName(path));
                lastPath = std::move(path);
            }
            file.plannedFolder = planned;
        }
        files.push_back(std::move(file));
    }
    if (files.empty())
        return true;
    if (writer.Begin(journal.folder, MethodOf(method),
                     static_cast<std::int64_t>(std::time(nullptr)), files))
        return true;
    const std::string why = Format("The journal of disposals cannot be written in %s (%s). "
                                   "Dispose of the files without a record?",
                                   journal.folder, LastErrorDescription());
    return journal.goOnWithoutRecord && journal.goOnWithoutRecord(why);
}

} // namespace

std::string FlatPathName(const std::string& path) {
    return FlatFolderName(path);
}

DisposeResult DisposeTickedFiles(ResultRows& rows, std::int32_t deleteMethod,
                                 const std::string& moveTarget, const DisposeProgress& progress,
                                 const DisposeJournal* journal) {
    DisposeResult result;
    try {
        JournalWriter writer;
        if (journal && !BeginJournal(rows, deleteMethod, moveTarget, *journal, writer)) {
            result.anyTicked = true;
            result.refused = true;
            return result;
        }
        result.journalFile = writer.Path();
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
            Whereabouts went;
            const bool disposed = Dispose(path, file, deleteMethod, pass, went);
            gone[static_cast<std::size_t>(row)] = disposed;
            writer.Outcome(static_cast<std::size_t>(result.done),
                           !disposed                     ? JournalOutcome::Kept
                           : deleteMethod == Delete      ? JournalOutcome::Deleted
                           : deleteMethod == SendToTrash ? JournalOutcome::Trashed
                                                         : JournalOutcome::Moved,
                           went.destination, went.info);
            ++result.done;
        }
        writer.Finish(); // when it fails, the pass reads as broken off: files found where they are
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
