/*
 * Turns the ResultTable's observer notices into the begin/end calls and signals Qt's views expect,
 * and answers the views by asking the table for each cell. The table sends a notice before and
 * after a change (RowsShowing then RowsShown, Clearing then Cleared, and so on). Each pair maps to
 * one Qt begin/end pair, so the notices must arrive in that order and nested. Besides the table,
 * the model keeps only the header captions and a flag for a pending ticked notice.
 */
#include "ui/qt/ResultModel.h"

#include "ui/qt/HeldRows.h"

namespace sweepora {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ResultModel::ResultModel(QObject* parent) : QAbstractTableModel(parent) {
    // The model stays registered for its lifetime. The destructor unregisters it before the member
    // table is destroyed.
    table_.AddObserver(this);
}

ResultModel::~ResultModel() {
    table_.RemoveObserver(this);
}

void ResultModel::SetColumns(const QStringList& captions) {
    // Each step is skipped for an empty list, since a begin call with last = -1 would name no
    // columns. Example: 7 old captions remove columns 0..6, then 8 new ones insert columns 0..7.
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

void ResultModel::RowsShowing(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
}

void ResultModel::RowsShown(int, int) {
    endInsertRows();
}

void ResultModel::RowsRemoving(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
}

void ResultModel::RowsRemoved(int, int) {
    endRemoveRows();
}

void ResultModel::RowsMoving(bool sort) {
    emit layoutAboutToBeChanged({}, sort ? QAbstractItemModel::VerticalSortHint
                                         : QAbstractItemModel::NoLayoutChangeHint);
}

void ResultModel::RowsMoved(bool sort, std::span<const int> newRow) {
    // The views' indexes follow their rows; those of removed rows become invalid.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const auto old = static_cast<std::size_t>(index.row());
        const int moved = old < newRow.size() ? newRow[old] : -1;
        to.append(moved < 0 ? QModelIndex() : createIndex(moved, index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, sort ? QAbstractItemModel::VerticalSortHint
                                : QAbstractItemModel::NoLayoutChangeHint);
}

void ResultModel::TicksChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
}

void ResultModel::HeldChanged(int row) {
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::DecorationRole, Qt::ToolTipRole});
}

void ResultModel::MaskTextsChanged() {
    // Only the mask column's cells are reported. Nothing is sent when there are no rows, since
    // index(-1) would be invalid, or when that column is not among the captions.
    if (table_.ShownRows() > 0 && columns_.size() > MaskColumn)
        emit dataChanged(index(0, MaskColumn), index(table_.ShownRows() - 1, MaskColumn),
                         {Qt::DisplayRole});
}

void ResultModel::Clearing() {
    beginResetModel();
}

void ResultModel::Cleared() {
    endResetModel();
}

void ResultModel::TickedSumsChanged() {
    if (tickedNoticePending_)
        return;
    // One notice for any number of changes in a row (a million rows ticked at once).
    tickedNoticePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before emitting, so a change made while TickedChanged is handled
            // queues a fresh notice.
            tickedNoticePending_ = false;
            emit TickedChanged();
        },
        Qt::QueuedConnection);
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ShownRows();
}

int ResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.ShownRows())
        return {};
    const int row = index.row();
    if (role == Qt::DisplayRole)
        return index.column() < ResultFieldCount ? ToQString(table_.Text(row, index.column()))
                                                 : QString();
    if (role == Qt::CheckStateRole && index.column() == 0)
        return table_.IsChecked(row) ? Qt::Checked : Qt::Unchecked;
    // The icon and tooltip belong to column 0, and only to rows the table marks as held. The
    // accessible description repeats the tooltip text.
    if (index.column() != 0)
        return {};
    const HeldMark* held = table_.Held(row);
    if (!held)
        return {};
    if (role == Qt::DecorationRole)
        return HeldIcon();
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
        return HeldText(*held, table_.ModifiedTime(row));
    return {};
}

bool ResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole ||
        index.row() >= table_.ShownRows())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // The table is told only of a real change, yet an unchanged tick still returns true.
    if (checked != table_.IsChecked(index.row()))
        table_.SetChecked(index.row(), checked);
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
    // ItemNeverHasChildren lets views skip asking for child rows of this flat table.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ResultModel::removeRows(int row, int count, const QModelIndex& parent) {
    // Bounds are checked against RowCount(). Rows row..row+count-1 go to the table in one call;
    // for example row 3 and count 2 give {3, 4}. No Qt remove signal is emitted from this function
    // itself.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > RowCount())
        return false;
    std::vector<int> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows[static_cast<size_t>(i)] = row + i;
    RemoveRows(std::move(rows));
    return true;
}

} // namespace sweepora
