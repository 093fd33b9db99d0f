#pragma once
// The rows of the result list: a compact table model that a search appends to.
#include "engine/ResultEntry.h"
#include "targets/Dops.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sweepora {

// Holds every row's texts in one character store and each folder's Path text once, so a
// million rows cost little more than their characters. Column k shows field k of the row:
// File, Path, Size, Creation, Modified, Attributes; the tick sits in column 0.
//
// Rows appended by a search become visible to views in batches: at each ProcessMessages and at
// Flush. Count, Checked, SetChecked and Entry see every row appended so far.
class ResultModel : public QAbstractTableModel, public ResultSink, public CheckList {
    Q_OBJECT

public:
    explicit ResultModel(QObject* parent = nullptr);

    // Replaces the header captions (removing every column, then adding the new ones); the rows
    // are kept. Captions beyond the six fields show empty cells.
    void SetColumns(const QStringList& captions);

    // ResultSink: appends an unticked row (shown at the next flush).
    void AppendResult(const ResultEntry& row) override;
    // Flushes, then runs the message pump, if one is set.
    void ProcessMessages() override;
    // The pump that lets the user interface handle pending messages during a search.
    void SetMessagePump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Makes every appended row visible to the views.
    void Flush();

    // Removes every row.
    void Clear();
    // The row's texts and tick; row must be in 0..Count()-1.
    ResultEntry Entry(int row) const;

    // CheckList: SetChecked raises dataChanged for the row's tick (once the row is visible).
    int Count() const override { return static_cast<int>(rows_.size()); }
    bool Checked(int row) const override;
    void SetChecked(int row, bool checked) override;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    static constexpr int FieldCount = 6;
    struct Row {
        std::uint64_t text;   // offset into texts_: File, Size, Creation, Modified, Attributes,
                              // each ending in NUL
        std::uint32_t folder; // index into folders_
        bool checked;
    };
    std::string Field(const Row& row, int field) const;

    QStringList columns_;
    std::vector<Row> rows_;
    int visibleRows_ = 0; // rows the views have been told about
    std::string texts_;
    std::vector<std::string> folders_;
    std::unordered_map<std::string, std::uint32_t> folderIndex_;
    std::function<void()> pump_;
};

} // namespace sweepora
