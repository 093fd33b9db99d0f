#include "platform/FolderListing.h"
#include "support/NoHang.h"
#include "support/Sandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

std::map<std::string, FindData> ListAll(const std::string& pattern, bool details) {
    std::map<std::string, FindData> out;
    FolderListing listing;
    FindData e;
    if (!listing.FindFirst(pattern, e))
        return out;
    do {
        if (details) {
            EXPECT_TRUE(listing.Details(e)) << e.name;
        }
        out[e.name] = e;
    } while (listing.FindNext(e));
    return out;
}

} // namespace

TEST(FolderListing, EntriesWithKindsSizesAndAttributes) {
    test::Sandbox box;
    box.SizedFile("f.bin", 5000);
    box.File(".hidden");
    box.Folder("sub");
    std::error_code linkError; // Wine cannot make links; Windows needs a right for it
    fs::create_directory_symlink("sub", box.Native("link"), linkError);
    fs::permissions(box.Native("f.bin"), fs::perms::owner_write, fs::perm_options::remove);

    const auto entries = ListAll(box.Path() + "*.*", true);
    ASSERT_TRUE(entries.count(".") && entries.count(".."));
    EXPECT_EQ(entries.at("f.bin").size, 5000u);
    EXPECT_EQ(entries.at("f.bin").attributes, faReadOnly | faArchive);
    EXPECT_GT(entries.at("f.bin").lastWriteTime, 116444736000000000ULL);
    EXPECT_NE(entries.at("f.bin").creationTime, 0u);
#ifdef _WIN32
    // Hidden is an attribute of its own on Windows, not a dot rule (Wine still marks Unix dot
    // files hidden).
    EXPECT_EQ(entries.at(".hidden").attributes & ~std::uint32_t{faHidden}, faArchive);
#else
    EXPECT_EQ(entries.at(".hidden").attributes, faHidden | faArchive);
#endif
    EXPECT_EQ(entries.at("sub").attributes & faDirectory, faDirectory);
    if (!linkError) {
        EXPECT_EQ(entries.at("link").attributes & faDirectory, 0u); // a link is never a folder
    }
}

TEST(FolderListing, DirectoryBitComesWithoutDetails) {
    test::Sandbox box;
    box.Folder("sub");
    box.File("file");
    const auto entries = ListAll(box.Path("") + "*", false);
    EXPECT_EQ(entries.at("sub").attributes, faDirectory);
    EXPECT_EQ(entries.at("file").attributes, 0u);
    EXPECT_FALSE(entries.at("file").detailsLoaded);
}

TEST(FolderListing, FailuresAreReportedNotThrown) {
    test::Sandbox box;
    box.File("file");
    FolderListing listing;
    FindData e;
    EXPECT_FALSE(listing.FindFirst(box.Path("missing\\*.*"), e));
    EXPECT_FALSE(listing.FindFirst(box.Path("file\\*.*"), e));
    EXPECT_FALSE(listing.FindFirst("Q:\\*.*", e));
    EXPECT_FALSE(listing.FindNext(e));

    // An entry removed after the folder was read has no details.
    box.File("gone/x");
    ASSERT_TRUE(listing.FindFirst(box.Path("gone\\*.*"), e));
    fs::remove(box.Native("gone/x"));
    bool sawX = false;
    do {
        if (e.name == "x") {
            sawX = true;
            EXPECT_FALSE(listing.Details(e));
        }
    } while (listing.FindNext(e));
    EXPECT_TRUE(sawX);
}

TEST(FolderListing, APathWithoutWildcardListsThatEntryAlone) {
    test::Sandbox box;
    box.SizedFile("dir/a.tmp", 7);
    box.File("dir/b.tmp");
    FolderListing listing;
    FindData e;
    ASSERT_TRUE(listing.FindFirst(box.Path("dir\\a.tmp"), e));
    EXPECT_EQ(e.name, "a.tmp");
    ASSERT_TRUE(listing.Details(e));
    EXPECT_EQ(e.size, 7u);
    EXPECT_FALSE(listing.FindNext(e));
    ASSERT_TRUE(listing.FindFirst(box.Path("dir"), e));
    EXPECT_EQ(e.name, "dir");
    EXPECT_EQ(e.attributes, faDirectory);
    EXPECT_FALSE(listing.FindFirst(box.Path("dir\\missing.tmp"), e));
}

#ifndef _WIN32 // /proc and pipes are Linux's; Windows: Win32Test.cpp
// A walk that stays on its volume: a folder on another volume is not listed, one on the same
// volume is.
TEST(FolderListing, OnVolumeListsOnlyFoldersOfThatVolume) {
    test::Sandbox box;
    box.File("sub/x");
    FolderListing top;
    FindData e;
    ASSERT_TRUE(top.FindFirst(box.Path("*.*"), e));
    const std::uint64_t volume = top.Volume();
    EXPECT_NE(volume, 0u);
    FolderListing listing;
    EXPECT_TRUE(listing.FindFirstOnVolume(box.Path("sub\\*.*"), volume, e));
    EXPECT_EQ(listing.Volume(), volume);
    EXPECT_FALSE(listing.FindFirstOnVolume("C:\\proc\\*.*", volume, e)); // procfs: not entered
    EXPECT_TRUE(listing.FindFirst("C:\\proc\\*.*", e));                  // unless asked for
    EXPECT_NE(listing.Volume(), volume);
}
#endif

#ifndef _WIN32 // /proc and pipes are Linux's; Windows: Win32Test.cpp
// Pipes, devices and sockets are not listed; an entry that became one after the folder was read
// has no details.
TEST(FolderListing, SpecialFilesAreNotListed) {
    test::Sandbox box;
    box.File("a.tmp");
    test::MakeFifo(box.Native("p.tmp"));
    fs::create_symlink("a.tmp", box.Native("l.tmp"));
    auto all = ListAll(box.Path("*.*"), true);
    std::vector<std::string> names;
    for (const auto& [name, entry] : all)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.tmp", "l.tmp"}));
    FolderListing one;
    FindData e;
    EXPECT_FALSE(one.FindFirst(box.Path("p.tmp"), e));

    FolderListing listing;
    ASSERT_TRUE(listing.FindFirst(box.Path("*.*"), e));
    fs::remove(box.Native("a.tmp"));
    test::MakeFifo(box.Native("a.tmp"));
    do {
        if (e.name == "a.tmp") {
            EXPECT_FALSE(listing.Details(e));
        }
    } while (listing.FindNext(e));
}
#endif
