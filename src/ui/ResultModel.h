#pragma once
// The rows of the result list: a compact table model that a search appends to.
#include "disposal/ResultRows.h"
#include "engine/ResultEntry.h"
#include "targets/CheckList.h"
#include "ui/RowArray.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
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

// Holds every row's texts packed in large character blocks and each folder's Path text once per
// run of its rows, so a million rows cost little more than their characters (no heap string per
// row, no reallocation of one huge buffer). Column k shows field k of the row: File, Path, Size,
// Creation, Modified, Attributes, Mask (the text of the mask that caught it, see SetMaskTexts);
// the tick sits in column 0.
//
// Beside the texts each row keeps the raw size and times, so that sort orders by value; the
// texts shown stay as the search made them.
//
// Rows appended by a search become visible to views in batches: at each ProcessMessages and at
// Flush, one insertion notification per batch. RowCount, IsChecked, SetChecked and Entry see every
// row appended so far. The texts of removed rows are given back only by Clear.
class ResultModel : public QAbstractTableModel, public ResultSink, public CheckList {
    Q_OBJECT

public:
    explicit ResultModel(QObject* parent = nullptr);
    ~ResultModel() override;

    // Replaces the header captions (removing every column, then adding the new ones); the rows
    // are kept. Captions beyond the seven fields show empty cells.
    void SetColumns(const QStringList& captions);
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
    // The pump that lets the user interface handle pending messages during a search. A search
    // calls ProcessMessages once per folder, thousands of times a second, and every pass repaints
    // the window and lays out the list anew: the interval keeps the passes to a rate that a
    // person can see, and the pause after a slow pass keeps passes to a ninth of the time at
    // most, however long the list grows (0: a pass at every call).
    void SetMessagePump(std::function<void()> pump,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(0));
    // With a pump interval, which passes show the new rows: every pass while fewer than
    // eagerRows are shown (what the view shows at once), then one pass in every pause. Rows
    // appended below a full view change only its scroll bar, yet every flush lays the list out
    // and paints it anew. Until set: every pass. Commands over the rows (BeginUpdate, sort,
    // ResultModelRows) show every row first, so they never act on a row nobody has seen.
    void SetRowPacing(int eagerRows, std::chrono::milliseconds pause);
    // ResultSink: runs ProcessMessages with path as the folder of the pass (see PassFolder).
    // False once a stop was requested, before or during the pass.
    bool FolderPass(std::string_view path) override;
    // The folder a search is about to list, during a message pass that FolderPass runs (the
    // pump may show it); empty otherwise.
    std::string_view PassFolder() const { return passFolder_; }
    // Asks the search that appends to this model to stop at its next folder (see FolderPass);
    // false withdraws the request. Clear does not change it.
    void SetStopRequested(bool stop) { stopRequested_ = stop; }
    bool StopRequested() const { return stopRequested_; }
    // Makes every appended row visible to the views.
    void Flush();

    // Removes every row and gives back the memory of their texts.
    void Clear();
    // Removes the given rows (indexes into 0..RowCount()-1, any order, duplicates allowed) in one
    // pass; the other rows keep their order, ticks and, in views, their selection. A contiguous
    // run is announced as a removal; scattered rows as one layout change, with the views'
    // persistent indexes moved along. Flushes first. Throws std::out_of_range for a bad index,
    // before anything changed.
    void RemoveRows(std::vector<int> rows);
    // The row's texts and tick; row must be in 0..RowCount()-1 (std::out_of_range otherwise).
    ResultEntry Entry(int row) const;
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

    // CheckList: SetChecked raises dataChanged for the row's tick (once the row is visible).
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    bool IsChecked(int row) const override;
    void SetChecked(int row, bool checked) override;
    // Between these, SetChecked gathers the views' notifications into one for the range of
    // changed rows (a million rows ticked cost one notification, not a million).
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
    // Modified by time, Attributes by text, Mask by the mask's text in natural order. Ticks and, in
    // views, selections move with their rows. Flushes first. A column outside the seven fields, or
    // a sort while disposal holds the rows (ResultModelRows), leaves the order as it is. Rows
    // appended later go to the end.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

signals:
    // The ticked sums changed. Raised once, from the event loop, after any number of changes
    // (ticking a million rows gives one notice).
    void TickedChanged();

private:
    static constexpr int FieldCount = 7;
    static constexpr int MaskField = 6;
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
    void NoteTickedChange();
    // A text the row holds: File, Path and Attributes of every row, all six of a row that keeps
    // its texts.
    std::string_view Field(const Row& row, int field) const;
    // Any of the six texts, made from the values where the row does not keep it.
    std::string CellText(const Row& row, int field) const;
    char* Reserve(std::size_t bytes, std::uint32_t& position);
    std::uint32_t FolderIndex(std::string_view path);

    QStringList columns_;
    RowArray<Row> rows_;
    // Each row's mask index + 1 (0: none), beside rows_ and in its order: the Row keeps its
    // 32 bytes, and most views never read it.
    RowArray<std::uint16_t> masks_;
    std::vector<std::string> maskTexts_;
    int visibleRows_ = 0; // rows the views have been told about
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::vector<Block> blocks_;
    std::vector<std::string_view> folders_; // texts in the blocks, one per run of rows
    int tickedCount_ = 0;
    std::int64_t tickedBytes_ = 0;
    bool tickedNoticePending_ = false;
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
    int orderLocks_ = 0; // ResultModelRows alive: their row numbers must stay valid
    // The held rows' marks, by where their texts start: that never changes while a row lives.
    std::unordered_map<std::uint32_t, HeldMark> held_;

    friend class ResultModelRows;
};

// When the next paced message pass may run, after one that ran from start to end: once the
// interval is over, or eight times the pass's own duration if that is longer, so that passes
// take at most a ninth of the time however long the list grows.
std::chrono::steady_clock::time_point NextPassTime(std::chrono::steady_clock::time_point start,
                                                   std::chrono::steady_clock::time_point end,
                                                   std::chrono::milliseconds interval);

// The result model as disposal sees it. Removals arrive one row at a time from the last row to
// the first; they are gathered and applied to the model in one pass by Commit (or the
// destructor), so a large list is not shifted once per row. Reading or removing a row at or
// after a gathered removal applies the gathered ones first, so every call sees the rows as if
// each removal had happened at once.
//
// While it lives, the model does not sort (the gathered row numbers must stay valid).
class ResultModelRows : public ResultRows {
public:
    explicit ResultModelRows(ResultModel& model) : model_(model) {
        model_.Flush();
        ++model_.orderLocks_;
    }
    ~ResultModelRows() override;
    ResultModelRows(const ResultModelRows&) = delete;
    ResultModelRows& operator=(const ResultModelRows&) = delete;

    int RowCount() const override;
    bool IsChecked(int row) const override;
    std::string File(int row) const override;
    std::string Path(int row) const override;
    void RemoveRow(int row) override;
    // Applies the gathered removals to the model.
    void Commit();

private:
    void Apply() const;
    void CommitIfAffected(int row) const;

    ResultModel& model_;
    mutable std::vector<int> pending_; // descending
};

} // namespace sweepora
