#pragma once
// One run of sweepora-cli, from its arguments to its exit status.
#include "cli/Io.h"

#include <string>
#include <vector>

namespace sweepora::cli {

// Runs the command line args (without the program name) and returns the exit status: 0 done;
// 1 a file or folder could not be read or disposed of, or the list could not be written (each
// named on err), or a pass was not restored whole; 2 usage, mask or settings error (nothing
// searched), or a pass not in the journal; 130 stopped by Ctrl+C (the summary written). When
// the reader of out has gone, it ends quietly: 0, or 1 when a disposal was asked for (nothing
// is then disposed of).
int RunCli(const std::vector<std::string>& args, Io& io);

} // namespace sweepora::cli
