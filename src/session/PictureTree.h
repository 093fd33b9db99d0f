#pragma once
// The result rows summed by folder and by mask, for the picture and its totals table: a view
// over the result table (rows are referred to by number, never copied).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sweepora {

class ResultTable;

class PictureTree {
public:
    // A folder holding results, directly or below. Sums cover every result below it.
    struct Folder {
        std::string path; // the rows' Path text: the system's bytes, a final separator
        int parent = -1;
        std::vector<int> subfolders; // most bytes first; ties by path
        std::uint32_t firstFile = 0; // its own rows in Files(): most bytes first, ties by row
        std::uint32_t fileCount = 0;
        std::int64_t bytes = 0;
        std::int64_t tickedBytes = 0;
        int files = 0;
        int tickedFiles = 0;
    };
    // One line of the totals: a mask, or a folder with everything below it.
    struct Totals {
        int files = 0;
        std::int64_t bytes = 0;
        int tickedFiles = 0;
        std::int64_t tickedBytes = 0;
    };

    // Sums the table's rows anew (every row appended so far, shown or not).
    void Build(const ResultTable& model);
    // Recounts only the ticked sums, for rows whose ticks changed since Build; the rows must be
    // those Build saw.
    void CountTicks(const ResultTable& model);

    bool Empty() const { return folders_.empty(); }
    const std::vector<Folder>& Folders() const { return folders_; }
    const Folder& At(int folder) const { return folders_.at(static_cast<std::size_t>(folder)); }
    // The deepest folder that holds every result (-1 when there is none): the picture's top.
    int Root() const { return root_; }
    // A folder's own rows (row numbers of the table), most bytes first.
    std::span<const int> FilesOf(int folder) const;
    // Every row at or below the folder, in row order.
    std::vector<int> RowsBelow(int folder) const;
    // The folder that holds the row directly (-1 for a row Build did not see).
    int FolderOfRow(int row) const;
    // Totals per mask: index k for mask k of the table's MaskTexts, then one more for the rows
    // that name no mask of the list.
    const std::vector<Totals>& MaskTotals() const { return maskTotals_; }
    int MaskOfRow(int row) const;
    // Every row caught by the mask (an index into MaskTotals), in row order.
    std::vector<int> RowsOfMask(int mask) const;
    int RowCount() const { return static_cast<int>(rowFolder_.size()); }

private:
    void AddTicks(const ResultTable& model);

    std::vector<Folder> folders_;
    std::vector<int> files_;             // rows grouped by folder (see Folder::firstFile)
    std::vector<int> rowFolder_;         // row -> folder
    std::vector<std::uint16_t> rowMask_; // row -> index into maskTotals_
    std::vector<Totals> maskTotals_;
    int root_ = -1;
    bool madeUpTop_ = false; // the last folder stands above several that have no parent
};

} // namespace sweepora
