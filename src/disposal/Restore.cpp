/*
 * Decides where each journaled file is now by comparing disk stamps with the recorded kind, size
 * and time, and builds restore, empty and forget on that answer. LocateFiles stamps all the
 * destination-only files in one batched call, then hands each stamp to Locate in order; the other
 * files are stamped or searched one at a time. RestoreFiles takes that snapshot first, moves the
 * Held files back through a MoveBatch into folders that OriginalFolders makes and opens, and
 * appends all restore marks to the journal in one write at the end. EmptyPass and CanForget rely
 * on the same Held state, and FolderTreeSize sums file sizes below a folder.
 */
#include "disposal/Restore.h"

#include "disposal/FileOperations.h"
#include "disposal/MoveBatch.h"
#include "platform/Error.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "platform/Trash.h"

#include <map>
#include <memory>

namespace sweepora {
namespace {

// Names tried in a holding subfolder when a pass broke off before its outcome was written.
constexpr int MaxNumberedNames = 10000;

bool IsRecorded(const JournalFile& file, const FileStamp& stamp) {
    return MatchesRecord(file, stamp);
}

// Held only when the stamp fully matches the record; otherwise an empty place reads Gone, and
// anything else standing there reads Changed.
FileWhere Judge(const JournalFile& file, const std::string& path, const FileStamp& stamp) {
    if (IsRecorded(file, stamp))
        return {FileState::Held, path};
    if (stamp.kind == FileKind::Missing)
        return {FileState::Gone, path};
    return {FileState::Changed, path};
}

FileWhere At(const JournalFile& file, const std::string& path) {
    return Judge(file, path, GetFileStamp(path));
}

// Whether a file is looked for at its recorded destination alone.
bool AtDestination(const JournalFile& file) {
    // Must stay in step with Locate: a file qualifies here exactly when Locate would judge its
    // destination, because no restore or empty mark applies and it was Moved or Trashed with a
    // destination. LocateFiles pairs its stamps with Locate calls by this test.
    return file.restoredTo.empty() && !file.emptied && !file.destination.empty() &&
           (file.outcome == JournalOutcome::Moved || file.outcome == JournalOutcome::Trashed);
}

// A Move's file of a pass that broke off: in its holding subfolder under the first name a
// move found free then.
FileWhere SearchHeld(const JournalFile& file) {
    // With no planned holding folder there is nowhere to search.
    if (file.plannedFolder.empty())
        return {FileState::Unknown, {}};
    const std::string name = NameOf(file.original);
    // The first missing candidate ends the search, because names are taken in order and none after
    // a gap can have been given. A candidate that exists but is another file moves on to the next
    // number, and at most MaxNumberedNames names are tried.
    for (int n = 1; n <= MaxNumberedNames; ++n) {
        const std::string candidate = file.plannedFolder + NumberedName(name, n);
        const FileStamp stamp = GetFileStamp(candidate);
        if (stamp.kind == FileKind::Missing)
            break;
        if (IsRecorded(file, stamp))
            return {FileState::Held, candidate};
    }
    return {FileState::Unknown, {}};
}

// Indices 0..n-1, so the whole-pass forms reuse the by-index code.
std::vector<std::size_t> AllFiles(const JournalPass& pass) {
    std::vector<std::size_t> all(pass.files.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

// The original folders of a restore, each made when missing and opened once.
class OriginalFolders {
public:
    // Keyed by the folder text as given, so a second file in the same folder reuses the open
    // handle without touching the disk.
    const FolderHandle* For(const std::string& folder) {
        if (const auto known = open_.find(folder); known != open_.end())
            return known->second.get();
        // Past MaxHeld the whole cache is dropped, which destroys every held handle; a pointer
        // from an earlier call is valid only until then.
        if (open_.size() >= MaxHeld)
            open_.clear();
        // Only a missing folder is created. A failure to create or open returns nullptr and caches
        // nothing, so the next file in that folder tries again.
        if (GetFileKind(folder) == FileKind::Missing && !CreateFolderPath(folder))
            return nullptr;
        // The handle opens the link-resolved real path, while the cache key stays the path as
        // recorded.
        const std::optional<std::string> real = ResolveLinks(folder);
        auto handle = std::make_unique<FolderHandle>();
        if (!real || !handle->Open(*real))
            return nullptr;
        return open_.emplace(folder, std::move(handle)).first->second.get();
    }

private:
    static constexpr std::size_t MaxHeld = 256;
    std::map<std::string, std::unique_ptr<FolderHandle>> open_;
};

// LocateFile; known, when given, is the stamp of file.destination taken beforehand.
FileWhere Locate(const JournalPass& pass, const JournalFile& file, const FileStamp* known) {
    // A restore or empty mark decides before the outcome does.
    if (!file.restoredTo.empty())
        return {FileState::Restored, file.restoredTo};
    if (file.emptied)
        return {FileState::Emptied, file.destination};
    switch (file.outcome) {
    case JournalOutcome::Deleted:
        return {FileState::Deleted, {}};
    case JournalOutcome::Moved:
    case JournalOutcome::Trashed:
        if (file.destination.empty())
            return {FileState::Unknown, {}};
        // With a stamp from the batch only Judge is needed; otherwise the destination is stamped
        // now.
        return known ? Judge(file, file.destination, *known) : At(file, file.destination);
    default:
        break;
    }
    // Kept, or no outcome: the original place first.
    const FileWhere here = At(file, file.original);
    // The file is searched for elsewhere only when the pass is recorded and unfinished, the
    // outcome is not Kept, and the file is not at its original path as recorded. A match there
    // reads InPlace; anything else keeps Judge's Changed or Gone.
    if (here.state == FileState::Held || !pass.recorded || pass.finished ||
        file.outcome == JournalOutcome::Kept)
        return here.state == FileState::Held ? FileWhere{FileState::InPlace, file.original} : here;
    // A broken Move pass: the holding subfolder is searched under numbered names.
    if (pass.method == JournalMethod::Move)
        return SearchHeld(file);
    TrashPass::Destination trashed;
    // A broken Trash pass: the trash is searched by the original path, and the item's record rides
    // along in info so a restore can delete it.
    if (pass.method == JournalMethod::Trash && FindInTrash(file.original, trashed)) {
        FileWhere found = At(file, trashed.item);
        found.info = trashed.info;
        return found;
    }
    // Any other method, or an item not found in the trash, reads Unknown.
    return {FileState::Unknown, {}};
}

} // namespace

// A link made again on another volume is new (its own time is now): a link is known by its
// kind and the length of what it points to.
bool MatchesRecord(const JournalFile& file, const FileStamp& stamp) {
    // Example: a regular file recorded at 4096 bytes with time T matches a RegularFile stamp of
    // 4096 bytes at T, but not one of 4097 bytes; a link needs only kind Link and the same size.
    const FileKind kind = file.link ? FileKind::Link : FileKind::RegularFile;
    return stamp.kind == kind && stamp.size == file.size &&
           (file.link || stamp.modified == file.modified);
}

FileWhere LocateFile(const JournalPass& pass, const JournalFile& file) {
    return Locate(pass, file, nullptr);
}

std::vector<FileWhere> LocateFiles(const JournalPass& pass,
                                   const std::vector<std::size_t>& indices) {
    // Collects only the destinations that Locate would stamp, so a single GetFileStamps call
    // serves them all.
    std::vector<std::string> destinations;
    for (const std::size_t index : indices)
        if (index < pass.files.size() && AtDestination(pass.files[index]))
            destinations.push_back(pass.files[index].destination);
    const std::vector<FileStamp> stamps = GetFileStamps(destinations);
    std::vector<FileWhere> where;
    where.reserve(indices.size());
    // next walks stamps in step: AtDestination is asked again of the same files in the same order,
    // so the k-th qualifying index gets the k-th stamp.
    std::size_t next = 0;
    for (const std::size_t index : indices) {
        // An index out of range yields a default FileWhere (Unknown, empty path) so the result
        // stays aligned with indices.
        if (index >= pass.files.size()) {
            where.emplace_back();
            continue;
        }
        const JournalFile& file = pass.files[index];
        where.push_back(Locate(pass, file, AtDestination(file) ? &stamps[next++] : nullptr));
    }
    return where;
}

std::vector<FileWhere> LocateFiles(const JournalPass& pass) {
    return LocateFiles(pass, AllFiles(pass));
}

RestoreSummary RestoreFiles(JournalPass& pass, const std::vector<std::size_t>& indices) {
    RestoreSummary summary;
    OriginalFolders folders;
    std::string marks;
    // Every file looked at first, side by side: the moves back then go one by one. A move back
    // from another file system waits in the batch until its copy is on the disk.
    const std::vector<FileWhere> located = LocateFiles(pass, indices);
    // Moves that cannot finish at once wait here. Complete reports each one with the tag given to
    // Move, here the position i in indices rather than the journal index.
    MoveBatch batch;
    // Counts the file, and counts a rename when the name taken differs from the original's. It
    // deletes the trash record (the journal's, else the one Locate found), then marks the file
    // restored in pass and queues its line in marks.
    auto restored = [&](std::size_t i, const std::string& took) {
        const std::size_t index = indices[i];
        JournalFile& file = pass.files[index];
        const std::string folderPath = ParentFolder(file.original);
        ++summary.restored;
        if (took != NameOf(file.original))
            ++summary.renamed;
        const std::string& info = file.info.empty() ? located[i].info : file.info;
        if (!info.empty())
            DeleteFile(info); // the trash's record leaves with its item
        file.restoredTo = JoinPath(folderPath, took);
        marks += RestoredLine(index, file.restoredTo);
    };
    // Drains the batch, turning each outcome into a restore or a failure.
    auto complete = [&] {
        for (const MoveBatch::Outcome& done : batch.Complete()) {
            if (done.moved)
                restored(done.tag, done.name);
            else
                ++summary.failed;
        }
    };
    // Only Held files are moved. Every other state is counted and skipped, with InPlace, Deleted,
    // Emptied and Unknown all falling to notRestorable.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::size_t index = indices[i];
        if (index >= pass.files.size())
            continue;
        const JournalFile& file = pass.files[index];
        const FileWhere& where = located[i];
        switch (where.state) {
        case FileState::Held:
            break;
        case FileState::Restored:
            ++summary.restoredBefore;
            continue;
        case FileState::Changed:
            ++summary.changed;
            continue;
        case FileState::Gone:
            ++summary.gone;
            continue;
        default:
            ++summary.notRestorable;
            continue;
        }
        const std::string folderPath = ParentFolder(file.original);
        const std::string name = NameOf(file.original);
        // A folder that cannot be made or opened, or an original path without a name, counts as
        // failed without trying the move.
        const FolderHandle* folder = folders.For(folderPath);
        std::string took;
        const MoveBatch::Step step =
            folder && !name.empty()
                ? batch.Move(i, where.path, file.link ? FileKind::Link : FileKind::RegularFile,
                             *folder, name, WithFinalSeparator(folderPath), &took)
                : MoveBatch::Step::Failed;
        // Failed and Moved are settled now; any other step is pending in the batch and is counted
        // when complete() reports it.
        if (step == MoveBatch::Step::Failed)
            ++summary.failed;
        else if (step == MoveBatch::Step::Moved)
            restored(i, took);
        // Draining whenever the batch is full keeps it bounded; the complete() after the loop
        // picks up whatever is left.
        if (batch.Full())
            complete();
    }
    complete();
    // All marks go in one append after every move. If that fails, the files are back and pass is
    // marked in memory, but the journal file is not, which the summary reports with the system's
    // reason.
    if (!marks.empty() && !AppendToJournal(pass.path, marks)) {
        summary.unmarked = true;
        summary.unmarkedWhy = LastErrorDescription();
    }
    return summary;
}

RestoreSummary RestorePass(JournalPass& pass) {
    return RestoreFiles(pass, AllFiles(pass));
}

// The first sentence is always there, even at zero. Example: restored 3, renamed 1, gone 2 gives
// "3 file(s) restored. 1 of them took a free name, as another file now has theirs. 2 file(s) not
// restored: no longer where they were kept."
std::string RestoreSummaryText(const RestoreSummary& s) {
    // Each sentence a pattern of its own, so a translation may order its words freely.
    std::string text = Format("%s file(s) restored.", std::to_string(s.restored));
    if (s.renamed > 0)
        text += Format(" %s of them took a free name, as another file now has theirs.",
                       std::to_string(s.renamed));
    if (s.changed > 0)
        text += Format(" %s file(s) not restored: changed since they were disposed of.",
                       std::to_string(s.changed));
    if (s.gone > 0)
        text += Format(" %s file(s) not restored: no longer where they were kept.",
                       std::to_string(s.gone));
    if (s.failed > 0)
        text += Format(" %s file(s) could not be moved back; they stay where they were kept.",
                       std::to_string(s.failed));
    if (s.notRestorable > 0)
        text += Format(" %s file(s) cannot be restored (deleted for good, never disposed of, or "
                       "not in a known place).",
                       std::to_string(s.notRestorable));
    if (s.restoredBefore > 0)
        text += Format(" %s file(s) had been restored before.", std::to_string(s.restoredBefore));
    if (s.unmarked)
        text += Format(" The journal could not be marked: %s", s.unmarkedWhy);
    return text;
}

int EmptyPass(JournalPass& pass) {
    // Only a readable Move pass has held files to empty; any other pass returns 0 at once.
    if (!pass.readable || pass.method != JournalMethod::Move)
        return 0;
    int deleted = 0;
    std::string marks;
    // Locating first means only files still Held, the recorded ones, are deleted; a Changed file
    // at the destination is left alone.
    const std::vector<FileWhere> located = LocateFiles(pass);
    for (std::size_t index = 0; index < pass.files.size(); ++index) {
        JournalFile& file = pass.files[index];
        const FileWhere& where = located[index];
        if (where.state != FileState::Held)
            continue;
        // Opens the folder of the file's current path and removes just that name. If either step
        // fails, the file stays held and unmarked.
        FolderHandle folder;
        if (!folder.Open(FolderOf(where.path)) || !RemoveFrom(folder, NameOf(where.path)))
            continue;
        ++deleted;
        file.emptied = true;
        // Records where the file was actually found, which for a broken pass can be a numbered
        // name rather than the journaled destination.
        file.destination = where.path;
        marks += EmptiedLine(index);
    }
    if (!marks.empty())
        AppendToJournal(pass.path, marks); // unmarked, the files read as gone: nothing is lost
    return deleted;
}

bool CanForget(const JournalPass& pass) {
    // An unreadable journal can show no file as Held, so it may always be forgotten.
    if (!pass.readable)
        return true;
    for (const FileWhere& where : LocateFiles(pass))
        if (where.state == FileState::Held)
            return false;
    return true;
}

bool ForgetPass(const JournalPass& pass) {
    // The copies file is removed only after the journal itself is gone, and whether that succeeds
    // does not change the result.
    if (!CanForget(pass) || !DeleteFile(pass.path))
        return false;
    DeleteFile(pass.path + std::string(JournalCopiesSuffix)); // a broken pass's copies, if any
    return true;
}

std::uint64_t FolderTreeSize(const std::string& folder) {
    // Depth-first with an explicit stack instead of recursion; a folder that cannot be listed adds
    // nothing.
    std::uint64_t total = 0;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string here = pending.back();
        pending.pop_back();
        FolderListing listing;
        FindData entry;
        if (!listing.FindFirst(JoinPath(here, "*"), entry))
            continue;
        do {
            // Skips the self and parent entries, which would otherwise be queued and walked again.
            if (entry.name == "." || entry.name == "..")
                continue;
            // Subfolders are queued; any other entry adds its size only when Details succeeds.
            if (entry.attributes & faDirectory)
                pending.push_back(JoinPath(here, entry.name));
            else if (listing.Details(entry))
                total += entry.size;
        } while (listing.FindNext(entry));
    }
    return total;
}

} // namespace sweepora
