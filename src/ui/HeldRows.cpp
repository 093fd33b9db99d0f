#include "ui/HeldRows.h"

#include "platform/FilesInUse.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "ui/ResultModel.h"

#include <QStringList>
#include <set>

namespace sweepora {
namespace {

constexpr std::uint64_t TicksPerMinute = 600000000ull; // 100 ns units

QString Shown(const std::string& text) {
    return QString::fromStdString(DisplayText(text));
}

} // namespace

IdentityRecorder::IdentityRecorder(ResultModel& model) : model_(model), first_(model.RowCount()) {}

void IdentityRecorder::AppendResult(const ResultEntry& row) {
    model_.AppendResult(row);
    ids_.push_back(row.Id);
}

void IdentityRecorder::ProcessMessages() {
    model_.ProcessMessages();
}

bool IdentityRecorder::FolderPass(std::string_view path) {
    return model_.FolderPass(path);
}

void IdentityRecorder::FolderNotListed(std::string_view path) {
    model_.FolderNotListed(path);
}

std::uint64_t FreshSince(int freshHours) {
    if (freshHours <= 0)
        return 0;
    const std::uint64_t now = NowFileTime();
    const std::uint64_t span = static_cast<std::uint64_t>(freshHours) * 60 * TicksPerMinute;
    return span >= now ? 1 : now - span;
}

int MarkHeldRows(ResultModel& model, int firstRow, const std::vector<FileId>& ids, int freshHours) {
    const int count = model.RowCount() - firstRow;
    if (count <= 0)
        return 0;
    const auto row = [&](std::size_t i) { return firstRow + static_cast<int>(i); };
    const std::vector<FileInUse> inUse = FindFilesInUse(
        FilesAsked{static_cast<std::size_t>(count),
                   [&](std::size_t i) { return i < ids.size() ? ids[i] : FileId{}; },
                   [&](std::size_t i) {
                       return std::string(model.Path(row(i))) + std::string(model.File(row(i)));
                   }});
    int marked = 0;
    for (const FileInUse& file : inUse) {
        model.SetHeld(row(file.index),
                      {HeldMark::Kind::InUse, file.holder.program, file.holder.pid});
        ++marked;
    }
    if (const std::uint64_t since = FreshSince(freshHours); since != 0)
        for (int r = firstRow; r < model.RowCount(); ++r)
            if (!model.Held(r) && model.ModifiedTime(r) >= since) {
                model.SetHeld(r, {HeldMark::Kind::Fresh, {}, 0});
                ++marked;
            }
    return marked;
}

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
