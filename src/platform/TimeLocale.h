#pragma once
#include "platform/FileTime.h"

#include <optional>
#include <string>

namespace sweepora {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// UTC -> local calendar date, with the offset of the time zone and daylight saving as they stand
// now (not as they stood on that date). Nothing for a time that gives no valid date.
std::optional<CalendarDate> FileTimeToLocalDate(FileTime utc);

// UTC -> local date and time of day, with the offset the system gives for that time (on Linux
// that date's own daylight saving). Nothing for a time that gives no valid date.
struct LocalTime {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<LocalTime> FileTimeToLocalTime(FileTime utc);

// The user's short date pattern in Windows notation ("dd.MM.yyyy", "M/d/yyyy"): d, dd, M, MM,
// yy, yyyy; quotes hold literal text; any other character stands as it is.
std::string ShortDatePattern();
// Tests fix the pattern; an empty text goes back to the user's own.
void SetShortDatePattern(const std::string& pattern);
// The user's own pattern as the system gives it, each time asked: what ShortDatePattern reads
// once per run (platform/DatePattern.cpp, shared by the layers).
std::string UserShortDatePattern();

// Current time as a FileTime (UTC).
FileTime NowFileTime();

} // namespace sweepora
