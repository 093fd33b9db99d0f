/*
 * Lays out the sums of a built PictureTree as totals lines. First comes one line for each mask
 * that caught rows, then the root's own files, then each direct subfolder of the root. Only the
 * own-files line is summed here, row by row from the table, because a folder's sums include its
 * subfolders. PictureTotalsRows later maps a chosen line back to its rows, so a line's kind and
 * index must come from the same tree.
 */
#include "session/PictureTotals.h"

#include "platform/PathRules.h"
#include "session/PictureTree.h"
#include "session/ResultTable.h"

#include <algorithm>

namespace sweepora {

std::vector<TotalsLine> PictureTotalsLines(const PictureTree& tree, const ResultTable& table) {
    std::vector<TotalsLine> lines;
    const auto& maskTexts = table.MaskTexts();
    const auto& maskTotals = tree.MaskTotals();
    for (std::size_t k = 0; k < maskTotals.size(); ++k) {
        const PictureTree::Totals& t = maskTotals[k];
        // Masks that caught no row are left out, so the index values of the lines can skip
        // numbers.
        if (t.files == 0)
            continue;
        TotalsLine line;
        line.kind = TotalsLine::Kind::Mask;
        line.index = static_cast<int>(k);
        // MaskTotals has one entry more than MaskTexts. That last entry holds the rows of no
        // listed mask and gets an empty caption.
        line.noMask = k >= maskTexts.size();
        line.caption = line.noMask ? std::string() : maskTexts[k];
        line.files = t.files;
        line.bytes = t.bytes;
        line.tickedFiles = t.tickedFiles;
        line.tickedBytes = t.tickedBytes;
        lines.push_back(std::move(line));
    }
    // Root() is -1 only for a tree built from no rows; its mask totals are all zero, so the list
    // stays empty.
    if (tree.Root() < 0)
        return lines;
    const PictureTree::Folder& root = tree.At(tree.Root());
    const auto addFolder = [&](int folder, bool own) {
        const PictureTree::Folder& f = tree.At(folder);
        TotalsLine line;
        line.kind = own ? TotalsLine::Kind::OwnFiles : TotalsLine::Kind::Folder;
        line.index = folder;
        line.path = f.path;
        // Below the top its folders go by their names; the top, and tops of their own (no
        // common folder), by their whole paths.
        const bool whole = own || root.path.empty();
        const std::string name = NameOf(WithoutFinalSeparator(f.path));
        line.caption = whole || name.empty() ? f.path : name;
        if (own) { // the top folder's own files, without its subfolders
            for (int row : tree.FilesOf(folder)) {
                const std::int64_t size = table.SizeBytes(row);
                ++line.files;
                line.bytes += size;
                if (table.IsChecked(row)) {
                    ++line.tickedFiles;
                    line.tickedBytes += size;
                }
            }
        } else {
            line.files = f.files;
            line.bytes = f.bytes;
            line.tickedFiles = f.tickedFiles;
            line.tickedBytes = f.tickedBytes;
        }
        lines.push_back(std::move(line));
    };
    // An empty root path marks the made-up top above several tops. It holds no files of its own,
    // so it gets no own-files line.
    if (root.fileCount > 0 && !root.path.empty())
        addFolder(tree.Root(), true);
    for (int sub : root.subfolders)
        addFolder(sub, false);
    return lines;
}

std::vector<int> PictureTotalsRows(const PictureTree& tree, const TotalsLine& line) {
    switch (line.kind) {
    case TotalsLine::Kind::Mask:
        return tree.RowsOfMask(line.index);
    case TotalsLine::Kind::OwnFiles: {
        const std::span<const int> own = tree.FilesOf(line.index);
        std::vector<int> rows(own.begin(), own.end());
        // FilesOf lists rows largest first; sorting restores row order for the tick box.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    case TotalsLine::Kind::Folder:
        break;
    }
    return tree.RowsBelow(line.index);
}

} // namespace sweepora
