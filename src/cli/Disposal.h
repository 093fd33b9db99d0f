#pragma once
// Disposal of the listed rows by the window's own code (DisposeTickedFiles), with the
// question first on a terminal and every file that stays named on stderr.
#include "cli/Io.h"
#include "cli/Listing.h"
#include "cli/Progress.h"
#include "platform/FilesInUse.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sweepora::cli {

struct DisposalOutcome {
    bool asked = false;    // the question was asked
    bool declined = false; // ... and not answered yes: nothing was touched
    long long disposed = 0;
    std::int64_t disposedBytes = 0;
    bool failed = false;      // a file could not be disposed of (named on stderr)
    bool interrupted = false; // Ctrl+C: the files after the current one were left alone
    long long leftInUse = 0;  // files left because a running program held them (named on stderr)
    std::string journalFile;  // the pass's journal ("" when none was written)
};

// "moving to /x/", "sending to the Trash", "deleting".
std::string MethodText(std::int32_t method, const std::string& moveTarget);
// Whether an answer to a question says yes ("y", "yes", "Y" ...).
bool IsYes(const std::string& answer);

// Disposes of every row by method (0 move into moveTarget, 1 trash, 2 delete). Asks first
// unless yes is set (the caller has made sure that there is a terminal to ask on). Files that a
// running program holds when the pass begins are left where they are, each named on stderr with
// the program, unless includeInUse is set; leaving them is no failure.
DisposalOutcome DisposeRows(std::vector<KeptRow>& rows, std::int32_t method,
                            const std::string& moveTarget, bool yes, bool includeInUse, Io& io,
                            Progress& progress);

// "vim (12723)".
std::string HolderText(const FileHolder& holder);

} // namespace sweepora::cli
