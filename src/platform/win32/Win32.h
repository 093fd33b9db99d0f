#pragma once
// windows.h for the win32 implementations, with the macros that would rename our own calls
// (GetFileAttributes -> GetFileAttributesA ...) taken back. The real calls are spelled with
// their "A" names.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <winioctl.h>

#undef CreateDirectory
#undef DeleteFile
#undef GetCurrentDirectory
#undef GetDiskFreeSpaceEx
#undef GetDriveType
#undef GetFileAttributes
#undef GetFullPathName
#undef GetModuleFileName
#undef GetPrivateProfileString
#undef GetVolumeInformation
#undef MoveFile
#undef SetFileAttributes
#undef ShellExecute
#undef SW_SHOW
#undef WritePrivateProfileString

#include "platform/DriveMap.h"
#include "platform/FileTime.h"

#include <cstdint>
#include <string>

namespace sweepora::win32 {

// ERROR_STOPPED_ON_SYMLINK (not in every SDK's headers): a path met a link where none may be.
inline constexpr DWORD StoppedOnLink = 681;

// Native path of a Windows path (see DriveMap.h); empty, with ERROR_PATH_NOT_FOUND as the last
// error, when the drive is unknown.
std::string NativeOrEmpty(const std::string& windowsPath);

// Whether a drive table is installed (tests): it then answers for the drives instead of the
// system.
bool DriveTableInstalled();

// Our drive type for a GetDriveTypeA result.
DriveType TypeOfDrive(UINT type);

// UTF-8 text as the system's UTF-16 (the "W" calls).
inline std::wstring Wide(const std::string& text) {
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                              size);
    return wide;
}

// FILETIME <-> our 64-bit count.
inline FileTime FromFiletime(const FILETIME& t) {
    return (static_cast<FileTime>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Whether a reparse tag makes the entry a link (symbolic link or junction): such entries are
// never reported as folders, so that a walk never follows them.
inline bool IsLinkTag(DWORD tag) {
    return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT;
}

// Our attribute bits from the system's: the FileAttribute bits only, and no directory bit for a
// link.
std::uint32_t AttributesOf(DWORD attributes, bool isLink);

// Whether the native path is a link (looks at its reparse tag when it has one).
bool IsLink(const std::string& nativePath, DWORD attributes);

} // namespace sweepora::win32
