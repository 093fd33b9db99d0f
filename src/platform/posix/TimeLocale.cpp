#include "platform/TimeLocale.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace sweepora {
namespace {

// strftime's date format ("%d.%m.%Y") -> Windows notation ("dd.MM.yyyy").
std::string FromStrftime(const char* format) {
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            const bool letter = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
            if (letter)
                out += '\'', out += *p, out += '\'';
            else
                out += *p;
            continue;
        }
        if (!*++p)
            break;
        switch (*p) {
        case 'd':
            out += "dd";
            break;
        case 'e':
            out += "d";
            break;
        case 'm':
            out += "MM";
            break;
        case 'y':
            out += "yy";
            break;
        case 'Y':
            out += "yyyy";
            break;
        case 'D':
            out += "MM/dd/yy";
            break;
        case 'F':
            out += "yyyy-MM-dd";
            break;
        case '%':
            out += '%';
            break;
        default:
            break; // weekday and month names have no place in a short date
        }
    }
    return out;
}

// The offset of local time from UTC as it stands now. Asking the C library costs a look at the
// time-zone file each time, so the answer is kept for a few seconds.
long CurrentUtcOffset() {
    thread_local std::time_t askedAt = 0;
    thread_local long offset = 0;
    const std::time_t now = std::time(nullptr);
    thread_local std::string zone;
    const char* tz = std::getenv("TZ");
    if (now - askedAt >= 5 || zone != (tz ? tz : "")) {
        std::tm local{};
        ::localtime_r(&now, &local);
        offset = local.tm_gmtoff;
        askedAt = now;
        zone = tz ? tz : "";
    }
    return offset;
}

} // namespace

// The C library's date format of the user's locale, in Windows notation.
std::string UserShortDatePattern() {
    locale_t loc = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!loc)
        loc = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    std::string pattern = FromStrftime(::nl_langinfo_l(D_FMT, loc));
    ::freelocale(loc);
    return pattern.empty() ? "dd.MM.yyyy" : pattern;
}

std::optional<CalendarDate> FileTimeToLocalDate(FileTime utc) {
    if (utc > static_cast<FileTime>(INT64_MAX))
        return std::nullopt;
    const std::int64_t seconds =
        static_cast<std::int64_t>(utc / 10000000u) - SecondsFrom1601To1970 + CurrentUtcOffset();
    if (seconds < -SecondsFrom1601To1970)
        return std::nullopt; // before 1601: no valid date
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!::gmtime_r(&t, &local))
        return std::nullopt;
    const int year = local.tm_year + 1900;
    if (year > 30827)
        return std::nullopt;
    return CalendarDate{year, local.tm_mon + 1, local.tm_mday};
}

std::optional<LocalTime> FileTimeToLocalTime(FileTime utc) {
    if (utc > static_cast<FileTime>(INT64_MAX))
        return std::nullopt;
    const std::int64_t seconds = static_cast<std::int64_t>(utc / 10000000u) - SecondsFrom1601To1970;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!::localtime_r(&t, &local) || local.tm_year + 1900 < 1601 || local.tm_year + 1900 > 30827)
        return std::nullopt;
    return LocalTime{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec};
}

FileTime NowFileTime() {
    std::timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<FileTime>(ts.tv_sec + SecondsFrom1601To1970) * 10000000u +
           static_cast<FileTime>(ts.tv_nsec / 100);
}

} // namespace sweepora
