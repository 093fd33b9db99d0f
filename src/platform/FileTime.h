#pragma once
#include <cstdint>

namespace sweepora {

// A point in time in UTC: 100-ns intervals since 1601-01-01 00:00 UTC (a Windows FILETIME).
using FileTime = std::uint64_t;

// Seconds from 1601-01-01 to 1970-01-01 (the Unix epoch), and that epoch as a FileTime.
inline constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;
inline constexpr FileTime UnixEpochFileTime =
    static_cast<FileTime>(SecondsFrom1601To1970) * 10000000u;

// Windows file-attribute bits as the folder listing reports them.
enum FileAttribute : std::uint32_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSystem = 0x04,
    faVolumeId = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
};

// The attributes that mean something on this system, as a file's properties show them. Linux
// knows read-only (the user cannot write it) and hidden (a name starting with ".") only.
#ifdef _WIN32
inline constexpr std::uint32_t ShownAttributeBits = faReadOnly | faHidden | faArchive | faSystem;
#else
inline constexpr std::uint32_t ShownAttributeBits = faReadOnly | faHidden;
#endif

} // namespace sweepora
