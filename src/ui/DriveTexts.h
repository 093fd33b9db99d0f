#pragma once
// The drive panel's lines ("Free Space:       12.3 Gb") split into caption and value, so that a
// screen reader hears them without the blanks and another language can put its own caption.
#include <QFont>
#include <QString>
#include <vector>

namespace sweepora {

struct CaptionedValue {
    QString caption; // as shown in the user's language; empty for a line without one
    QString value;
    QString original; // the line as the drive panel made it
};

// "Free Space:       12.3 Gb" -> {"Free Space" (translated), "12.3 Gb"}.
CaptionedValue SplitCaption(const QString& line);

// The lines as they are shown: untouched while no caption is translated, else each translated
// caption padded with blanks so that the values line up in the font.
std::vector<QString> AlignedCaptionTexts(const std::vector<CaptionedValue>& lines,
                                         const QFont& font);

// A drive type text of the target list ("Fixed (HDD)", "Removable", "My Folder") in the user's
// language.
QString TypeText(const std::string& text);

} // namespace sweepora
