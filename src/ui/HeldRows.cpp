#include "ui/HeldRows.h"

#include "platform/PathRules.h"
#include "platform/TimeLocale.h"

#include <QStringList>
#include <set>

namespace sweepora {
namespace {

constexpr std::uint64_t TicksPerMinute = 600000000ull; // 100 ns units

QString Shown(const std::string& text) {
    return QString::fromStdString(DisplayText(text));
}

} // namespace

QString HeldTexts::Mark(const HeldMark& mark, std::uint64_t modified) {
    if (mark.kind == HeldMark::Kind::InUse)
        return tr("In use by %1 (%2)").arg(Shown(mark.program)).arg(mark.pid);
    const std::uint64_t now = NowFileTime();
    const std::uint64_t minutes = now > modified ? (now - modified) / TicksPerMinute : 0;
    if (minutes < 120)
        return tr("Changed %1 min ago").arg(minutes);
    return tr("Changed %1 hours ago").arg(minutes / 60);
}

QString HeldTexts::QuestionPart(const std::vector<LeftFile>& held, int freshHours) {
    std::set<std::string> programs;
    int inUse = 0, fresh = 0;
    for (const LeftFile& file : held) {
        if (file.reason == LeftFor::InUse) {
            ++inUse;
            programs.insert(file.holder.program);
        } else {
            ++fresh;
        }
    }
    QStringList names;
    for (const std::string& program : programs)
        names << Shown(program);
    QStringList parts;
    if (inUse > 0)
        parts << tr("%1 in use by %2").arg(inUse).arg(names.join(QStringLiteral(", ")));
    if (fresh > 0)
        parts << tr("%1 changed in the last %2 hour(s)").arg(fresh).arg(freshHours);
    return parts.join(QStringLiteral("; "));
}

QString HeldTexts::Summary(const std::vector<LeftFile>& left) {
    constexpr std::size_t Named = 10;
    QStringList lines;
    lines << tr("%1 file(s) left where they are:").arg(left.size());
    for (std::size_t i = 0; i < left.size() && i < Named; ++i) {
        const LeftFile& file = left[i];
        const HeldMark mark{file.reason == LeftFor::InUse ? HeldMark::Kind::InUse
                                                          : HeldMark::Kind::Fresh,
                            file.holder.program, file.holder.pid};
        lines << Shown(file.path) + QStringLiteral(": ") + Mark(mark, file.modified);
    }
    if (left.size() > Named)
        lines << tr("... and %1 more.").arg(left.size() - Named);
    return lines.join(QLatin1Char('\n'));
}

QIcon HeldIcon() {
    static const QIcon icon(QStringLiteral(":/icons/held.svg"));
    return icon;
}

} // namespace sweepora
