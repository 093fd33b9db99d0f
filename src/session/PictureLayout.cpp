/*
 * Lays out the shown folder of a PictureTree as nested squarified rectangles over the
 * ResultTable's rows. Layout is lazy: a change of source, area, shown folder or rows only clears
 * laidOut_, and the next Tiles() call rebuilds the tiles and bumps generation_. tiles_ is in
 * pre-order, each folder followed by its contents, so later tiles lie deeper; TileAt and TopTiles
 * rely on that order. The shown folder is kept both as an index and as a path, so that TreeChanged
 * can find it again in a rebuilt tree. The focus is an index into tiles_ that is matched again by
 * kind, folder and row after each layout.
 */
#include "session/PictureLayout.h"

#include "session/ResultTable.h"

#include <algorithm>
#include <optional>

namespace sweepora {

// A rectangle of zero or negative width or height holds no point, not even its corner.
bool TileContains(const TileRect& rect, double x, double y) {
    return rect.width > 0 && rect.height > 0 && x >= rect.x && x <= rect.x + rect.width &&
           y >= rect.y && y <= rect.y + rect.height;
}

void PictureLayout::SetSource(const PictureTree* tree, const ResultTable* table) {
    tree_ = tree;
    table_ = table;
    TreeChanged();
}

void PictureLayout::SetArea(TileRect area, double captionHeight) {
    // An unchanged area and caption height keep the tiles and the generation as they are.
    if (area.x == area_.x && area.y == area_.y && area.width == area_.width &&
        area.height == area_.height && captionHeight == captionHeight_)
        return;
    area_ = area;
    captionHeight_ = captionHeight;
    laidOut_ = false; // the focus is kept across this layout
}

// Unlike SetArea, this drops the focus; it is used when the folder shown changes.
void PictureLayout::Invalidate() {
    laidOut_ = false;
    focused_ = -1;
    tiles_.clear();
}

void PictureLayout::RowsMoved() {
    // While false, LayOutFolder lays out no file tiles, and RowsOf and Facts report no rows.
    rowsValid_ = false;
    laidOut_ = false; // laid out again without the files' tiles
}

bool PictureLayout::TreeChanged() {
    // A new tree was built from the current rows, so they are valid again.
    rowsValid_ = true;
    const int before = shown_;
    // The path kept when the folder was shown: the tree may number its folders anew.
    const std::string path = shownPath_;
    shown_ = tree_ && !tree_->Empty() ? tree_->Root() : -1;
    // At the top, the picture follows the top: rows still coming in during a search move it up.
    if (!path.empty() && shown_ >= 0 && !shownIsTop_) {
        // Still there? Then stay in it (a Delete or new rows keep the user where they were).
        const auto& folders = tree_->Folders();
        for (std::size_t i = 0; i < folders.size(); ++i)
            if (folders[i].path == path && folders[i].files > 0) {
                shown_ = static_cast<int>(i);
                break;
            }
    }
    NoteShown();
    Invalidate();
    // True when the shown path changed or a folder appeared or vanished; for example, when "/a/b"
    // is gone the top is shown, its path differs, and the result is true.
    return path != shownPath_ || (shown_ < 0) != (before < 0);
}

void PictureLayout::NoteShown() {
    // An index outside the tree gives an empty path, which TreeChanged then does not look for.
    shownPath_ = tree_ && shown_ >= 0 && shown_ < static_cast<int>(tree_->Folders().size())
                     ? tree_->At(shown_).path
                     : std::string();
    shownIsTop_ = AtTop();
}

bool PictureLayout::AtTop() const {
    // No tree, or nothing shown, counts as the top, so LeaveFolder does nothing.
    return !tree_ || shown_ < 0 || shown_ == tree_->Root();
}

bool PictureLayout::EnterFolder(int folder) {
    if (!tree_ || folder < 0 || folder >= static_cast<int>(tree_->Folders().size()) ||
        folder == shown_)
        return false;
    shown_ = folder;
    NoteShown();
    Invalidate();
    return true;
}

bool PictureLayout::LeaveFolder() {
    if (AtTop())
        return false;
    const int left = shown_;
    shown_ = tree_->At(shown_).parent;
    NoteShown();
    Invalidate();
    // The focus lands on the folder just left, so the keyboard goes on from there.
    for (int tile : TopTiles())
        if (tiles_[static_cast<std::size_t>(tile)].kind == PictureTile::Kind::Folder &&
            tiles_[static_cast<std::size_t>(tile)].folder == left)
            focused_ = tile;
    return true;
}

const std::vector<PictureTile>& PictureLayout::Tiles() {
    if (!laidOut_)
        LayOut();
    return tiles_;
}

void PictureLayout::LayOut() {
    // The focus stays on the same folder or file when the tiles are laid out anew.
    std::optional<PictureTile> focus;
    // The focused tile is copied before tiles_ is cleared, so it can be found again after the
    // layout.
    if (focused_ >= 0 && focused_ < static_cast<int>(tiles_.size()))
        focus = tiles_[static_cast<std::size_t>(focused_)];
    tiles_.clear();
    laidOut_ = true;
    ++generation_;
    focused_ = -1;
    // Without a source, or with the shown folder out of range, the tiles stay empty, yet laidOut_
    // is true, so no new layout is tried until something invalidates it.
    if (!tree_ || !table_ || shown_ < 0 || shown_ >= static_cast<int>(tree_->Folders().size()))
        return;
    LayOutFolder(shown_, area_, 0);
    if (!focus)
        return;
    // Only depth-1 tiles are matched; when the focused folder or file is gone, the focus stays -1.
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i].depth == 1 && tiles_[i].kind == focus->kind &&
            tiles_[i].folder == focus->folder && tiles_[i].row == focus->row)
            focused_ = static_cast<int>(i);
}

void PictureLayout::LayOutFolder(int folder, TileRect rect, int depth) {
    const PictureTree::Folder& f = tree_->At(folder);
    // The folder's tile goes in before its contents, which keeps the pre-order.
    tiles_.push_back(
        PictureTile{rect, PictureTile::Kind::Folder, folder, -1, depth, f.bytes, f.files});
    // A folder of zero bytes shows no contents, which also keeps perByte from dividing by zero.
    if (f.bytes <= 0)
        return;
    // A one-unit border inside each tile.
    TileRect inner{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
    const double header = captionHeight_;
    // Only nested folders get a caption strip, and only when the inside is taller than 3 captions
    // and wider than 4.
    if (depth > 0 && inner.height > 3 * header && inner.width > 4 * header) {
        inner.y += header;
        inner.height -= header;
    }
    if (inner.width < MergedSide || inner.height < MergedSide)
        return;
    // Subfolders and own files, most bytes first; those that would come out smaller than the
    // merged size make one tile.
    const double perByte = inner.width * inner.height / static_cast<double>(f.bytes);
    const double smallest = MergedSide * MergedSide;
    const std::span<const int> files = tree_->FilesOf(folder);
    std::size_t nextFolder = 0, nextFile = 0;
    std::vector<double> weights;
    std::vector<std::pair<bool, int>> items; // (is a folder, folder or row)
    std::int64_t placed = 0;
    int placedFiles = 0;
    // Merges the subfolders and files by taking the larger of the two heads each time; a folder
    // wins a tie, and an empty list counts as -1.
    for (;;) {
        const bool folderLeft = nextFolder < f.subfolders.size();
        // The rows may be gone since the tree was made: their files then make the merged tile.
        const bool fileLeft = rowsValid_ && nextFile < files.size();
        if (!folderLeft && !fileLeft)
            break;
        const std::int64_t folderBytes =
            folderLeft ? tree_->At(f.subfolders[nextFolder]).bytes : -1;
        const std::int64_t fileBytes = fileLeft ? table_->SizeBytes(files[nextFile]) : -1;
        const bool takeFolder = folderBytes >= fileBytes;
        const std::int64_t bytes = takeFolder ? folderBytes : fileBytes;
        if (static_cast<double>(bytes) * perByte < smallest)
            break; // both lists are sorted: all the rest is smaller still
        if (takeFolder) {
            items.emplace_back(true, f.subfolders[nextFolder++]);
            // Counts the files inside each placed subfolder, so the merged tile gets the
            // remainder.
            placedFiles += tree_->At(items.back().second).files;
        } else {
            items.emplace_back(false, files[nextFile++]);
            ++placedFiles;
        }
        weights.push_back(static_cast<double>(bytes));
        placed += bytes;
    }
    // Everything not placed, including the files skipped while the rows are not valid, becomes the
    // last weight; the code relies on one rect per weight in order, so rects.back() is the merged
    // tile.
    const std::int64_t rest = f.bytes - placed;
    if (rest > 0)
        weights.push_back(static_cast<double>(rest));
    const std::vector<TileRect> rects = SquarifiedLayout(weights, inner);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].first)
            LayOutFolder(items[i].second, rects[i], depth + 1);
        else
            tiles_.push_back(PictureTile{rects[i], PictureTile::Kind::File, folder, items[i].second,
                                         depth + 1, table_->SizeBytes(items[i].second), 1});
    }
    if (rest > 0)
        tiles_.push_back(PictureTile{rects.back(), PictureTile::Kind::Merged, folder, -1, depth + 1,
                                     rest, f.files - placedFiles});
}

std::vector<int> PictureLayout::TopTiles() {
    std::vector<int> top;
    const std::vector<PictureTile>& tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].depth == 1)
            top.push_back(static_cast<int>(i));
    return top;
}

int PictureLayout::TileAt(double x, double y) {
    const std::vector<PictureTile>& tiles = Tiles();
    // Children follow their parents: the last tile that holds the point is the deepest.
    for (std::size_t i = tiles.size(); i-- > 0;)
        if (TileContains(tiles[i].rect, x, y))
            return static_cast<int>(i);
    return -1;
}

int PictureLayout::FolderAt(double x, double y) {
    // TileAt ensures the layout and rules out points outside every tile. The result is the depth-1
    // folder tile around the point, even over a file inside it; a depth-1 file or merged tile
    // gives -1.
    if (TileAt(x, y) < 0)
        return -1;
    for (int top : TopTiles()) {
        const PictureTile& t = tiles_[static_cast<std::size_t>(top)];
        if (t.kind == PictureTile::Kind::Folder && TileContains(t.rect, x, y))
            return t.folder;
    }
    return -1;
}

void PictureLayout::SetFocusedTile(int tile) {
    // An index out of range clears the focus.
    focused_ = tile >= 0 && tile < static_cast<int>(Tiles().size()) ? tile : -1;
}

int PictureLayout::StepFrom(Step step) {
    const std::vector<int> top = TopTiles();
    if (top.empty())
        return -1;
    const auto at = std::find(top.begin(), top.end(), focused_);
    // With no focus among the top tiles, place is -1, so Next and Previous both give the first
    // tile.
    const int place = at == top.end() ? -1 : static_cast<int>(at - top.begin());
    const int last = static_cast<int>(top.size()) - 1;
    switch (step) {
    case Step::Next:
        // Clamps at the ends with no wrap: with 3 tiles and place 2, Next stays on top[2].
        return top[static_cast<std::size_t>(std::min(place + 1, last))];
    case Step::Previous:
        return top[static_cast<std::size_t>(std::max(place - 1, 0))];
    case Step::First:
        return top.front();
    case Step::Last:
        break;
    }
    return top.back();
}

std::vector<int> PictureLayout::RowsOf(const PictureTile& tile) const {
    if (!tree_ || !rowsValid_)
        return {};
    if (tile.kind == PictureTile::Kind::File)
        return {tile.row};
    return tree_->RowsBelow(tile.folder);
}

std::vector<int> PictureLayout::RowsOf(int tile) {
    if (tile < 0 || tile >= static_cast<int>(Tiles().size()))
        return {};
    return RowsOf(tiles_[static_cast<std::size_t>(tile)]);
}

bool PictureLayout::TickFor(const std::vector<int>& rows) const {
    // True when there is no table, or when any row is unticked or out of range; an empty list
    // gives false, because all_of over no rows is true.
    return !table_ || !std::all_of(rows.begin(), rows.end(), [&](int row) {
        return row >= 0 && row < table_->RowCount() && table_->IsChecked(row);
    });
}

PictureTileFacts PictureLayout::Facts(const PictureTile& tile) const {
    PictureTileFacts facts;
    facts.kind = tile.kind;
    facts.bytes = tile.bytes;
    facts.files = tile.files;
    if (!tree_ || !table_)
        return facts;
    switch (tile.kind) {
    case PictureTile::Kind::File: {
        // Known only while the rows are valid and the row still exists.
        facts.known = rowsValid_ && tile.row >= 0 && tile.row < table_->RowCount();
        if (!facts.known)
            return facts;
        facts.file = table_->File(tile.row);
        facts.path = table_->Path(tile.row);
        const int mask = table_->MaskIndex(tile.row);
        const auto& masks = table_->MaskTexts();
        // A mask index outside MaskTexts leaves mask empty.
        if (mask >= 0 && mask < static_cast<int>(masks.size()))
            facts.mask = masks[static_cast<std::size_t>(mask)];
        facts.ticked = table_->IsChecked(tile.row);
        return facts;
    }
    case PictureTile::Kind::Merged:
        // A merged tile gives only its folder's path; its bytes and files come from the tile.
        facts.path = tree_->At(tile.folder).path;
        return facts;
    case PictureTile::Kind::Folder:
        break;
    }
    const PictureTree::Folder& f = tree_->At(tile.folder);
    facts.path = f.path;
    // An empty path marks the made-up top.
    facts.allResults = f.path.empty();
    facts.files = f.files;
    facts.tickedBytes = f.tickedBytes;
    return facts;
}

} // namespace sweepora
