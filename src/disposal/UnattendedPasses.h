#pragma once
// The passes the scheduled clean made. Their journal files are named, one a line (as journal
// fields), in the journal folder's file "unattended.list", which the journal's readers do not
// read; the window tells of the ones newer than the last it told of.
#include "disposal/Journal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

// What one pass took away: the files it moved or sent to the Trash and their bytes.
struct PassTaken {
    std::string name; // the journal file's name (no folder)
    std::int64_t started = 0;
    long long files = 0;
    std::uint64_t bytes = 0;
};
PassTaken TakenBy(const JournalPass& pass);

// Adds the pass's journal file to the list (the newest hundred are kept). Replaces the list
// atomically; false (LastError set) when it cannot be written. Callers hold the pass lock.
bool NoteUnattendedPass(const std::string& journalFolder, const std::string& journalFile);

// The listed passes whose names sort after told ("" for all), oldest first, as far as their
// journal files can still be read and took something away.
std::vector<PassTaken> UnattendedPassesAfter(const std::string& journalFolder,
                                             const std::string& told);

} // namespace sweepora
