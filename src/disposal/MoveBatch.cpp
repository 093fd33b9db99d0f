/*
 * Carries out MoveBatch's moves. A file is renamed into the holding folder where the file system
 * allows it; otherwise it is copied under the same numbered name and waits in waiting_. Complete
 * then flushes every held folder's file system and removes each source that is still unchanged.
 * Hold keeps one opened handle per destination folder path and registers it with flush_, so that
 * Complete's single Flush covers them all. The destructor and Complete's failure path remove
 * waiting copies through those handles. Process-wide atomics let tests skip the flush or shrink
 * the default batch size.
 */
#include "disposal/MoveBatch.h"

#include "disposal/FileOperations.h"
#include "platform/Error.h"

#include <atomic>

namespace sweepora {
namespace {

// Names tried before a move gives up: far more than any holding folder sees of one name.
constexpr int MaxNumberedNames = 10000;

// Process-wide switches set by the test hooks; they are atomic so any thread may set them.
std::atomic<bool> skipFlush{false};
std::atomic<std::size_t> limitFiles{0};
std::atomic<std::uint64_t> limitBytes{0};

// A source counts as unchanged only when its kind, size, modification time and device/inode
// identity all match the stamp taken before its copy. A different file put at the same path
// differs in inode.
bool Unchanged(const FileStamp& copied, const FileStamp& now) {
    return now.kind == copied.kind && now.size == copied.size && now.modified == copied.modified &&
           now.id.device == copied.id.device && now.id.inode == copied.id.inode;
}

} // namespace

void MoveBatch::SkipFlushForTests(bool skip) {
    skipFlush.store(skip);
}

void MoveBatch::SetLimitsForTests(std::size_t files, std::uint64_t bytes) {
    limitFiles.store(files);
    limitBytes.store(bytes);
}

// limitBytes is used only when limitFiles is nonzero; for example, SetLimitsForTests(0, 5) still
// gives 2000 files and 128 MiB.
MoveBatch::MoveBatch()
    : MoveBatch(limitFiles.load() > 0 ? limitFiles.load() : DefaultFiles,
                limitFiles.load() > 0 ? limitBytes.load() : DefaultBytes) {}

// A file limit of 0 becomes 1, so Full holds after one copy. A byte limit of 0 makes Full true at
// all times.
MoveBatch::MoveBatch(std::size_t maxFiles, std::uint64_t maxBytes)
    : maxFiles_(maxFiles > 0 ? maxFiles : 1), maxBytes_(maxBytes) {}

MoveBatch::~MoveBatch() {
    for (const Entry& entry : waiting_)
        RemoveFrom(*folders_[entry.folder].second, entry.name);
}

bool MoveBatch::Hold(const FolderHandle& folder, const std::string& folderPath,
                     std::size_t& index) {
    // A folder already held is found by its path, so each folder is opened and added to flush_
    // once per batch.
    for (index = 0; index < folders_.size(); ++index)
        if (folders_[index].first == folderPath)
            return true;
    auto held = std::make_unique<FolderHandle>();
    // With flushing skipped, the held handle is opened but not registered for flushing.
    if (!held->OpenSame(folder) || (!skipFlush.load() && !flush_.Add(*held)))
        return false;
    folders_.emplace_back(folderPath, std::move(held));
    return true;
}

MoveBatch::Step MoveBatch::Move(std::size_t tag, const std::string& source, FileKind kind,
                                const FolderHandle& folder, const std::string& name,
                                const std::string& folderPath, std::string* movedName) {
    // Only regular files and links are moved; an empty name fails before anything is tried.
    if ((kind != FileKind::RegularFile && kind != FileKind::Link) || name.empty())
        return Step::Failed;
    const bool skip = skipFlush.load();
    // Where a whole file system cannot be flushed, each copy is written through by itself.
    const bool flushEach = !skip && !FileSystemFlush::CoversFiles();
    try {
        // Tries name first and then the numbered names up to MaxNumberedNames. A name found taken,
        // whether by the rename or by the copy, moves on to the next number.
        for (int n = 1; n <= MaxNumberedNames; ++n) {
            const std::string candidate = NumberedName(name, n);
            if (MoveInto(source, folder, candidate)) {
                if (movedName)
                    *movedName = candidate;
                return Step::Moved;
            }
            const int error = LastError();
            if (IsAlreadyExistsError(error))
                continue;
            // Only a cross-volume error falls through to copying; any other error fails the move.
            if (!IsCrossVolumeError(error))
                return Step::Failed;
            std::uint64_t bytes = 0;
            // The stamp is taken before copying, so a change made while copying shows up in
            // Complete.
            const FileStamp before = GetFileStamp(source);
            if (kind == FileKind::Link) {
                if (!CopyLinkInto(source, folder, candidate)) {
                    if (IsAlreadyExistsError(LastError()))
                        continue;
                    return Step::Failed;
                }
            } else {
                try {
                    if (CopyFileInto(source, folder, candidate, folderPath + candidate, flushEach,
                                     &bytes) == CopyOutcome::NameTaken)
                        continue;
                } catch (const Exception&) {
                    return Step::Failed;
                }
            }
            std::size_t index = 0;
            if (!Hold(folder, folderPath, index)) {
                RemoveFrom(folder, candidate); // a copy that cannot be flushed must not stay
                return Step::Failed;
            }
            // The destination is folderPath + candidate, which relies on folderPath ending in a
            // separator.
            waiting_.push_back({tag, source, folderPath + candidate, candidate, index, before});
            bytes_ += bytes;
            if (movedName)
                *movedName = candidate;
            return Step::Waiting;
        }
    } catch (...) {
    }
    // Exceptions from any step, and running out of names, both end in Failed.
    return Step::Failed;
}

std::vector<MoveBatch::Outcome>
MoveBatch::Complete(const std::function<void(const std::vector<Copied>&)>& durable) {
    std::vector<Outcome> outcomes;
    if (waiting_.empty())
        return outcomes;
    // When the flush fails, durable is not called and every copy is removed below.
    const bool flushed = skipFlush.load() || flush_.Flush();
    if (flushed && durable) {
        std::vector<Copied> copied;
        copied.reserve(waiting_.size());
        for (const Entry& entry : waiting_)
            copied.push_back({entry.tag, entry.destination});
        durable(copied);
    }
    outcomes.reserve(waiting_.size());
    for (const Entry& entry : waiting_) {
        // Copied and on the disk: the source goes, else the copy does, so the file stays once.
        // A source changed or replaced since its copy was made stays, and the copy goes.
        const bool moved = flushed && Unchanged(entry.stamp, GetFileStamp(entry.source)) &&
                           RemoveCopiedSource(entry.source);
        if (!moved)
            RemoveFrom(*folders_[entry.folder].second, entry.name);
        outcomes.push_back({entry.tag, moved, entry.destination, entry.name});
    }
    // folders_ is cleared only after the loop, since RemoveFrom above uses its handles.
    waiting_.clear();
    folders_.clear();
    bytes_ = 0;
    return outcomes;
}

} // namespace sweepora
