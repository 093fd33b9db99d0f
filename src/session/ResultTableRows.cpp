/*
 * Lets disposal read and remove result rows while removals gather in pending_, highest first;
 * Commit, the destructor, or any call on a row at or past the lowest gathered one passes them to
 * RemoveRows at once.
 */
#include "session/ResultTableRows.h"

#include <stdexcept>

namespace sweepora {

ResultTableRows::~ResultTableRows() {
    try {
        Commit();
    } catch (...) { // a destructor must not throw; the indexes were checked when gathered
    }
    // Reached even if Commit threw, so the table may sort again once this object is gone.
    --table_.orderLocks_;
}

void ResultTableRows::Commit() {
    Apply();
}

void ResultTableRows::Apply() const {
    if (pending_.empty())
        return;
    std::vector<int> rows;
    rows.swap(pending_);
    table_.RemoveRows(std::move(rows));
}

void ResultTableRows::CommitIfAffected(int row) const {
    // Lower rows keep their numbers: with 9 and 7 gathered, row 5 reads directly, while row 7
    // applies both first.
    if (!pending_.empty() && row >= pending_.back())
        Apply();
}

int ResultTableRows::RowCount() const {
    return table_.RowCount() - static_cast<int>(pending_.size());
}

bool ResultTableRows::IsChecked(int row) const {
    CommitIfAffected(row);
    return table_.IsChecked(row);
}

std::string ResultTableRows::File(int row) const {
    CommitIfAffected(row);
    return std::string(table_.File(row));
}

std::string ResultTableRows::Path(int row) const {
    CommitIfAffected(row);
    return std::string(table_.Path(row));
}

void ResultTableRows::RemoveRow(int row) {
    CommitIfAffected(row);
    if (row < 0 || row >= table_.RowCount())
        throw std::out_of_range("result row out of range");
    pending_.push_back(row);
}

} // namespace sweepora
