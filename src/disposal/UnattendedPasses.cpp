/*
 * Keeps a capped list of the scheduled passes' journal names in one file and reports which listed
 * passes newer than a given name took files away. NoteUnattendedPass reads the list, appends,
 * trims and rewrites it whole. UnattendedPassesAfter reads it, sorts and deduplicates it, and sums
 * each later journal through TakenBy.
 */
#include "disposal/UnattendedPasses.h"

#include "platform/Files.h"
#include "platform/PathRules.h"

#include <algorithm>

namespace sweepora {
namespace {

// Each write trims the list to this many of the newest entries.
constexpr std::size_t KeptNames = 100;

std::string ListPath(const std::string& journalFolder) {
    return JoinPath(journalFolder, "unattended.list");
}

std::vector<std::string> ReadNames(const std::string& journalFolder) {
    std::string text;
    std::vector<std::string> names;
    if (!ReadWholeFile(ListPath(journalFolder), text))
        return names;
    std::size_t start = 0;
    // Only lines ended by '\n' are read. A field that fails to unescape, an empty one, or one
    // whose name NameStart does not place at 0 is dropped.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) // a cut last line is not read
        if (const auto name =
                UnescapeJournalField(std::string_view(text).substr(start, end - start));
            name && !name->empty() && NameStart(*name) == 0) // a bare name, by the system's rules
            names.push_back(*name);
    return names;
}

} // namespace

PassTaken TakenBy(const JournalPass& pass) {
    PassTaken taken;
    taken.name = NameOf(pass.path);
    taken.started = pass.started;
    for (const JournalFile& file : pass.files)
        if (file.outcome == JournalOutcome::Moved || file.outcome == JournalOutcome::Trashed) {
            ++taken.files;
            taken.bytes += file.size;
        }
    return taken;
}

bool NoteUnattendedPass(const std::string& journalFolder, const std::string& journalFile) {
    std::vector<std::string> names = ReadNames(journalFolder);
    names.push_back(NameOf(journalFile));
    // The front entries are the oldest: with 101 names the first is erased, leaving 100.
    if (names.size() > KeptNames)
        names.erase(names.begin(), names.end() - KeptNames);
    std::string text;
    for (const std::string& name : names) {
        AppendJournalField(text, name);
        text += '\n';
    }
    return ReplaceFileContents(ListPath(journalFolder), text);
}

std::vector<PassTaken> UnattendedPassesAfter(const std::string& journalFolder,
                                             const std::string& told) {
    std::vector<std::string> names = ReadNames(journalFolder);
    // Sorted and deduplicated by name, so told works as a string threshold; with told "" every
    // non-empty name comes after it.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<PassTaken> passes;
    for (const std::string& name : names) {
        if (name <= told)
            continue;
        const JournalPass pass = ReadJournalFile(JoinPath(journalFolder, name));
        if (!pass.readable)
            continue; // forgotten in the Restore window, or damaged
        const PassTaken taken = TakenBy(pass);
        // A pass that moved or trashed nothing is not reported.
        if (taken.files > 0)
            passes.push_back(taken);
    }
    return passes;
}

} // namespace sweepora
