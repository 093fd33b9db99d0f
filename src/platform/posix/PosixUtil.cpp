#include "platform/posix/PosixUtil.h"

#include "platform/DriveMap.h"

#include <cerrno>
#include <sys/stat.h>

namespace sweepora::posix {

FileTime ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds) {
    const std::int64_t since1601 = seconds + SecondsFrom1601To1970;
    if (since1601 < 0)
        return 0;
    return static_cast<FileTime>(since1601) * 10000000u + nanoseconds / 100;
}

std::uint32_t AttributesOf(unsigned mode, const char* name) {
    std::uint32_t bits = 0;
    if (S_ISDIR(mode))
        bits |= faDirectory;
    if (S_ISREG(mode))
        bits |= faArchive;
    if ((mode & S_IWUSR) == 0)
        bits |= faReadOnly;
    if (name[0] == '.')
        bits |= faHidden;
    return bits;
}

std::string NativeOrEmpty(const std::string& windowsPath) {
    auto native = ToNativePath(windowsPath);
    if (!native) {
        errno = ENOENT;
        return {};
    }
    return *native;
}

} // namespace sweepora::posix
