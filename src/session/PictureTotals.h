#pragma once
// The totals below the picture: one line per mask that caught rows, then the top folder's own
// files (when it has any) and one line per folder below the top, each with its files, bytes and
// ticked share, and the rows a line's tick box ticks.
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

class PictureTree;
class ResultTable;

struct TotalsLine {
    enum class Kind { Mask, Folder, OwnFiles };
    Kind kind = Kind::Mask;
    int index = -1; // Mask: an index into PictureTree::MaskTotals; else the folder
    // The caption's text: the mask ("" for the rows of no listed mask), a folder's name below
    // the top, or a whole path (the top's own files, tops of no common folder).
    std::string caption;
    bool noMask = false; // Mask: the rows that name no mask of the list
    std::string path;    // Folder, OwnFiles: the folder's whole path
    int files = 0;
    std::int64_t bytes = 0;
    int tickedFiles = 0;
    std::int64_t tickedBytes = 0;
    // A tick box over the line's rows: none, some or all ticked.
    enum class Tick { None, Some, All };
    Tick TickState() const {
        return tickedFiles == 0 ? Tick::None : tickedFiles == files ? Tick::All : Tick::Some;
    }
};

// The lines of the tree as summed (masks with no rows are left out).
std::vector<TotalsLine> PictureTotalsLines(const PictureTree& tree, const ResultTable& table);
// The rows a line covers, in row order.
std::vector<int> PictureTotalsRows(const PictureTree& tree, const TotalsLine& line);

} // namespace sweepora
