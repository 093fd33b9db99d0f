#pragma once
// Disposal of the ticked rows of the result list.
#include "disposal/ResultRows.h"
#include "platform/FileTime.h"
#include "platform/FilesInUse.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

// The folder, inside the move target, that receives what is moved from one source folder: its
// path made flat by the system's rule (FlatFolderName: every separator becomes "_", on Windows
// also the colon after the drive letter with its separator).
std::string FlatPathName(const std::string& path);

// Why a pass left a ticked file where it is without trying it.
enum class LeftFor {
    InUse, // a running program holds it open or has it mapped
    Fresh, // changed within the time the user keeps files from disposal
};

// A ticked file that the pass left alone (see DisposeGuard), with the reason.
struct LeftFile {
    std::string path; // full path
    LeftFor reason = LeftFor::InUse;
    FileHolder holder; // InUse: the program that holds it
    FileTime modified = 0;
};

// What a pass leaves where it is, whatever the ticks say. Looked at once, right before the first
// file is touched (one look at the processes for the whole pass).
struct DisposeGuard {
    bool leaveInUse = true;  // files a running program holds
    FileTime freshSince = 0; // files last written at or after this time; 0: none for that reason
};

struct DisposeResult {
    // A ticked row was met. When false nothing was done; the caller asks the user to tick files.
    bool anyTicked = false;
    // Files of ticked rows that are still at their paths after the pass (counted once each,
    // however many rows list them). Their rows stay in the list, still ticked.
    int notDisposed = 0;
    // An unexpected error ended the pass early (see DisposeTickedFiles); anyTicked is then true
    // and notDisposed 0, so that the caller shows no message.
    bool aborted = false;
    // The progress callback asked to stop. done ticked rows were treated before that; the left
    // ticked rows after them were not touched and stay in the list, still ticked (they are not
    // counted in notDisposed).
    bool stopped = false;
    int done = 0;
    int left = 0;
    // The journal could not be written and the pass was not to go on without it: nothing was
    // touched, every row stays as it was.
    bool refused = false;
    // The pass's journal file ("" when none was written).
    std::string journalFile;
    // The ticked files the guard left alone, in row order (not counted in notDisposed). Their
    // rows stay in the list, still ticked.
    std::vector<LeftFile> leftAlone;
};

// The ticked files that a pass with guard would leave now, in row order: the question before a
// pass counts them. One look at the processes.
std::vector<LeftFile> TickedFilesLeftAlone(const ResultRows& rows, const DisposeGuard& guard);

// The journal a pass keeps (see disposal/Journal.h): every ticked file is recorded in a new file
// of folder, flushed to the disk, before the first one is disposed of; the outcomes follow.
struct DisposeJournal {
    std::string folder; // UserJournalFolder() for the user's passes
    // Asked, with the reason as a sentence, when the journal cannot be written: true goes on
    // without a record. None (or false): nothing is disposed of.
    std::function<bool(const std::string& why)> goOnWithoutRecord;
};

// One step of a disposal pass, told before the file is treated: done of total ticked rows are
// behind, fullPath is the file about to be disposed of (valid during the call only).
struct DisposeStep {
    int done;
    int total;
    std::string_view fullPath;
};
// Called before every ticked file; false stops the pass before that file. It may pump window
// messages, but must not change the rows.
using DisposeProgress = std::function<bool(const DisposeStep&)>;

// Treats the file of every ticked row by the delete method: 0 moves it into
// moveTarget + FlatPathName(Path) + separator + File (making that one folder level when missing;
// see MoveFileTo: nothing there is replaced, a taken name gives "File (2)" ...), 1 sends it to
// the trash, 2 deletes it; any other value touches nothing. Asks nothing first. moveTarget ends
// with a separator; an empty one moves nothing (the files stay). When moveTarget is the user's
// default holding folder (UserHoldingFolder), it is made with its parents first. A move to
// another file system copies; the copies of a batch are on the disk before their sources go
// (MoveBatch), noted beside the journal meanwhile, and a pass cut off among them earlier is
// settled before this one begins (SettleBrokenPasses; callers hold the pass lock). Its links are
// resolved once for the pass, and below it no link is followed. Every ticked row is read and its
// file looked at once, before anything is touched: a path that then names no regular file or link
// (a folder or a pipe was put in its place) is left alone, and a file read-only at that moment is
// refused under delete. Afterwards every ticked row whose file is gone leaves the list; a ticked
// row whose path still names something (in use, refused, read-only under delete, holding folder not
// creatable or empty, a folder or special file, unknown method) stays ticked and is counted in
// notDisposed. Runs under a catch-all: an unexpected error (say, from the rows) ends the pass
// quietly where it occurs; rows not yet reached are not treated, and when it comes before the rows
// are cleaned up no row is removed. The result then has aborted set and asks for no message. With a
// progress callback, a stop leaves the rows not reached as they are (see DisposeResult). With a
// journal, the pass is recorded first (see DisposeJournal); without one, nothing is. With a guard,
// the files it names are left where they are and journalled as kept, with the reason (see
// DisposeResult::leftAlone); without one, every ticked file is tried.
DisposeResult DisposeTickedFiles(ResultRows& rows, std::int32_t deleteMethod,
                                 const std::string& moveTarget,
                                 const DisposeProgress& progress = {},
                                 const DisposeJournal* journal = nullptr,
                                 const DisposeGuard* guard = nullptr);

} // namespace sweepora
