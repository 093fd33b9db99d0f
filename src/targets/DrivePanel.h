#pragma once
// The drive rows of the target list and the texts of the drive information panel.
#include "platform/DriveMap.h"

#include <optional>
#include <string>
#include <vector>

namespace sweepora {

inline constexpr const char* FixedTypeText = "Fixed (HDD)";
inline constexpr const char* RemovableTypeText = "Removable";

// One drive row of the target list: caption ("D:" on Windows, the mount point "/media/stick" on
// Linux), type text and volume label, and the path of the drive's top folder (for its icon).
struct DriveRow {
    std::string caption;
    std::string typeText;
    std::string label;
    std::string rootPath;
};

// The row for a drive when it is fixed or removable; nothing for every other type (CD-ROM,
// network, RAM disk, no drive). A removable drive is listed whatever its volume answers; a
// failed volume query leaves the label empty.
std::optional<DriveRow> DriveRowFor(const DriveInfo& drive);
// The rows of every fixed and removable drive, in the order of Drives().
std::vector<DriveRow> DriveRows();

// The six texts of the drive information panel for a drive caption ("C:", "/home"); whether a
// caption is a drive's tells IsDriveCaption.
struct DrivePanelTexts {
    std::string path;
    std::string label;
    std::string fileSystem;
    std::string serial;
    std::string totalSize;
    std::string freeSpace;
};

// Queries the volume and its sizes afresh. A drive whose queries fail reads
// "Label:                [None]", an empty file system and serial 00000000, and "0 b" sizes.
DrivePanelTexts DrivePanelTextsFor(const std::string& caption);

} // namespace sweepora
