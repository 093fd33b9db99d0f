/*
 * Asks the platform for one volume's details and appends them as five text lines to the caller's
 * list. The serial and flags are formatted as upper-case hex with snprintf.
 */
#include "targets/VolumeInfo.h"

#include "platform/Volumes.h"

#include <cstdio>

namespace sweepora {

void GetVolumeInfoLines(const std::string& root, std::vector<std::string>& lines) {
    VolumeInformation info;
    GetVolumeInformation(root, info); // a failed query leaves empty texts and zeros
    char serial[16];
    std::snprintf(serial, sizeof serial, "%08X", info.serial);
    char flags[16];
    std::snprintf(flags, sizeof flags, "%04X", info.flags);
    lines.push_back(info.label);
    lines.push_back(serial);
    lines.push_back("CompLen = " + std::to_string(info.maxComponentLength));
    lines.push_back(std::string("Flags = $") + flags);
    lines.push_back(info.fileSystemName);
}

} // namespace sweepora
