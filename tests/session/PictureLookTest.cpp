// How the picture's tiles look, whichever window draws them: colours, the washed-out unticked
// results, frames and captions; and the pace of refreshes while a search adds rows.
#include "session/PictureLook.h"
#include "session/PictureTree.h"
#include "session/ResultTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace sweepora {
namespace {

using Kind = PictureTile::Kind;

// A Path text as a search gives it: "/a/b/" (on Windows "T:\a\b\").
std::string Folder(const std::string& relative) {
#ifdef _WIN32
    std::string path = "T:\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
#else
    return "/" + relative;
#endif
}

// Masks 0 to 19 must give twenty different colours. As the expectations show, mask 10 is mask 0
// darkened by 140, mask 20 comes back to mask 0, and a negative mask gets the fixed grey
// 150,150,150.
TEST(PictureLook, MasksTakeDistinctColoursAndDarkerOnesPastThePalette) {
    std::set<std::tuple<int, int, int>> seen;
    for (int mask = 0; mask < 20; ++mask) {
        const PictureColour c = PictureMaskColour(mask);
        EXPECT_TRUE(seen.emplace(c.red, c.green, c.blue).second) << mask;
    }
    EXPECT_EQ(PictureMaskColour(10), PictureDarker(PictureMaskColour(0), 140));
    EXPECT_EQ(PictureMaskColour(20), PictureMaskColour(0));
    EXPECT_EQ(PictureMaskColour(-1), (PictureColour{150, 150, 150}));
}

// A percent of 0 picks PictureMuted, any other picks PictureDarker. In the cases, 200 halves each
// channel (200,100,0 gives 100,50,0) and 100 leaves white as it is.
TEST(PictureLook, MutedAndDarkerColours) {
    const struct {
        PictureColour in;
        int percent; // 0: muted
        PictureColour out;
    } cases[] = {
        {{0, 0, 0}, 0, {150, 150, 150}},      {{255, 255, 255}, 0, {235, 235, 235}},
        {{70, 130, 200}, 0, {173, 193, 216}}, {{70, 130, 200}, 140, {50, 93, 143}},
        {{200, 100, 0}, 200, {100, 50, 0}},   {{255, 255, 255}, 100, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        const PictureColour out = c.percent ? PictureDarker(c.in, c.percent) : PictureMuted(c.in);
        EXPECT_EQ(out, c.out) << int(c.in.red) << "," << int(c.in.green) << "," << int(c.in.blue)
                              << " by " << c.percent << ": " << int(out.red) << ","
                              << int(out.green) << "," << int(out.blue);
    }
}

class TileLooks : public ::testing::Test {
protected:
    // Three results in two folders, with only row 0 (a.tmp, mask 0) ticked. The rows are flushed
    // before they are ticked and the tree is built after, so its tickedFiles counts see the tick.
    // The layout takes the tree and table before its area, and 10 is the same value later passed
    // to PictureLookOf.
    TileLooks() {
        table.SetMaskTexts({"*.tmp", "*.log"});
        Add("top/x/", "a.tmp", 600, 0);
        Add("top/x/", "b.log", 300, 1);
        Add("top/y/", "c.tmp", 100, 0);
        table.Flush();
        table.SetChecked(0, true);
        tree.Build(table);
        layout.SetSource(&tree, &table);
        layout.SetArea(TileRect{0, 0, 400, 300}, 10);
    }
    void Add(const std::string& folder, const char* file, std::int64_t size, int mask) {
        ResultEntry e;
        e.File = file;
        e.Path = Folder(folder);
        e.SizeBytes = size;
        e.MaskIndex = mask;
        e.TextsFromValues = true;
        table.AppendResult(e);
    }
    // File tiles are matched by their table row and other kinds by their depth, and the first
    // match wins. If nothing matches, the test fails and a default look comes back.
    PictureTileLook LookOf(Kind kind, int rowOrDepth) {
        for (const PictureTile& t : layout.Tiles())
            if (t.kind == kind && (kind == Kind::File ? t.row : t.depth) == rowOrDepth)
                return PictureLookOf(layout, tree, table, t, 10);
        ADD_FAILURE() << "no such tile";
        return {};
    }

    ResultTable table;
    PictureTree tree;
    PictureLayout layout;
};

TEST_F(TileLooks, FilesInTheirMasksColourUntickedOnesMuted) {
    const PictureTileLook ticked = LookOf(Kind::File, 0);
    EXPECT_TRUE(ticked.drawn);
    EXPECT_FALSE(ticked.folderFill);
    EXPECT_FALSE(ticked.muted);
    EXPECT_EQ(ticked.fill, PictureMaskColour(0));
    EXPECT_TRUE(ticked.framed);
    const PictureTileLook unticked = LookOf(Kind::File, 1);
    EXPECT_TRUE(unticked.muted);
    EXPECT_EQ(unticked.fill, PictureMuted(PictureMaskColour(1)));
    // Once the rows moved, files merge into grey tiles, pale where nothing inside is ticked.
    layout.RowsMoved();
    // After RowsMoved no File tile remains, and exactly two merged tiles are expected.
    int merged = 0;
    for (const PictureTile& t : layout.Tiles()) {
        EXPECT_NE(t.kind, Kind::File);
        if (t.kind != Kind::Merged)
            continue;
        ++merged;
        // A merged tile's fill hangs only on its folder's tickedFiles: plain grey when any file is
        // ticked, muted grey when none is.
        const bool anyTicked = tree.At(t.folder).tickedFiles > 0;
        EXPECT_EQ(PictureLookOf(layout, tree, table, t, 10).fill,
                  anyTicked ? PictureGrey() : PictureMuted(PictureGrey()));
    }
    EXPECT_EQ(merged, 2);
}

TEST_F(TileLooks, FoldersInTheWindowsColourWithCaptionsWhereThereIsRoom) {
    EXPECT_FALSE(LookOf(Kind::Folder, 0).drawn); // the folder shown is the background
    for (const PictureTile& t : layout.Tiles()) {
        if (t.kind != Kind::Folder || t.depth != 1)
            continue;
        const PictureTileLook look = PictureLookOf(layout, tree, table, t, 10);
        EXPECT_TRUE(look.folderFill);
        // x/ holds the ticked a.tmp; y/ nothing ticked.
        EXPECT_EQ(look.muted, tree.At(t.folder).tickedFiles == 0);
        // A caption needs the rect less 2 to be taller than 30 and wider than 40. A 100x50 tile,
        // for example, leaves 98x48 and is captioned.
        EXPECT_EQ(look.captioned, t.rect.height - 2 > 30 && t.rect.width - 2 > 40);
        EXPECT_TRUE(look.framed);
        // No room for a caption of 100 pixels.
        EXPECT_FALSE(PictureLookOf(layout, tree, table, t, 100).captioned);
    }
    // A copy of the last tile, shrunk to 3 pixels wide and 50 tall, is too narrow to get a frame.
    PictureTile tiny = layout.Tiles().back();
    tiny.rect = TileRect{0, 0, 3, 50};
    EXPECT_FALSE(PictureLookOf(layout, tree, table, tiny, 10).framed);
}

// The next refresh is the end plus ten times the time taken, but never less than 500ms. So 50ms
// gives 500ms, 80ms gives 800ms and 2s gives 20s.
TEST(PictureLook, RefreshesTwiceASecondAtMostAndATenthOfTheTime) {
    using namespace std::chrono_literals;
    // A fixed point 100s past the clock's epoch, so every expected time compares exactly.
    const auto end = std::chrono::steady_clock::time_point{} + 100s;
    const struct {
        std::chrono::steady_clock::duration took, pause;
    } cases[] = {{0ms, 500ms}, {10ms, 500ms}, {50ms, 500ms}, {80ms, 800ms}, {2s, 20s}};
    for (const auto& c : cases)
        EXPECT_EQ(NextPictureRefresh(end, c.took), end + c.pause)
            << std::chrono::duration_cast<std::chrono::milliseconds>(c.took).count();
}

} // namespace
} // namespace sweepora
