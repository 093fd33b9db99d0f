/*
 * Pads translated drive-panel captions with blanks so that the values after them start at the same
 * pixel offset in the given font. Untranslated panels pass their original lines through unchanged.
 * The caption table is never read here; QT_TRANSLATE_NOOP only marks those strings for the
 * translation tools.
 */
#include "ui/qt/DriveTexts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>

namespace sweepora {
namespace {

// The captions the drive panel and the target list use, listed for the translators (the
// session looks them up by the same context and source).
[[maybe_unused]] const char* const Captions[] = {
    QT_TRANSLATE_NOOP("DrivePanel", "Label"),      QT_TRANSLATE_NOOP("DrivePanel", "File System"),
    QT_TRANSLATE_NOOP("DrivePanel", "Serial №"),   QT_TRANSLATE_NOOP("DrivePanel", "Total Size"),
    QT_TRANSLATE_NOOP("DrivePanel", "Free Space"), QT_TRANSLATE_NOOP("DrivePanel", "[None]"),
    QT_TRANSLATE_NOOP("DriveType", "Fixed (HDD)"), QT_TRANSLATE_NOOP("DriveType", "Removable"),
    QT_TRANSLATE_NOOP("DriveType", "My Folder")};

} // namespace

std::vector<QString> AlignedPanelTexts(const DriveInfoPanel& panel, const QFont& font) {
    std::vector<QString> out;
    if (!panel.translated) {
        for (const DrivePanelLine& line : panel.lines)
            out.push_back(QString::fromStdString(line.original));
        return out;
    }
    const QFontMetrics metrics(font);
    // First pass: the widest caption-plus-colon, measured in pixels.
    int widest = 0;
    for (const DrivePanelLine& line : panel.lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line.caption) +
                                                            QStringLiteral(": ")));
    for (const DrivePanelLine& line : panel.lines) {
        QString text = QString::fromStdString(line.caption) + QStringLiteral(": ");
        // Blanks are added until the text reaches the widest width, so a caption can overrun it by
        // up to one blank. For example, with widest 60 and a blank 4 wide, a 50-pixel caption
        // grows to 54, 58 and then 62, gaining three blanks.
        while (metrics.horizontalAdvance(text) < widest)
            text += ' ';
        out.push_back(text + QString::fromStdString(line.value));
    }
    return out;
}

} // namespace sweepora
