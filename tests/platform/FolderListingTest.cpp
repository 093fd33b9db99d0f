#include "platform/FolderListing.h"
#include "platform/Files.h"
#include "support/NoHang.h"
#include "support/PrivateMounts.h"
#include "support/Sandbox.h"
#include "support/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#ifndef _WIN32
#include <unistd.h>
#endif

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
#ifdef _WIN32
    EXPECT_EQ(entries.at("f.bin").attributes, faReadOnly | faArchive);
#else // no archive letter; read-only only for a user who cannot write (root can)
    EXPECT_EQ(entries.at("f.bin").attributes, ::geteuid() == 0 ? 0u : std::uint32_t{faReadOnly});
#endif
    EXPECT_GT(entries.at("f.bin").lastWriteTime, 116444736000000000ULL);
    EXPECT_NE(entries.at("f.bin").creationTime, 0u);
#ifdef _WIN32
    // Hidden is an attribute of its own on Windows, not a dot rule (Wine still marks Unix dot
    // files hidden).
    EXPECT_EQ(entries.at(".hidden").attributes & ~std::uint32_t{faHidden}, faArchive);
#else
    EXPECT_EQ(entries.at(".hidden").attributes, faHidden);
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
    EXPECT_FALSE(listing.FindFirst(box.Path("missing/*.*"), e));
    EXPECT_FALSE(listing.FindFirst(box.Path("file/*.*"), e));
#ifdef _WIN32
    EXPECT_FALSE(listing.FindFirst("Q:\\*.*", e)); // a drive that does not exist
#else
    EXPECT_FALSE(listing.FindFirst("relative/*.*", e)); // no full path
#endif
    EXPECT_FALSE(listing.FindNext(e));

    // An entry removed after the folder was read has no details.
    box.File("gone/x");
    ASSERT_TRUE(listing.FindFirst(box.Path("gone/*.*"), e));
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
    ASSERT_TRUE(listing.FindFirst(box.Path("dir/a.tmp"), e));
    EXPECT_EQ(e.name, "a.tmp");
    ASSERT_TRUE(listing.Details(e));
    EXPECT_EQ(e.size, 7u);
    EXPECT_FALSE(listing.FindNext(e));
    ASSERT_TRUE(listing.FindFirst(box.Path("dir"), e));
    EXPECT_EQ(e.name, "dir");
    EXPECT_EQ(e.attributes, faDirectory);
    EXPECT_FALSE(listing.FindFirst(box.Path("dir/missing.tmp"), e));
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
    EXPECT_TRUE(listing.FindFirstOnVolume(box.Path("sub/*.*"), volume, e));
    EXPECT_EQ(listing.Volume(), volume);
    EXPECT_FALSE(listing.FindFirstOnVolume("/proc/*.*", volume, e)); // procfs: not entered
    EXPECT_TRUE(listing.FindFirst("/proc/*.*", e));                  // unless asked for
    EXPECT_NE(listing.Volume(), volume);
}

// A folder held after its listing lists its subfolders relative to it, on any thread, and still
// refuses a subfolder where a file system or a bind mount sits, with or without the hold.
TEST(FolderListing, AHeldFolderListsItsSubfoldersOnAnyThread) {
    test::Sandbox box;
    box.File("sub/x");
    box.Folder("mnt");
    box.Folder("bind");
    const auto out = test::InPrivateMounts([&]() -> std::string {
        if (!test::MountTmpfs(box.Native("mnt")) ||
            !test::BindMount(box.Native("sub"), box.Native("bind")))
            return "mount failed";
        FolderListing top;
        FindData e;
        if (!top.FindFirst(box.Path("*.*"), e))
            return "top not listed";
        const std::uint64_t volume = top.Volume();
        const std::shared_ptr<const FolderHold> hold = top.Hold();
        top.FindClose(); // the hold keeps the folder open
        if (!hold)
            return "no hold";
        std::string seen;
        std::thread other([&] {
            for (const FolderHold* parent : {hold.get(), static_cast<const FolderHold*>(nullptr)})
                for (const char* name : {"sub", "mnt", "bind"}) {
                    FolderListing listing;
                    FindData entry;
                    const bool listed = listing.FindFirstOnVolume(
                        box.Path(std::string(name) + "/*.*"), volume, entry, parent);
                    seen += std::string(name) + (listed ? "+ " : "- ");
                    if (listed && listing.Volume() != volume)
                        seen += "(another volume) ";
                }
        });
        other.join();
        return seen;
    });
    if (!out)
        GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*out, "sub+ mnt- bind- sub+ mnt- bind- ");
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

#ifndef _WIN32 // Linux names are bytes; Windows names are UTF-8 and never hold "\"
// A name with "\", invalid UTF-8 or private-use characters (the escapes of earlier builds) is
// listed and deleted as its own bytes, and never names another file.
TEST(FolderListing, NamesAreListedAndDeletedAsTheirOwnBytes) {
    const std::string names[] = {
        "a\\b.tmp",
        "a\xEF\x81\x9C"
        "b.tmp", // U+F05C, once the escape of "\"
        "bad\xFF.tmp",
        "bad\xEF\x83\xBF.tmp", // U+F0FF, once the escape of the byte FF
        "\xC3\xA4.tmp",
        "\\",
    };
    test::Sandbox box;
    box.File("a/b.tmp", "the file a\\b.tmp must never name");
    for (std::size_t i = 0; i < std::size(names); ++i)
        box.SizedFile(names[i], 10 + i);

    const auto entries = ListAll(box.Path("*"), true);
    EXPECT_EQ(entries.size(), std::size(names) + 3); // ".", ".." and the folder a
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string& name = names[i];
        ASSERT_TRUE(entries.count(name)) << testing::PrintToString(name);
        EXPECT_EQ(entries.at(name).size, 10 + i) << testing::PrintToString(name);
        FolderListing one;
        FindData e;
        ASSERT_TRUE(one.FindFirst(box.Path(name), e)) << testing::PrintToString(name);
        EXPECT_EQ(e.name, name);
        ASSERT_TRUE(one.Details(e));
        EXPECT_EQ(e.size, 10 + i) << testing::PrintToString(name);
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_TRUE(DeleteFile(box.Path(names[i]))) << testing::PrintToString(names[i]);
        for (std::size_t k = 0; k < std::size(names); ++k)
            EXPECT_EQ(fs::exists(box.Native(names[k])), k > i) << testing::PrintToString(names[k]);
    }
    EXPECT_TRUE(fs::is_regular_file(box.Native("a/b.tmp")));
}

// The letters that mean something on Linux: R when the user cannot write the entry (root writes
// anything; a link never), H for a dot name; no A or S.
namespace {

enum class Kind { File, Folder, Link };

struct LetterCase {
    const char* name;
    Kind kind;
    fs::perms perms; // owner, group and others alike, so that any user other than root sees them
    std::uint32_t attributes;
};

constexpr fs::perms Writable = fs::perms::all;
constexpr fs::perms Unwritable = fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;

const LetterCase LetterCases[] = {
    {"open.tmp", Kind::File, Writable, 0},
    {"ro.tmp", Kind::File, Unwritable, faReadOnly},
    {".dot", Kind::File, Writable, faHidden},
    {".dotro", Kind::File, Unwritable, faReadOnly | faHidden},
    {"dir", Kind::Folder, Writable, faDirectory},
    {"dirro", Kind::Folder, Unwritable, faDirectory | faReadOnly},
    {".dotdir", Kind::Folder, Writable, faDirectory | faHidden},
    {"link.tmp", Kind::Link, Writable, 0}, // to ro.tmp
};

// Failures of GetFileAttributes and of a listing's details against the table; "" when none.
std::string LetterFailures(const test::Sandbox& box, bool readOnlyShows) {
    std::map<std::string, std::uint32_t> listed;
    FolderListing listing;
    FindData e;
    if (listing.FindFirst(box.Path("*"), e)) {
        do {
            if (listing.Details(e))
                listed[e.name] = e.attributes;
        } while (listing.FindNext(e));
    }
    std::string failures;
    for (const LetterCase& c : LetterCases) {
        const std::uint32_t expected =
            readOnlyShows ? c.attributes : c.attributes & ~std::uint32_t{faReadOnly};
        const std::uint32_t got = GetFileAttributes(box.Path(c.name));
        if (got != expected || listed[c.name] != expected)
            failures += std::string(c.name) + ": " + std::to_string(got) + " and listed " +
                        std::to_string(listed[c.name]) + ", not " + std::to_string(expected) + "\n";
    }
    return failures;
}

} // namespace

TEST(FolderListing, LinuxLettersAreReadOnlyAndHidden) {
    test::Sandbox box;
    for (const LetterCase& c : LetterCases) {
        if (c.kind == Kind::Link) {
            fs::create_symlink("ro.tmp", box.Native(c.name));
            continue;
        }
        if (c.kind == Kind::Folder)
            box.Folder(c.name);
        else
            box.File(c.name);
        fs::permissions(box.Native(c.name), c.perms);
    }
    EXPECT_EQ(LetterFailures(box, ::geteuid() != 0), "");
    EXPECT_EXIT(test::ExitWithoutPrivileges(box, [&box] { return LetterFailures(box, true); }),
                testing::ExitedWithCode(0), "");
}
#endif
