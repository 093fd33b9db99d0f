#pragma once
// Restore for any window: the journal's passes as the list shows them (a row per pass, opening
// to a row per file), and the commands on them with their questions and summaries: Restore of
// chosen files or passes, Empty, Forget, and the last pass (Ctrl+Z).
#include "disposal/Journal.h"
#include "disposal/Restore.h"
#include "session/RunView.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace sweepora {

// The translation context of Restore's texts.
inline constexpr const char* RestoreWindowContext = "sweepora::RestoreWindow";

// One file of a pass in the list.
struct RestoreFileRow {
    std::size_t file = 0; // index into the pass's files
    std::string original; // where it was listed
    std::string size;     // "1.2 Kb"
    std::string where;    // "held: /home/ann/holding/_tmp_/a.tmp", "restored to ...", ...
    FileState state = FileState::Unknown;
};

// One pass in the list. An unreadable pass shows its journal file's name as when and the problem
// as method ("unreadable: ..."), and has no files.
struct RestorePassRow {
    bool readable = true;
    std::string when;       // "13.12.2026 07:15:09"
    std::string method;     // "Move To", "Delete from disk (broken off)"
    std::string files;      // how many files it recorded
    std::string size;       // their bytes
    std::string restorable; // how many of them can be restored now
    int restorableCount = 0;
    std::vector<RestoreFileRow> fileRows;
};

// The list's column headers, in their order.
std::array<std::string, 5> RestoreListColumns();
// The line over the list: "Holding folder: /home/ann/holding/ (12 Kb)".
std::string HoldingFolderText(const std::string& holdingFolder);
// Every pass of the journal (newest first, as ReadJournal gives them), in the same order; each
// pass's files are looked at once.
std::vector<RestorePassRow> RestoreRowsOf(const std::vector<JournalPass>& journal);

// The start time of a pass as the list shows it: the short date and the time of day, local.
std::string PassWhenText(std::int64_t started);
// "Move To", "Move to Trash" (the system's word), "Delete from disk".
std::string PassMethodText(JournalMethod method);
// The one line a pass stands for in a question: "the Delete of 13.12.2026 07:15:09 (3 file(s),
// Move To)".
std::string PassCaption(const JournalPass& pass);
// Where a file of the pass is now, in words.
std::string FileWhereText(const JournalPass& pass, const FileWhere& where);

// What the user chose: passes (index into the journal) with the files chosen of each.
using RestoreChoice = std::vector<std::pair<int, std::vector<std::size_t>>>;

// Restore: puts the chosen files back and shows the summary; asks to choose first when nothing
// is chosen. The journal's passes are marked as restored (read the journal again to show them).
void RestoreChosen(RunView& view, std::vector<JournalPass>& journal, const RestoreChoice& chosen);
// Empty: for every chosen pass of Move To with files still held, asks and deletes those for
// good, saying how many went.
void EmptyChosen(RunView& view, std::vector<JournalPass>& journal, const std::vector<int>& passes);
// Forget: removes every chosen pass that has nothing left to restore; a pass that has is named.
void ForgetChosen(RunView& view, const std::vector<JournalPass>& journal,
                  const std::vector<int>& passes);
// Ctrl+Z: asks whether to restore the newest pass of the journal folder, restores it on Yes and
// shows the summary; says so when there is nothing to restore.
void RestoreLastPass(RunView& view, const std::string& journalFolder);

} // namespace sweepora
