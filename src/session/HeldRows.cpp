/*
 * Passes a search's rows on to the ResultTable while keeping each row's FileId, then marks rows
 * held after the search ends. IdentityRecorder records the table's row count when it is built, so
 * its ids line up with the rows from FirstRow on. MarkHeldRows takes that first row and those ids,
 * asks once which files running programs hold, and then marks rows changed recently.
 */
#include "session/HeldRows.h"

#include "platform/FilesInUse.h"
#include "platform/TimeLocale.h"
#include "session/ResultTable.h"

#include <string>

namespace sweepora {
namespace {

// 3600 seconds times 10,000,000 ticks of 100 ns each.
constexpr std::uint64_t TicksPerHour = 36000000000ull; // 100 ns units

} // namespace

// Rows appended through the recorder start at this row count, which FirstRow reports.
IdentityRecorder::IdentityRecorder(ResultTable& table) : table_(table), first_(table.RowCount()) {}

void IdentityRecorder::AppendResult(const ResultEntry& row) {
    table_.AppendResult(row);
    // One id per row, pushed after the table has the row, so index i matches row first_ + i.
    ids_.push_back(row.Id);
}

void IdentityRecorder::ProcessMessages() {
    table_.ProcessMessages();
}

bool IdentityRecorder::FolderPass(std::string_view path) {
    return table_.FolderPass(path);
}

void IdentityRecorder::FolderNotListed(std::string_view path) {
    table_.FolderNotListed(path);
}

std::uint64_t FreshSince(int freshHours) {
    if (freshHours <= 0)
        return 0;
    const std::uint64_t now = NowFileTime();
    const std::uint64_t span = static_cast<std::uint64_t>(freshHours) * TicksPerHour;
    // When the span reaches back before the clock's start, the result is 1 rather than 0, because
    // 0 means that nothing counts as fresh; with 24 hours, since is now minus 864,000,000,000.
    return span >= now ? 1 : now - span;
}

int MarkHeldRows(ResultTable& table, int firstRow, const std::vector<FileId>& ids, int freshHours) {
    const int count = table.RowCount() - firstRow;
    // No rows were appended: the processes are not queried at all.
    if (count <= 0)
        return 0;
    const auto row = [&](std::size_t i) { return firstRow + static_cast<int>(i); };
    const std::vector<FileInUse> inUse = FindFilesInUse(
        FilesAsked{static_cast<std::size_t>(count),
                   [&](std::size_t i) { return i < ids.size() ? ids[i] : FileId{}; },
                   [&](std::size_t i) {
                       return std::string(table.Path(row(i))) + std::string(table.File(row(i)));
                   }});
    int marked = 0;
    for (const FileInUse& file : inUse) {
        // file.index counts among the files asked, so row() maps it back to the table row.
        table.SetHeld(row(file.index),
                      {HeldMark::Kind::InUse, file.holder.program, file.holder.pid});
        ++marked;
    }
    // The fresh pass skips rows already held, so a file in use keeps that mark and is counted
    // once; a time equal to since counts as fresh.
    if (const std::uint64_t since = FreshSince(freshHours); since != 0)
        for (int r = firstRow; r < table.RowCount(); ++r)
            if (!table.Held(r) && table.ModifiedTime(r) >= since) {
                table.SetHeld(r, {HeldMark::Kind::Fresh, {}, 0});
                ++marked;
            }
    return marked;
}

} // namespace sweepora
