/*
 * Splits the drive panel's text lines into a caption in the user's language and a trimmed value,
 * and builds the panel for a selected row whose caption is a drive's. DriveInfoPanelFor reads the
 * texts from DrivePanelTextsFor and passes the label, file system, serial, total size and free
 * space lines through SplitPanelLine in that order. It sets translated as soon as any split line
 * no longer matches its original.
 */
#include "session/DriveInfoPanel.h"

#include "platform/DriveMap.h"
#include "session/Texts.h"
#include "targets/DrivePanel.h"

#include <string_view>

namespace sweepora {
namespace {

// The captions and the value the panel's lines use, for the translators' context.
constexpr const char* PanelContext = "DrivePanel";

// Strips the six ASCII blank characters from both ends; a line of blanks only becomes an empty
// view.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// substr clamps to the text's length, so a text shorter than start simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The size check comes first, because text.size() - end.size() would wrap around for a shorter
// text.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::string DrivePanelLine::AccessibleName() const {
    return caption.empty() ? value : caption + ": " + value;
}

DrivePanelLine SplitPanelLine(const std::string& line) {
    const std::size_t colon = line.find(':');
    // With no colon, or a colon in the first place, the whole trimmed line is the value and the
    // caption stays empty: ":x" gives caption "" and value ":x".
    if (colon == std::string::npos || colon == 0)
        return {{}, std::string(Trimmed(line)), line};
    std::string value(Trimmed(std::string_view(line).substr(colon + 1)));
    // Only a value that is exactly "[None]" after trimming is translated.
    if (value == "[None]")
        value = Tr(PanelContext, "[None]");
    // The split is at the first colon, so "Time: 12:30" gives caption "Time" and value "12:30";
    // the caption is the untrimmed text before it.
    return {Tr(PanelContext, line.substr(0, colon).c_str()), std::move(value), line};
}

std::optional<DriveInfoPanel> DriveInfoPanelFor(const std::string& caption) {
    if (!IsDriveCaption(caption))
        return std::nullopt;
    const DrivePanelTexts texts = DrivePanelTextsFor(caption);
    DriveInfoPanel panel;
    panel.path = texts.path;
    panel.pathAccessibleName = Format(Tr("sweepora::MainWindow", "Drive: %1"), {texts.path});
    for (const std::string* line :
         {&texts.label, &texts.fileSystem, &texts.serial, &texts.totalSize, &texts.freeSpace}) {
        DrivePanelLine split = SplitPanelLine(*line);
        // Once true it stays true. A translated caption no longer starts the original followed by
        // ':', and a translated "[None]" no longer ends it; "Free Space:       12.3 Gb" left in
        // English passes both checks.
        panel.translated =
            panel.translated ||
            (!split.caption.empty() && !StartsWith(split.original, split.caption + ':')) ||
            !EndsWith(Trimmed(split.original), split.value);
        panel.lines.push_back(std::move(split));
    }
    return panel;
}

} // namespace sweepora
