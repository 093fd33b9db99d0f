#include "platform/posix/DriveDetect.h"

namespace sweepora {

std::vector<DriveInfo> DetectDrives() {
    DriveInfo c;
    c.letter = 'C';
    c.root = "/";
    c.type = DriveType::Fixed;
    return {c};
}

} // namespace sweepora
