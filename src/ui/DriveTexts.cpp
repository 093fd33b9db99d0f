/*
 * Splits the drive panel's "Caption: value" lines and translates each caption, plus the value
 * "[None]", under the DrivePanel context. AlignedCaptionTexts rebuilds the lines only when some
 * translation changed them, padding captions with blanks measured in the given font. TypeText
 * translates drive type names under DriveType.
 */
#include "ui/DriveTexts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>

namespace sweepora {
namespace {

// The captions the drive panel and the target list use, for the translators.
[[maybe_unused]] const char* const Captions[] = {
    QT_TRANSLATE_NOOP("DrivePanel", "Label"),      QT_TRANSLATE_NOOP("DrivePanel", "File System"),
    QT_TRANSLATE_NOOP("DrivePanel", "Serial №"),   QT_TRANSLATE_NOOP("DrivePanel", "Total Size"),
    QT_TRANSLATE_NOOP("DrivePanel", "Free Space"), QT_TRANSLATE_NOOP("DrivePanel", "[None]"),
    QT_TRANSLATE_NOOP("DriveType", "Fixed (HDD)"), QT_TRANSLATE_NOOP("DriveType", "Removable"),
    QT_TRANSLATE_NOOP("DriveType", "My Folder")};

QString Translated(const char* context, const QString& text) {
    // Translation keys are UTF-8, so a caption with non-ASCII text such as "Serial №" still
    // matches its marked text.
    const QByteArray key = text.toUtf8();
    return QCoreApplication::translate(context, key.constData());
}

} // namespace

CaptionedValue SplitCaption(const QString& line) {
    // No colon (-1) or a colon at index 0 means no caption: the trimmed line becomes the value.
    // For "Free Space:   12.3 Gb" the colon is at 10, giving the caption "Free Space" and the
    // value "12.3 Gb".
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return {QString(), line.trimmed(), line};
    QString value = line.mid(colon + 1).trimmed();
    if (value == QLatin1String("[None]"))
        value = Translated("DrivePanel", value);
    return {Translated("DrivePanel", line.left(colon)), value, line};
}

std::vector<QString> AlignedCaptionTexts(const std::vector<CaptionedValue>& lines,
                                         const QFont& font) {
    std::vector<QString> out;
    // Becomes true once any caption no longer prefixes its original line, or any value no longer
    // ends its trimmed line. Either case means some translation took effect.
    bool translated = false;
    for (const CaptionedValue& line : lines)
        translated = translated ||
                     (!line.caption.isEmpty() && !line.original.startsWith(line.caption + ':')) ||
                     (!line.original.trimmed().endsWith(line.value));
    // Nothing changed, so the panel's own lines are returned as they are, keeping their original
    // padding.
    if (!translated) {
        for (const CaptionedValue& line : lines)
            out.push_back(line.original);
        return out;
    }
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const CaptionedValue& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.caption + QStringLiteral(": ")));
    for (const CaptionedValue& line : lines) {
        QString text = line.caption + QStringLiteral(": ");
        // Adds one blank at a time until the text reaches the widest caption's pixel width. With a
        // proportional font the values line up only to within one blank's width.
        while (metrics.horizontalAdvance(text) < widest)
            text += ' ';
        out.push_back(text + line.value);
    }
    return out;
}

// A type without a translation comes back as given, since translate returns the key when nothing
// matches.
QString TypeText(const std::string& text) {
    return Translated("DriveType", QString::fromStdString(text));
}

} // namespace sweepora
