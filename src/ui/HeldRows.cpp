/*
 * Records the identity of each result row as it is added, and marks rows that a pass should leave
 * alone: files open in another process, or files modified within the last few hours. It also
 * supplies the text and icon for such marks. IdentityRecorder wraps a ResultModel, forwards every
 * call, and keeps ids_ in the order rows arrive, starting from the model's row count at
 * construction. MarkHeldRows then pairs those ids with the rows from firstRow on and returns how
 * many rows it marked.
 */
#include "ui/HeldRows.h"

#include "platform/FilesInUse.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "session/HeldTexts.h"
#include "ui/ResultModel.h"

namespace sweepora {
namespace {

// 60 seconds × 10,000,000 ticks of 100 ns each give 600,000,000 ticks per minute.
constexpr std::uint64_t TicksPerMinute = 600000000ull; // 100 ns units

} // namespace

// first_ is the row the next appended result will take, so ids_[i] belongs to row first_ + i.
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
    // A span reaching back past the clock's start gives 1, not 0, because 0 means no fresh check.
    // For example, 24 hours is 864,000,000,000 ticks subtracted from now.
    return span >= now ? 1 : now - span;
}

int MarkHeldRows(ResultModel& model, int firstRow, const std::vector<FileId>& ids, int freshHours) {
    const int count = model.RowCount() - firstRow;
    if (count <= 0)
        return 0;
    const auto row = [&](std::size_t i) { return firstRow + static_cast<int>(i); };
    // Rows beyond the recorded ids are asked about with an empty FileId. Each path is the row's
    // Path and File joined exactly as they stand.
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
    // In-use marks are set first, so the fresh check skips rows already held and no row is counted
    // twice.
    if (const std::uint64_t since = FreshSince(freshHours); since != 0)
        for (int r = firstRow; r < model.RowCount(); ++r)
            if (!model.Held(r) && model.ModifiedTime(r) >= since) {
                model.SetHeld(r, {HeldMark::Kind::Fresh, {}, 0});
                ++marked;
            }
    return marked;
}

// Maps the mark kind onto the session's LeftFor values and lets HeldMarkText word it together with
// the modified time.
QString HeldTexts::Mark(const HeldMark& mark, std::uint64_t modified) {
    return QString::fromStdString(
        HeldMarkText(mark.kind == HeldMark::Kind::InUse ? LeftFor::InUse : LeftFor::Fresh,
                     {mark.program, mark.pid}, modified));
}

QIcon HeldIcon() {
    // Loaded once, on the first call, and then returned by value each time.
    static const QIcon icon(QStringLiteral(":/icons/held.svg"));
    return icon;
}

} // namespace sweepora
