// The picture model without a window: the layout of the tiles, hit tests, going into a folder and
// back out, the merged tiles, the rows a tile covers and the totals lines.
#include "session/PictureLayout.h"
#include "session/PictureTotals.h"
#include "session/ResultTable.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sweepora {
namespace {

// A Path text as a search gives it: "/a/b/" (on Windows "T:\a\b\").
std::string Folder(const std::string& relative) {
#ifdef _WIN32
    // On Windows the relative folder goes under "T:\" with its slashes turned round, so "top/x/"
    // becomes "T:\top\x\".
    std::string path = "T:\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
#else
    return "/" + relative;
#endif
}

// One result row to create. mask indexes the texts given to SetMaskTexts, and -1 means the row
// matches none of them.
struct Made {
    std::string folder;
    std::string file;
    std::int64_t size;
    int mask;
};

// Rows are appended in the order given, so a test's row number is the index in rows (row 1 is
// b.tmp in Sample). The table is flushed once at the end.
void Fill(ResultTable& table, const std::vector<Made>& rows) {
    for (const Made& r : rows) {
        ResultEntry e;
        e.File = r.file;
        e.Path = Folder(r.folder);
        e.SizeBytes = r.size;
        e.MaskIndex = r.mask;
        e.TextsFromValues = true;
        table.AppendResult(e);
    }
    table.Flush();
}

// top/ holds f.log and two folders: x/ (470 bytes) and y/ (18 bytes).
const std::vector<Made> Sample = {
    {"top/x/", "a.tmp", 100, 0}, {"top/x/sub/", "b.tmp", 300, 0},  {"top/x/sub/", "c.log", 50, 1},
    {"top/x/", "d.tmp", 20, 0},  {"top/y/deeper/", "e.tmp", 7, 0}, {"top/", "f.log", 3, 1},
    {"top/y/", "g.tmp", 0, 0},   {"top/y/", "h", 11, -1},
};

double Area(const TileRect& r) {
    return r.width * r.height;
}

class PictureModel : public ::testing::Test {
protected:
    // The mask texts are set before the rows so that mask indexes 0 and 1 resolve. The tree is
    // built from the filled table before the layout gets it as its source, and the area is 400 by
    // 300.
    PictureModel() {
        table.SetMaskTexts({"*.tmp", "*.log"});
        Fill(table, Sample);
        tree.Build(table);
        layout.SetSource(&tree, &table);
        layout.SetArea(TileRect{0, 0, 400, 300}, 0);
    }

    // A linear search by path text that returns -1 when no folder has that path.
    int FolderNamed(const std::string& relative) const {
        for (std::size_t i = 0; i < tree.Folders().size(); ++i)
            if (tree.Folders()[i].path == Folder(relative))
                return static_cast<int>(i);
        return -1;
    }
    // Returns the first tile of that kind. File tiles are matched by their row, and the other
    // kinds by their folder.
    int TileOf(PictureTile::Kind kind, int folderOrRow) {
        const auto& tiles = layout.Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].kind == kind &&
                (kind == PictureTile::Kind::File ? tiles[i].row : tiles[i].folder) == folderOrRow)
                return static_cast<int>(i);
        return -1;
    }
    // at() throws on a bad index, so a -1 from TileOf fails the test outright instead of reading
    // past the end.
    const PictureTile& Tile(int tile) { return layout.Tiles().at(static_cast<std::size_t>(tile)); }

    ResultTable table;
    PictureTree tree;
    PictureLayout layout;
};

TEST_F(PictureModel, TheShownLevelFillsTheAreaByBytes) {
    // The picture opens on top/, the folder common to every row, with all 491 bytes (x/ 470, y/
    // 18, f.log 3) in its depth-0 tile.
    ASSERT_EQ(layout.ShownFolder(), FolderNamed("top/"));
    const auto& tiles = layout.Tiles();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front().depth, 0);
    EXPECT_EQ(tiles.front().bytes, 491);
    EXPECT_DOUBLE_EQ(Area(tiles.front().rect), 400.0 * 300.0);
    // Depth 1: x/, y/ and f.log, each its share of the inner area (a frame of 1 inside).
    const double perByte = 398.0 * 298.0 / 491.0;
    // The inner area is 398 × 298 = 118,604 units. Shared over 491 bytes, that is about 241.56 per
    // byte, so x/ should get about 470 × 241.56 ≈ 113,531.
    std::vector<std::string> level;
    for (int tile : layout.TopTiles()) {
        const PictureTile& t = Tile(tile);
        EXPECT_NEAR(Area(t.rect), static_cast<double>(t.bytes) * perByte, 1e-6);
        level.push_back(t.kind == PictureTile::Kind::File ? std::string(table.File(t.row))
                                                          : tree.At(t.folder).path);
    }
    // The expected order (x/, y/, f.log) is also the order of falling bytes: 470, 18, 3.
    EXPECT_EQ(level, (std::vector<std::string>{Folder("top/x/"), Folder("top/y/"), "f.log"}));
    // Tiles at one depth never overlap, and every child lies within the shown area.
    for (const PictureTile& t : tiles) {
        // These lines check only that each tile stays within the 400 × 300 bounds. A slack of 1e-9
        // absorbs floating-point rounding at the right and bottom edges.
        EXPECT_GE(t.rect.x, 0);
        EXPECT_GE(t.rect.y, 0);
        EXPECT_LE(t.rect.x + t.rect.width, 400 + 1e-9);
        EXPECT_LE(t.rect.y + t.rect.height, 300 + 1e-9);
    }
    // The same area gives the same tiles; a new area lays them out anew.
    const unsigned generation = layout.Generation();
    // Tiles() is called after the identical SetArea so that any pending layout runs before
    // Generation is compared.
    layout.SetArea(TileRect{0, 0, 400, 300}, 0);
    layout.Tiles();
    EXPECT_EQ(layout.Generation(), generation);
    // A new size must make a new layout: the outer tile covers the whole 200 × 100 and the
    // generation grows.
    layout.SetArea(TileRect{0, 0, 200, 100}, 0);
    EXPECT_DOUBLE_EQ(Area(layout.Tiles().front().rect), 200.0 * 100.0);
    EXPECT_GT(layout.Generation(), generation);
}

TEST_F(PictureModel, HitTestsFindTheDeepestTile) {
    // Row 1 is b.tmp in top/x/sub/, so its tile lies inside sub/'s tile, which lies inside x/'s
    // tile.
    const int b = TileOf(PictureTile::Kind::File, 1);
    const int x = TileOf(PictureTile::Kind::Folder, FolderNamed("top/x/"));
    const int sub = TileOf(PictureTile::Kind::Folder, FolderNamed("top/x/sub/"));
    ASSERT_GE(b, 0);
    ASSERT_GE(x, 0);
    ASSERT_GE(sub, 0);
    const TileRect br = Tile(b).rect;
    const TileRect xr = Tile(x).rect;
    // The centre of b hits b itself, yet FolderAt reports x/, the folder of the shown level, not
    // sub/. A point half a unit inside x/'s corner falls in its frame and hits x/. Points outside
    // the area hit nothing.
    const struct {
        double px, py;
        int tile;
        int folder; // FolderAt: the shown level's folder there
    } cases[] = {
        {br.x + br.width / 2, br.y + br.height / 2, b, FolderNamed("top/x/")},
        {xr.x + 0.5, xr.y + 0.5, x, FolderNamed("top/x/")}, // x/'s frame, outside sub/
        {-5, 10, -1, -1},
        {410, 10, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.TileAt(c.px, c.py), c.tile) << c.px << "," << c.py;
        EXPECT_EQ(layout.FolderAt(c.px, c.py), c.folder) << c.px << "," << c.py;
    }
    // The point lies in both sub/ and b, so TileAt had to pick the deeper tile.
    EXPECT_TRUE(TileContains(Tile(sub).rect, br.x + 1, br.y + 1)); // b lies inside sub/
}

TEST_F(PictureModel, IntoAFolderAndBackOut) {
    const int top = layout.ShownFolder();
    const int x = FolderNamed("top/x/");
    EXPECT_TRUE(layout.AtTop());
    EXPECT_FALSE(layout.LeaveFolder()); // already at the top
    // EnterFolder refuses -1, an index one past the last folder, and the folder already shown.
    EXPECT_FALSE(layout.EnterFolder(-1));
    EXPECT_FALSE(layout.EnterFolder(static_cast<int>(tree.Folders().size())));
    ASSERT_TRUE(layout.EnterFolder(x));
    EXPECT_FALSE(layout.EnterFolder(x)); // shown already
    EXPECT_FALSE(layout.AtTop());
    // Inside x/, tile 0 is x/ with its 470 bytes over the whole area. f.log (row 5) is outside x/
    // and gets no tile, while c.log (row 2) does.
    EXPECT_EQ(Tile(0).folder, x);
    EXPECT_EQ(Tile(0).bytes, 470);
    EXPECT_EQ(TileOf(PictureTile::Kind::File, 5), -1); // f.log lies above
    EXPECT_GE(TileOf(PictureTile::Kind::File, 2), 0);  // c.log below
    EXPECT_DOUBLE_EQ(Area(Tile(0).rect), 400.0 * 300.0);

    ASSERT_TRUE(layout.LeaveFolder());
    EXPECT_EQ(layout.ShownFolder(), top);
    // Leaving a folder puts the focus on that folder's tile one level up, so the keyboard goes on
    // from there.
    ASSERT_GE(layout.FocusedTile(), 0); // on the folder just left
    EXPECT_EQ(Tile(layout.FocusedTile()).folder, x);
    EXPECT_EQ(Tile(layout.FocusedTile()).kind, PictureTile::Kind::Folder);
}

TEST_F(PictureModel, TheKeyboardStepsThroughTheShownLevel) {
    const std::vector<int> top = layout.TopTiles();
    ASSERT_EQ(top.size(), 3u);
    using Step = PictureLayout::Step;
    // Without a focus, both Next and Previous land on the first tile. Steps stop at the ends (Next
    // from 2 stays 2, Previous from 0 stays 0) and do not wrap around.
    const struct {
        int from; // a place in top, -1: no focus
        Step step;
        int to; // a place in top
    } cases[] = {
        {-1, Step::Next, 0},    {-1, Step::Previous, 0}, {0, Step::Next, 1},  {2, Step::Next, 2},
        {2, Step::Previous, 1}, {0, Step::Previous, 0},  {1, Step::First, 0}, {0, Step::Last, 2},
    };
    for (const auto& c : cases) {
        layout.SetFocusedTile(c.from < 0 ? -1 : top[static_cast<std::size_t>(c.from)]);
        EXPECT_EQ(layout.StepFrom(c.step), top[static_cast<std::size_t>(c.to)])
            << c.from << " " << static_cast<int>(c.step);
    }
    layout.SetFocusedTile(top[1]);
    // Tile indexes may change with the new layout, so the check goes by the focused tile's folder,
    // y/, which was top[1].
    layout.SetArea(TileRect{0, 0, 300, 400}, 0); // laid out anew: the focus stays on its folder
    ASSERT_GE(layout.FocusedTile(), 0);
    EXPECT_EQ(Tile(layout.FocusedTile()).folder, FolderNamed("top/y/"));
}

TEST_F(PictureModel, TilesTooSmallToSeeAreMergedPerFolder) {
    ResultTable many;
    // In 100 × 100, one 1,000,000-byte file leaves each of the 50 one-byte files about 98 × 98 /
    // 1,000,050 ≈ 0.0096 square units. The tiny files end up as a single Merged tile.
    std::vector<Made> rows{{"m/", "big.tmp", 1000000, 0}};
    for (int i = 0; i < 50; ++i)
        rows.push_back({"m/", "tiny" + std::to_string(i) + ".tmp", 1, 0});
    Fill(many, rows);
    PictureTree manyTree;
    manyTree.Build(many);
    PictureLayout small;
    small.SetSource(&manyTree, &many);
    small.SetArea(TileRect{0, 0, 100, 100}, 0);
    const std::vector<int> top = small.TopTiles();
    ASSERT_EQ(top.size(), 2u);
    const PictureTile& big = small.Tiles()[static_cast<std::size_t>(top[0])];
    const PictureTile& merged = small.Tiles()[static_cast<std::size_t>(top[1])];
    EXPECT_EQ(big.kind, PictureTile::Kind::File);
    EXPECT_EQ(big.row, 0);
    EXPECT_EQ(merged.kind, PictureTile::Kind::Merged);
    EXPECT_EQ(merged.files, 50);
    EXPECT_EQ(merged.bytes, 50);
    // RowsOf on the merged tile gives all 51 rows of m/, the big file's row among them, not just
    // the 50 merged ones.
    EXPECT_EQ(small.RowsOf(merged).size(), 51u); // the folder's rows
    EXPECT_EQ(small.Facts(merged).path, Folder("m/"));
}

TEST_F(PictureModel, RowsOfATileTheirTickAndTheFacts) {
    const int b = TileOf(PictureTile::Kind::File, 1);
    const int x = TileOf(PictureTile::Kind::Folder, FolderNamed("top/x/"));
    // A file tile yields its own row, while a folder tile yields every row beneath it: x/ includes
    // sub/'s rows 1 and 2. Tile -1 yields none.
    EXPECT_EQ(layout.RowsOf(b), std::vector<int>{1});
    EXPECT_EQ(layout.RowsOf(x), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(layout.RowsOf(-1).empty());

    // TickFor answers true when any of the given rows is unticked: none or some ticked gives true.
    // It answers false only when all of them already are, as in {0, 1} and {2}.
    const struct {
        std::vector<int> ticked;
        std::vector<int> rows;
        bool tick;
    } cases[] = {
        {{}, {0, 1}, true},
        {{0}, {0, 1}, true},
        {{0, 1}, {0, 1}, false},
        {{0, 1, 2}, {2}, false},
    };
    for (const auto& c : cases) {
        // The ticks are cleared for each case so the cases do not build on one another.
        UncheckAllItems(table);
        SetChecks(table, c.ticked, true);
        EXPECT_EQ(layout.TickFor(c.rows), c.tick);
    }

    // The last case leaves rows 0, 1 and 2 ticked. CountTicks must run before Facts for the ticked
    // fields to be right, e.g. x/'s ticked bytes 100 + 300 + 50 = 450 without d.tmp's 20.
    tree.CountTicks(table); // rows 0, 1, 2 ticked
    PictureTileFacts facts = layout.Facts(Tile(b));
    EXPECT_TRUE(facts.known);
    EXPECT_EQ(facts.file, "b.tmp");
    EXPECT_EQ(facts.path, Folder("top/x/sub/"));
    EXPECT_EQ(facts.mask, "*.tmp");
    EXPECT_TRUE(facts.ticked);
    EXPECT_EQ(facts.bytes, 300);
    facts = layout.Facts(Tile(x));
    EXPECT_EQ(facts.path, Folder("top/x/"));
    EXPECT_EQ(facts.files, 4);
    EXPECT_EQ(facts.bytes, 470);
    EXPECT_EQ(facts.tickedBytes, 450);

    // Rows sorted or removed: no tile names a row until the tree is built anew.
    layout.RowsMoved();
    EXPECT_FALSE(layout.RowsValid());
    for (const PictureTile& t : layout.Tiles()) {
        EXPECT_NE(t.kind, PictureTile::Kind::File);
        EXPECT_TRUE(layout.RowsOf(t).empty());
    }
    // Even a file tile built by hand that names row 1 gives unknown facts while the rows are
    // invalid.
    EXPECT_FALSE(layout.Facts(PictureTile{{}, PictureTile::Kind::File, 0, 1, 1, 300, 1}).known);
    tree.Build(table);
    // After the tree is rebuilt and TreeChanged is called, the rows are valid again and file tiles
    // come back.
    layout.TreeChanged();
    EXPECT_TRUE(layout.RowsValid());
    EXPECT_GE(TileOf(PictureTile::Kind::File, 1), 0);
}

TEST_F(PictureModel, TheShownFolderStaysWhenTheTreeIsBuiltAnew) {
    ASSERT_TRUE(layout.EnterFolder(FolderNamed("top/y/deeper/")));
    // x/'s rows go: the new tree numbers its folders anew, y/deeper/ among them.
    table.RemoveRows({0, 1, 2, 3});
    tree.Build(table);
    // TreeChanged reports false because the shown folder keeps its path, even though the tree
    // numbers its folders anew.
    EXPECT_FALSE(layout.TreeChanged());
    EXPECT_EQ(tree.At(layout.ShownFolder()).path, Folder("top/y/deeper/"));
    // With e.tmp gone, deeper/ has no rows, so the layout falls back to the root and TreeChanged
    // reports true.
    table.RemoveRows({0}); // e.tmp: deeper/ is empty now, so back to the top
    tree.Build(table);
    EXPECT_TRUE(layout.TreeChanged());
    EXPECT_EQ(layout.ShownFolder(), tree.Root());
    EXPECT_TRUE(layout.AtTop());
}

TEST(PictureLayoutTop, AtTheTopThePictureFollowsTheTopAsRowsComeIn) {
    ResultTable table;
    table.SetMaskTexts({"*.tmp"});
    PictureTree tree;
    PictureLayout layout;
    Fill(table, {{"top/x/", "a.tmp", 10, 0}});
    tree.Build(table);
    layout.SetSource(&tree, &table);
    // With a single row, the common top and thus the shown folder is top/x/ itself.
    ASSERT_EQ(tree.At(layout.ShownFolder()).path, Folder("top/x/"));
    // A search goes on: the top of every result is higher now, and the picture goes with it.
    Fill(table, {{"top/y/", "b.tmp", 5, 0}});
    tree.Build(table);
    EXPECT_TRUE(layout.TreeChanged());
    EXPECT_EQ(tree.At(layout.ShownFolder()).path, Folder("top/"));
    EXPECT_TRUE(layout.AtTop());
    // Gone into x/, the user stays there as more rows come.
    int x = -1;
    for (std::size_t i = 0; i < tree.Folders().size(); ++i)
        if (tree.Folders()[i].path == Folder("top/x/"))
            x = static_cast<int>(i);
    ASSERT_TRUE(layout.EnterFolder(x));
    // A row under z/ moves the common top above top/. The entered folder stays, and TreeChanged
    // reports false.
    Fill(table, {{"z/", "c.tmp", 5, 0}});
    tree.Build(table);
    EXPECT_FALSE(layout.TreeChanged());
    EXPECT_EQ(tree.At(layout.ShownFolder()).path, Folder("top/x/"));
}

TEST_F(PictureModel, TotalsPerMaskAndPerFolderWithTheirRows) {
    // Ticks rows 1 (b.tmp, 300 bytes) and 5 (f.log, 3 bytes).
    SetChecks(table, {1, 5}, true); // b.tmp, f.log
    tree.CountTicks(table);
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree, table);
    using Kind = TotalsLine::Kind;
    using Tick = TotalsLine::Tick;
    const struct {
        Kind kind;
        std::string caption;
        int files;
        std::int64_t bytes;
        int tickedFiles;
        std::int64_t tickedBytes;
        Tick tick;
        std::vector<int> rows;
    } expected[] = {
        {Kind::Mask, "*.tmp", 5, 427, 1, 300, Tick::Some, {0, 1, 3, 4, 6}},
        {Kind::Mask, "*.log", 2, 53, 1, 3, Tick::Some, {2, 5}},
        {Kind::Mask, "", 1, 11, 0, 0, Tick::None, {7}}, // no mask of the list
        {Kind::OwnFiles, Folder("top/"), 1, 3, 1, 3, Tick::All, {5}},
        {Kind::Folder, "x", 4, 470, 1, 300, Tick::Some, {0, 1, 2, 3}},
        {Kind::Folder, "y", 3, 18, 0, 0, Tick::None, {4, 6, 7}},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TotalsLine& line = lines[i];
        const auto& e = expected[i];
        EXPECT_EQ(line.kind, e.kind) << i;
        EXPECT_EQ(line.caption, e.caption) << i;
        EXPECT_EQ(line.files, e.files) << i;
        EXPECT_EQ(line.bytes, e.bytes) << i;
        EXPECT_EQ(line.tickedFiles, e.tickedFiles) << i;
        EXPECT_EQ(line.tickedBytes, e.tickedBytes) << i;
        EXPECT_EQ(line.TickState(), e.tick) << i;
        EXPECT_EQ(PictureTotalsRows(tree, line), e.rows) << i;
    }
    // The third line, for h, is marked noMask, and its caption is empty.
    EXPECT_TRUE(lines[2].noMask);
}

} // namespace
} // namespace sweepora
