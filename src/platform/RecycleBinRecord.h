#pragma once
// The $I record that the Windows Recycle Bin (Vista and later) keeps beside each item it holds
// ($Rxxxxxx.ext, the item; $Ixxxxxx.ext, where it came from). Pure: read on any system, so that
// it can be tested everywhere. Platform code only.
#include "platform/FileTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sweepora {

struct RecycleBinRecord {
    std::string original;   // the item's full path before deletion, UTF-8
    FileTime deleted = 0;   // when it was deleted (UTC)
    std::uint64_t size = 0; // the item's size in bytes (a folder: its content's)
};

// Reads a $I file's bytes (all little-endian):
//   version 1: 8-byte version, 8-byte size, 8-byte FILETIME, the path as 260 UTF-16 units
//              ending in a NUL (544 bytes in all);
//   version 2: 8-byte version, 8-byte size, 8-byte FILETIME, 4-byte count of UTF-16 units of
//              the path including its final NUL, then those units (nothing after them).
// Nothing when the bytes are no such record: another version, cut short or longer than its
// path, a path without its NUL, an empty path, or UTF-16 that is not valid (a lone surrogate:
// no UTF-8 path could name that item again).
std::optional<RecycleBinRecord> ParseRecycleBinRecord(std::string_view bytes);

// The largest $I file a reader need look at: version 2 with a path of 32767 units and its NUL.
inline constexpr std::size_t MaxRecycleBinRecordSize = 28 + 2 * 32768;

} // namespace sweepora
