// The picture's layout: the squarified treemap of one level, the results summed by folder and
// mask, and the tiles of a whole tree, checked for what a treemap must be.
#include "session/Treemap.h"
#include "UiTest.h"
#include "session/PictureTree.h"
#include "ui/qt/PictureView.h"
#include "ui/qt/ResultModel.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace sweepora;

namespace {

// Width times height; a zero width or height gives zero.
double Area(const TileRect& r) {
    return r.width * r.height;
}

// The overlap along each axis is the smaller far edge minus the larger near edge, clamped to zero
// when the rectangles miss. Example: {0,0,10,10} and {5,5,10,10} give w = h = 5, so the area is
// 25. Rectangles that only touch give 0.
double Overlap(const TileRect& a, const TileRect& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return std::max(0.0, w) * std::max(0.0, h);
}

// Weights that fall by a fixed ratio from 1000. For example, count 3 and ratio 0.9 give 1000, 900,
// 810. With 60 weights at 0.9 the last is 1000·0.9^59, about 2, so the list spans nearly three
// decades.
std::vector<double> Geometric(int count, double ratio) {
    std::vector<double> w;
    for (int i = 0; i < count; ++i)
        w.push_back(1000 * std::pow(ratio, i));
    return w;
}

// Draws count weights uniformly from [1, 1e6) with a Mersenne Twister and a fixed seed, so each
// run sees the same list. Sorting through reverse iterators puts the weights largest first.
std::vector<double> Seeded(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> size(1, 1e6);
    std::vector<double> w(static_cast<std::size_t>(count));
    for (double& x : w)
        x = size(random);
    std::sort(w.rbegin(), w.rend());
    return w;
}

// For every pair of weight list and area, SquarifiedLayout must give one tile per weight, with
// each tile's area in proportion to its weight. Every tile must lie inside the area, no two may
// overlap, together they must cover it, and a repeat call must give the same tiles.
TEST(Treemap, EveryTileHasItsShareInsideTheAreaWithoutOverlap) {
    // The unsorted case and the zero weights require tiles in input order whatever the weights'
    // order. The giant case leaves each dwarf 1e-12 of the whole.
    const std::pair<const char*, std::vector<double>> weightCases[] = {
        {"one", {5}},
        {"equal", std::vector<double>(7, 1.0)},
        {"skewed", {1000, 10, 10, 1, 1, 1, 1}},
        {"geometric", Geometric(60, 0.9)},
        {"seeded", Seeded(500, 7)},
        {"unsorted", {1, 5, 2, 8, 3}},
        {"zeros among them", {4, 0, 2, 0, 1}},
        {"a giant and dwarfs", {1e12, 1, 1, 1}},
    };
    // A wide area, a tall narrow one and a unit square at negative x, so that the checks depend
    // neither on the origin nor on which side is longer.
    const TileRect areas[] = {{0, 0, 300, 200}, {10, 20, 50, 400}, {-3, 5, 1, 1}};
    for (const auto& [name, weights] : weightCases) {
        for (const TileRect& area : areas) {
            // Names the case in failure messages; std::to_string prints the doubles with six
            // decimals, as in "skewed in 300.000000x200.000000".
            SCOPED_TRACE(std::string(name) + " in " + std::to_string(area.width) + "x" +
                         std::to_string(area.height));
            const std::vector<TileRect> tiles = SquarifiedLayout(weights, area);
            // ASSERT ends this case here, because the loops below index the tiles by the weights'
            // positions.
            ASSERT_EQ(tiles.size(), weights.size());
            double total = 0;
            for (double w : weights)
                total += w;
            const double whole = Area(area);
            // The edge tolerance grows with the area: 5e-7 for 300x200 and 2e-9 for the unit
            // square.
            const double eps = 1e-9 * (area.width + area.height);
            double covered = 0;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                // Example: for "skewed" in 300x200, the total is 1024, so weight 1000 should get
                // 1000/1024·60000 ≈ 58594.
                const double want = weights[i] / total * whole;
                // The margin is 1% of the share plus 1e-12 of the whole, so a zero weight or a
                // dwarf of 1e-12 still gets a margin above zero.
                EXPECT_NEAR(Area(tiles[i]), want, want * 0.01 + 1e-12 * whole) << i;
                EXPECT_GE(tiles[i].x, area.x - eps) << i;
                EXPECT_GE(tiles[i].y, area.y - eps) << i;
                EXPECT_LE(tiles[i].x + tiles[i].width, area.x + area.width + eps) << i;
                EXPECT_LE(tiles[i].y + tiles[i].height, area.y + area.height + eps) << i;
                covered += Area(tiles[i]);
                // Each tile is compared only with the tiles before it, so each pair is checked
                // once.
                for (std::size_t k = 0; k < i; ++k)
                    EXPECT_LE(Overlap(tiles[i], tiles[k]), 1e-9 * whole) << i << " and " << k;
            }
            // Since no two tiles overlap, a summed area equal to the whole means no part of the
            // area is left uncovered.
            EXPECT_NEAR(covered, whole, 1e-9 * whole);
            // The same weights give the same tiles, to the last bit.
            const std::vector<TileRect> again = SquarifiedLayout(weights, area);
            for (std::size_t i = 0; i < tiles.size(); ++i)
                EXPECT_TRUE(tiles[i].x == again[i].x && tiles[i].y == again[i].y &&
                            tiles[i].width == again[i].width && tiles[i].height == again[i].height)
                    << i;
        }
    }
}

TEST(Treemap, TilesComeOutNearSquareAndNothingIsLaidInNoRoom) {
    // Sixteen equal weights in a square: a four by four grid, not sixteen slivers.
    const std::vector<TileRect> grid =
        SquarifiedLayout(std::vector<double>(16, 1.0), TileRect{0, 0, 400, 400});
    // In a 4x4 grid each tile would be 100x100. The bound of 1.5 on long side over short side
    // allows slack but rules out strips such as 25x400, a ratio of 16.
    for (const TileRect& t : grid)
        EXPECT_LT(std::max(t.width / t.height, t.height / t.width), 1.5);
    // No area, or no weight: every tile empty, none anywhere else.
    for (const TileRect& t : SquarifiedLayout(std::vector<double>{1, 2}, TileRect{0, 0, 0, 10}))
        EXPECT_EQ(Area(t), 0);
    // All-zero weights give a total of zero, so no share can be computed by division; every tile
    // that comes back must still have an area of exactly 0.
    for (const TileRect& t : SquarifiedLayout(std::vector<double>{0, 0}, TileRect{0, 0, 5, 10}))
        EXPECT_EQ(Area(t), 0);
    // An empty weight list gives no tiles at all.
    EXPECT_TRUE(SquarifiedLayout({}, TileRect{0, 0, 5, 5}).empty());
}

// A Path text as a search gives it: "/a/b/" (on Windows "T:\a\b\").
std::string Folder(const std::string& relative) {
#ifdef _WIN32
    // Prefixes the drive and turns each '/' into '\', so "a/b/" becomes "T:\a\b\".
    std::string path = "T:\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
#else
    // Adds only the leading slash, so "top/x/" becomes "/top/x/".
    return "/" + relative;
#endif
}

// One test row: a relative folder ending in '/', a file name, a size in bytes, and the index of
// the mask it matched, or -1 for none.
struct Made {
    std::string folder;
    std::string file;
    std::int64_t size;
    int mask;
};

// Appends the rows in order, each as a ResultEntry whose Path is built by Folder. The tests that
// follow take row i of the model to be rows[i], for example SetChecked(1) for b.tmp.
void Fill(ResultModel& model, const std::vector<Made>& rows) {
    for (const Made& r : rows) {
        ResultEntry e;
        e.File = r.file;
        e.Path = Folder(r.folder);
        e.SizeBytes = r.size;
        e.MaskIndex = r.mask;
        e.TextsFromValues = true;
        model.AppendResult(e);
    }
}

// Rows in folders appended in several runs (x/ before and after its subfolder), two masks, a
// row of no mask.
const std::vector<Made> Sample = {
    {"top/x/", "a.tmp", 100, 0}, {"top/x/sub/", "b.tmp", 300, 0},  {"top/x/sub/", "c.log", 50, 1},
    {"top/x/", "d.tmp", 20, 0},  {"top/y/deeper/", "e.tmp", 7, 0}, {"top/", "f.log", 3, 1},
    {"top/y/", "g.tmp", 0, 0},   {"top/y/", "h", 11, -1},
};

// Builds a PictureTree from Sample and checks each folder's totals against a direct sum over the
// model's rows. It also checks the order of subfolders and rows and the totals for each mask.
// Last, it checks that CountTicks refreshes the tick counts after a tick changes.
TEST(PictureTree, SumsEveryFolderAndMaskFromItsRows) {
    test::TestApp();
    ResultModel model;
    // Mask indices 0 and 1 get these texts. The rows of -1 are counted in a third, extra totals
    // entry below.
    model.SetMaskTexts({"*.tmp", "*.log"});
    Fill(model, Sample);
    model.SetChecked(1, true); // b.tmp
    model.SetChecked(5, true); // f.log
    PictureTree tree;
    tree.Build(model.Table());
    ASSERT_GE(tree.Root(), 0);
    EXPECT_EQ(tree.At(tree.Root()).path, Folder("top/")); // "/" holds only top/: passed over
    // Every folder against the rows whose Path starts with its own.
    for (const PictureTree::Folder& f : tree.Folders()) {
        std::int64_t bytes = 0, ticked = 0;
        int files = 0, tickedFiles = 0;
        // A row counts for a folder when its Path starts with the folder's path, so each folder's
        // sums include all of its subfolders. Example: top/x/ covers a, b, c and d, which makes
        // 470 bytes and 4 files; only b is ticked, 300 bytes.
        for (int row = 0; row < model.RowCount(); ++row)
            if (model.Path(row).starts_with(f.path)) {
                bytes += model.SizeBytes(row);
                ++files;
                if (model.IsChecked(row)) {
                    ticked += model.SizeBytes(row);
                    ++tickedFiles;
                }
            }
        SCOPED_TRACE(f.path);
        EXPECT_EQ(f.bytes, bytes);
        EXPECT_EQ(f.files, files);
        EXPECT_EQ(f.tickedBytes, ticked);
        EXPECT_EQ(f.tickedFiles, tickedFiles);
    }
    // Subfolders and own files by bytes, largest first; each row below once, in row order.
    const PictureTree::Folder& top = tree.At(tree.Root());
    // top/ holds x/ and y/. x/ comes first with 470 bytes, against 7 + 0 + 11 = 18 for y/.
    ASSERT_EQ(top.subfolders.size(), 2u);
    EXPECT_EQ(tree.At(top.subfolders[0]).path, Folder("top/x/"));
    // RowsBelow gives rows 0 to 3 in row order, even though rows 1 and 2 lie in sub/. FilesOf
    // gives only the files in x/ itself, rows 0 and 3.
    EXPECT_EQ(tree.RowsBelow(top.subfolders[0]), (std::vector<int>{0, 1, 2, 3}));
    const std::span<const int> own = tree.FilesOf(top.subfolders[0]);
    EXPECT_EQ(std::vector<int>(own.begin(), own.end()), (std::vector<int>{0, 3}));
    // The root covers all 8 rows, including f.log directly in top/ and the row of no mask.
    EXPECT_EQ(tree.RowsBelow(tree.Root()).size(), Sample.size());
    // Masks: *.tmp, *.log and the rows of none.
    ASSERT_EQ(tree.MaskTotals().size(), 3u);
    const auto expectTotals = [](const PictureTree::Totals& t, int files, std::int64_t bytes,
                                 int tickedFiles, std::int64_t tickedBytes) {
        EXPECT_EQ(t.files, files);
        EXPECT_EQ(t.bytes, bytes);
        EXPECT_EQ(t.tickedFiles, tickedFiles);
        EXPECT_EQ(t.tickedBytes, tickedBytes);
    };
    // The *.tmp rows are a, b, d, e and g: 100 + 300 + 20 + 7 + 0 = 427 bytes in 5 files. Only b,
    // with 300, is ticked.
    expectTotals(tree.MaskTotals()[0], 5, 427, 1, 300);
    // *.log covers c and f, 50 + 3 = 53 bytes; only f, with 3, is ticked.
    expectTotals(tree.MaskTotals()[1], 2, 53, 1, 3);
    // Only h has no mask: 11 bytes, not ticked.
    expectTotals(tree.MaskTotals()[2], 1, 11, 0, 0);
    // c.log and f.log sit at rows 2 and 5.
    EXPECT_EQ(tree.RowsOfMask(1), (std::vector<int>{2, 5}));

    // Ticks alone are counted anew.
    model.SetChecked(2, true);
    // Only the ticks change, so CountTicks is called instead of Build. With c.log ticked, both
    // *.log rows count as ticked (53), and the root's ticked bytes become 300 + 3 + 50 = 353.
    tree.CountTicks(model.Table());
    expectTotals(tree.MaskTotals()[1], 2, 53, 2, 53);
    EXPECT_EQ(tree.At(tree.Root()).tickedBytes, 353);
}

// An empty model gives an empty tree with root -1. Two rows in a/ and b/ have no common folder
// below the top, which becomes the root with two subfolders, 2 files and 5 + 6 = 11 bytes.
TEST(PictureTree, RootsWithNoCommonFolderGetOneTopAndAnEmptyModelNone) {
    test::TestApp();
    ResultModel model;
    PictureTree tree;
    tree.Build(model.Table());
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(tree.Root(), -1);
    Fill(model, {{"a/", "1.tmp", 5, 0}, {"b/", "2.tmp", 6, 0}});
    // The same tree is built a second time; after this call it must show the new rows, not the
    // empty result of the first.
    tree.Build(model.Table());
    ASSERT_GE(tree.Root(), 0);
    EXPECT_EQ(tree.At(tree.Root()).files, 2);
    EXPECT_EQ(tree.At(tree.Root()).bytes, 11);
    EXPECT_EQ(tree.At(tree.Root()).subfolders.size(), 2u);
}

// The parent of each tile: the last folder tile one level up before it (parents come first).
std::vector<int> Parents(const std::vector<PictureView::Tile>& tiles) {
    // Works in one pass and relies on each folder tile coming before its contents. lastFolderAt
    // maps a depth to the latest folder tile seen at it. Example: depths 0 (folder), 1 (folder), 2
    // (file), 1 (file) give parents -1, 0, 1, 0. at() throws when no folder was seen one level up,
    // which fails the test.
    std::vector<int> parents(tiles.size(), -1);
    std::map<int, int> lastFolderAt;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].depth > 0)
            parents[i] = lastFolderAt.at(tiles[i].depth - 1);
        if (tiles[i].kind == PictureView::TileKind::Folder)
            lastFolderAt[tiles[i].depth] = static_cast<int>(i);
    }
    return parents;
}

// A wide tree: 40 folders of 1..40 files, each two levels down, of sizes spread over 4 decades.
std::vector<Made> WideTree() {
    // Folder n holds files 0 to n, so 820 files in all, spread over seven groups f0 to f6 by n mod
    // 7. Each size is 1 to 10000 times 1, 2 or 3 by n mod 3. The masks cycle 0, 1, 2 by file
    // index, and the fixed seed gives the same rows each run.
    std::vector<Made> rows;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> size(1, 10000);
    for (int folder = 0; folder < 40; ++folder)
        for (int file = 0; file <= folder; ++file)
            rows.push_back(
                {"root/f" + std::to_string(folder % 7) + "/g" + std::to_string(folder) + "/",
                 "n" + std::to_string(file), size(random) * (folder % 3 + 1), file % 3});
    return rows;
}

// Lays out the wide tree in an 800x500 view. For each parent tile it checks that the children lie
// inside it, share their area in proportion to bytes, do not overlap, and that their bytes sum to
// the folder's. A second view with the same source and size must give the same tiles.
TEST(PictureView, TilesNestInTheirParentsWithAreasByBytesAndNoOverlap) {
    test::TestApp();
    ResultModel model;
    model.SetMaskTexts({"a", "b", "c"});
    Fill(model, WideTree());
    PictureTree tree;
    tree.Build(model.Table());
    PictureView view;
    view.SetSource(&tree, &model.Table());
    view.resize(800, 500);
    const std::vector<PictureView::Tile> tiles = view.Tiles();
    // With more than 100 tiles the checks below cover many parents, not just a handful of tiles.
    ASSERT_GT(tiles.size(), 100u);
    const std::vector<int> parents = Parents(tiles);
    std::map<int, std::vector<int>> children;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (parents[i] >= 0)
            children[parents[i]].push_back(static_cast<int>(i));
    const double eps = 1e-6;
    for (const auto& [parent, kids] : children) {
        const QRectF outer = tiles[static_cast<std::size_t>(parent)].rect;
        // One area per byte among siblings: each within 1% of the siblings' own ratio.
        double area = 0, bytes = 0;
        for (int k : kids) {
            area += tiles[static_cast<std::size_t>(k)].rect.width() *
                    tiles[static_cast<std::size_t>(k)].rect.height();
            bytes += static_cast<double>(tiles[static_cast<std::size_t>(k)].bytes);
        }
        for (std::size_t a = 0; a < kids.size(); ++a) {
            const PictureView::Tile& t = tiles[static_cast<std::size_t>(kids[a])];
            SCOPED_TRACE("tile " + std::to_string(kids[a]));
            EXPECT_GE(t.rect.left(), outer.left() - eps);
            EXPECT_GE(t.rect.top(), outer.top() - eps);
            EXPECT_LE(t.rect.right(), outer.right() + eps);
            EXPECT_LE(t.rect.bottom(), outer.bottom() + eps);
            // Example: siblings of 300 and 100 bytes that cover 4000 square pixels together should
            // get 3000 and 1000.
            const double want = static_cast<double>(t.bytes) / bytes * area;
            EXPECT_NEAR(t.rect.width() * t.rect.height(), want, want * 0.01);
            for (std::size_t b = 0; b < a; ++b) {
                const QRectF common =
                    t.rect.intersected(tiles[static_cast<std::size_t>(kids[b])].rect);
                EXPECT_LE(common.width() * common.height(), eps);
            }
        }
        // The folder's bytes are all drawn: its tiles (merged ones too) add up to them.
        EXPECT_EQ(static_cast<std::int64_t>(bytes),
                  tree.At(tiles[static_cast<std::size_t>(parent)].folder).bytes);
    }
    // The same rows and size, the same tiles.
    PictureView again;
    again.SetSource(&tree, &model.Table());
    again.resize(800, 500);
    const std::vector<PictureView::Tile>& second = again.Tiles();
    ASSERT_EQ(second.size(), tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_TRUE(second[i].rect == tiles[i].rect && second[i].row == tiles[i].row &&
                    second[i].folder == tiles[i].folder)
            << i;
}

// Each of the 20000 small files would get 10/(1e9 + 2e5)·60000 ≈ 6e-4 of a pixel in 300x200. They
// are expected as one merged tile of 20000 files and 200000 bytes, while the big file keeps a tile
// of its own.
TEST(PictureView, TilesTooSmallToSeeAreMergedIntoOne) {
    test::TestApp();
    ResultModel model;
    std::vector<Made> rows = {{"d/", "big", 1'000'000'000, 0}};
    for (int i = 0; i < 20000; ++i)
        rows.push_back({"d/", "small" + std::to_string(i), 10, 0});
    Fill(model, rows);
    PictureTree tree;
    tree.Build(model.Table());
    PictureView view;
    view.SetSource(&tree, &model.Table());
    view.resize(300, 200);
    const std::vector<PictureView::Tile>& tiles = view.Tiles();
    ASSERT_EQ(tiles.size(), 3u); // the folder, the big file, the merged rest
    EXPECT_EQ(tiles[1].kind, PictureView::TileKind::File);
    EXPECT_EQ(tiles[1].row, 0);
    EXPECT_EQ(tiles[2].kind, PictureView::TileKind::Merged);
    EXPECT_EQ(tiles[2].files, 20000);
    EXPECT_EQ(tiles[2].bytes, 200000);
    // The rows of the merged tile include the big file as well, 20000 + 1.
    EXPECT_EQ(view.RowsOf(tiles[2]).size(), 20001u); // the folder's rows
}

// The Mask column (index 6) shows each row's mask text, empty for -1, and sorts by it. Each row
// keeps its mask through removals, sorting by another column and Clear.
TEST(ResultModelMask, TheMaskColumnShowsSortsAndKeepsEachRowsMask) {
    test::TestApp();
    ResultModel model;
    model.SetColumns({"File", "Path", "Size", "Creation", "Modiefied", "Attributes", "Mask"});
    model.SetMaskTexts({"*.tmp", "~*", "*.bak"});
    Fill(model, {{"a/", "1", 1, 2},
                 {"a/", "2", 2, 0},
                 {"a/", "3", 3, 1},
                 {"a/", "4", 4, -1},
                 {"a/", "5", 5, 0}});
    model.Flush();
    // For each row in display order, the lambda gives "file=mask ", for example "1=*.bak " for a
    // row of mask 2.
    const auto masks = [&] {
        std::string out;
        for (int row = 0; row < model.rowCount(); ++row)
            out += std::string(model.File(row)) + "=" +
                   model.data(model.index(row, 6)).toString().toStdString() + " ";
        return out;
    };
    EXPECT_EQ(masks(), "1=*.bak 2=*.tmp 3=~* 4= 5=*.tmp ");
    EXPECT_EQ(model.Entry(0).MaskIndex, 2);
    EXPECT_EQ(model.MaskIndex(3), -1);
    // By the mask's text in natural order, stably; rows of no mask first.
    model.sort(6, Qt::AscendingOrder);
    // The row of no mask comes first, then "*.bak", "*.tmp" and "~*". Rows 2 and 5 share "*.tmp"
    // and keep their order.
    EXPECT_EQ(masks(), "4= 1=*.bak 2=*.tmp 5=*.tmp 3=~* ");
    model.sort(6, Qt::DescendingOrder);
    // The descending order reverses the masks but still keeps row 2 before row 5, so ties stay in
    // their order.
    EXPECT_EQ(masks(), "3=~* 2=*.tmp 5=*.tmp 1=*.bak 4= ");
    // Removed rows take their masks with them: contiguous and scattered.
    model.RemoveRows({0});
    EXPECT_EQ(masks(), "2=*.tmp 5=*.tmp 1=*.bak 4= ");
    // These are rows 0 and 2 after the first removal, the files "2" and "1".
    model.RemoveRows({0, 2});
    EXPECT_EQ(masks(), "5=*.tmp 4= ");
    // The sort by the Size column puts 4 bytes before 5, and the masks follow their rows.
    model.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(masks(), "4= 5=*.tmp ");
    model.Clear();
    Fill(model, {{"a/", "6", 1, 1}});
    model.Flush();
    // The mask texts outlast Clear: a new row of mask 1 still shows "~*".
    EXPECT_EQ(masks(), "6=~* ");
}

} // namespace
