/*
 * Groups the result table's rows into a folder tree and per-mask totals. Build makes a folder for
 * each path and for each missing parent, always before its children, so a parent's index is lower
 * than its children's. That order lets sums flow upward in one reverse pass. Each folder's own
 * rows are packed together in files_ by a counting layout, then ordered by size. Build must run
 * first; CountTicks then refreshes only the ticked sums, and the queries read the arrays Build
 * filled.
 */
#include "session/PictureTree.h"

#include "platform/PathRules.h"
#include "session/ResultTable.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace sweepora {

void PictureTree::Build(const ResultTable& model) {
    folders_.clear();
    files_.clear();
    rowFolder_.clear();
    rowMask_.clear();
    // One slot per listed mask, plus a last slot for rows of no listed mask.
    maskTotals_.assign(model.MaskTexts().size() + 1, Totals{});
    root_ = -1;
    madeUpTop_ = false;
    const int rows = model.RowCount();
    // With no rows the tree stays empty and Root() is -1.
    if (rows == 0)
        return;

    // Each folder run's folder, made once per run; a folder's parents are made before it.
    std::unordered_map<std::string, int> byPath;
    byPath.reserve(model.FolderRunCount() + 16);
    folders_.reserve(model.FolderRunCount() + 16); // a folder per run, and a few above them
    std::vector<int> runFolder(model.FolderRunCount(), -1);
    int topCount = 0;
    // Walks up from the path, collecting the missing folders, until it reaches a folder already
    // made or a root. It then makes the missing ones topmost first. With /home/ known,
    // /home/ann/x/ collects /home/ann/x/ and /home/ann/. It makes /home/ann/ under /home/, then x
    // under /home/ann/, and returns x's index.
    const auto folderOf = [&](const std::string& path) {
        std::vector<std::string> chain; // the path and its parents not made yet
        std::string at = path;
        int parent = -1;
        for (;;) {
            if (const auto found = byPath.find(at); found != byPath.end()) {
                parent = found->second;
                break;
            }
            chain.push_back(at);
            const std::string up = WithoutFinalSeparator(at);
            if (IsRootPath(up) || up.empty())
                break;
            const std::string parentPath = WithFinalSeparator(ParentFolder(up));
            // A path that is its own parent, or has none, ends the walk.
            if (parentPath == at || parentPath.empty())
                break;
            at = parentPath;
        }
        for (auto made = chain.rbegin(); made != chain.rend(); ++made) {
            Folder folder;
            folder.path = *made;
            folder.parent = parent;
            // A folder made with no parent is a top. More than one top later calls for a made-up
            // folder above them.
            if (parent < 0)
                ++topCount;
            folders_.push_back(std::move(folder));
            const int id = static_cast<int>(folders_.size()) - 1;
            if (parent >= 0)
                folders_[static_cast<std::size_t>(parent)].subfolders.push_back(id);
            byPath.emplace(*made, id);
            parent = id;
        }
        return parent;
    };

    rowFolder_.resize(static_cast<std::size_t>(rows));
    rowMask_.resize(static_cast<std::size_t>(rows));
    const auto noMask = static_cast<std::uint16_t>(maskTotals_.size() - 1);
    std::vector<std::uint32_t> ownCount;
    for (int row = 0; row < rows; ++row) {
        const std::uint32_t run = model.FolderRun(row);
        int& folder = runFolder[run];
        // The rows of one folder run share a folder, so the path is looked up only once per run.
        if (folder < 0)
            folder = folderOf(std::string(model.FolderRunText(run)));
        rowFolder_[static_cast<std::size_t>(row)] = folder;
        // folderOf may have added folders, so the own-row counts grow to match before they are
        // indexed.
        if (ownCount.size() < folders_.size())
            ownCount.resize(folders_.size(), 0);
        ++ownCount[static_cast<std::size_t>(folder)];
        Folder& f = folders_[static_cast<std::size_t>(folder)];
        const std::int64_t size = model.SizeBytes(row);
        f.bytes += size;
        ++f.files;
        const int mask = model.MaskIndex(row);
        const std::uint16_t m =
            mask >= 0 && mask < noMask ? static_cast<std::uint16_t>(mask) : noMask;
        rowMask_[static_cast<std::size_t>(row)] = m;
        maskTotals_[m].files += 1;
        maskTotals_[m].bytes += size;
    }
    ownCount.resize(folders_.size(), 0);

    // Sums upwards: children come after their parents.
    for (std::size_t i = folders_.size(); i-- > 0;) {
        const int parent = folders_[i].parent;
        if (parent >= 0) {
            folders_[static_cast<std::size_t>(parent)].bytes += folders_[i].bytes;
            folders_[static_cast<std::size_t>(parent)].files += folders_[i].files;
        }
    }

    // Each folder's own rows together, most bytes first.
    std::uint32_t next = 0;
    // These are prefix sums of the own-row counts. Counts 0, 2, 1 give firstFile values 0, 0, 2,
    // so each folder's rows sit together in files_.
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        folders_[i].firstFile = next;
        next += ownCount[i];
    }
    files_.resize(static_cast<std::size_t>(rows));
    std::vector<std::uint32_t> fill(folders_.size(), 0);
    for (int row = 0; row < rows; ++row) {
        const auto folder = static_cast<std::size_t>(rowFolder_[static_cast<std::size_t>(row)]);
        // Rows go in ascending order, so the stable sort below keeps equal sizes in row order.
        files_[folders_[folder].firstFile + fill[folder]++] = row;
    }
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        Folder& f = folders_[i];
        f.fileCount = ownCount[i];
        const auto first = files_.begin() + f.firstFile;
        std::stable_sort(first, first + f.fileCount,
                         [&](int x, int y) { return model.SizeBytes(x) > model.SizeBytes(y); });
        std::sort(f.subfolders.begin(), f.subfolders.end(), [&](int x, int y) {
            const Folder& a = folders_[static_cast<std::size_t>(x)];
            const Folder& b = folders_[static_cast<std::size_t>(y)];
            // Ties go by path, so the order does not depend on the order in which folders were
            // made.
            return a.bytes != b.bytes ? a.bytes > b.bytes : a.path < b.path;
        });
    }

    // The top: one folder above every other (a made-up one when several have no parent, as
    // drives on Windows), then down while a folder only holds one folder.
    if (topCount > 1) {
        // The made-up top has an empty path and no own rows: its firstFile points past the end
        // with a count of 0. Unlike every other parent, its index is higher than its children's.
        Folder top;
        for (std::size_t i = 0; i < folders_.size(); ++i)
            if (folders_[i].parent < 0) {
                top.subfolders.push_back(static_cast<int>(i));
                top.bytes += folders_[i].bytes;
                top.files += folders_[i].files;
            }
        const int id = static_cast<int>(folders_.size());
        for (int child : top.subfolders)
            folders_[static_cast<std::size_t>(child)].parent = id;
        std::sort(top.subfolders.begin(), top.subfolders.end(), [&](int x, int y) {
            const Folder& a = folders_[static_cast<std::size_t>(x)];
            const Folder& b = folders_[static_cast<std::size_t>(y)];
            return a.bytes != b.bytes ? a.bytes > b.bytes : a.path < b.path;
        });
        top.firstFile = static_cast<std::uint32_t>(files_.size());
        folders_.push_back(std::move(top));
        root_ = id;
        madeUpTop_ = true;
    } else {
        // With a single top, that top is folder 0, the first folder folderOf made.
        root_ = 0;
    }
    // Descends past any folder with no own rows and exactly one subfolder. With every result under
    // /home/ann/, the root moves from / through /home/ to /home/ann/.
    while (folders_[static_cast<std::size_t>(root_)].fileCount == 0 &&
           folders_[static_cast<std::size_t>(root_)].subfolders.size() == 1)
        root_ = folders_[static_cast<std::size_t>(root_)].subfolders.front();
    AddTicks(model);
}

void PictureTree::CountTicks(const ResultTable& model) {
    // The ticked sums are zeroed first because AddTicks only adds to them.
    for (Folder& f : folders_) {
        f.tickedBytes = 0;
        f.tickedFiles = 0;
    }
    for (Totals& t : maskTotals_) {
        t.tickedBytes = 0;
        t.tickedFiles = 0;
    }
    AddTicks(model);
}

void PictureTree::AddTicks(const ResultTable& model) {
    // Rows appended to the table since Build have no folder here, so they are left out.
    const int rows = std::min(RowCount(), model.RowCount());
    for (int row = 0; row < rows; ++row) {
        if (!model.IsChecked(row))
            continue;
        const std::int64_t size = model.SizeBytes(row);
        Folder& f = folders_[static_cast<std::size_t>(rowFolder_[static_cast<std::size_t>(row)])];
        f.tickedBytes += size;
        ++f.tickedFiles;
        Totals& m = maskTotals_[rowMask_[static_cast<std::size_t>(row)]];
        m.tickedBytes += size;
        ++m.tickedFiles;
    }
    // Upwards, as in Build; a made-up top comes last and has no parent.
    for (std::size_t i = folders_.size(); i-- > 0;) {
        const int parent = folders_[i].parent;
        // The parent < i test skips the made-up top, whose index is above its children's. It is
        // summed below, from its direct subfolders.
        if (parent >= 0 && static_cast<std::size_t>(parent) < i) {
            folders_[static_cast<std::size_t>(parent)].tickedBytes += folders_[i].tickedBytes;
            folders_[static_cast<std::size_t>(parent)].tickedFiles += folders_[i].tickedFiles;
        }
    }
    if (madeUpTop_) {
        Folder& top = folders_.back();
        for (int child : top.subfolders) {
            top.tickedBytes += folders_[static_cast<std::size_t>(child)].tickedBytes;
            top.tickedFiles += folders_[static_cast<std::size_t>(child)].tickedFiles;
        }
    }
}

std::span<const int> PictureTree::FilesOf(int folder) const {
    const Folder& f = At(folder);
    return std::span<const int>(files_).subspan(f.firstFile, f.fileCount);
}

std::vector<int> PictureTree::RowsBelow(int folder) const {
    std::vector<int> rows;
    // Uses a stack of folders to visit. The order in which rows are gathered does not matter,
    // since they are sorted at the end.
    std::vector<int> open{folder};
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        const std::span<const int> own = FilesOf(at);
        rows.insert(rows.end(), own.begin(), own.end());
        const Folder& f = At(at);
        open.insert(open.end(), f.subfolders.begin(), f.subfolders.end());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int PictureTree::FolderOfRow(int row) const {
    return row >= 0 && row < RowCount() ? rowFolder_[static_cast<std::size_t>(row)] : -1;
}

int PictureTree::MaskOfRow(int row) const {
    return row >= 0 && row < RowCount() ? rowMask_[static_cast<std::size_t>(row)] : -1;
}

std::vector<int> PictureTree::RowsOfMask(int mask) const {
    std::vector<int> rows;
    // A linear scan over every row, so the result comes out in row order.
    for (int row = 0; row < RowCount(); ++row)
        if (rowMask_[static_cast<std::size_t>(row)] == mask)
            rows.push_back(row);
    return rows;
}

} // namespace sweepora
