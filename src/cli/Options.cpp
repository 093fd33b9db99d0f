/*
 * Parses the argument list into Options through a table of OptionSpec entries: each entry's apply
 * function sets its field and checks its value, and parsing stops at the first error text. Long
 * and short names are both looked up in that table, and HelpText builds --help from it, so an
 * option's spelling, value and description stay together. Once every argument is read,
 * CheckCombinations rejects options that conflict. ParseAge turns an age with a unit letter into
 * seconds.
 */
#include "cli/Options.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sweepora::cli {
namespace {

// One option: how it is spelled, whether it takes a value, what it does to Options and how
// --help describes it. A new option is one more entry.
struct OptionSpec {
    char shortName; // 0: none
    const char* longName;
    const char* valueName; // nullptr: takes no value
    const char* help;
    // Applies the option; returns an error text, or "" when the value is fine.
    std::string (*apply)(Options& options, const std::string& value);
};

// The numbers are those that Options documents for disposeMethod: move 0, trash 1, delete 2.
std::string SetMethod(Options& o, const std::string& value) {
    if (value == "move")
        o.disposeMethod = 0;
    else if (value == "trash")
        o.disposeMethod = 1;
    else if (value == "delete")
        o.disposeMethod = 2;
    else
        return "invalid method '" + value + "' for --dispose (move, trash or delete)";
    return {};
}

std::string SetAge(Options& o, const std::string& value) {
    // The field is overwritten even when the value is invalid; the error text then ends parsing.
    o.olderThanSeconds = ParseAge(value);
    return o.olderThanSeconds ? std::string()
                              : "invalid age '" + value + "' for --older-than (such as 36h or 7d)";
}

// "masks" gives byFolder false; "folders" gives byFolder true with the default depth 1;
// "folders=3" gives depth 3.
std::string SetSummary(Options& o, const std::string& value) {
    SummaryRequest request;
    if (value == "masks") {
        o.summary = request;
        return {};
    }
    request.byFolder = true;
    if (value == "folders") {
        o.summary = request;
        return {};
    }
    // Eight is the length of "folders=", and the min keeps substr from throwing on a shorter value
    // such as "fold". For "folders=12" depth is "12"; at most four digits keeps stoi within int,
    // and "folders=0" passes with depth 0.
    const std::string_view depth =
        std::string_view(value).substr(std::min<std::size_t>(8, value.size()));
    if (!value.starts_with("folders=") || depth.empty() || depth.size() > 4 ||
        depth.find_first_not_of("0123456789") != std::string_view::npos)
        return "invalid summary '" + value + "' for --summary (masks, folders or folders=DEPTH)";
    request.depth = std::stoi(std::string(depth));
    o.summary = request;
    return {};
}

// At most three characters keeps count from overflowing before the range check. "064" gives 64,
// while "0", "65" and "8x" are refused.
std::string SetThreads(Options& o, const std::string& value) {
    unsigned count = 0;
    bool digits = !value.empty() && value.size() <= 3;
    for (const char c : value) {
        if (c < '0' || c > '9')
            digits = false;
        else
            count = count * 10 + static_cast<unsigned>(c - '0');
    }
    if (!digits || count == 0 || count > MaxThreadsOption)
        return "invalid count '" + value + "' for --threads (1 to " +
               std::to_string(MaxThreadsOption) + ")";
    o.threads = count;
    return {};
}

// Sized by its entries, so an option added is never one too many.
const auto Specs = std::to_array<OptionSpec>({
    {'m', "masks", "MASKS", "masks as in ext.ini, such as '*.tmp;~*' (default: those of ext.ini)",
     [](Options& o, const std::string& v) {
         o.masks = v;
         return std::string();
     }},
    {0, "no-subfolders", nullptr, "search only the folders themselves, not below them",
     [](Options& o, const std::string&) {
         o.noSubfolders = true;
         return std::string();
     }},
    {'j', "threads", "N", "read N folders at once (default: chosen for the machine)", SetThreads},
    {0, "older-than", "AGE", "only files modified more than AGE ago (36h, 7d; s m h d w)", SetAge},
    {'l', "long", nullptr, "show size, modification time and attributes before each path",
     [](Options& o, const std::string&) {
         o.format = OutputFormat::Long;
         return std::string();
     }},
    {0, "json", nullptr, "print JSON Lines: path, size, times, attributes, in_use_by",
     [](Options& o, const std::string&) {
         o.format = OutputFormat::Json;
         return std::string();
     }},
    {'0', "print0", nullptr, "end each path with NUL instead of a new line (for xargs -0)",
     [](Options& o, const std::string&) {
         o.print0 = true;
         return std::string();
     }},
    {0, "summary", "BY",
     "print totals instead of the files: masks, or folders[=DEPTH] (DEPTH\n"
     "                          levels below each folder searched; 1 by default)",
     SetSummary},
    {0, "dispose", "METHOD", "dispose of every file listed: move, trash or delete", SetMethod},
    {0, "include-in-use", nullptr,
     "with --dispose, also files that running programs hold open (left by default)",
     [](Options& o, const std::string&) {
         o.includeInUse = true;
         return std::string();
     }},
    {0, "history", nullptr, "list past disposals, newest first, and what can be restored",
     [](Options& o, const std::string&) {
         o.history = true;
         return std::string();
     }},
    {0, "restore", "PASS", "restore a disposal: last, or a name that --history prints",
     [](Options& o, const std::string& v) {
         o.restorePass = v;
         // "--restore=" sets an empty name, which is refused here rather than treated as a pass.
         return v.empty() ? std::string("--restore needs 'last' or a name from --history")
                          : std::string();
     }},
    {'y', "yes", nullptr, "dispose or restore without asking (needed without a terminal)",
     [](Options& o, const std::string&) {
         o.yes = true;
         return std::string();
     }},
    {0, "scheduled", nullptr,
     "run the clean of the Schedule settings without asking (what their timer starts)",
     [](Options& o, const std::string&) {
         o.scheduled = true;
         return std::string();
     }},
    {0, "holding-folder", "DIR", "move into DIR instead of the holding folder of the settings",
     [](Options& o, const std::string& v) {
         o.holdingFolder = v;
         return std::string();
     }},
    {0, "config", "DIR", "read the settings from DIR instead of the usual config folder",
     [](Options& o, const std::string& v) {
         o.configFolder = v;
         return std::string();
     }},
    {'h', "help", nullptr, "show this help and exit",
     [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
    {'V', "version", nullptr, "show the version and exit",
     [](Options& o, const std::string&) {
         o.version = true;
         return std::string();
     }},
});

// Compares the whole name, so "--mask" does not match "masks"; an unknown name gives nullptr.
const OptionSpec* FindLong(std::string_view name) {
    for (const OptionSpec& entry : Specs)
        if (name == entry.longName)
            return &entry;
    return nullptr;
}

// Entries with no short name are skipped, so no character matches them.
const OptionSpec* FindShort(char name) {
    for (const OptionSpec& entry : Specs)
        if (entry.shortName != 0 && entry.shortName == name)
            return &entry;
    return nullptr;
}

// Returns the first conflict in this order, or an empty text when the options fit together.
std::string CheckCombinations(const Options& o) {
    if (o.print0 && o.format == OutputFormat::Json)
        return "--print0 and --json cannot be used together";
    if (o.summary && (o.print0 || o.format == OutputFormat::Long))
        return std::string("--summary and --") + (o.print0 ? "print0" : "long") +
               " cannot be used together";
    if (o.summary && (o.disposeMethod || o.history || o.restorePass))
        return "--summary lists totals only; it takes no --dispose, --history or --restore";
    if (o.history && o.restorePass)
        return "--history and --restore cannot be used together";
    if ((o.history || o.restorePass) && (o.disposeMethod || !o.folders.empty()))
        return std::string(o.history ? "--history" : "--restore") +
               " takes no folders and no --dispose";
    if (o.scheduled && (o.disposeMethod || o.olderThanSeconds || o.yes || o.history ||
                        o.restorePass || o.holdingFolder || o.masks || !o.folders.empty()))
        return "--scheduled takes its method, age and folders from the settings";
    if (o.yes && !o.disposeMethod && !o.restorePass)
        return "--yes needs --dispose or --restore";
    if (o.includeInUse && !o.disposeMethod)
        return "--include-in-use needs --dispose";
    // disposeMethod != 0 also holds when no --dispose was given, so --holding-folder alone is
    // refused, as is --holding-folder with --dispose trash (1).
    if (o.holdingFolder && o.disposeMethod != 0)
        return "--holding-folder needs --dispose move";
    return {};
}

} // namespace

// Stops at the first error, so later arguments are not read and the combinations are not checked.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", an empty argument, any argument not starting with '-', and everything after
        // "--" are taken as folders.
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            o.folders.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg.starts_with("--")) {
            // For "--older-than=7d" the '=' is at index 12, so name is the 10 characters
            // "older-than" and the value is "7d".
            const std::size_t equals = arg.find('=');
            const std::string name =
                arg.substr(2, equals == std::string::npos ? arg.npos : equals - 2);
            const OptionSpec* entry = FindLong(name);
            if (!entry) {
                parsed.error = "unknown option '--" + name + "'";
            } else if (!entry->valueName && equals != std::string::npos) {
                parsed.error = "option '--" + name + "' takes no value";
            } else if (entry->valueName && equals == std::string::npos && i + 1 >= args.size()) {
                parsed.error = "option '--" + name + "' needs a value";
            } else {
                const std::string value = !entry->valueName             ? std::string()
                                          : equals != std::string::npos ? arg.substr(equals + 1)
                                                                        : args[++i];
                parsed.error = entry->apply(o, value);
            }
            continue;
        }
        // Short options in a group are applied left to right: "-l0" sets long and print0. An
        // option that takes a value uses the rest of the group, so "-m*.tmp" gives "*.tmp" and
        // ends the group, or the next argument when it comes last.
        for (std::size_t k = 1; k < arg.size() && parsed.error.empty(); ++k) {
            const OptionSpec* entry = FindShort(arg[k]);
            if (!entry) {
                parsed.error = std::string("unknown option '-") + arg[k] + "'";
            } else if (!entry->valueName) {
                parsed.error = entry->apply(o, {});
            } else if (k + 1 < arg.size()) {
                parsed.error = entry->apply(o, arg.substr(k + 1));
                break;
            } else if (i + 1 < args.size()) {
                parsed.error = entry->apply(o, args[++i]);
            } else {
                parsed.error = std::string("option '-") + arg[k] + "' needs a value";
            }
        }
    }
    // Conflicts are checked only after the whole command line parsed cleanly.
    if (parsed.error.empty())
        parsed.error = CheckCombinations(o);
    return parsed;
}

// "7d" gives 7 * 86400 = 604800 seconds. Fewer than two characters, an unknown unit letter or a
// non-digit gives nothing, while "0s" gives 0.
std::optional<std::int64_t> ParseAge(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    std::int64_t unit = 0;
    switch (text.back()) {
    case 's':
        unit = 1;
        break;
    case 'm':
        unit = 60;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'd':
        unit = 86400;
        break;
    case 'w':
        unit = 7 * 86400;
        break;
    default:
        return std::nullopt;
    }
    std::int64_t count = 0;
    for (const char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Keeps count * 10 + 9 within max / unit, so neither the next digit nor the final
        // multiplication can overflow.
        if (count > (std::numeric_limits<std::int64_t>::max() / unit - 9) / 10)
            return std::nullopt; // more than any file's age
        count = count * 10 + (c - '0');
    }
    return count * unit;
}

std::string UsageText() {
    return "Usage: sweepora-cli [OPTION]... [FOLDER]...\n"
           "Try 'sweepora-cli --help' for more information.\n";
}

// The left column is padded to 26 characters: "  -m, --masks MASKS" (19) gets its help on the same
// line, while "      --holding-folder DIR" (exactly 26) gets it on the next line, indented 26. The
// continuation line of the --summary help uses the same indent.
std::string HelpText() {
    std::string text =
        "Usage: sweepora-cli [OPTION]... [FOLDER]...\n"
        "Lists the junk files in the FOLDERs (by default the ticked drives and folders of\n"
        "folders.ini): every file whose name matches a mask. Disposes of them on request,\n"
        "as the window's Delete does.\n\n";
    for (const OptionSpec& entry : Specs) {
        std::string left = entry.shortName ? std::string("  -") + entry.shortName + ", " : "      ";
        left += std::string("--") + entry.longName;
        if (entry.valueName)
            left += std::string(" ") + entry.valueName;
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "\n" + std::string(26, ' ');
        text += left + entry.help + "\n";
    }
    text += "\nExit status: 0 done; 1 a file or folder could not be read, disposed of or\n"
            "restored; 2 usage, mask or settings error, or no such pass; 130 stopped by Ctrl+C.\n";
    return text;
}

std::string VersionText() {
    return std::string("sweepora-cli ") + SWEEPORA_VERSION + "\n";
}

} // namespace sweepora::cli
