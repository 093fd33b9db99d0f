#pragma once
// The window's word at start on the scheduled clean: what its passes took while the window was
// closed, told once, with the offer to open Restore.
#include "disposal/UnattendedPasses.h"
#include "session/RunView.h"

#include <string>
#include <vector>

namespace sweepora {

// The question: "The scheduled clean took files while the window was closed:" and a line per
// pass (the newest ten) with its time, files and bytes, then "Open Restore to see them or put
// them back?". "" for no passes.
std::string UnattendedReportText(const std::vector<PassTaken>& passes);

// Reads the passes since the one last told (settings' Schedule), notes the newest as told (the
// next start does not ask again, whatever the answer) and asks. True when the user wants
// Restore; false when there was nothing to tell or the answer was No.
bool ReportUnattendedPasses(RunView& view, const std::string& journalFolder);

} // namespace sweepora
