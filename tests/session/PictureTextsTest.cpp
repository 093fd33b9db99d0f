/*
 * Checks the texts the picture shows. PictureTileText puts a tile's facts into words for each tile
 * kind, PictureWhereText and PictureTickedText give the folder line and the ticked cell, and
 * PictureFolderCaption names a folder tile by its last name. Expected sizes are built with
 * FormatSizeText rather than written out, so they follow its format. The language test switches to
 * German and back, so later tests read English.
 */
#include "session/PictureTexts.h"

#include "engine/DisplayTexts.h"
#include "session/Texts.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

// Facts for a.tmp of 2048 bytes in dir/. With known false, the cases expect only the size text.
PictureTileFacts File(bool known, std::string mask, bool ticked) {
    PictureTileFacts f;
    f.kind = PictureTile::Kind::File;
    f.known = known;
    f.file = "a.tmp";
    f.path = "dir/";
    f.bytes = 2048;
    f.files = 1;
    f.mask = std::move(mask);
    f.ticked = ticked;
    return f;
}

TEST(PictureTexts, EachTileKindInWords) {
    const std::string kb = FormatSizeText(2048);
    PictureTileFacts merged;
    merged.kind = PictureTile::Kind::Merged;
    merged.path = "dir/";
    merged.bytes = 2048;
    merged.files = 12;
    PictureTileFacts folder = merged;
    folder.kind = PictureTile::Kind::Folder;
    folder.files = 30;
    folder.tickedBytes = 0;
    PictureTileFacts top = folder;
    top.allResults = true;
    const struct {
        const char* name;
        PictureTileFacts facts;
        std::string text;
    } cases[] = {
        {"file", File(true, "*.tmp", true), "a.tmp\n" + kb + " in dir/\nMask: *.tmp"},
        {"unticked, no mask", File(true, "", false), "a.tmp\n" + kb + " in dir/\nNot ticked"},
        {"a row no longer laid out", File(false, "*.tmp", true), kb},
        {"merged", merged, "12 smaller file(s) in dir/\n" + kb},
        {"folder", folder, "dir/\n" + kb + " in 30 file(s), " + FormatSizeText(0) + " ticked"},
        {"top", top, "All results\n" + kb + " in 30 file(s), " + FormatSizeText(0) + " ticked"},
    };
    // Each case's name is printed on failure, so a wrong text shows which tile kind broke.
    for (const auto& c : cases)
        EXPECT_EQ(PictureTileText(c.facts), c.text) << c.name;
}

TEST(PictureTexts, FolderLineAndTickedCellInTheLanguageInForce) {
    EXPECT_EQ(PictureWhereText("", 2048, 3),
              "All results: " + FormatSizeText(2048) + " in 3 file(s)");
    EXPECT_EQ(PictureWhereText("dir/", 0, 0), "dir/: " + FormatSizeText(0) + " in 0 file(s)");
    EXPECT_EQ(PictureTickedText(3, 2048), "3 (" + FormatSizeText(2048) + ")");
    SetTextLanguage("de");
    EXPECT_EQ(PictureWhereText("", 2048, 3),
              "Alle Ergebnisse: " + FormatSizeText(2048) + " in 3 Datei(en)");
    // The language goes back to the empty setting, or any test run after this one would get German
    // texts.
    SetTextLanguage("");
}

TEST(PictureTexts, AFolderTileGoesByItsLastName) {
#ifdef _WIN32
    const std::string root = "T:\\";
    const std::string deep = "T:\\a\\b c\\";
    const std::string odd = "T:\\bad\xff\\";
#else
    const std::string root = "/";
    const std::string deep = "/a/b c/";
    const std::string odd = "/bad\xff/";
#endif
    const struct {
        std::string path, caption;
    } cases[] = {
        {deep, "b c"}, {root, root}, {odd, "bad\xef\xbf\xbd"}, // not UTF-8: shown as U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFolderCaption(c.path), c.caption) << c.path;
}

} // namespace
} // namespace sweepora
