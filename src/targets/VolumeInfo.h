#pragma once
// Volume information lines: what a volume tells about itself.
#include <string>
#include <vector>

namespace sweepora {

// Appends five lines for the volume at a drive's top folder (DriveRootPath): label; serial as 8
// upper-case hex digits; "CompLen = " and the longest name component; "Flags = $" and the flags in
// upper-case hex (at least 4 digits); the file-system name. The caller's earlier lines stay in
// front. A volume that cannot be queried gives empty texts and zeros ("", "00000000", "CompLen =
// 0", "Flags = $0000",
// ""), never stale data.
void GetVolumeInfoLines(const std::string& root, std::vector<std::string>& lines);

} // namespace sweepora
