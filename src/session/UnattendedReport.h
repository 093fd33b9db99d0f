#pragma once
// The window's word at start on the scheduled clean: what its passes took while the window was
// closed, told once, with the offer to open Restore.
#include "disposal/SettlePasses.h"
#include "disposal/UnattendedPasses.h"
#include "session/RunView.h"

#include <string>
#include <vector>

namespace sweepora {

// The question: "The scheduled clean took files while the window was closed:" and a line per
// pass (the newest ten) with its time, files and bytes, then "Open Restore to see them or put
// them back?". "" for no passes.
std::string UnattendedReportText(const std::vector<PassTaken>& passes);

// A pass that a crash or a power cut broke off while it moved files to another file system is
// finished or undone (SettleBrokenPasses) under the pass lock; when another pass holds the lock,
// nothing is done (that pass settles first). A missing journal folder is not made.
SettleSummary SettleBrokenPassesAtStart(const std::string& journalFolder);

// Settles broken passes first (SettleBrokenPassesAtStart). Reads the passes since the one last told (settings' Schedule), notes the newest as told (the
// next start does not ask again, whatever the answer) and asks. True when the user wants
// Restore; false when there was nothing to tell or the answer was No.
bool ReportUnattendedPasses(RunView& view, const std::string& journalFolder);

} // namespace sweepora
