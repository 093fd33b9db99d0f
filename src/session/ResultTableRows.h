#pragma once
// The result table as disposal sees it, its removals gathered.
#include "disposal/ResultRows.h"
#include "session/ResultTable.h"

#include <string>
#include <vector>

namespace sweepora {

// Removals arrive one row at a time from the last row to the first; they are gathered and
// applied to the table in one pass by Commit (or the destructor), so a large list is not shifted
// once per row. Reading or removing a row at or after a gathered removal applies the gathered
// ones first, so every call sees the rows as if each removal had happened at once.
//
// While it lives, the table does not sort (the gathered row numbers must stay valid).
class ResultTableRows : public ResultRows {
public:
    explicit ResultTableRows(ResultTable& table) : table_(table) {
        table_.Flush();
        ++table_.orderLocks_;
    }
    ~ResultTableRows() override;
    ResultTableRows(const ResultTableRows&) = delete;
    ResultTableRows& operator=(const ResultTableRows&) = delete;

    int RowCount() const override;
    bool IsChecked(int row) const override;
    std::string File(int row) const override;
    std::string Path(int row) const override;
    void RemoveRow(int row) override;
    // Applies the gathered removals to the table.
    void Commit();

private:
    void Apply() const;
    void CommitIfAffected(int row) const;

    ResultTable& table_;
    mutable std::vector<int> pending_; // descending
};

} // namespace sweepora
