#pragma once
// The command line of sweepora-cli: what each option sets, and the texts of --help.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora::cli {

enum class OutputFormat { Plain, Long, Json };

// --summary: totals in place of the rows, per mask or per folder.
struct SummaryRequest {
    bool byFolder = false;
    int depth = 1; // folders: levels below each searched folder
};

struct Options {
    std::optional<std::string> masks; // -m: in place of ext.ini
    bool noSubfolders = false;
    unsigned threads = 0; // -j: folders read at once; 0 chooses for the machine
    std::optional<std::int64_t> olderThanSeconds;
    OutputFormat format = OutputFormat::Plain;
    bool print0 = false;
    std::optional<std::int32_t> disposeMethod; // 0 move, 1 trash, 2 delete (as DeleteMethod)
    bool yes = false;
    bool includeInUse = false; // --dispose takes files that programs hold too
    bool scheduled = false;    // the clean of the Schedule settings, as the system's timer runs it
    bool history = false;      // list the journal's passes instead of searching
    std::optional<std::string> restorePass;   // "last" or a pass's journal file name
    std::optional<std::string> holdingFolder; // as given on the command line
    std::optional<std::string> configFolder;  // as given
    std::optional<SummaryRequest> summary;
    bool help = false;
    bool version = false;
    std::vector<std::string> folders; // as given
};

// The most --threads takes (as the search's own limit).
constexpr unsigned MaxThreadsOption = 64;

struct ParsedOptions {
    Options options;
    std::string error; // not empty: a usage error, to be shown before the usage line
};

// Reads the arguments after the program name. Options and folders may come in any order; "--"
// ends the options. A long option takes its value as "--name=VALUE" or as the next argument, a
// short one as "-mVALUE" or the next argument; short options without a value may be grouped
// ("-l0").
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// "36h", "7d", "90m", "45s", "2w": a whole number and one unit; nothing when it is not that.
std::optional<std::int64_t> ParseAge(std::string_view text);

std::string UsageText();
std::string HelpText();
std::string VersionText();

} // namespace sweepora::cli
