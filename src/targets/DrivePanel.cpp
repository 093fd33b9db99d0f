#include "targets/DrivePanel.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "platform/Volumes.h"
#include "targets/VolumeInfo.h"

#include <vector>

namespace sweepora {

std::optional<DriveRow> DriveRowFor(const DriveInfo& drive) {
    const std::string caption = DriveCaption(drive);
    const DriveType type = GetDriveType(caption);
    if (type != DriveType::Fixed && type != DriveType::Removable)
        return std::nullopt;
    std::vector<std::string> lines;
    const std::string root = DriveRootPath(drive);
    GetVolumeInfoLines(root, lines);
    // lines[0] always exists, because GetVolumeInfoLines appends five lines even when its query
    // fails.
    return DriveRow{caption, type == DriveType::Fixed ? FixedTypeText : RemovableTypeText, lines[0],
                    root};
}

std::vector<DriveRow> DriveRows() {
    std::vector<DriveRow> rows;
    for (const DriveInfo& drive : Drives())
        if (auto row = DriveRowFor(drive))
            rows.push_back(std::move(*row));
    return rows;
}

DrivePanelTexts DrivePanelTextsFor(const std::string& caption) {
    const auto drive = FindDriveOf(caption);
    std::vector<std::string> lines;
    // A caption that matches no known drive is queried as a path itself; its serial then comes
    // from the volume query, since there is no UUID to use.
    GetVolumeInfoLines(drive ? DriveRootPath(*drive) : caption, lines);
    DrivePanelTexts t;
    t.path = DisplayText(caption);
    t.label = "Label:                " + (lines[0].empty() ? std::string("[None]") : lines[0]);
    t.fileSystem = "File System:      " + lines[4];
    // Where the file system has a UUID (Linux), that is its serial as people know it.
    const std::string serial = drive && !drive->uuid.empty() ? drive->uuid : lines[1];
    t.serial = "Serial \xE2\x84\x96:            " + serial; // "\xE2\x84\x96": the numero sign
    t.totalSize = "Total Size:         " + DiskTotalText(caption);
    t.freeSpace = "Free Space:       " + DiskFreeText(caption);
    return t;
}

} // namespace sweepora
