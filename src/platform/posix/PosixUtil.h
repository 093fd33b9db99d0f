#pragma once
// Helpers shared by the POSIX implementations of the platform services.
#include "platform/FileTime.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace sweepora::posix {

// Seconds and nanoseconds since 1970 -> 100-ns intervals since 1601.
FileTime ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds);

// Attribute bits of a native entry from its mode and name: read-only when the owner cannot
// write, hidden when the name starts with ".", archive for a regular file; system never.
std::uint32_t AttributesOf(unsigned mode, const char* name);

// Native path of a Windows path; empty when the drive is unknown (errno is then ENOENT).
std::string NativeOrEmpty(const std::string& windowsPath);

} // namespace sweepora::posix
