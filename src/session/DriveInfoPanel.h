#pragma once
// The drive information panel as a window shows it for the selected target row: the drive's
// path and five lines ("Free Space:       12.3 Gb"), each split into its caption in the user's
// language and its value, so that a screen reader hears them without the blanks that line the
// values up and another language can put its own caption.
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

struct DrivePanelLine {
    std::string caption;  // in the user's language; empty for a line without one
    std::string value;    // "[None]" in the user's language too
    std::string original; // the line as the drive panel made it

    // "Free Space: 12.3 Gb", without the blanks.
    std::string AccessibleName() const;
};

struct DriveInfoPanel {
    std::string path;
    std::string pathAccessibleName; // "Drive: /home"
    // Label, file system, serial, total size, free space.
    std::vector<DrivePanelLine> lines;
    // Whether a caption or value differs from the English original: a window then shows each
    // line as its caption padded to the widest one's width (in its font) and the value, else
    // the original lines as they are.
    bool translated = false;
};

// "Free Space:       12.3 Gb" -> {"Free Space" (in the user's language), "12.3 Gb"}.
DrivePanelLine SplitPanelLine(const std::string& line);

// The panel for the selected row's caption, with the volume queried afresh; nothing when the
// caption is not a drive's (the panel is then hidden). A failing query raises; a window leaves
// the panel as it was.
std::optional<DriveInfoPanel> DriveInfoPanelFor(const std::string& caption);

} // namespace sweepora
