#pragma once
#include "platform/DriveMap.h"

#include <vector>

namespace sweepora {

// The machine's own drives: "/" as C:, then the other local mounts with stable letters.
std::vector<DriveInfo> DetectDrives();

} // namespace sweepora
