#pragma once
// The drive rows of the target list and the texts of the drive information panel.
#include <optional>
#include <string>

namespace sweepora {

inline constexpr const char* FixedTypeText = "Fixed (HDD)";
inline constexpr const char* RemovableTypeText = "Removable";

// One drive row of the target list: caption "D:", type text and volume label.
struct DriveRow {
    std::string caption;
    std::string typeText;
    std::string label;
};

// The row for a drive letter (A..Z) when its drive is fixed or removable; nothing for every
// other type (CD-ROM, network, RAM disk, no drive). A removable drive is listed whatever its
// volume answers; a failed volume query leaves the label empty.
std::optional<DriveRow> DriveRowFor(char letter);

// True when a target caption is taken as a drive by the information panel: 2 characters or
// fewer (a drive row "C:", or a former drive restored as a folder row). Counted in characters,
// not bytes.
bool IsDriveCaption(const std::string& caption);

// The six texts of the drive information panel for a drive caption ("C:").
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
