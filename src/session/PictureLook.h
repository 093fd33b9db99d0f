#pragma once
// How the picture's tiles look in any window: each mask's colour, unticked results washed out,
// which tiles get a frame and which folders a caption, and how often the picture is drawn anew
// while rows keep coming.
#include "session/PictureLayout.h"

#include <chrono>
#include <cstdint>

namespace sweepora {

class PictureTree;
class ResultTable;

struct PictureColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const PictureColour&, const PictureColour&) = default;
};

// The colour of mask k (-1: a row of no listed mask); past the palette, the palette again darker.
PictureColour PictureMaskColour(int mask);
// The grey of merged tiles and of files whose rows are no longer the ones drawn.
PictureColour PictureGrey();
// Unticked results: the colour washed towards light grey, still telling masks apart.
PictureColour PictureMuted(PictureColour colour);
// The colour darker by a factor in percent (150: a third less light), hue kept.
PictureColour PictureDarker(PictureColour colour, int percent);

// How one tile is drawn.
struct PictureTileLook {
    bool drawn = true;       // false for the folder shown (depth 0): it is the background
    bool folderFill = false; // filled with the window's own colour for folders, not colour
    PictureColour fill;      // files and merged tiles: the fill, muted already
    bool muted = false;      // folders: the window's colour to be muted (nothing ticked inside)
    bool framed = false;     // a frame inside its edge (files: fill darker by 130%)
    bool captioned = false;  // a folder with room for its name on top
};
// The look of a tile of the layout; captionHeight as given to PictureLayout::SetArea.
PictureTileLook PictureLookOf(const PictureLayout& layout, const PictureTree& tree,
                              const ResultTable& table, const PictureTile& tile,
                              double captionHeight);

// While a search adds rows the picture is drawn anew twice a second at most, and the pauses grow
// with the time a refresh takes, so that it costs the search a tenth of its time at most: the
// earliest time of the next refresh after one that ended at end and took took.
std::chrono::steady_clock::time_point NextPictureRefresh(std::chrono::steady_clock::time_point end,
                                                         std::chrono::steady_clock::duration took);

} // namespace sweepora
