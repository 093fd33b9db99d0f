/*
 * Converts POSIX stat data into the Windows-style values the platform layer uses: timestamps
 * become FileTime counts and mode bits become attribute flags. AttributesOf relies on
 * UserCanWrite, which applies the owner, then group, then other write bits for a given effective
 * user. Group membership comes from InGroups, which reads the process's groups once and keeps
 * them.
 */
#include "platform/posix/PosixUtil.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sweepora::posix {

FileTime ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds) {
    // Shifts the epoch from 1970 to 1601; any instant before 1601 has no FileTime and yields 0.
    const std::int64_t since1601 = seconds + SecondsFrom1601To1970;
    if (since1601 < 0)
        return 0;
    // 10000000 intervals of 100 ns make one second. For example, seconds 0 and nanoseconds 250
    // give SecondsFrom1601To1970 * 10000000 + 2.
    return static_cast<FileTime>(since1601) * 10000000u + nanoseconds / 100;
}

namespace {

bool InGroups(unsigned gid) {
    // Built once, on the first call, from getgroups plus the effective group id, and then kept for
    // the life of the process. A failed getgroups leaves only the effective group.
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> list(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
        const int n = ::getgroups(static_cast<int>(list.size()), list.data());
        list.resize(static_cast<size_t>(std::max(n, 0)));
        list.push_back(::getegid());
        return list;
    }();
    return std::find(groups.begin(), groups.end(), static_cast<gid_t>(gid)) != groups.end();
}

} // namespace

unsigned EffectiveUser() {
    return ::geteuid();
}

bool UserCanWrite(unsigned mode, unsigned uid, unsigned gid) {
    return UserCanWrite(mode, uid, gid, EffectiveUser());
}

bool UserCanWrite(unsigned mode, unsigned uid, unsigned gid, unsigned self) {
    // User id 0 may write anything, whatever the mode bits say.
    if (self == 0)
        return true;
    // The owner is judged only by the owner bit. An owner without S_IWUSR is refused even if the
    // group or other bits would allow writing.
    if (uid == self)
        return (mode & S_IWUSR) != 0;
    if (InGroups(gid))
        return (mode & S_IWGRP) != 0;
    return (mode & S_IWOTH) != 0;
}

std::uint32_t AttributesOf(unsigned mode, unsigned uid, unsigned gid, const char* name) {
    return AttributesOf(mode, uid, gid, name, EffectiveUser());
}

std::uint32_t AttributesOf(unsigned mode, unsigned uid, unsigned gid, const char* name,
                           unsigned self) {
    std::uint32_t bits = 0;
    if (S_ISDIR(mode))
        bits |= faDirectory;
    // Links are never marked read-only.
    if (!S_ISLNK(mode) && !UserCanWrite(mode, uid, gid, self))
        bits |= faReadOnly;
    // name must not be null. An empty name is not hidden.
    if (name[0] == '.')
        bits |= faHidden;
    return bits;
}

std::string NativeOrEmpty(const std::string& path) {
    // errno is changed only for an empty path; for any other path it is left as it was.
    if (path.empty())
        errno = ENOENT;
    return path;
}

} // namespace sweepora::posix
