/*
 * Table-driven checks of the path helpers for the build's own platform. Each row names a path and
 * what every helper must return for it, and one loop per test runs each row through all of them.
 * On Windows builds "\" is the only separator, and a drive letter makes a path absolute only with
 * a "\" after its colon, though a bare "C:" counts as an absolute root. Elsewhere "/" is the only
 * separator, and "\" or "C:" is ordinary name text. The last test keeps names as raw bytes and
 * checks how DisplayText shows them.
 */
#include "platform/PathRules.h"

#include <gtest/gtest.h>
#include <string>

using namespace sweepora;

namespace {

struct ShapeCase {
    const char* path;
    bool absolute, root;
    const char* withSeparator;
    const char* withoutSeparator;
};

// Repeated final separators are all stripped ("/a//" gives "/a"), yet none is added when one is
// already there. A root keeps its separator both ways, and the empty path stays empty and is
// neither absolute nor root.
const ShapeCase ShapeCases[] = {
#ifdef _WIN32
    {"C:\\a", true, false, "C:\\a\\", "C:\\a"},
    {"c:\\a\\\\", true, false, "c:\\a\\\\", "c:\\a"},
    {"C:\\", true, true, "C:\\", "C:\\"},
    {"C:", true, true, "C:\\", "C:"},
    {"C:a", false, false, "C:a\\", "C:a"},
    {"\\a", false, false, "\\a\\", "\\a"},
    {"/a", false, false, "/a\\", "/a"},
    {"a", false, false, "a\\", "a"},
    {"", false, false, "", ""},
#else
    {"/a", true, false, "/a/", "/a"},
    {"/a//", true, false, "/a//", "/a"},
    {"/", true, true, "/", "/"},
    {"/a\\", true, false, "/a\\/", "/a\\"}, // a "\" is part of a name
    {"C:\\a", false, false, "C:\\a/", "C:\\a"},
    {"a", false, false, "a/", "a"},
    {"", false, false, "", ""},
#endif
};

TEST(PathRules, AbsoluteRootAndFinalSeparator) {
    for (const ShapeCase& c : ShapeCases) {
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
        EXPECT_EQ(IsRootPath(c.path), c.root) << c.path;
        EXPECT_EQ(WithFinalSeparator(c.path), c.withSeparator) << c.path;
        EXPECT_EQ(WithoutFinalSeparator(c.path), c.withoutSeparator) << c.path;
    }
}

struct PartsCase {
    const char* path;
    const char* folder; // FolderOf
    const char* name;   // NameOf
    const char* parent; // ParentFolder
};

// A path ending in a separator names a folder, so FolderOf returns it whole and NameOf is empty,
// while ParentFolder drops the last name and its separator. A root is its own folder and its own
// parent.
const PartsCase PartsCases[] = {
#ifdef _WIN32
    {"C:\\a\\b.tmp", "C:\\a\\", "b.tmp", "C:\\a"},
    {"C:\\a\\b\\", "C:\\a\\b\\", "", "C:\\a"},
    {"C:\\a", "C:\\", "a", "C:\\"},
    {"C:\\", "C:\\", "", "C:\\"},
    {"D:x", "D:", "x", "D:"},
    {"C:\\a/b", "C:\\", "a/b", "C:\\"},
#else
    {"/a/b.tmp", "/a/", "b.tmp", "/a"},
    {"/a/b/", "/a/b/", "", "/a"},
    {"/a", "/", "a", "/"},
    {"/", "/", "", "/"},
    {"/a\\b", "/", "a\\b", "/"},
    {"/C:\\x\\y", "/", "C:\\x\\y", "/"},
#endif
};

TEST(PathRules, FolderNameAndParent) {
    for (const PartsCase& c : PartsCases) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(NameOf(c.path), c.name) << c.path;
        // NameStart must equal the folder's length, so the name begins right where the folder
        // ends: for "/a/b.tmp" the folder "/a/" has 3 bytes and the name starts at index 3.
        EXPECT_EQ(NameStart(c.path), std::string(c.folder).size()) << c.path;
        EXPECT_EQ(ParentFolder(c.path), c.parent) << c.path;
    }
}

TEST(PathRules, JoinAndFlatNames) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
        const char* flat; // FlatFolderName of the joined path with a final separator
    } cases[] = {
#ifdef _WIN32
        {"C:\\a", "b", "C:\\a\\b", "C_a_b_"},
        {"C:\\a\\", "b", "C:\\a\\b", "C_a_b_"},
        {"C:\\", "b", "C:\\b", "C_b_"},
        {"C:\\a b", "c.d", "C:\\a b\\c.d", "C_a b_c.d_"},
#else
        {"/home/ann", "x", "/home/ann/x", "_home_ann_x_"},
        {"/home/ann/", "x", "/home/ann/x", "_home_ann_x_"},
        {"/", "x", "/x", "_x_"},
        {"/a", "b\\c", "/a/b\\c", "_a_b\\c_"},
        {"/a", "bad\xFF", "/a/bad\xFF", "_a_bad\xFF_"},
#endif
    };
    for (const auto& c : cases) {
        // A separator is added between folder and name only when the folder lacks one, so "/" plus
        // "x" gives "/x" rather than "//x".
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
        // Each separator turns into "_" and a drive's colon is dropped, while every other byte
        // stays as it is: "C:\a\b\" gives "C_a_b_".
        EXPECT_EQ(FlatFolderName(WithFinalSeparator(c.joined)), c.flat) << c.joined;
    }
#ifdef _WIN32
    EXPECT_EQ(FlatFolderName("C:\\"), "C_");
#else
    EXPECT_EQ(FlatFolderName("/"), "_");
#endif
    EXPECT_EQ(PathSeparatorText, std::string(1, PathSeparator));
}

// Names are kept as bytes; only the text shown decodes them, each stray byte as U+FFFD.
TEST(PathRules, DisplayTextShowsStrayBytesAsReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD"; // U+FFFD
    const struct {
        std::string bytes, shown;
    } cases[] = {
        {"", ""},
        {"plain.tmp", "plain.tmp"},
        {"a\\b", "a\\b"},
        {"\xC3\xA4.tmp", "\xC3\xA4.tmp"},
        {"\xEF\x81\x9C", "\xEF\x81\x9C"},         // U+F05C, private use: valid, shown as it is
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // four bytes
        {"bad\xFF.tmp", "bad" + R + ".tmp"},
        {"\xC3", R}, // cut short
        {"\xC3(", R + "("},
        {"\xC0\xAF", R + R},                 // overlong "/"
        {"\xED\xA0\x80", R + R + R},         // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\x80x\xFE", R + "x" + R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText(c.bytes), c.shown) << testing::PrintToString(c.bytes);
        // A string is valid UTF-8 exactly when DisplayText leaves it unchanged, and whatever
        // DisplayText returns must itself be valid.
        EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.shown) << testing::PrintToString(c.bytes);
        EXPECT_TRUE(IsValidUtf8(DisplayText(c.bytes))) << testing::PrintToString(c.bytes);
    }
}

} // namespace
