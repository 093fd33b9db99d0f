#include "targets/DrivePanel.h"

#include "engine/FFiles.h"
#include "platform/Volumes.h"
#include "targets/Dops.h"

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
    for (char c : caption)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // lead bytes only
            ++characters;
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
