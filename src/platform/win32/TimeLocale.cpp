#include "platform/TimeLocale.h"

#include "platform/win32/Win32.h"

#include <mutex>

namespace sweepora {
namespace {

std::mutex patternLock;
std::string fixedPattern;

// The user's short date format from the regional settings; it already uses d, M and y.
std::string UserPattern() {
    char buffer[100] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, sizeof buffer) <= 0 ||
        !buffer[0])
        return "dd.MM.yyyy";
    return buffer;
}

} // namespace

std::optional<CalendarDate> FileTimeToLocalDate(FileTime utc) {
    FILETIME ft, local;
    ft.dwLowDateTime = static_cast<DWORD>(utc & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(utc >> 32);
    SYSTEMTIME st;
    // FileTimeToLocalFileTime applies today's offset, not the one of that date.
    if (!::FileTimeToLocalFileTime(&ft, &local) || !::FileTimeToSystemTime(&local, &st))
        return std::nullopt;
    return CalendarDate{st.wYear, st.wMonth, st.wDay};
}

std::string ShortDatePattern() {
    std::lock_guard guard(patternLock);
    if (!fixedPattern.empty())
        return fixedPattern;
    static const std::string user = UserPattern();
    return user;
}

void SetShortDatePattern(const std::string& pattern) {
    std::lock_guard guard(patternLock);
    fixedPattern = pattern;
}

FileTime NowFileTime() {
    FILETIME ft;
    ::GetSystemTimeAsFileTime(&ft);
    return win32::FromFiletime(ft);
}

} // namespace sweepora
