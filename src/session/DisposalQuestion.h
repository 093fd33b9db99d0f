#pragma once
// The question Delete asks before a pass: its facts (how many files, how many bytes, the method
// in words, the ticked files the pass would leave and the programs that hold them) and its text
// and buttons, for a window to ask in its own box.
#include "disposal/DisposeTickedFiles.h"
#include "disposal/ResultRows.h"
#include "settings/ScanSettings.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

// The translation context of Delete's texts (the main window's, where they were first shown).
inline constexpr const char* MainWindowContext = "sweepora::MainWindow";

// What a Delete works with, from the settings.
struct DisposalSettings {
    std::int32_t method = 0;   // 0 move, 1 the trash, 2 delete; any other: nothing is touched
    std::string holdingFolder; // where Move To puts the files, ending with a separator
    bool confirm = false;      // ask before a pass
    int freshHours = 0;        // files changed within as many hours are left (0: none are)
    std::string journalFolder; // where the pass is recorded
    std::chrono::milliseconds pumpInterval{40}; // the view's events at most this often (0: always)
};
// The settings as loaded (LoadScanSettings), with the user's journal folder.
DisposalSettings DisposalSettingsFrom(const ScanSettingsRecord& settings);

// The method in the question's words: "moving to /home/ann/holding/", "sending to the Trash"
// (the system's own word for its trash), "deleting"; "" for a method that touches nothing.
std::string DisposalMethodWords(std::int32_t method, const std::string& holdingFolder);

// The facts of the question.
struct DisposalFacts {
    int ticked = 0;
    std::int64_t bytes = 0;
    std::string methodWords;           // see DisposalMethodWords
    std::vector<LeftFile> held;        // the ticked files the pass would leave, in row order
    int inUse = 0;                     // of held: held by a running program ...
    int fresh = 0;                     // ... and changed lately
    std::vector<std::string> programs; // the programs that hold them, sorted, each once
    int freshHours = 0;
};

// What a pass with these settings leaves unless the user says otherwise: files in use, and files
// changed within freshHours of now.
DisposeGuard LeaveHeldFiles(const DisposalSettings& settings);

// The facts for the ticked rows (their count and bytes as the list keeps them). The ticked files
// are looked at again (one look at the processes) only when held is wanted.
DisposalFacts DisposalFactsOf(const ResultRows& rows, int ticked, std::int64_t bytes,
                              const DisposalSettings& settings, bool held = true);

// A question: its text and the buttons (none: Yes and No).
struct DisposalQuestion {
    std::string text;
    std::vector<std::string> buttons;
};
// The answers of a question with buttons.
enum class HeldChoice { LeaveThem = 0, DisposeThemToo = 1, Cancel = 2 };

// Whether Delete asks first: asked for in the settings, something ticked, and a method that
// touches files.
bool AsksFirst(const DisposalSettings& settings, int ticked);
// The question: "Dispose of 5 file(s), 1.2 Kb, by deleting?" with Yes and No; when some files
// would be left, "Of these, 2 in use by vim." follows and the buttons are "Leave Them",
// "Dispose of Them Too" and "Cancel".
DisposalQuestion QuestionOf(const DisposalFacts& facts);

} // namespace sweepora
