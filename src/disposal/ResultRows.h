#pragma once
#include <string>

namespace sweepora {

// The rows of the result list as disposal sees them; the user interface's result model
// implements it. Rows are numbered from 0.
class ResultRows {
public:
    virtual ~ResultRows() = default;
    virtual int RowCount() const = 0;
    virtual bool IsChecked(int row) const = 0;
    // The file's name (the row's caption).
    virtual std::string File(int row) const = 0;
    // The file's folder, ending with "\"; Path + File is the file's full path.
    virtual std::string Path(int row) const = 0;
    // Removes one row; the rows after it move up by one.
    virtual void RemoveRow(int row) = 0;
};

} // namespace sweepora
