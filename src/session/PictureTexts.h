#pragma once
// The picture's sentences, made from the session's facts for any window: a tile's hover text,
// the line naming the folder shown, and a totals line's ticked part. Paths are shown as
// DisplayText shows them (bytes that are not UTF-8 as U+FFFD).
#include "session/PictureLayout.h"

#include <cstdint>
#include <string>

namespace sweepora {

// "a.tmp\n4 KB in /home/ann/" with "Mask: *.tmp" and "Not ticked" lines as they apply; a merged
// tile "12 smaller file(s) in /home/ann/\n48 KB"; a folder "/home/ann/\n1 MB in 30 file(s), 20 KB
// ticked" ("All results" for the top above folders of no common parent).
std::string PictureTileText(const PictureTileFacts& facts);
// The line above the picture: "/home/ann/: 1 MB in 30 file(s)", or "All results: ..." for an
// empty path.
std::string PictureWhereText(const std::string& path, std::int64_t bytes, int files);
// A totals line's Ticked cell: "3 (12 KB)".
std::string PictureTickedText(int files, std::int64_t bytes);
// A folder tile's caption: the folder's last name ("ann" for /home/ann/), a root as it is.
std::string PictureFolderCaption(const std::string& path);

} // namespace sweepora
