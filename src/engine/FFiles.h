#pragma once
// The junk search and the texts it shows: sizes, dates, attribute letters.
#include "engine/ProtectedFolders.h"
#include "engine/ResultEntry.h"
#include "platform/FileTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

// Byte total of the rows found by the current scan. The scan command resets it.
extern std::int64_t TotalFoundSize;

// "0 b", "1.02 Kb", "1.50 Gb": powers of ten above thresholds of 1024, 1024000, 1024000000;
// "." as decimal separator always.
std::string FormatSizeText(std::int64_t bytes);
// Total and total free size of a volume ("C:"); "0 b" when the volume cannot report them.
std::string DiskTotalText(const std::string& path);
std::string DiskFreeText(const std::string& path);
// The local date of a UTC time in the user's short date format; empty for a time that gives no
// valid date.
std::string FileTimeText(FileTime time);
// A date in a short date pattern (d, dd, M, MM, y, yy, yyyy; quoted literals).
std::string FormatDate(const std::string& pattern, int year, int month, int day);
// " " followed by R, A, S, H for read-only, archive, system and hidden, in that order.
std::string AttributeText(std::uint16_t attributes);

// Cuts text at every separator: k separators give k + 1 segments, empty ones included.
void SplitText(const std::string& text, const std::string& separator,
               std::vector<std::string>& list);

// Appends a row to resultList for every regular file or link below folder whose name matches a
// mask of filterText (masks separated by ";"), once per matching mask, and adds each row's size
// to TotalFoundSize. The folder's own links are resolved once before the search, so the rows name
// the folder's real place. Descends into subfolders when includeSubfolders is set, but never
// follows a link, never leaves the folder's volume (a subfolder where another file system is
// mounted, now or since the start, is not entered) and never enters a protected folder; the
// folder itself is searched even when it is protected, since the user asked for it. A folder
// that cannot be listed, and a folder whose real place lies on no drive, add nothing. An invalid
// mask raises EMaskException at the first file name tested; the rows appended before it stay.
void FindJunkFiles(const std::string& folder, const std::string& filterText, ResultSink& resultList,
                   bool includeSubfolders, const ProtectedFolderSet& protectedFolders = {});

} // namespace sweepora
