/*
 * Holds a search's result rows in compact form and tells registered observers about every change
 * so that list views can follow them. Each row keeps its file texts in shared character blocks,
 * its folder as an index into a per-run list of folder texts, and its size, times, attribute
 * letters, tick and text mode packed into a small record, with mask indexes in a parallel array.
 * Appended rows stay hidden until Flush announces them. Flush runs directly, from BeginUpdate,
 * before sorting or removing, or from the paced message pump that FolderPass drives during a
 * search. Sorting and removal rearrange rows in place and hand observers an old-to-new index map.
 * Tick sums and tick repaints are held back while BeginUpdate/EndUpdate calls are nested.
 */
#include "session/ResultTable.h"

#include "engine/DisplayTexts.h"
#include "platform/FileTime.h"
#include "session/TextOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace sweepora {

ResultTable::ResultTable() = default;

ResultTable::~ResultTable() = default;

// A null observer and one already registered are ignored, so each observer is told once per
// change.
void ResultTable::AddObserver(ResultTableObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void ResultTable::RemoveObserver(ResultTableObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Rows keep their stored mask indexes, so the new list must still match them; an index past its
// end shows as an empty cell.
void ResultTable::SetMaskTexts(std::vector<std::string> masks) {
    maskTexts_ = std::move(masks);
    Tell([](ResultTableObserver& o) { o.MaskTextsChanged(); });
}

// Hands out bytes from the last block, or from a new one when they don't fit, and packs the block
// number into the high bits of position and the start offset into the low OffsetBits. The block's
// characters live in their own heap array, so pointers and views into it stay valid when blocks_
// grows.
char* ResultTable::Reserve(std::size_t bytes, std::uint32_t& position) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < bytes) {
        if (blocks_.size() >= (std::size_t{1} << (32 - OffsetBits)))
            throw std::length_error("too many result texts");
        Block fresh;
        fresh.capacity = std::max(BlockSize, bytes); // a longer text has a block of its own
        fresh.data = std::make_unique_for_overwrite<char[]>(fresh.capacity);
        blocks_.push_back(std::move(fresh));
    }
    Block& last = blocks_.back();
    position = static_cast<std::uint32_t>((blocks_.size() - 1) << OffsetBits | last.used);
    char* out = last.data.get() + last.used;
    last.used += bytes;
    return out;
}

// Rows arrive folder by folder, so comparing with the last folder alone catches nearly every row.
std::uint32_t ResultTable::FolderIndex(std::string_view path) {
    if (!folders_.empty() && folders_.back() == path)
        return static_cast<std::uint32_t>(folders_.size() - 1); // the usual case: same folder
    // A folder whose rows come in several runs (its files before and after a subfolder's) is
    // kept once per run: cheaper than looking every folder up, and a folder has at most one run
    // more than it has subfolders.
    if (folders_.size() > FolderBits)
        throw std::length_error("too many result folders");
    std::uint32_t position = 0;
    // The folder text is stored with a terminator in the same blocks as the row texts, and
    // folders_ views point into it; Clear drops both together.
    char* text = Reserve(path.size() + 1, position);
    std::memcpy(text, path.data(), path.size());
    text[path.size()] = '\0';
    folders_.emplace_back(text, path.size());
    return static_cast<std::uint32_t>(folders_.size() - 1);
}

namespace {

// The R, A, S and H bits of an attribute word, as four bits, and back.
constexpr std::uint16_t Letters[] = {faReadOnly, faArchive, faSystem, faHidden};

// For example, a read-only hidden file packs to bits 0 and 3, which is 9.
std::uint32_t PackAttributes(std::uint16_t attributes) {
    std::uint32_t packed = 0;
    for (unsigned i = 0; i < 4; ++i)
        if (attributes & Letters[i])
            packed |= 1u << i;
    return packed;
}

std::uint16_t UnpackAttributes(std::uint32_t packed) {
    std::uint16_t attributes = 0;
    for (unsigned i = 0; i < 4; ++i)
        if (packed & (1u << i))
            attributes |= Letters[i];
    return attributes;
}

} // namespace

// Copies the row's texts into one run of terminated strings: File, Size, Creation, Modified,
// Attributes. With TextsFromValues only File is kept, and the rest are rebuilt from the numbers
// when asked for. File "a.txt" alone takes 6 bytes. No observer is told here; the row shows at the
// next Flush.
void ResultTable::AppendResult(const ResultEntry& row) {
    const std::string* texts[] = {&row.File, &row.Size, &row.Creation, &row.Modified,
                                  &row.Attributes};
    const std::span<const std::string* const> kept(texts, row.TextsFromValues ? 1 : 5);
    std::size_t bytes = 0;
    for (const std::string* text : kept)
        bytes += text->size() + 1;
    const std::uint32_t folder = FolderIndex(row.Path);
    Row added{};
    char* out = Reserve(bytes, added.text);
    for (const std::string* text : kept) {
        std::memcpy(out, text->data(), text->size());
        out += text->size();
        *out++ = '\0';
    }
    added.bits = folder | PackAttributes(row.AttributeBits) << AttributeShift |
                 (row.TextsFromValues ? ValueTextsBit : 0);
    added.size = row.SizeBytes;
    added.created = row.CreationTime;
    added.modified = row.ModifiedTime;
    rows_.push_back(added);
    // Masks are stored as index plus one, so 0 means no mask; a negative index or one of 0xFFFF or
    // more is stored as 0.
    masks_.push_back(row.MaskIndex >= 0 && row.MaskIndex < 0xFFFF
                         ? static_cast<std::uint16_t>(row.MaskIndex + 1)
                         : std::uint16_t{0});
}

// At is called only for its range check; a row with no mask gives -1.
int ResultTable::MaskIndex(int row) const {
    At(row);
    return masks_[static_cast<size_t>(row)] - 1;
}

// Only marks the sums as changed; AnnounceSums decides when observers hear of it.
void ResultTable::CountTick(std::int64_t bytes, bool checked) {
    tickedCount_ += checked ? 1 : -1;
    tickedBytes_ += checked ? bytes : -bytes;
    sumsChanged_ = true;
}

// Inside BeginUpdate/EndUpdate nothing is announced, and EndUpdate calls this again once the
// outermost update ends.
void ResultTable::AnnounceSums() {
    if (updating_ > 0 || !sumsChanged_)
        return;
    sumsChanged_ = false;
    Tell([](ResultTableObserver& o) { o.TickedSumsChanged(); });
}

std::int64_t ResultTable::SizeBytes(int row) const {
    return At(row).size;
}

void ResultTable::SetMessagePump(std::function<void()> pump, std::chrono::milliseconds interval) {
    pump_ = std::move(pump);
    pumpInterval_ = interval;
    // The first pump comes one interval after this call, not at once.
    nextPump_ = std::chrono::steady_clock::now() + pumpInterval_;
}

void ResultTable::SetRowPacing(int eagerRows, std::chrono::milliseconds pause) {
    eagerRows_ = eagerRows;
    rowPause_ = pause;
    // A zero time point lets the next due pump show rows at once.
    nextRows_ = {};
}

// A stop asked for by the pump, or earlier, ends the pass. passFolder_ names the folder only while
// the pump runs, and it is reset on both the normal and the throwing path.
bool ResultTable::FolderPass(std::string_view path) {
    if (stopRequested_)
        return false;
    passFolder_ = path;
    try {
        ProcessMessages();
    } catch (...) {
        passFolder_ = {};
        throw;
    }
    passFolder_ = {};
    return !stopRequested_;
}

void ResultTable::ProcessMessages() {
    // With no interval, every call shows the new rows and pumps, so nothing is paced.
    if (pumpInterval_.count() <= 0) {
        Flush();
        if (pump_)
            pump_();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    if (start < nextPump_)
        return;
    // The first eagerRows_ rows show at every pump; after that new rows show at most once per
    // rowPause_.
    if (shownRows_ < eagerRows_ || start >= nextRows_) {
        Flush();
        nextRows_ = start + rowPause_;
    }
    if (pump_)
        pump_();
    const auto end = std::chrono::steady_clock::now();
    nextPump_ = NextPassTime(start, end, pumpInterval_);
}

std::chrono::steady_clock::time_point NextPassTime(std::chrono::steady_clock::time_point start,
                                                   std::chrono::steady_clock::time_point end,
                                                   std::chrono::milliseconds interval) {
    // The wait after a pump is the interval or eight times the pump's own time, whichever is
    // longer. With a 50 ms interval, a 20 ms pump waits 160 ms and a 5 ms pump waits 50 ms, so
    // pumping stays near a ninth of the time at most.
    return end + std::max<std::chrono::steady_clock::duration>(interval, (end - start) * 8);
}

void ResultTable::Flush() {
    const int total = RowCount();
    if (total == shownRows_)
        return;
    const int first = shownRows_;
    // RowsShowing comes before shownRows_ grows and RowsShown after it, so an observer sees the
    // old count first and the new count after.
    Tell([&](ResultTableObserver& o) { o.RowsShowing(first, total - 1); });
    shownRows_ = total;
    Tell([&](ResultTableObserver& o) { o.RowsShown(first, total - 1); });
}

void ResultTable::Clear() {
    Tell([](ResultTableObserver& o) { o.Clearing(); });
    // held_ is keyed by text positions, which a new search hands out again, so it must go with the
    // blocks.
    held_.clear();
    rows_.release();
    masks_.release();
    shownRows_ = 0;
    sortedBy_ = {};
    // Swapping with empty vectors frees the memory, which clear() alone would keep.
    std::vector<Block>().swap(blocks_);
    std::vector<std::string_view>().swap(folders_);
    changedFirst_ = changedLast_ = -1;
    if (tickedCount_ != 0) {
        tickedCount_ = 0;
        tickedBytes_ = 0;
        sumsChanged_ = true;
    }
    Tell([](ResultTableObserver& o) { o.Cleared(); });
    AnnounceSums();
}

void ResultTable::RemoveRows(std::vector<int> rows) {
    // Every index is checked before any change, so a bad one throws with the table untouched; an
    // empty list returns after the check.
    for (int row : rows)
        At(row); // range check before anything changes
    if (rows.empty())
        return;
    // Sorting and dropping duplicates lets a row named twice be removed and uncounted once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Observers must know every row before they are told of indexes being removed.
    Flush();
    for (int row : rows)
        if (IsChecked(row))
            CountTick(SizeBytes(row), false);
    const int first = rows.front();
    const int last = rows.back();
    // A contiguous set, such as {5,3,4} sorted to 3..5, is removed as one range. The removed rows'
    // texts stay in the blocks until Clear.
    if (last - first + 1 == static_cast<int>(rows.size())) {
        Tell([&](ResultTableObserver& o) { o.RowsRemoving(first, last); });
        rows_.erase(static_cast<size_t>(first), static_cast<size_t>(last) + 1);
        masks_.erase(static_cast<size_t>(first), static_cast<size_t>(last) + 1);
        shownRows_ = RowCount();
        Tell([&](ResultTableObserver& o) { o.RowsRemoved(first, last); });
        AnnounceSums();
        return;
    }
    // Scattered rows: one pass over the rows, then the views' indexes follow the survivors.
    Tell([](ResultTableObserver& o) { o.RowsMoving(false); });
    // newRow maps each old index to its new one, or -1 when removed: taking rows 1 and 3 out of
    // five gives 0,-1,1,-1,2.
    std::vector<int> newRow(rows_.size());
    auto removed = rows.begin();
    int kept = 0;
    for (int row = 0; row < RowCount(); ++row) {
        if (removed != rows.end() && *removed == row) {
            newRow[static_cast<size_t>(row)] = -1;
            ++removed;
            continue;
        }
        newRow[static_cast<size_t>(row)] = kept;
        masks_[static_cast<size_t>(kept)] = masks_[static_cast<size_t>(row)];
        rows_[static_cast<size_t>(kept++)] = rows_[static_cast<size_t>(row)];
    }
    rows_.shrink(static_cast<size_t>(kept));
    masks_.shrink(static_cast<size_t>(kept));
    shownRows_ = kept;
    Tell([&](ResultTableObserver& o) { o.RowsMoved(false, newRow); });
    AnnounceSums();
}

// Clicking the sorted column reverses it; another column starts ascending. From {2, ascending},
// clicking 2 gives {2, descending} and clicking 3 gives {3, ascending}.
SortOrder HeaderClickOrder(SortOrder current, int column) {
    return {column, current.column == column ? !current.ascending : true};
}

// Returns sortedBy_ rather than order, so a refused sort reports the order still in force.
SortOrder ResultTable::SortByHeader(int column) {
    const SortOrder order = HeaderClickOrder(sortedBy_, column);
    Sort(order.column, order.ascending);
    return sortedBy_;
}

void ResultTable::Sort(int column, bool ascending) {
    // A bad column or an active order lock leaves rows and sortedBy_ unchanged.
    if (column < 0 || column >= FieldCount || orderLocks_ > 0)
        return;
    Flush();
    sortedBy_ = {column, ascending};
    const size_t n = rows_.size();
    // Sort row numbers rather than rows: a quarter of the memory, and the old position of each
    // row stays known for the views' indexes.
    std::vector<std::uint32_t> sorted;
    // Descending swaps the comparator's arguments instead of reversing the result, so equal rows
    // keep their old order both ways.
    const auto sortBy = [&](auto less) {
        sorted.resize(n);
        std::iota(sorted.begin(), sorted.end(), 0u);
        if (ascending)
            std::stable_sort(sorted.begin(), sorted.end(), less);
        else
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](std::uint32_t x, std::uint32_t y) { return less(y, x); });
    };
    switch (column) {
    case 1: { // each folder's place among all folders, worked out once
        std::vector<std::uint32_t> byName(folders_.size());
        for (size_t i = 0; i < byName.size(); ++i)
            byName[i] = static_cast<std::uint32_t>(i);
        std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t x, std::uint32_t y) {
            return NaturalCompare(folders_[x], folders_[y]) < 0;
        });
        // Runs of the same folder share one rank, so their rows sort together. For folders
        // "/b","/a","/b", byName is 1,0,2 and the ranks are 1,0,1.
        std::vector<std::uint32_t> rank(folders_.size());
        for (size_t i = 0; i < byName.size(); ++i)
            rank[byName[i]] =
                i > 0 && NaturalCompare(folders_[byName[i]], folders_[byName[i - 1]]) == 0
                    ? rank[byName[i - 1]]
                    : static_cast<std::uint32_t>(i);
        sortBy([&](std::uint32_t x, std::uint32_t y) {
            return rank[rows_[x].bits & FolderBits] < rank[rows_[y].bits & FolderBits];
        });
        break;
    }
    case 2:
        sortBy([&](std::uint32_t x, std::uint32_t y) { return rows_[x].size < rows_[y].size; });
        break;
    case MaskColumn: { // each mask's place among the masks' texts; rows of no mask first
        std::vector<std::uint32_t> byText(maskTexts_.size());
        std::iota(byText.begin(), byText.end(), 0u);
        std::stable_sort(byText.begin(), byText.end(), [&](std::uint32_t x, std::uint32_t y) {
            return NaturalCompare(maskTexts_[x], maskTexts_[y]) < 0;
        });
        // A mask with text index i is stored as i+1 and ranked by its text's place, plus one.
        // Stored values with no text keep rank 0, like rows without a mask.
        std::vector<std::uint32_t> rank(0x10000, 0); // by stored index: 0 is "no mask"
        for (size_t i = 0; i < byText.size() && byText[i] + 1 < rank.size(); ++i)
            rank[byText[i] + 1] = static_cast<std::uint32_t>(i + 1);
        sortBy([&](std::uint32_t x, std::uint32_t y) { return rank[masks_[x]] < rank[masks_[y]]; });
        break;
    }
    case 3:
        sortBy(
            [&](std::uint32_t x, std::uint32_t y) { return rows_[x].created < rows_[y].created; });
        break;
    case 4:
        sortBy([&](std::uint32_t x, std::uint32_t y) {
            return rows_[x].modified < rows_[y].modified;
        });
        break;
    default: // File by natural order, Attributes by text
        // TextOrder returns the finished order itself and gets ascending directly.
        sorted = TextOrder(
            static_cast<std::uint32_t>(n),
            [&](std::uint32_t row) { return Field(rows_[row], column); }, column == 0, ascending);
        break;
    }
    Tell([](ResultTableObserver& o) { o.RowsMoving(true); });
    {
        // Gathers the masks through a temporary copy, since reading and writing masks_ in place
        // would mix old and new values.
        std::vector<std::uint16_t> masks(n);
        for (size_t i = 0; i < n; ++i)
            masks[i] = masks_[sorted[i]];
        std::copy(masks.begin(), masks.end(), masks_.data());
    }
    // sorted[i] is the old row that goes to place i; newRow is its inverse.
    std::vector<int> newRow(n);
    for (size_t i = 0; i < n; ++i)
        newRow[sorted[i]] = static_cast<int>(i);
    // Move the rows into place cycle by cycle, marking each place done in sorted.
    constexpr std::uint32_t Done = 0xFFFFFFFFu;
    // Each row is moved once while one spare Row is held. For sorted 2,0,1: place 0 gets old 2,
    // place 2 gets old 1, and place 1 gets the saved old 0. Ticks move with the bits, and held_
    // marks follow through the text positions.
    for (size_t start = 0; start < n; ++start) {
        if (sorted[start] == Done || sorted[start] == start) {
            sorted[start] = Done;
            continue;
        }
        const Row first = rows_[start];
        size_t at = start;
        for (;;) {
            const std::uint32_t from = sorted[at];
            sorted[at] = Done;
            if (from == start) {
                rows_[at] = first;
                break;
            }
            rows_[at] = rows_[from];
            at = from;
        }
    }
    Tell([&](ResultTableObserver& o) { o.RowsMoved(true, newRow); });
}

const ResultTable::Row& ResultTable::At(int row) const {
    // Checks against every row, shown or not.
    if (row < 0 || row >= RowCount())
        throw std::out_of_range("result row out of range");
    return rows_[static_cast<size_t>(row)];
}

// The block holds File, Size, Creation, Modified, Attributes, so field f after Path is string f-1.
// Modified (4) skips three strings. For value-text rows only File is stored, so fields 2 to 4 are
// left to CellText.
std::string_view ResultTable::Field(const Row& row, int field) const {
    if (field == 1)
        return folders_[row.bits & FolderBits];
    const bool valueTexts = (row.bits & ValueTextsBit) != 0;
    if (valueTexts && field == 5)
        return AttributeTextView(UnpackAttributes(row.bits >> AttributeShift));
    const int stored = field == 0 || valueTexts ? 0 : field - 1; // the Path is not in the block
    const char* p = blocks_[row.text >> OffsetBits].data.get() + (row.text & OffsetMask);
    for (int i = 0; i < stored; ++i)
        p += std::strlen(p) + 1;
    return p;
}

std::string ResultTable::CellText(const Row& row, int field) const {
    if (field == MaskColumn) {
        // Works out the row's index from its address, so row must refer into rows_.
        const int mask = masks_[static_cast<size_t>(&row - rows_.data())] - 1;
        return mask >= 0 && mask < static_cast<int>(maskTexts_.size())
                   ? maskTexts_[static_cast<size_t>(mask)]
                   : std::string();
    }
    if ((row.bits & ValueTextsBit) == 0 || field < 2 || field > 4)
        return std::string(Field(row, field));
    if (field == 2)
        return FormatSizeText(row.size);
    return FileTimeText(field == 3 ? row.created : row.modified);
}

std::string ResultTable::Text(int row, int column) const {
    const Row& r = At(row);
    // The row is still range-checked; only a bad column gives an empty text.
    return column >= 0 && column < FieldCount ? CellText(r, column) : std::string();
}

std::string_view ResultTable::File(int row) const {
    return Field(At(row), 0);
}

std::string_view ResultTable::Path(int row) const {
    return Field(At(row), 1);
}

// Only shown rows are looked at. The result is longest first.
std::vector<int> ResultTable::LongestTexts(int column, int count) const {
    if (column < 0 || column >= FieldCount || count <= 0)
        return {};
    // A min-heap of the longest so far: (length, -row), so that of equal lengths the earlier
    // row counts as longer.
    std::vector<std::pair<std::size_t, int>> heap;
    // Used as the heap's comparator, greater-than puts the shortest kept item at the front, ready
    // to be replaced.
    const auto longer = [](const auto& x, const auto& y) { return x > y; };
    for (int row = 0; row < shownRows_; ++row) {
        const Row& r = rows_[static_cast<size_t>(row)];
        // File and Path are measured as views, avoiding a string copy per row.
        const std::size_t length =
            column == 0 || column == 1 ? Field(r, column).size() : CellText(r, column).size();
        const std::pair<std::size_t, int> item(length, -row);
        if (static_cast<int>(heap.size()) < count) {
            heap.push_back(item);
            std::push_heap(heap.begin(), heap.end(), longer);
        } else if (longer(item, heap.front())) {
            std::pop_heap(heap.begin(), heap.end(), longer);
            heap.back() = item;
            std::push_heap(heap.begin(), heap.end(), longer);
        }
    }
    // For count 2 and lengths 5, 7, 7 in rows 0 to 2, rows 1 then 2 come back.
    std::sort(heap.begin(), heap.end(), longer);
    std::vector<int> rows;
    rows.reserve(heap.size());
    for (const auto& [length, row] : heap)
        rows.push_back(-row);
    return rows;
}

ResultEntry ResultTable::Entry(int row) const {
    const Row& r = At(row);
    ResultEntry e;
    e.File = Field(r, 0);
    e.Path = Field(r, 1);
    e.Size = CellText(r, 2);
    e.Creation = CellText(r, 3);
    e.Modified = CellText(r, 4);
    // Field gives the attributes text in both modes; for value-text rows it is built from the
    // bits.
    e.Attributes = Field(r, 5);
    e.Checked = (r.bits & TickBit) != 0;
    e.SizeBytes = r.size;
    e.CreationTime = r.created;
    e.ModifiedTime = r.modified;
    e.AttributeBits = UnpackAttributes(r.bits >> AttributeShift);
    e.MaskIndex = masks_[static_cast<size_t>(row)] - 1;
    return e;
}

bool ResultTable::IsChecked(int row) const {
    return (At(row).bits & TickBit) != 0;
}

void ResultTable::SetChecked(int row, bool checked) {
    // At checks the range and gives a const row; its offset gives the writable one.
    Row& r = rows_[static_cast<size_t>(&At(row) - rows_.data())];
    if (((r.bits & TickBit) != 0) != checked)
        CountTick(SizeBytes(row), checked);
    r.bits = checked ? r.bits | TickBit : r.bits & ~TickBit;
    // During an update, changes to shown rows only widen one range. Rows not yet shown are not
    // repainted, since their Flush covers them.
    if (updating_ > 0 && row < shownRows_) {
        changedFirst_ = changedFirst_ < 0 ? row : std::min(changedFirst_, row);
        changedLast_ = std::max(changedLast_, row);
        return;
    }
    if (row < shownRows_)
        Tell([&](ResultTableObserver& o) { o.TicksChanged(row, row); });
    AnnounceSums();
}

void ResultTable::BeginUpdate() {
    // Updates nest; only the outermost one flushes, so rows added earlier are shown before ticks
    // are batched.
    if (updating_++ == 0)
        Flush();
}

void ResultTable::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing.
    if (updating_ == 0 || --updating_ > 0)
        return;
    if (changedFirst_ >= 0) {
        // The batched range is clipped to the rows now shown, and nothing is told when it ends up
        // empty.
        const int last = std::min(changedLast_, shownRows_ - 1);
        const int first = changedFirst_;
        changedFirst_ = changedLast_ = -1;
        if (first <= last)
            Tell([&](ResultTableObserver& o) { o.TicksChanged(first, last); });
    }
    AnnounceSums();
}

void ResultTable::SetHeld(int row, const HeldMark& mark) {
    // Marks are keyed by the row's text position, which follows the row through sorting and
    // removal, unlike its index.
    held_[At(row).text] = mark;
    if (row < shownRows_)
        Tell([&](ResultTableObserver& o) { o.HeldChanged(row); });
}

const HeldMark* ResultTable::Held(int row) const {
    // With no marks at all, the row is not range-checked and nullptr comes back even for a bad
    // index.
    if (held_.empty())
        return nullptr;
    const auto held = held_.find(At(row).text);
    return held == held_.end() ? nullptr : &held->second;
}

} // namespace sweepora
