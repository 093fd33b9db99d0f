#pragma once
// The rows of a search: a compact table that holds a million rows, their ticks and running sums,
// held marks and sort orders. Any window shows it through a ResultTableObserver.
#include "engine/ResultEntry.h"
#include "session/RowArray.h"
#include "targets/CheckList.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sweepora {

// Why a row is held from the tick commands: a running program holds its file, or it was changed
// lately. Shown as a mark beside the file's name, explained in its tooltip.
struct HeldMark {
    enum class Kind { InUse, Fresh };
    Kind kind = Kind::InUse;
    std::string program; // InUse: the holder's name and process id
    std::uint32_t pid = 0;
};

// The columns of a row, in the order a window shows them.
enum ResultColumn : int {
    FileColumn = 0,
    PathColumn,
    SizeColumn,
    CreationColumn,
    ModifiedColumn,
    AttributesColumn,
    MaskColumn,
    ResultFieldCount
};

// The order the rows are sorted in: a column (-1: the order they were found in) and its direction.
struct SortOrder {
    int column = -1;
    bool ascending = true;
    bool operator==(const SortOrder&) const = default;
};

// The order a click on a column's header asks for: the column ascending, or, when the rows are
// sorted by that column already, the other way round.
SortOrder HeaderClickOrder(SortOrder current, int column);

// How a view learns what changed. Every "...ing" call comes before the change and its partner
// after it, so that a view can keep its selection and scroll place. Row numbers are those a view
// knows: rows are shown to views in batches (see ResultTable::ShownRows).
class ResultTableObserver {
public:
    virtual ~ResultTableObserver() = default;
    // Rows first..last (inclusive) become shown (appended by a search, shown at a flush).
    virtual void RowsShowing(int /*first*/, int /*last*/) {}
    virtual void RowsShown(int /*first*/, int /*last*/) {}
    // The shown rows first..last go; the rows after them move up.
    virtual void RowsRemoving(int /*first*/, int /*last*/) {}
    virtual void RowsRemoved(int /*first*/, int /*last*/) {}
    // Rows move (a sort) or scattered rows go: newRow[old] is each shown row's new number, -1 for
    // a row removed.
    virtual void RowsMoving(bool /*sort*/) {}
    virtual void RowsMoved(bool /*sort*/, std::span<const int> /*newRow*/) {}
    // The ticks of the shown rows first..last may have changed.
    virtual void TicksChanged(int /*first*/, int /*last*/) {}
    // A shown row's held mark was set.
    virtual void HeldChanged(int /*row*/) {}
    // The Mask column's texts changed (SetMaskTexts).
    virtual void MaskTextsChanged() {}
    virtual void Clearing() {}
    virtual void Cleared() {}
    // The ticked count or bytes changed: once per command, however many rows it ticked.
    virtual void TickedSumsChanged() {}
};

// Holds every row's texts packed in large character blocks and each folder's Path text once per
// run of its rows, so a million rows cost little more than their characters (no heap string per
// row, no reallocation of one huge buffer). Column k is field k of the row (ResultColumn); Mask
// is the text of the mask that caught it (see SetMaskTexts).
//
// Beside the texts each row keeps the raw size and times, so that sort orders by value; the
// texts shown stay as the search made them.
//
// Rows appended by a search become shown to observers in batches: at each ProcessMessages and at
// Flush, one notification per batch. RowCount, IsChecked, SetChecked and Entry see every row
// appended so far. The texts of removed rows are given back only by Clear.
class ResultTable : public ResultSink, public CheckList {
public:
    ResultTable();
    ~ResultTable() override;
    ResultTable(const ResultTable&) = delete;
    ResultTable& operator=(const ResultTable&) = delete;

    // Observers are told of every change, in the order added; they must outlive the table or be
    // removed first.
    void AddObserver(ResultTableObserver* observer);
    void RemoveObserver(ResultTableObserver* observer);

    // The masks of the search that appends rows (its filter text split at ";"): a row's
    // MaskIndex names one of them. A row whose index lies outside shows an empty Mask cell.
    void SetMaskTexts(std::vector<std::string> masks);
    const std::vector<std::string>& MaskTexts() const { return maskTexts_; }

    // ResultSink: appends an unticked row (shown at the next flush).
    void AppendResult(const ResultEntry& row) override;
    // Flushes (when due, see SetRowPacing), then runs the message pump, if one is set. With an
    // interval, only when the pause after the last pass (or after setting the pump) is over (see
    // NextPassTime).
    void ProcessMessages() override;
    // The pump that lets the window handle pending messages during a search. A search calls
    // ProcessMessages once per folder, thousands of times a second, and every pass repaints the
    // window and lays out the list anew: the interval keeps the passes to a rate that a person
    // can see, and the pause after a slow pass keeps passes to a ninth of the time at most,
    // however long the list grows (0: a pass at every call).
    void SetMessagePump(std::function<void()> pump,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(0));
    // With a pump interval, which passes show the new rows: every pass while fewer than
    // eagerRows are shown (what the view shows at once), then one pass in every pause. Rows
    // appended below a full view change only its scroll bar, yet every flush lays the list out
    // and paints it anew. Until set: every pass. Commands over the rows (BeginUpdate, Sort,
    // ResultTableRows) show every row first, so they never act on a row nobody has seen.
    void SetRowPacing(int eagerRows, std::chrono::milliseconds pause);
    // ResultSink: runs ProcessMessages with path as the folder of the pass (see PassFolder).
    // False once a stop was requested, before or during the pass.
    bool FolderPass(std::string_view path) override;
    // The folder a search is about to list, during a message pass that FolderPass runs (the
    // pump may show it); empty otherwise.
    std::string_view PassFolder() const { return passFolder_; }
    // Asks the search that appends to this table to stop at its next folder (see FolderPass);
    // false withdraws the request. Clear does not change it.
    void SetStopRequested(bool stop) { stopRequested_ = stop; }
    bool StopRequested() const { return stopRequested_; }
    // Makes every appended row shown.
    void Flush();
    // The rows observers have been told of (the first ShownRows of RowCount).
    int ShownRows() const { return shownRows_; }

    // Removes every row and gives back the memory of their texts.
    void Clear();
    // Removes the given rows (indexes into 0..RowCount()-1, any order, duplicates allowed) in one
    // pass; the other rows keep their order and ticks. A contiguous run is announced as a
    // removal; scattered rows as a move (RowsMoved with -1 for the rows gone). Flushes first.
    // Throws std::out_of_range for a bad index, before anything changed.
    void RemoveRows(std::vector<int> rows);
    // The row's texts and tick; row must be in 0..RowCount()-1 (std::out_of_range otherwise).
    ResultEntry Entry(int row) const;
    // The text of a cell as shown (Size, dates and Attributes made from the values where the row
    // keeps none); empty for a column outside the seven. The row's range rule as Entry.
    std::string Text(int row, int column) const;
    // The row's File and Path texts, and its size in bytes (the same range rule).
    std::string_view File(int row) const;
    std::string_view Path(int row) const;
    // The shown rows whose texts in the column are longest, at most count of them, longest
    // first (ties in row order): where the widest text of a column is to be found.
    std::vector<int> LongestTexts(int column, int count) const;
    std::int64_t SizeBytes(int row) const;
    // The index of the mask that caught the row (ResultEntry::MaskIndex); -1 for none.
    int MaskIndex(int row) const;
    // Rows of one folder that were appended one after the other share a folder run: its
    // number is below FolderRunCount and its text is the rows' Path (a folder may have
    // several runs). Cheap to read for every row, unlike comparing Path texts.
    std::uint32_t FolderRun(int row) const { return At(row).bits & FolderBits; }
    std::size_t FolderRunCount() const { return folders_.size(); }
    std::string_view FolderRunText(std::uint32_t run) const { return folders_.at(run); }

    // Running sums over the ticked rows, kept current by every change of a tick, every
    // appended, removed or cleared row; reading them costs nothing, whatever the row count.
    int TickedCount() const { return tickedCount_; }
    std::int64_t TickedBytes() const { return tickedBytes_; }

    // CheckList: SetChecked tells the observers of the row's tick (once the row is shown).
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool IsChecked(int row) const override;
    void SetChecked(int row, bool checked) override;
    // Between these, SetChecked gathers the observers' notifications into one for the range of
    // changed rows and one for the sums (a million rows ticked cost one notification each).
    void BeginUpdate() override;
    void EndUpdate() override;

    // Marks a row held (see HeldMark and CheckList::IsHeld); its tick is not changed. The mark
    // moves with the row when sorted and goes with it; Clear removes every mark.
    void SetHeld(int row, const HeldMark& mark);
    // The row's mark, or null.
    const HeldMark* Held(int row) const;
    bool IsHeld(int row) const override { return Held(row) != nullptr; }
    // The modification time of the row's file (100 ns units since 1601).
    std::uint64_t ModifiedTime(int row) const { return At(row).modified; }

    // Sorts every row by a column, stably (rows that compare equal keep their order): File and
    // Path case-insensitively in natural order ("a2" before "a10"), Size by bytes, Creation and
    // Modified by time, Attributes by text, Mask by the mask's text in natural order. Ticks and
    // marks move with their rows. Flushes first. A column outside the seven fields, or a sort
    // while disposal holds the rows (ResultTableRows), leaves the order as it is. Rows appended
    // later go to the end.
    void Sort(int column, bool ascending = true);
    // A click on a column's header (see HeaderClickOrder): returns the order the rows now have,
    // the one before when Sort refuses.
    SortOrder SortByHeader(int column);
    // The order the last Sort gave; none after Clear.
    SortOrder SortedBy() const { return sortedBy_; }

private:
    static constexpr int FieldCount = ResultFieldCount;
    // A row, in 32 bytes: where its texts start (each ending in NUL, one after the other inside
    // one block), a word of bits (tick, whether its texts are made from its values, its R, A, S
    // and H attributes, its folder), and the raw values. A search's rows keep only the File
    // text (ValueTextsBit): Size, Creation, Modified and Attributes are made when shown. Other
    // rows keep all five texts: File, Size, Creation, Modified, Attributes.
    struct Row {
        std::uint32_t text; // block << OffsetBits | offset
        std::uint32_t bits;
        std::int64_t size;
        std::uint64_t created;
        std::uint64_t modified;
    };
    static_assert(sizeof(Row) == 32);
    static constexpr std::uint32_t TickBit = 0x80000000u;
    static constexpr std::uint32_t ValueTextsBit = 0x40000000u;
    static constexpr int AttributeShift = 26; // four bits: R, A, S, H
    static constexpr std::uint32_t FolderBits = (1u << AttributeShift) - 1;
    // Texts lie in blocks of 256 KiB (a longer one alone in a block of its own), so that a
    // million rows need a few hundred blocks and the last, partly used one costs little.
    static constexpr int OffsetBits = 18;
    static constexpr std::uint32_t OffsetMask = (1u << OffsetBits) - 1;
    static constexpr std::size_t BlockSize = std::size_t{1} << OffsetBits;

    const Row& At(int row) const;
    void CountTick(std::int64_t bytes, bool checked);
    // Tells the observers of changed sums, unless an update gathers them.
    void AnnounceSums();
    // A text the row holds: File, Path and Attributes of every row, all six of a row that keeps
    // its texts.
    std::string_view Field(const Row& row, int field) const;
    // Any of the seven texts, made from the values where the row does not keep it.
    std::string CellText(const Row& row, int field) const;
    char* Reserve(std::size_t bytes, std::uint32_t& position);
    std::uint32_t FolderIndex(std::string_view path);
    template <typename Call> void Tell(Call call) {
        for (ResultTableObserver* observer : observers_)
            call(*observer);
    }

    std::vector<ResultTableObserver*> observers_;
    RowArray<Row> rows_;
    // Each row's mask index + 1 (0: none), beside rows_ and in its order: the Row keeps its
    // 32 bytes, and most views never read it.
    RowArray<std::uint16_t> masks_;
    std::vector<std::string> maskTexts_;
    int shownRows_ = 0; // rows the observers have been told about
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::vector<Block> blocks_;
    std::vector<std::string_view> folders_; // texts in the blocks, one per run of rows
    int tickedCount_ = 0;
    std::int64_t tickedBytes_ = 0;
    bool sumsChanged_ = false;                 // not yet told
    int updating_ = 0;                         // BeginUpdate depth
    int changedFirst_ = -1, changedLast_ = -1; // rows changed while updating
    std::function<void()> pump_;
    std::chrono::milliseconds pumpInterval_{};
    std::chrono::steady_clock::time_point nextPump_{};
    int eagerRows_ = std::numeric_limits<int>::max();
    std::chrono::milliseconds rowPause_{};
    std::chrono::steady_clock::time_point nextRows_{};
    std::string_view passFolder_;
    bool stopRequested_ = false;
    SortOrder sortedBy_;
    int orderLocks_ = 0; // ResultTableRows alive: their row numbers must stay valid
    // The held rows' marks, by where their texts start: that never changes while a row lives.
    std::unordered_map<std::uint32_t, HeldMark> held_;

    friend class ResultTableRows;
};

// When the next paced message pass may run, after one that ran from start to end: once the
// interval is over, or eight times the pass's own duration if that is longer, so that passes
// take at most a ninth of the time however long the list grows.
std::chrono::steady_clock::time_point NextPassTime(std::chrono::steady_clock::time_point start,
                                                   std::chrono::steady_clock::time_point end,
                                                   std::chrono::milliseconds interval);

} // namespace sweepora
