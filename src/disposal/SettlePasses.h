#pragma once
// Passes that a crash or a power cut broke off while they moved files to another file system:
// settled at the next pass, from the copies file beside their journal (see JournalWriter::Copied).
#include <string>

namespace sweepora {

// What settling did.
struct SettleSummary {
    int passes = 0;   // broken passes that had copies noted
    int finished = 0; // moves finished: the copy was whole, the source is gone now (or was)
    int undone = 0;   // the source was whole and stays; its copy was taken back (or was gone)
};

// For every pass in the journal folder that broke off with copies noted, each noted copy of a
// file without an outcome is settled, never losing the file: when the copy is the recorded file,
// the move is finished (a whole source then goes) and the file reads as moved; when only the
// source is whole, the copy goes again and the file reads as kept. When neither is the recorded
// file, nothing is touched. The outcomes are appended to the pass's journal file, and the copies
// file is removed once they are on the disk. Callers hold the pass lock (PassLock.h), so that no
// running pass is taken for a broken one.
SettleSummary SettleBrokenPasses(const std::string& journalFolder);

} // namespace sweepora
