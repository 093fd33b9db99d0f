#include "targets/DrivePanel.h"

#include "engine/DisplayTexts.h"
#include "platform/Text.h"
#include "platform/Volumes.h"
#include "targets/VolumeInfo.h"

#include <algorithm>
#include <vector>

namespace sweepora {

std::optional<DriveRow> DriveRowFor(char letter) {
    const std::string drive = std::string(1, letter) + ":";
    const DriveType type = GetDriveType(drive);
    if (type != DriveType::Fixed && type != DriveType::Removable)
        return std::nullopt;
    std::vector<std::string> lines;
    GetVolumeInfoLines(drive + "\\", lines);
    return DriveRow{drive, type == DriveType::Fixed ? FixedTypeText : RemovableTypeText, lines[0]};
}

bool IsDriveCaption(const std::string& caption) {
    size_t characters = 0;
    for (size_t i = 0; i < caption.size() && characters < 3; ++characters) {
        char32_t cp = 0;
        i += std::max<size_t>(DecodeUtf8(caption, i, cp), 1); // a stray byte counts as one
    }
    return characters < 3;
}

DrivePanelTexts DrivePanelTextsFor(const std::string& caption) {
    std::vector<std::string> lines;
    GetVolumeInfoLines(caption + "\\", lines);
    DrivePanelTexts t;
    t.path = caption;
    t.label = "Label:                " + (lines[0].empty() ? std::string("[None]") : lines[0]);
    t.fileSystem = "File System:      " + lines[4];
    t.serial = "Serial \xE2\x84\x96:            " + lines[1]; // "\xE2\x84\x96": the numero sign
    t.totalSize = "Total Size:         " + DiskTotalText(caption);
    t.freeSpace = "Free Space:       " + DiskFreeText(caption);
    return t;
}

} // namespace sweepora
