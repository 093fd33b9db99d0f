#pragma once
// The result list's Qt model: a thin adapter over the session's result table (the rows live
// there, once; data() asks the table).
#include "session/ResultTable.h"
#include "session/ResultTableRows.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace sweepora {

// Shows a ResultTable to Qt's views: the table's notifications become Qt's insertions, removals,
// layout changes and data changes. The rest forwards to the table, so the window and its
// tests speak to one object; Table() is for code that needs no Qt.
class ResultModel : public QAbstractTableModel,
                    public ResultSink,
                    public CheckList,
                    private ResultTableObserver {
    Q_OBJECT

public:
    explicit ResultModel(QObject* parent = nullptr);
    ~ResultModel() override;

    ResultTable& Table() { return table_; }
    const ResultTable& Table() const { return table_; }

    // Replaces the header captions (removing every column, then adding the new ones); the rows
    // are kept. Captions beyond the seven fields show empty cells.
    void SetColumns(const QStringList& captions);
    void SetMaskTexts(std::vector<std::string> masks) { table_.SetMaskTexts(std::move(masks)); }
    const std::vector<std::string>& MaskTexts() const { return table_.MaskTexts(); }

    // ResultSink, and the search's pacing: see ResultTable.
    void AppendResult(const ResultEntry& row) override { table_.AppendResult(row); }
    void ProcessMessages() override { table_.ProcessMessages(); }
    bool FolderPass(std::string_view path) override { return table_.FolderPass(path); }
    void SetMessagePump(std::function<void()> pump,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(0)) {
        table_.SetMessagePump(std::move(pump), interval);
    }
    void SetRowPacing(int eagerRows, std::chrono::milliseconds pause) {
        table_.SetRowPacing(eagerRows, pause);
    }
    std::string_view PassFolder() const { return table_.PassFolder(); }
    void SetStopRequested(bool stop) { table_.SetStopRequested(stop); }
    bool StopRequested() const { return table_.StopRequested(); }
    void Flush() { table_.Flush(); }

    void Clear() { table_.Clear(); }
    void RemoveRows(std::vector<int> rows) { table_.RemoveRows(std::move(rows)); }
    ResultEntry Entry(int row) const { return table_.Entry(row); }
    std::string_view File(int row) const { return table_.File(row); }
    std::string_view Path(int row) const { return table_.Path(row); }
    std::vector<int> LongestTexts(int column, int count) const {
        return table_.LongestTexts(column, count);
    }
    std::int64_t SizeBytes(int row) const { return table_.SizeBytes(row); }
    int MaskIndex(int row) const { return table_.MaskIndex(row); }
    std::uint32_t FolderRun(int row) const { return table_.FolderRun(row); }
    std::size_t FolderRunCount() const { return table_.FolderRunCount(); }
    std::string_view FolderRunText(std::uint32_t run) const { return table_.FolderRunText(run); }
    int TickedCount() const { return table_.TickedCount(); }
    std::int64_t TickedBytes() const { return table_.TickedBytes(); }

    // CheckList
    int RowCount() const override { return table_.RowCount(); }
    bool IsChecked(int row) const override { return table_.IsChecked(row); }
    void SetChecked(int row, bool checked) override { table_.SetChecked(row, checked); }
    bool IsHeld(int row) const override { return table_.IsHeld(row); }
    void BeginUpdate() override { table_.BeginUpdate(); }
    void EndUpdate() override { table_.EndUpdate(); }

    void SetHeld(int row, const HeldMark& mark) { table_.SetHeld(row, mark); }
    const HeldMark* Held(int row) const { return table_.Held(row); }
    std::uint64_t ModifiedTime(int row) const { return table_.ModifiedTime(row); }

    // QAbstractTableModel
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
        table_.Sort(column, order == Qt::AscendingOrder);
    }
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
    // ResultTableObserver
    void RowsShowing(int first, int last) override;
    void RowsShown(int first, int last) override;
    void RowsRemoving(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void RowsMoving(bool sort) override;
    void RowsMoved(bool sort, std::span<const int> newRow) override;
    void TicksChanged(int first, int last) override;
    void HeldChanged(int row) override;
    void MaskTextsChanged() override;
    void Clearing() override;
    void Cleared() override;
    void TickedSumsChanged() override;

    ResultTable table_;
    QStringList columns_;
    bool tickedNoticePending_ = false;
};

// The result model as disposal sees it (see ResultTableRows).
class ResultModelRows : public ResultTableRows {
public:
    explicit ResultModelRows(ResultModel& model) : ResultTableRows(model.Table()) {}
};

} // namespace sweepora
