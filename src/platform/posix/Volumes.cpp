/*
 * Answers disk-space, drive-type and volume questions for native paths: space comes from statvfs,
 * while type and volume details come from the drive map entry found by FindDriveOf.
 */
#include "platform/Volumes.h"

#include "platform/posix/PosixUtil.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace sweepora {

bool GetDiskFreeSpaceEx(const std::string& path, DiskSpace& space) {
    space = {};
    const std::string native = posix::NativeOrEmpty(path);
    struct statvfs vfs;
    if (native.empty() || ::statvfs(native.c_str(), &vfs) != 0)
        return false;
    // Block counts are in f_frsize units; when that is 0, f_bsize is used. Example: 1000 available
    // blocks of 4096 bytes give 4,096,000 bytes.
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    space.total = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
    space.totalFree = static_cast<std::uint64_t>(vfs.f_bfree) * unit;
    space.freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * unit;
    return true;
}

DriveType GetDriveType(const std::string& rootPath) {
    // An empty or relative path gives Unknown; an absolute path that no drive holds gives
    // NoRootDir.
    if (rootPath.empty() || rootPath[0] != '/')
        return DriveType::Unknown;
    const auto drive = FindDriveOf(rootPath);
    return drive ? drive->type : DriveType::NoRootDir;
}

bool GetVolumeInformation(const std::string& rootPath, VolumeInformation& info) {
    info = {};
    const auto drive = FindDriveOf(rootPath);
    struct stat st;
    // The drive's root must still exist as a folder, else nothing is filled in.
    if (!drive || ::stat(drive->root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    info.label = drive->label;
    info.serial = drive->serial;
    info.maxComponentLength = drive->maxComponentLength;
    info.flags = drive->flags;
    info.fileSystemName = drive->fileSystem;
    return true;
}

} // namespace sweepora
