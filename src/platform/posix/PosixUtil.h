#pragma once
// Helpers shared by the POSIX implementations of the platform services.
#include "platform/FileTime.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace sweepora::posix {

// Seconds and nanoseconds since 1970 -> 100-ns intervals since 1601.
FileTime ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds);

// Whether the user `self` (an effective user id) may write an entry of this mode and owner, by
// its permission bits (root may write anything). Without self: the current effective user, asked
// anew each time, as a process may drop its privileges (the tests' child processes do). Callers
// that look at many entries ask once, when they open the folder, and pass it.
bool UserCanWrite(unsigned mode, unsigned uid, unsigned gid, unsigned self);
bool UserCanWrite(unsigned mode, unsigned uid, unsigned gid);
// The current effective user id.
unsigned EffectiveUser();

// Attribute bits of an entry from its mode, owner and name, the letters that mean something on
// Linux: read-only when the user self cannot write it (never a link), hidden when the name
// starts with "."; archive and system never.
std::uint32_t AttributesOf(unsigned mode, unsigned uid, unsigned gid, const char* name,
                           unsigned self);
std::uint32_t AttributesOf(unsigned mode, unsigned uid, unsigned gid, const char* name);

// The path itself; for an empty path errno is set to ENOENT, so that the call fails as for a
// missing file.
std::string NativeOrEmpty(const std::string& path);

} // namespace sweepora::posix
