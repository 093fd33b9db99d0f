#pragma once
// The texts the result list and the drive panel show: sizes, dates, attribute letters.
#include "engine/ResultEntry.h"
#include "platform/FileTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sweepora {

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
// The same text, held for the life of the program.
std::string_view AttributeTextView(std::uint16_t attributes);
// Fills in the Size, Creation, Modified and Attributes texts of a row whose texts are made from
// its values (TextsFromValues), which it then no longer is; other rows stay as they are.
void MakeShownTexts(ResultEntry& row);

} // namespace sweepora
