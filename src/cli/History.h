#pragma once
// The journal of disposals from the command line: --history lists the passes, --restore puts a
// pass's files back by the window's own code (RestorePass).
#include "cli/Io.h"

#include <string>

namespace sweepora::cli {

// One line per pass of the journal folder, newest first: its name (what --restore takes), the
// time it started (ISO 8601, UTC), the method, its files and their size, how many can still be
// restored; or its name and "unreadable" with the reason. Returns the exit status.
int ShowHistory(Io& io);

// Restores the pass named which ("last": the newest). Asks first unless yes is set (the caller
// has made sure that there is a terminal to ask on). Returns 0 when every file was restored, 1
// when some were not (the summary says why), 2 for a pass that is not in the journal.
int RestoreFromJournal(const std::string& which, bool yes, Io& io);

} // namespace sweepora::cli
