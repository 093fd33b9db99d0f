#pragma once
// The junk search: every file below a folder whose name matches a mask becomes a result row.
#include "engine/ProtectedFolders.h"
#include "engine/ResultEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

// Byte total of the rows found by the current scan. The scan command resets it.
extern std::int64_t TotalFoundSize;

// Cuts text at every separator: k separators give k + 1 segments, empty ones included.
void SplitText(const std::string& text, const std::string& separator,
               std::vector<std::string>& list);

// The most threads a search reads folders with.
constexpr unsigned MaxSearchThreads = 64;

// Threads a search reads folders with when the caller leaves the choice: more than there are
// cores, since a disk serves several requests at once and a thread waiting on it costs no core.
unsigned DefaultSearchThreads();

// Appends a row to resultList for every regular file or link below folder whose name matches a
// mask of filterText (masks separated by ";"), once per matching mask (the row's MaskIndex names
// it: 0 for the first mask of filterText), and adds each row's size to TotalFoundSize. The
// folder's own links are resolved once before the search, so the rows name the folder's real
// place. Descends into subfolders when includeSubfolders is set, but never
// follows a link, never leaves the folder's volume (a subfolder where another file system is
// mounted, now or since the start, is not entered) and never enters a protected folder; the
// folder itself is searched even when it is protected, since the user asked for it. A folder
// that cannot be listed, and a folder whose real place lies on no drive, add nothing. An invalid
// mask raises MaskException at the first file name tested; the rows appended before it stay.
// Before each folder's rows the sink's FolderPass runs; when it answers false the search stops
// descending: no further folder is passed or listed, the folders being read finish their own
// files, and it returns false (the rows found stay). True: the whole tree was searched.
// threads: how many threads read folders at once (0: DefaultSearchThreads). Whatever their
// number, the sink sees the same calls in the same order, all on the calling thread. With one,
// each folder is listed after its FolderPass; with more, helpers read folders ahead of the sink
// (at most a few thousand), and a folder read before a stop gives nothing.
bool FindJunkFiles(const std::string& folder, const std::string& filterText, ResultSink& resultList,
                   bool includeSubfolders, const ProtectedFolderSet& protectedFolders = {},
                   unsigned threads = 0);

} // namespace sweepora
