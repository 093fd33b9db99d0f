#pragma once
// The junk search: every file below a folder whose name matches a mask becomes a result row.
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

// Appends a row to resultList for every file below folder whose name matches a mask of
// filterText (masks separated by ";"), once per matching mask, and adds each row's size to
// TotalFoundSize. Descends into subfolders when includeSubfolders is set; links are not
// followed. A folder that cannot be listed adds nothing. An invalid mask raises MaskException at
// the first file name tested; the rows appended before it stay.
// Before each folder is listed the sink's FolderPass runs; when it answers false the search
// stops descending: no further folder is listed, the folders being read finish their own files,
// and it returns false (the rows found stay). True: the whole tree was searched.
bool FindJunkFiles(const std::string& folder, const std::string& filterText, ResultSink& resultList,
                   bool includeSubfolders);

} // namespace sweepora
