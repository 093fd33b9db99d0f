/*
 * Backs the result list with rows a search appends. Each row keeps an offset into one character
 * store, where its File, Size, Creation, Modified and Attributes texts lie one after another, each
 * ending in NUL. Each row also keeps an index into folders_ and a tick. Appended rows stay hidden
 * from views until Flush announces them in one insertion: visibleRows_ counts the announced rows,
 * while rows_ holds them all.
 */
#include "ui/ResultModel.h"

#include <cstring>

namespace sweepora {

ResultModel::ResultModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultModel::SetColumns(const QStringList& captions) {
    if (!columns_.isEmpty()) {
        beginRemoveColumns(QModelIndex(), 0, static_cast<int>(columns_.size()) - 1);
        columns_.clear();
        endRemoveColumns();
    }
    if (!captions.isEmpty()) {
        beginInsertColumns(QModelIndex(), 0, static_cast<int>(captions.size()) - 1);
        columns_ = captions;
        endInsertColumns();
    }
}

void ResultModel::AppendResult(const ResultEntry& row) {
    std::uint32_t folder;
    // Rows of one folder usually arrive in a row, so the last folder is compared before any hash
    // lookup. Paths A, A, B, A give folder indexes 0, 0, 1, 0, with the last A found in
    // folderIndex_.
    if (!folders_.empty() && folders_.back() == row.Path) {
        folder = static_cast<std::uint32_t>(folders_.size() - 1); // the usual case: same folder
    } else {
        const auto [it, added] =
            folderIndex_.try_emplace(row.Path, static_cast<std::uint32_t>(folders_.size()));
        if (added)
            folders_.push_back(row.Path);
        folder = it->second;
    }
    // The row records only where its first text starts; Field finds the others by skipping NUL
    // terminators.
    const std::uint64_t offset = texts_.size();
    for (const std::string* text :
         {&row.File, &row.Size, &row.Creation, &row.Modified, &row.Attributes}) {
        texts_.append(*text);
        texts_.push_back('\0');
    }
    rows_.push_back({offset, folder, false});
}

void ResultModel::ProcessMessages() {
    Flush();
    if (pump_)
        pump_();
}

void ResultModel::Flush() {
    // With 10 rows announced and 25 appended, the views get one insertion of rows 10 to 24; with
    // nothing new, no notification is sent.
    const int total = Count();
    if (total == visibleRows_)
        return;
    beginInsertRows(QModelIndex(), visibleRows_, total - 1);
    visibleRows_ = total;
    endInsertRows();
}

void ResultModel::Clear() {
    beginResetModel();
    rows_.clear();
    visibleRows_ = 0;
    texts_.clear();
    folders_.clear();
    folderIndex_.clear();
    endResetModel();
}

// Field 1 comes from folders_; field k at 2 or above is stored text k-1, reached by skipping k-1
// terminated texts. Modified (field 4), for example, skips File, Size and Creation.
std::string ResultModel::Field(const Row& row, int field) const {
    if (field == 1)
        return folders_[row.folder];
    const int stored = field == 0 ? 0 : field - 1; // the Path is not in the character store
    const char* p = texts_.data() + row.text;
    for (int i = 0; i < stored; ++i)
        p += std::strlen(p) + 1;
    return p;
}

ResultEntry ResultModel::Entry(int row) const {
    // Bounds are checked against every appended row, announced or not, so a bad row throws
    // std::out_of_range.
    const Row& r = rows_.at(static_cast<size_t>(row));
    ResultEntry e;
    e.File = Field(r, 0);
    e.Path = Field(r, 1);
    e.Size = Field(r, 2);
    e.Creation = Field(r, 3);
    e.Modified = Field(r, 4);
    e.Attributes = Field(r, 5);
    e.Checked = r.checked;
    return e;
}

bool ResultModel::Checked(int row) const {
    return rows_.at(static_cast<size_t>(row)).checked;
}

void ResultModel::SetChecked(int row, bool checked) {
    rows_.at(static_cast<size_t>(row)).checked = checked;
    // Rows not yet announced need no notice: Flush shows them with their current tick.
    if (row < visibleRows_) {
        const QModelIndex cell = index(row, 0);
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : visibleRows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    // Rows appended but not yet flushed stay invisible here, matching rowCount.
    if (!index.isValid() || index.row() >= visibleRows_)
        return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() < FieldCount ? QString::fromStdString(Field(row, index.column()))
                                           : QString();
    if (role == Qt::CheckStateRole && index.column() == 0)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole ||
        index.row() >= visibleRows_)
        return false;
    // Only the tick in column 0 is editable. An unchanged value is accepted without raising
    // dataChanged.
    const bool checked = value.toInt() == Qt::Checked;
    if (checked != Checked(index.row()))
        SetChecked(index.row(), checked);
    return true;
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size())
        return columns_[section];
    return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ResultModel::removeRows(int row, int count, const QModelIndex& parent) {
    // Bounds are checked against all rows; flushing first makes the range one the views already
    // know. The removed rows' texts stay in texts_ until Clear.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > Count())
        return false;
    Flush();
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    visibleRows_ = Count();
    endRemoveRows();
    return true;
}

} // namespace sweepora
