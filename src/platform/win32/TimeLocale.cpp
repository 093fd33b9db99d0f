#include "platform/TimeLocale.h"

#include "platform/win32/Win32.h"

namespace sweepora {

// The user's short date format from the regional settings; it already uses d, M and y.
std::string UserShortDatePattern() {
    char buffer[100] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, sizeof buffer) <= 0 ||
        !buffer[0])
        return "dd.MM.yyyy";
    return buffer;
}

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

std::optional<LocalTime> FileTimeToLocalTime(FileTime utc) {
    FILETIME ft, local;
    ft.dwLowDateTime = static_cast<DWORD>(utc & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(utc >> 32);
    SYSTEMTIME st;
    if (!::FileTimeToLocalFileTime(&ft, &local) || !::FileTimeToSystemTime(&local, &st))
        return std::nullopt;
    return LocalTime{{st.wYear, st.wMonth, st.wDay}, st.wHour, st.wMinute, st.wSecond};
}

FileTime NowFileTime() {
    FILETIME ft;
    ::GetSystemTimeAsFileTime(&ft);
    return win32::FromFiletime(ft);
}

} // namespace sweepora
