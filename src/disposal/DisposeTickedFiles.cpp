#include "disposal/DisposeTickedFiles.h"

#include "disposal/FileOperations.h"
#include "disposal/Journal.h"
#include "disposal/MoveBatch.h"
#include "disposal/SettlePasses.h"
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
    MoveBatch batch; // moves to another file system whose sources have not gone yet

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
    bool waiting = false; // copied to another file system: its source goes with the batch
};

// Treats one file (index: its place in the pass) as its stamp, taken when the pass began, found
// it; true when the call reports it gone from its place, or (went.waiting) copied to another file
// system, its source to go when the pass's batch is completed. Only what a scan lists is disposed
// of: a regular file or a link. A path that named something else by then (a folder put in its
// place, a pipe) is left alone; its row stays. The stamp stands for a look just before each file:
// every call below refuses to replace or follow anything, and unlink and the moves across volumes
// refuse a folder themselves.
bool Dispose(std::size_t index, const std::string& path, const std::string& file,
             const FileStamp& stamp, std::int32_t method, PassFolders& pass, Whereabouts& went) {
    if (stamp.kind != FileKind::RegularFile && stamp.kind != FileKind::Link)
        return false;
    const std::string fullPath = path + file;
    switch (method) {
    case MoveToHolding: {
        const FolderHandle* folder = pass.holding->For(path); // none: the file stays
        const std::string into = pass.holding->PathOf(path);
        std::string moved;
        const MoveBatch::Step step =
            folder ? pass.batch.Move(index, fullPath, stamp.kind, *folder, file, into, &moved)
                   : MoveBatch::Step::Failed;
        if (step == MoveBatch::Step::Failed)
            return false;
        went.destination = into + moved;
        went.waiting = step == MoveBatch::Step::Waiting;
        return true;
    }
    case SendToTrash: {
        TrashPass::Destination trashed;
        if (!pass.trash.Move(fullPath, &trashed))
            return false;
        went = {trashed.item, trashed.info};
        return true;
    }
    case Delete: { // DeleteFileIn refuses a read-only file, as Windows does
        const FolderHandle* folder = pass.Source(path);
        return folder && DeleteFileIn(*folder, file, stamp);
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

// The ticked rows of a pass and their files' stamps, all taken before any file is touched.
struct PassPlan {
    std::vector<int> rows;
    std::vector<std::string> paths; // full paths, given to the journal's records
    std::vector<FileStamp> stamps;
};

// The files of a plan that the guard leaves: by index into the plan, in its order.
struct Leave {
    std::size_t index;
    LeftFile file;
};
std::vector<Leave> FilesToLeave(const std::vector<std::string>& paths,
                                const std::vector<FileStamp>& stamps, const DisposeGuard& guard) {
    std::vector<FileInUse> inUse;
    if (guard.leaveInUse)
        inUse = FindFilesInUse(FilesAsked{paths.size(), [&](std::size_t i) { return stamps[i].id; },
                                          [&](std::size_t i) { return paths[i]; }});
    std::vector<Leave> leave;
    auto held = inUse.begin();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (held != inUse.end() && held->index == i) {
            leave.push_back(
                {i, {paths[i], LeftFor::InUse, std::move(held->holder), stamps[i].modified}});
            ++held;
        } else if (guard.freshSince != 0 && stamps[i].kind != FileKind::Missing &&
                   stamps[i].modified >= guard.freshSince) {
            leave.push_back({i, {paths[i], LeftFor::Fresh, {}, stamps[i].modified}});
        }
    }
    return leave;
}

PassPlan PlanPass(const ResultRows& rows) {
    PassPlan plan;
    for (int row = 0; row < rows.RowCount(); ++row) {
        if (!rows.IsChecked(row))
            continue;
        plan.rows.push_back(row);
        plan.paths.push_back(rows.Path(row) + rows.File(row));
    }
    plan.stamps = GetFileStamps(plan.paths);
    return plan;
}

// Records every file of the plan before any is touched (its paths are moved out). False when
// the journal cannot be written and the pass must not go on without it.
bool BeginJournal(const ResultRows& rows, PassPlan& plan, std::int32_t method,
                  const std::string& moveTarget, const DisposeJournal& journal,
                  JournalWriter& writer) {
    if (plan.rows.empty())
        return true;
    std::vector<JournalFile> files(plan.rows.size());
    const std::string holding = method == MoveToHolding && !moveTarget.empty()
                                    ? WithFinalSeparator(GetFullPathName(moveTarget))
                                    : std::string();
    std::string lastPath, planned; // a folder's rows mostly come one after another
    for (std::size_t i = 0; i < files.size(); ++i) {
        JournalFile& file = files[i];
        const FileStamp& stamp = plan.stamps[i];
        file.original = std::move(plan.paths[i]);
        file.link = stamp.kind == FileKind::Link;
        file.size = stamp.size;
        file.modified = stamp.modified;
        if (!holding.empty()) {
            std::string path = rows.Path(plan.rows[i]);
            if (path != lastPath) {
                planned = WithFinalSeparator(holding + FlatPathName(path));
                lastPath = std::move(path);
            }
            file.plannedFolder = planned;
        }
    }
    if (writer.Begin(journal.folder, MethodOf(method),
                     static_cast<std::int64_t>(std::time(nullptr)), files))
        return true;
    const std::string why = Format("The journal of disposals cannot be written in %s (%s). "
                                   "Dispose of the files without a record?",
                                   journal.folder, LastErrorDescription());
    return journal.goOnWithoutRecord && journal.goOnWithoutRecord(why);
}

// The batch's copies are put on the disk and noted in the journal, then their sources go; each
// file's outcome follows.
void CompleteBatch(MoveBatch& batch, JournalWriter& writer, std::vector<bool>& gone) {
    if (batch.Empty())
        return;
    const std::vector<MoveBatch::Outcome> outcomes =
        batch.Complete([&](const std::vector<MoveBatch::Copied>& copied) {
            std::vector<JournalCopy> copies;
            copies.reserve(copied.size());
            for (const MoveBatch::Copied& copy : copied)
                copies.push_back({copy.tag, copy.destination});
            writer.Copied(copies); // unnoted, a pass cut short meanwhile is not settled
        });
    for (const MoveBatch::Outcome& done : outcomes) {
        gone[done.tag] = done.moved;
        writer.Outcome(done.tag, done.moved ? JournalOutcome::Moved : JournalOutcome::Kept,
                       done.destination);
    }
}

} // namespace

std::string FlatPathName(const std::string& path) {
    return FlatFolderName(path);
}

std::vector<LeftFile> TickedFilesLeftAlone(const ResultRows& rows, const DisposeGuard& guard) {
    const PassPlan plan = PlanPass(rows);
    std::vector<LeftFile> left;
    for (Leave& l : FilesToLeave(plan.paths, plan.stamps, guard))
        left.push_back(std::move(l.file));
    return left;
}

DisposeResult DisposeTickedFiles(ResultRows& rows, std::int32_t deleteMethod,
                                 const std::string& moveTarget, const DisposeProgress& progress,
                                 const DisposeJournal* journal, const DisposeGuard* guard) {
    DisposeResult result;
    try {
        PassPlan plan = PlanPass(rows);
        if (plan.rows.empty())
            return result;
        result.anyTicked = true;
        // Looked at after the stamps, right before the journal and the first file.
        std::vector<Leave> leave;
        if (guard)
            leave = FilesToLeave(plan.paths, plan.stamps, *guard);
        auto nextLeft = leave.begin();
        JournalWriter writer;
        if (journal)
            SettleBrokenPasses(journal->folder); // a pass cut short before is finished first
        if (journal && !BeginJournal(rows, plan, deleteMethod, moveTarget, *journal, writer)) {
            result.refused = true;
            return result;
        }
        plan.paths = {};
        result.journalFile = writer.Path();
        PassFolders pass;
        const std::size_t total = plan.rows.size();
        std::vector<bool> gone(total);
        std::size_t reached = total; // files from here on were not treated
        for (std::size_t i = 0; i < total; ++i) {
            const int row = plan.rows[i];
            const std::string path = rows.Path(row);
            const std::string file = rows.File(row);
            if (progress &&
                !progress(DisposeStep{result.done, static_cast<int>(total), path + file})) {
                result.stopped = true;
                reached = i;
                result.left = static_cast<int>(total - i);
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
            if (nextLeft != leave.end() && nextLeft->index == i) {
                writer.Kept(i,
                            nextLeft->file.reason == LeftFor::InUse ? JournalKeptReason::InUse
                                                                    : JournalKeptReason::Fresh,
                            nextLeft->file.holder);
                result.leftAlone.push_back(std::move(nextLeft->file));
                ++nextLeft;
                ++result.done;
                continue;
            }
            Whereabouts went;
            const bool disposed = Dispose(i, path, file, plan.stamps[i], deleteMethod, pass, went);
            ++result.done;
            if (disposed && went.waiting) {
                if (pass.batch.Full())
                    CompleteBatch(pass.batch, writer, gone);
                continue;
            }
            gone[i] = disposed;
            writer.Outcome(i,
                           !disposed                     ? JournalOutcome::Kept
                           : deleteMethod == Delete      ? JournalOutcome::Deleted
                           : deleteMethod == SendToTrash ? JournalOutcome::Trashed
                                                         : JournalOutcome::Moved,
                           went.destination, went.info);
        }
        CompleteBatch(pass.batch, writer, gone);
        writer.Finish(); // when it fails, the pass reads as broken off: files found where they are
        std::set<std::string> left;
        std::set<std::size_t> leftAlone;
        for (const Leave& l : leave)
            leftAlone.insert(l.index);
        for (std::size_t i = reached; i-- > 0;) {
            const int row = plan.rows[i];
            if (leftAlone.contains(i))
                continue; // left on purpose: stays, and is no failure
            if (!gone[i]) {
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
