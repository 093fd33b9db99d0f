#pragma once
// Drives and volumes: type, label and serial, sizes. Paths are Windows paths ("C:", "C:\").
#include "platform/DriveMap.h"

#include <cstdint>
#include <string>

namespace sweepora {

struct DiskSpace {
    std::uint64_t freeToCaller = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
};

// GetDiskFreeSpaceEx for a Windows path such as "C:" or "C:\Temp\". False when the volume cannot
// report its sizes; the counts are then zero.
bool GetDiskFreeSpaceEx(const std::string& windowsPath, DiskSpace& space);

// GetDriveType for a drive text ("C:" or "C:\", either case): the type of the drive mapped to
// that letter; NoRootDir for a letter without a drive; Unknown for a text that is no drive.
DriveType GetDriveType(const std::string& rootPath);

struct VolumeInformation {
    std::string label; // may be empty
    std::uint32_t serial = 0;
    std::uint32_t maxComponentLength = 0;
    std::uint32_t flags = 0;    // Windows FILE_* volume flags
    std::string fileSystemName; // "ext4", "vfat" ...
};

// GetVolumeInformation for a drive root ("C:\"). False when the volume cannot be queried (no
// drive for the letter, its folder not reachable); info is then empty texts and zeros.
bool GetVolumeInformation(const std::string& rootPath, VolumeInformation& info);

} // namespace sweepora
