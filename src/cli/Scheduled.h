#pragma once
// sweepora-cli --scheduled: the clean that the Schedule settings describe, as the system's
// timer starts it, and what it leaves behind for the user (the list of unattended passes, a
// desktop notification).
#include "cli/Disposal.h"
#include "cli/Io.h"
#include "cli/Options.h"

namespace sweepora::cli {

// Fills in the method, age and --yes from the [Schedule] settings. False (with a word on
// stderr) when no clean is scheduled: the run then does nothing.
bool ApplySchedule(Options& o, Io& io);

// After the pass: notes its journal among the unattended passes (for the window's next start)
// and tells the desktop what it took, when something was taken or left.
void ReportScheduledPass(const DisposalOutcome& outcome, std::int32_t method, Io& io);

} // namespace sweepora::cli
