/*
 * Builds the picture's hover, header, totals and caption strings by filling translated patterns.
 * Sizes come from FormatSizeText, counts from Num, and paths pass through DisplayText. Each
 * function works only on the facts it is given and keeps no state.
 */
#include "session/PictureTexts.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "session/Texts.h"

namespace sweepora {
// The contexts are written out at each call, so that lupdate finds them.

std::string PictureTileText(const PictureTileFacts& facts) {
    // The size is formatted once, since every kind of tile shows it.
    const std::string bytes = FormatSizeText(facts.bytes);
    switch (facts.kind) {
    case PictureTile::Kind::File: {
        // A file whose row is not known shows only its size, with no name, mask or tick lines.
        if (!facts.known)
            return bytes;
        std::string text = Format(Tr("sweepora::PictureView", "%1\n%2 in %3"),
                                  {DisplayText(facts.file), bytes, DisplayText(facts.path)});
        if (!facts.mask.empty())
            text +=
                "\n" + Format(Tr("sweepora::PictureView", "Mask: %1"), {DisplayText(facts.mask)});
        if (!facts.ticked)
            text += "\n" + std::string(Tr("sweepora::PictureView", "Not ticked"));
        return text;
    }
    case PictureTile::Kind::Merged:
        return Format(Tr("sweepora::PictureView", "%1 smaller file(s) in %2\n%3"),
                      {Num(facts.files), DisplayText(facts.path), bytes});
    case PictureTile::Kind::Folder:
        // Folders leave the switch and share the text below. allResults replaces the path with
        // "All results".
        break;
    }
    const std::string place =
        facts.allResults ? Tr("sweepora::PictureView", "All results") : DisplayText(facts.path);
    return Format(Tr("sweepora::PictureView", "%1\n%2 in %3 file(s), %4 ticked"),
                  {place, bytes, Num(facts.files), FormatSizeText(facts.tickedBytes)});
}

std::string PictureWhereText(const std::string& path, std::int64_t bytes, int files) {
    const std::string place =
        path.empty() ? Tr("sweepora::PicturePane", "All results") : DisplayText(path);
    return Format(Tr("sweepora::PicturePane", "%1: %2 in %3 file(s)"),
                  {place, FormatSizeText(bytes), Num(files)});
}

std::string PictureTickedText(int files, std::int64_t bytes) {
    return Format(Tr("sweepora::PicturePane", "%1 (%2)"), {Num(files), FormatSizeText(bytes)});
}

std::string PictureFolderCaption(const std::string& path) {
    const std::string bare = WithoutFinalSeparator(path);
    const std::string name = NameOf(bare);
    // When NameOf finds no name, as for a root, the path is shown without its final separator.
    return DisplayText(name.empty() ? bare : name);
}

} // namespace sweepora
