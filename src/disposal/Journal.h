#pragma once
// The journal of disposals: one plain-text file per Delete pass in the journal folder
// (UserJournalFolder), written before the pass's first file is touched and completed after its
// last. The format is documented in docs/journal-format.md.
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/FilesInUse.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

enum class JournalMethod { Move, Trash, Delete };

// What the pass did with one file, as the journal says.
enum class JournalOutcome {
    Unknown, // the pass broke off before its outcome was written
    Kept,    // not disposed of (refused, stopped before it, no longer the file listed)
    Moved,   // into the holding folder, at destination
    Trashed, // into the trash, at destination with its record at info
    Deleted, // for good
};

// Why a pass kept a file without trying it (a file kept for any other reason reads Other).
enum class JournalKeptReason {
    Other,
    InUse, // a running program held it; holder names the program
    Fresh, // changed within the hours the user keeps files from disposal
};

struct JournalFile {
    std::string original; // full path where the file was listed
    bool link = false;    // a link (kept as the link), else a regular file
    std::uint64_t size = 0;
    FileTime modified = 0;
    std::string plannedFolder; // Move: the holding subfolder meant for it, with a separator
    JournalOutcome outcome = JournalOutcome::Unknown;
    std::string destination; // Moved, Trashed: its path there ("" when the system names none)
    std::string info;        // Trashed: the trash's record of where it came from
    JournalKeptReason keptFor = JournalKeptReason::Other; // Kept: why
    std::string holder;                                   // Kept for InUse: the program's name
    std::uint32_t holderPid = 0;                          // ... and its process id
    std::string restoredTo; // the path it was put back at ("" when not restored)
    bool emptied = false;   // deleted for good from the holding folder by "Empty"
};

struct JournalPass {
    std::string path;     // the journal file
    bool readable = true; // false: problem says why; nothing else is known
    std::string problem;
    std::int64_t started = 0; // seconds since 1970-01-01 UTC
    JournalMethod method = JournalMethod::Move;
    bool recorded = false; // every file was on disk before the first one was disposed of
    bool finished = false; // the pass ended and wrote its end
    std::vector<JournalFile> files;
};

// The first line of every journal file; the number is the format's version.
inline constexpr std::string_view JournalFirstLine = "sweepora journal 1";

// A path or text as one field of a journal line: "\" -> "\\", TAB -> "\t", LF -> "\n",
// CR -> "\r", every other byte below 0x20 and 0x7F -> "\xHH". Other bytes stay as they are.
std::string EscapeJournalField(std::string_view text);
// The same, appended to out.
void AppendJournalField(std::string& out, std::string_view text);
// The reverse; nothing for an escape that is not one of the above.
std::optional<std::string> UnescapeJournalField(std::string_view field);

// Reads a journal file's text. A text that is not a journal of this version, or holds a line
// that is not one of the format's, gives readable false and the problem; a last line without
// its line end (a write cut short) is ignored. Never throws for any input.
JournalPass ParseJournal(std::string_view text);
// Reads one journal file; unreadable (with the system's reason) when it cannot be read.
JournalPass ReadJournalFile(const std::string& path);
// Every pass of the journal folder ("*.journal"), newest first; unreadable files included.
std::vector<JournalPass> ReadJournal(const std::string& folder);

// Appends lines (each ending in LF) to a journal file. A crash meanwhile leaves at most half a
// last line, which readers ignore and the next append removes (replacing the file whole and
// atomically then). False (LastError set) when it cannot.
bool AppendToJournal(const std::string& path, std::string_view lines);
// The lines that mark a file restored (at the path it took) and a file emptied.
std::string RestoredLine(std::size_t index, const std::string& path);
std::string EmptiedLine(std::size_t index);
// The outcome line of file index: Moved and Trashed with their destination (and info), Kept
// without a reason, Deleted.
std::string OutcomeLine(std::size_t index, JournalOutcome outcome,
                        const std::string& destination = {}, const std::string& info = {});

// Beside a pass's journal file, while a pass that moves files to another file system runs: the
// file that names the copies on the disk whose sources may not have gone yet (format:
// docs/journal-format.md). Readers of the journal never look at it; it is removed when the pass
// ends, and a pass that broke off is settled from it (SettleBrokenPasses).
inline constexpr std::string_view JournalCopiesSuffix = ".copies";
inline constexpr std::string_view JournalCopiesFirstLine = "sweepora copies 1";
// One copy as its line names it.
struct JournalCopy {
    std::size_t index = 0;
    std::string destination;
};
// The copies a copies file names; a line that is not one (a last line cut short) is skipped.
std::vector<JournalCopy> ParseJournalCopies(std::string_view text);

// Writes one pass: Begin puts every record on the disk, the outcomes follow (buffered), Finish
// writes the end.
class JournalWriter {
public:
    JournalWriter() = default;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Makes the folder when missing, creates a new file named for the time ("20261213T071509Z"
    // and a number), writes the header and one record per file and flushes it to the disk.
    // False, with nothing left behind and LastError set, when any of that fails.
    bool Begin(const std::string& folder, JournalMethod method, std::int64_t started,
               const std::vector<JournalFile>& files);
    // The outcome of file index; destination and info as JournalFile has them.
    void Outcome(std::size_t index, JournalOutcome outcome, const std::string& destination = {},
                 const std::string& info = {});
    // File index kept on purpose, with the reason (and for InUse the program that held it).
    void Kept(std::size_t index, JournalKeptReason reason, const FileHolder& holder = {});
    // Copies of files (index, destination) that are on the disk, before their sources go:
    // written to the copies file beside the journal and flushed. False when that failed (the
    // pass then goes on: the copies are whole, only a pass broken off would not be settled).
    bool Copied(const std::vector<JournalCopy>& copies);
    // Writes what is buffered and the end, flushes and closes. False when that failed (the pass
    // then reads as broken off, its files found where they are).
    bool Finish();
    const std::string& Path() const { return path_; }

private:
    bool WriteBuffer();

    FileHandle file_;
    FileHandle copies_; // the copies file, once a copy was noted
    std::string path_;
    std::string buffer_;
    bool failed_ = false;
};

} // namespace sweepora
