#include "platform/Volumes.h"

#include "platform/posix/PosixUtil.h"

#include <sys/statvfs.h>

namespace sweepora {

bool GetDiskFreeSpaceEx(const std::string& windowsPath, DiskSpace& space) {
    space = {};
    const std::string native = posix::NativeOrEmpty(windowsPath);
    struct statvfs vfs;
    if (native.empty() || ::statvfs(native.c_str(), &vfs) != 0)
        return false;
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    space.total = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
    space.totalFree = static_cast<std::uint64_t>(vfs.f_bfree) * unit;
    space.freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * unit;
    return true;
}

} // namespace sweepora
