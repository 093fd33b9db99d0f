/*
 * Turns a tile of the picture layout into drawing choices. Mask colours come from a fixed palette,
 * and every other pass past its end is darkened. Unticked results are washed towards light grey,
 * and tiles get frames and captions only when they have room. PictureLookOf reads folder tick
 * counts from the tree and row ticks and masks from the table, so both must describe the rows the
 * layout was made from. NextPictureRefresh spaces out redraws while rows keep coming.
 */
#include "session/PictureLook.h"

#include "session/PictureTree.h"
#include "session/ResultTable.h"

#include <algorithm>
#include <iterator>

namespace sweepora {

PictureColour PictureMaskColour(int mask) {
    // Hues far apart, of like lightness, so that no mask outshines another.
    static constexpr PictureColour palette[] = {
        {70, 130, 200}, {230, 140, 50},  {90, 170, 90},   {210, 80, 80},  {150, 110, 190},
        {160, 120, 90}, {220, 120, 180}, {120, 120, 120}, {180, 180, 60}, {60, 180, 190}};
    constexpr int count = static_cast<int>(std::size(palette));
    if (mask < 0)
        return {150, 150, 150};
    const PictureColour colour = palette[mask % count];
    // With ten colours, mask 13 takes palette[3], and 13 / 10 = 1 is odd, so {210, 80, 80}
    // darkened by 140 gives {150, 57, 57}. Mask 23 gets the plain colour again, since 23 / 10 = 2
    // is even.
    return (mask / count) % 2 ? PictureDarker(colour, 140) : colour;
}

PictureColour PictureGrey() {
    return {165, 165, 165};
}

PictureColour PictureMuted(PictureColour colour) {
    // Two parts of 225 to one part of the colour: 0 becomes 150 and 210 becomes 220, so every mask
    // ends near grey but they stay apart.
    const auto wash = [](std::uint8_t c) { return static_cast<std::uint8_t>((c + 2 * 225) / 3); };
    return {wash(colour.red), wash(colour.green), wash(colour.blue)};
}

PictureColour PictureDarker(PictureColour colour, int percent) {
    // Every channel by the same factor: the hue and saturation stay, the value drops.
    const auto dim = [percent](std::uint8_t c) {
        // Rounds to the nearest value: at 150 percent, 210 gives (21000 + 75) / 150 = 140. A
        // percent under 100 brightens, and the clamp caps that at 255.
        return static_cast<std::uint8_t>(std::clamp((c * 100 + percent / 2) / percent, 0, 255));
    };
    return {dim(colour.red), dim(colour.green), dim(colour.blue)};
}

PictureTileLook PictureLookOf(const PictureLayout& layout, const PictureTree& tree,
                              const ResultTable& table, const PictureTile& tile,
                              double captionHeight) {
    PictureTileLook look;
    const TileRect& r = tile.rect;
    const bool roomForFrame = r.width >= 4 && r.height >= 4;
    switch (tile.kind) {
    case PictureTile::Kind::Folder:
        if (tile.depth == 0) {
            look.drawn = false;
            break;
        }
        look.folderFill = true;
        look.muted = tree.At(tile.folder).tickedFiles == 0;
        look.framed = roomForFrame;
        // One pixel on each side is kept for the frame. With a captionHeight of 12, a caption
        // needs a height over 38 and a width over 50.
        look.captioned = r.height - 2 > 3 * captionHeight && r.width - 2 > 4 * captionHeight;
        break;
    case PictureTile::Kind::File: {
        // A row that is no longer valid, or lies beyond the table, is drawn grey and is never
        // muted.
        const bool known = layout.RowsValid() && tile.row >= 0 && tile.row < table.RowCount();
        if (!known) {
            look.fill = PictureGrey();
        } else {
            look.muted = !table.IsChecked(tile.row);
            look.fill = PictureMaskColour(table.MaskIndex(tile.row));
            if (look.muted)
                look.fill = PictureMuted(look.fill);
        }
        look.framed = roomForFrame;
        break;
    }
    case PictureTile::Kind::Merged:
        look.muted = tree.At(tile.folder).tickedFiles == 0;
        look.fill = look.muted ? PictureMuted(PictureGrey()) : PictureGrey();
        break;
    }
    return look;
}

std::chrono::steady_clock::time_point NextPictureRefresh(std::chrono::steady_clock::time_point end,
                                                         std::chrono::steady_clock::duration took) {
    // A refresh that took 80 ms waits 800 ms. Anything under 50 ms waits the 500 ms floor.
    return end +
           std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(500), took * 10);
}

} // namespace sweepora
