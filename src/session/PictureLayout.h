#pragma once
// The picture of the results as any window draws it: the tiles of the folder shown, laid out for
// a rectangle (a squarified treemap of the picture tree), which tile lies under a point, going
// into a folder and back out, the focused tile, the rows a tile covers and what hovering tells.
#include "session/PictureTree.h"
#include "session/Treemap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

class ResultTable;

// A tile: a folder, a file, or the files and folders of a folder too small to see, merged.
struct PictureTile {
    enum class Kind { Folder, File, Merged };
    TileRect rect;
    Kind kind = Kind::Folder;
    int folder = -1; // the folder, the file's folder, or the folder of the merged ones
    int row = -1;    // a file's row
    int depth = 0;   // 0: the folder shown; 1: its folders and files; ...
    std::int64_t bytes = 0;
    int files = 0;
};

// What hovering over a tile tells: the facts (PictureTexts words them).
struct PictureTileFacts {
    PictureTile::Kind kind = PictureTile::Kind::Folder;
    bool known = false;      // File: the row is still the one laid out
    std::string file;        // File: its name
    std::string path;        // File: its folder; Folder, Merged: the folder's whole path
    bool allResults = false; // Folder: the made-up top above folders of no common parent
    std::int64_t bytes = 0;
    int files = 0;
    std::int64_t tickedBytes = 0; // Folder
    std::string mask;             // File: the mask that caught it, empty for none
    bool ticked = false;          // File
};

class PictureLayout {
public:
    // A tile's side below which its contents are not laid out: tiles smaller than this square
    // are merged into one per folder.
    static constexpr double MergedSide = 2.0;

    // The tree and rows laid out (not owned; both outlive the layout).
    void SetSource(const PictureTree* tree, const ResultTable* table);
    // The rectangle to fill, and the height of a folder's caption (a folder large enough shows
    // its name above its contents). Laid out anew when either changes.
    void SetArea(TileRect area, double captionHeight);

    // After the tree was built anew: a folder the user went into stays shown when the tree still
    // has it (by its path, even when the new tree numbers it otherwise), else the top is shown
    // (also when the top was shown: the new top may lie higher). True when the folder shown is
    // another one.
    bool TreeChanged();
    // Rows were removed or moved since the tree was built: until TreeChanged the tiles keep
    // their folders, but no tile names a row (files merge), so nothing acts on a row that is no
    // longer the one drawn.
    void RowsMoved();
    bool RowsValid() const { return rowsValid_; }

    // The folder shown (-1 when the tree is empty).
    int ShownFolder() const { return shown_; }
    // Shows the folder; false when it is no folder of the tree or already shown.
    bool EnterFolder(int folder);
    // One level up, not above the tree's top; the focus lands on the folder just left. False
    // when already at the top.
    bool LeaveFolder();
    bool AtTop() const;

    // The tiles as laid out for the area (laid out now if due), parents before their children.
    const std::vector<PictureTile>& Tiles();
    // Counts the layouts made: a view that copies the tiles knows when to copy again.
    unsigned Generation() const { return generation_; }
    // The deepest tile under the point, -1 for none.
    int TileAt(double x, double y);
    // The folder of the shown level under the point (where a double click goes in), -1 for none.
    int FolderAt(double x, double y);
    // The tiles of the shown folder's own level (depth 1), in layout order.
    std::vector<int> TopTiles();

    // The focused tile among TopTiles (-1: none); it stays on the same folder or file when the
    // tiles are laid out anew.
    int FocusedTile() const { return focused_; }
    void SetFocusedTile(int tile);
    // The tile the keyboard moves the focus to from the focused one (-1: no tiles).
    enum class Step { Next, Previous, First, Last };
    int StepFrom(Step step);

    // What a tile holds: a file's row, or every row below a folder (a merged tile: its folder's
    // rows); none while the rows are not valid.
    std::vector<int> RowsOf(const PictureTile& tile) const;
    std::vector<int> RowsOf(int tile);
    // The tick a tick command on the rows gives: ticked, unless all are ticked already (like a
    // tick box over many rows).
    bool TickFor(const std::vector<int>& rows) const;
    PictureTileFacts Facts(const PictureTile& tile) const;

private:
    void Invalidate();
    void NoteShown();
    void LayOut();
    void LayOutFolder(int folder, TileRect rect, int depth);

    const PictureTree* tree_ = nullptr;
    const ResultTable* table_ = nullptr;
    TileRect area_;
    double captionHeight_ = 0;
    int shown_ = -1;
    std::string shownPath_;  // the shown folder's path, to find it again in a new tree
    bool shownIsTop_ = true; // the top was shown: the new tree's top is shown
    std::vector<PictureTile> tiles_;
    bool laidOut_ = false;
    unsigned generation_ = 0;
    int focused_ = -1;
    bool rowsValid_ = true;
};

// Whether the point lies in the rectangle (its edges included; an empty one holds none).
bool TileContains(const TileRect& rect, double x, double y);

} // namespace sweepora
