/*
 * Turns a held mark into the session's words, with any kind but InUse told as Fresh, and gives one
 * shared padlock icon.
 */
#include "ui/qt/HeldRows.h"

#include "session/HeldTexts.h"

namespace sweepora {

QString HeldText(const HeldMark& mark, std::uint64_t modified) {
    return QString::fromStdString(
        HeldMarkText(mark.kind == HeldMark::Kind::InUse ? LeftFor::InUse : LeftFor::Fresh,
                     {mark.program, mark.pid}, modified));
}

QIcon HeldIcon() {
    static const QIcon icon(QStringLiteral(":/icons/held.svg"));
    return icon;
}

} // namespace sweepora
