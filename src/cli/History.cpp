/*
 * Lists and restores disposal passes recorded in the user's journal folder. ShowHistory writes one
 * line per pass, in the order ReadJournal gives them. RestoreFromJournal picks one pass by name or
 * as "last", asks first unless told yes, and hands the pass to RestorePass. Both count as
 * restorable only the files that LocateFiles reports as held.
 */
#include "cli/History.h"

#include "cli/Disposal.h"
#include "cli/Listing.h"
#include "cli/RowFormat.h"
#include "disposal/Restore.h"
#include "platform/FileTime.h"
#include "platform/PathRules.h"
#include "platform/UserFolders.h"

#include <vector>

namespace sweepora::cli {
namespace {

// The words of --dispose, so that a line reads as the command that made it.
std::string MethodWord(const JournalPass& pass) {
    std::string word = pass.method == JournalMethod::Move    ? "move"
                       : pass.method == JournalMethod::Trash ? "trash"
                                                             : "delete";
    // An unfinished pass is marked, e.g. "trash (broken off)".
    return pass.finished ? word : word + " (broken off)";
}

std::string PassName(const JournalPass& pass) {
    return NameOf(pass.path);
}

int Restorable(const JournalPass& pass) {
    int count = 0;
    for (const FileWhere& where : LocateFiles(pass))
        count += where.state == FileState::Held ? 1 : 0;
    return count;
}

std::string StartedText(const JournalPass& pass) {
    // Turns the pass's start, in seconds from 1970, into 100-nanosecond ticks from 1601 for
    // IsoTime. A start at or before 1601 gives 0.
    const auto seconds = pass.started + SecondsFrom1601To1970;
    return IsoTime(seconds > 0 ? static_cast<std::uint64_t>(seconds) * 10000000u : 0);
}

} // namespace

int ShowHistory(Io& io) {
    std::string text;
    for (const JournalPass& pass : ReadJournal(UserJournalFolder())) {
        text += PassName(pass) + "  ";
        // An unreadable pass still gets its line, with the reason and no totals.
        if (!pass.readable) {
            text += "unreadable: " + pass.problem + "\n";
            continue;
        }
        std::uint64_t bytes = 0;
        for (const JournalFile& file : pass.files)
            bytes += file.size;
        text += StartedText(pass) + "  " + MethodWord(pass) + "  " +
                SummaryText(static_cast<long long>(pass.files.size()),
                            static_cast<std::int64_t>(bytes)) +
                "  " + std::to_string(Restorable(pass)) + " can be restored\n";
    }
    io.out.Write(text);
    // A reader that has gone away, such as a closed pipe, is no failure and gives status 0.
    return io.out.Flush() || io.out.ReaderGone() ? 0 : 1;
}

int RestoreFromJournal(const std::string& which, bool yes, Io& io) {
    std::vector<JournalPass> passes = ReadJournal(UserJournalFolder());
    JournalPass* chosen = nullptr;
    if (which == "last") {
        // "last" is the front of ReadJournal's list; with an empty journal nothing is chosen.
        if (!passes.empty())
            chosen = &passes.front();
    } else {
        // There is no break, so if two passes share a name, the later one in the list is chosen.
        for (JournalPass& pass : passes)
            if (PassName(pass) == which)
                chosen = &pass;
    }
    if (!chosen) {
        io.err.Write(which == "last"
                         ? std::string("sweepora-cli: nothing to restore: no disposal has been "
                                       "recorded\n")
                         : "sweepora-cli: no pass '" + which +
                               "' in the journal (see --history)\n");
        // Status 2 means no pass matched. Status 1 below means the pass is unreadable or nothing
        // in it can be restored.
        return 2;
    }
    const std::string name = PassName(*chosen);
    if (!chosen->readable) {
        io.err.Write("sweepora-cli: the record of " + name + " cannot be read: " + chosen->problem +
                     "\n");
        return 1;
    }
    const int restorable = Restorable(*chosen);
    if (restorable == 0) {
        io.err.Write("Nothing of " + name + " can be restored.\n");
        return 1;
    }
    if (!yes) {
        io.err.Write("Restore " + std::to_string(restorable) + " file(s) of " + name + ", " +
                     StartedText(*chosen) + "? [y/N] ");
        const auto answer = io.console.ReadAnswer();
        if (io.console.InterruptRequested()) {
            io.err.Write("\n");
            // Ctrl+C at the question ends with 130, and nothing is restored.
            return 130;
        }
        if (!answer || !IsYes(*answer)) {
            io.err.Write("Nothing restored.\n");
            return 0;
        }
    }
    const RestoreSummary summary = RestorePass(*chosen);
    io.err.Write(RestoreSummaryText(summary) + "\n");
    // This compares with every file of the pass, not just the restorable ones. A pass with some
    // files no longer held ends with 1, even when all the held ones came back.
    const bool all = summary.restored == static_cast<int>(chosen->files.size());
    return all ? 0 : 1;
}

} // namespace sweepora::cli
