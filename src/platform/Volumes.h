#pragma once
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

} // namespace sweepora
