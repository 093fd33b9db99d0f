#pragma once
// Putting journaled files back where they were, emptying a pass's held files, forgetting a pass.
// The rules of disposal hold: nothing is replaced (a taken name gives "a (2).tmp"), a link comes
// back as the link, a copy across volumes keeps the permission bits and times, and a file that is
// no longer the one recorded is left alone.
#include "disposal/Journal.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sweepora {

enum class FileState {
    InPlace,  // at its original path as recorded (never left, or the pass broke off first)
    Held,     // at its destination as recorded: it can be restored
    Changed,  // something other than the recorded file stands at its destination
    Gone,     // nothing is where it should be
    Restored, // put back before
    Deleted,  // deleted for good by the pass
    Emptied,  // deleted for good from the holding folder by Empty
    Unknown,  // nowhere to look: the system named no destination, or the pass broke off
};

struct FileWhere {
    FileWhere() = default;
    FileWhere(FileState s, std::string p, std::string i = {})
        : state(s), path(std::move(p)), info(std::move(i)) {}
    FileState state = FileState::Unknown;
    std::string path; // where it is now (or was last known to be)
    std::string info; // a trashed file's record in the trash, when the journal had none
};

// Whether a file on the disk, by its stamp, stands for the recorded one (see LocateFile).
bool MatchesRecord(const JournalFile& file, const FileStamp& stamp);

// Where a file of the pass is now, from the journal and what the disk shows. A file stands for
// the recorded one only when it is of the same kind (file or link) with the same size and
// modification time (a link: the same size, as a link made again on another volume is new).
// For a pass that broke off, a Move's file is looked for in its holding subfolder under its
// name and the numbered names a move gives, a Trash's file in the trash by its record.
FileWhere LocateFile(const JournalPass& pass, const JournalFile& file);
// The same for the files given by index (into pass.files; one out of range reads Unknown), or
// for all, in that order: their destinations are looked at side by side.
std::vector<FileWhere> LocateFiles(const JournalPass& pass,
                                   const std::vector<std::size_t>& indices);
std::vector<FileWhere> LocateFiles(const JournalPass& pass);

struct RestoreSummary {
    int restored = 0;
    int renamed = 0;         // of those, restored under a free name as theirs was taken
    int restoredBefore = 0;  // marked restored already: not touched again
    int changed = 0;         // no longer the file recorded
    int gone = 0;            // nothing where it was kept
    int failed = 0;          // the move back failed (the file stays where it was kept)
    int notRestorable = 0;   // deleted for good, emptied, still in place, or no known place
    bool unmarked = false;   // the journal could not be marked (LastError told why)
    std::string unmarkedWhy; // the system's reason then
};

// Restores the pass's files given by index (into pass.files), in that order: each held file
// goes back to its original path; missing folders are made again. Marks each restored file in
// the journal file (and in pass), so that it is never restored twice.
RestoreSummary RestoreFiles(JournalPass& pass, const std::vector<std::size_t>& indices);
// Every file of the pass.
RestoreSummary RestorePass(JournalPass& pass);
// What the summary box says.
std::string RestoreSummaryText(const RestoreSummary& summary);

// Deletes for good the held files of a Move pass that are still the recorded ones, and marks
// them emptied. The count deleted; a file that cannot be deleted stays held.
int EmptyPass(JournalPass& pass);
// Whether the pass may be forgotten: unreadable, or none of its files can be restored.
bool CanForget(const JournalPass& pass);
// Removes the pass's journal file when CanForget; false otherwise or when that fails.
bool ForgetPass(const JournalPass& pass);

// The total size of the files below a folder (links counted as themselves, never followed).
std::uint64_t FolderTreeSize(const std::string& folder);

} // namespace sweepora
