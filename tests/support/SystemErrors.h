#pragma once
// The error codes and texts that the platform layer reports, as each system has them. Windows
// texts come from the system itself: their wording differs between Windows versions and Wine.
#include "platform/Files.h"

#include <cerrno>
#include <string>

namespace sweepora::test {

#ifdef _WIN32
inline constexpr int FileNotFound = 2;     // ERROR_FILE_NOT_FOUND
inline constexpr int PathNotFound = 3;     // ERROR_PATH_NOT_FOUND: a folder of it is missing
inline constexpr int AccessDenied = 5;     // ERROR_ACCESS_DENIED
inline constexpr int IsAFolder = 5;        // a folder opened as a file: access denied
inline constexpr int InUse = 32;           // ERROR_SHARING_VIOLATION
inline constexpr int InvalidArgument = 87; // ERROR_INVALID_PARAMETER
inline constexpr int DiskFull = 112;       // ERROR_DISK_FULL
inline constexpr int IoFailed = 1117;      // ERROR_IO_DEVICE
inline constexpr int NotAFolder = 3;       // a file where a folder should be: path not found
#else
inline constexpr int FileNotFound = ENOENT;
inline constexpr int PathNotFound = ENOENT;
inline constexpr int AccessDenied = EACCES;
inline constexpr int IsAFolder = EISDIR;
inline constexpr int InUse = EBUSY;
inline constexpr int InvalidArgument = EINVAL;
inline constexpr int DiskFull = ENOSPC;
inline constexpr int IoFailed = EIO;
inline constexpr int NotAFolder = ENOTDIR;
#endif

// The system's text for a code as error messages carry it (no final period or line end).
inline std::string ErrorText(int code) {
#ifdef _WIN32
    std::string text = SysErrorMessage(code);
    while (!text.empty() &&
           (text.back() == '.' || text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
#else
    switch (code) {
    case ENOENT:
        return "No such file or directory";
    case EACCES:
        return "Permission denied";
    case EISDIR:
        return "Is a directory";
    case ENOTDIR:
        return "Not a directory";
    default:
        return SysErrorMessage(code);
    }
#endif
}

} // namespace sweepora::test
