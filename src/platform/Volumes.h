#pragma once
// Drives and volumes: type, label and serial, sizes. Paths name a drive by its top folder ("C:\" on
// Windows, "/home" on Linux).
#include "platform/DriveMap.h"

#include <cstdint>
#include <string>

namespace sweepora {

struct DiskSpace {
    std::uint64_t freeToCaller = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
};

// GetDiskFreeSpaceEx for any path on the volume ("C:\Temp\", "/home/ann"). False when the volume
// cannot report its sizes; the counts are then zero.
bool GetDiskFreeSpaceEx(const std::string& path, DiskSpace& space);

// GetDriveType for a drive text (Windows "C:" or "C:\", either case; Linux a mount point): the
// drive's type; NoRootDir for a letter or folder without a drive; Unknown for any other text.
DriveType GetDriveType(const std::string& rootPath);

struct VolumeInformation {
    std::string label; // may be empty
    std::uint32_t serial = 0;
    std::uint32_t maxComponentLength = 0;
    std::uint32_t flags = 0;    // Windows FILE_* volume flags
    std::string fileSystemName; // "ext4", "vfat" ...
};

// GetVolumeInformation for a drive's top folder (DriveRootPath). False when the volume cannot be
// queried (no drive for the letter, its folder not reachable); info is then empty texts and zeros.
bool GetVolumeInformation(const std::string& rootPath, VolumeInformation& info);

} // namespace sweepora
