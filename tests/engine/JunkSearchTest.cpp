#include "engine/JunkSearch.h"
#include "engine/DisplayTexts.h"
#include "engine/Mask.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "support/Sandbox.h"

#ifndef _WIN32
#include "support/NoHang.h"
#include "support/PrivateMounts.h"
#include <fcntl.h>
#endif
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Keeps each row with its texts made, as the result list shows them.
struct Rows : ResultSink {
    std::vector<ResultEntry> rows;
    int pumps = 0;
    bool textsLeftToMake = true; // every row came with its texts to be made from its values
    void AppendResult(const ResultEntry& row) override {
        textsLeftToMake = textsLeftToMake && row.TextsFromValues && row.Size.empty() &&
                          row.Creation.empty() && row.Modified.empty() && row.Attributes.empty();
        rows.push_back(row);
        MakeShownTexts(rows.back());
    }
    void ProcessMessages() override { ++pumps; }

    // "Path|File" per row, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const ResultEntry& r : rows)
            out.push_back(r.Path + "|" + r.File);
        return out;
    }
};

class FindJunkFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TotalFoundSize = 0;
        SetShortDatePattern("yyyy-MM-dd");
    }
    void TearDown() override { SetShortDatePattern(""); }

    Rows Scan(const std::string& root, const std::string& filter, bool sub = true,
              const ProtectedFolderSet& protectedFolders = {}) {
        Rows rows;
        FindJunkFiles(root, filter, rows, sub, protectedFolders);
        return rows;
    }

    std::vector<std::string> SortedNames(const std::string& root,
                                         const ProtectedFolderSet& protectedFolders = {}) {
        auto names = Scan(root, "*.tmp", true, protectedFolders).Names();
        std::sort(names.begin(), names.end());
        return names;
    }

    test::Sandbox box;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Entries in the order the file system lists them, as the search must see them.
std::vector<std::string> ListingOrder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

} // namespace

TEST_F(FindJunkFilesTest, RowTextsAndTotal) {
    box.SizedFile("Temp/a.tmp", 1536);
    box.File("Temp/keep.txt", "x");
    fs::permissions(box.Native("Temp/a.tmp"), fs::perms::owner_write, fs::perm_options::remove);
    Rows rows = Scan(box.Path("Temp"), "*.tmp;");
    ASSERT_EQ(rows.rows.size(), 1u);
    const ResultEntry& r = rows.rows[0];
    EXPECT_EQ(r.File, "a.tmp");
    EXPECT_EQ(r.Path, box.Path("Temp/"));
    EXPECT_EQ(r.Size, "1.54 Kb");
    EXPECT_EQ(r.SizeBytes, 1536);
    EXPECT_EQ(r.Modified, FileTimeText(NowFileTime()));
    EXPECT_EQ(r.Creation.size(), 10u);
#ifdef _WIN32
    EXPECT_EQ(r.Attributes, " RA");
#else // R: the user cannot write it, which root always can
    EXPECT_EQ(r.Attributes, ::geteuid() == 0 ? " " : " R");
#endif
    EXPECT_FALSE(r.Checked);
    EXPECT_TRUE(rows.textsLeftToMake);
    EXPECT_EQ(TotalFoundSize, 1536);
}

TEST_F(FindJunkFilesTest, RootWithOrWithoutFinalSeparatorAndDriveRoot) {
    box.File("Temp/a.tmp");
    box.File("b.tmp");
    EXPECT_EQ(Scan(box.Path("Temp"), "*.tmp", false).Names(),
              Scan(box.Path("Temp/"), "*.tmp", false).Names());
    EXPECT_EQ(Scan(box.Path("Temp"), "*.tmp", false).Names(),
              std::vector<std::string>{box.Path("Temp/") + "|a.tmp"});
    const std::vector<std::string> top{box.Path() + "|b.tmp"};
    EXPECT_EQ(Scan(box.Caption(), "*.tmp", false).Names(), top);
    EXPECT_EQ(Scan(box.Path(), "*.tmp", false).Names(), top);
}

TEST_F(FindJunkFilesTest, MissingRootOrEmptyFolderAddNothing) {
    box.Folder("empty");
    TotalFoundSize = 7;
    EXPECT_TRUE(Scan(box.Path("missing"), "*").rows.empty());
    EXPECT_TRUE(Scan(box.Path("empty"), "*").rows.empty());
#ifdef _WIN32 // a drive letter without a drive
    EXPECT_TRUE(Scan("Q:\\", "*").rows.empty());
#endif
    EXPECT_EQ(TotalFoundSize, 7);
}

TEST_F(FindJunkFilesTest, SubfoldersOnlyWhenAskedAndNeverAsRows) {
    box.File("top.tmp");
    box.File("cache.tmp/inner.tmp");
    box.File("a/b/deep.tmp");
    const auto flat = Scan(box.Path(), "*.tmp", false).Names();
    EXPECT_EQ(flat, std::vector<std::string>{box.Path() + "|top.tmp"});
    EXPECT_EQ(SortedNames(box.Path()),
              Sorted({box.Path("a/b/") + "|deep.tmp", box.Path("cache.tmp/") + "|inner.tmp",
                      box.Path() + "|top.tmp"}));
}

TEST_F(FindJunkFilesTest, SubfolderRowsStandWhereTheSubfolderIsListed) {
    box.File("r/a.tmp");
    box.File("r/sub/b.tmp");
    box.File("r/c.tmp");
    std::vector<std::string> expected;
    for (const std::string& name : ListingOrder(box.Native("r")))
        expected.push_back(name == "sub" ? box.Path("r/sub/") + "|b.tmp"
                                         : box.Path("r/") + "|" + name);
    EXPECT_EQ(Scan(box.Path("r"), "*.tmp").Names(), expected);
}

TEST_F(FindJunkFilesTest, HiddenFilesAndEveryMatchingMaskGiveRows) {
    box.SizedFile("a.tmp", 10);
    box.File(".hidden.tmp");
    Rows rows = Scan(box.Path(), "*.tmp;*.*;nothing;");
    std::vector<std::string> names;
    for (auto& r : rows.rows)
        names.push_back(r.File + r.Attributes);
    std::sort(names.begin(), names.end());
#ifdef _WIN32
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden.tmp AH", ".hidden.tmp AH", "a.tmp A", "a.tmp A"}));
#else // no archive letter on Linux; hidden: the name starts with "."
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden.tmp H", ".hidden.tmp H", "a.tmp ", "a.tmp "}));
#endif
    EXPECT_EQ(TotalFoundSize, 20);
}

TEST_F(FindJunkFilesTest, EachRowNamesTheMaskThatMadeIt) {
    box.File("a.tmp");
    box.File("b.bak");
    box.File("~c.tmp");
    box.File("d.txt");
    // Rows of one file come in the masks' order; an empty mask matches nothing.
    const Rows rows = Scan(box.Path(), "*.tmp;;*.bak;~*");
    std::vector<std::string> caught;
    for (const ResultEntry& r : rows.rows)
        caught.push_back(r.File + "=" + std::to_string(r.MaskIndex));
    std::sort(caught.begin(), caught.end());
    EXPECT_EQ(caught, (std::vector<std::string>{"a.tmp=0", "b.bak=2", "~c.tmp=0", "~c.tmp=3"}));
    for (std::size_t i = 1; i < rows.rows.size(); ++i)
        if (rows.rows[i].File == rows.rows[i - 1].File) {
            EXPECT_LT(rows.rows[i - 1].MaskIndex, rows.rows[i].MaskIndex);
        }
}

TEST_F(FindJunkFilesTest, FiveGibibyteFile) {
    box.SizedFile("big.bak", 5368709120ULL); // sparse
    Rows rows = Scan(box.Path(), "*.bak");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].Size, "5.37 Gb");
    EXPECT_EQ(TotalFoundSize, 5368709120LL);
}

TEST_F(FindJunkFilesTest, InvalidMaskEndsTheSearchAfterEarlierRows) {
    box.File("first/x.tmp");
    box.File("second/y.tmp");
    Rows rows;
    try {
        FindJunkFiles(box.Path("first"), "*.tmp;[", rows, true);
        ADD_FAILURE() << "no error";
    } catch (const MaskException& e) {
        EXPECT_STREQ(e.what(), "'[' is an invalid mask at (2)");
    }
    EXPECT_EQ(rows.Names(), std::vector<std::string>{box.Path("first/") + "|x.tmp"});
    EXPECT_EQ(TotalFoundSize, 0);
    // A folder tree without files never tests the mask.
    box.Folder("only/folders");
    EXPECT_NO_THROW(Scan(box.Path("only"), "["));
}

TEST_F(FindJunkFilesTest, PumpsOncePerFolder) {
    box.File("a/b/c/x.tmp");
    EXPECT_EQ(Scan(box.Path("a"), "*.tmp").pumps, 3);
}

TEST_F(FindJunkFilesTest, LinksAreListedNotFollowed) {
    box.File("real/target.tmp");
    std::error_code linkError;
    fs::create_directory_symlink("..", box.Native("real/up.tmp"), linkError);
    if (linkError) // Wine cannot make links; Windows needs a right for it
        GTEST_SKIP() << "links cannot be made here: " << linkError.message();
    fs::create_directory_symlink(box.Native("real"), box.Native("link"));
    fs::create_symlink("target.tmp", box.Native("real/alias.tmp"));
    EXPECT_EQ(SortedNames(box.Path()),
              Sorted({box.Path("real/") + "|alias.tmp", box.Path("real/") + "|target.tmp",
                      box.Path("real/") + "|up.tmp"}));
}

#ifndef _WIN32 // built with the descriptor calls of Linux
// Folders below the path-length limit cannot be listed at all; the search passes them over and
// goes on with the rest. (Works for root too, unlike a permission test.)
TEST_F(FindJunkFilesTest, FolderThatCannotBeListedIsPassedOverSilently) {
    const std::string name(200, 'n');
    std::vector<int> fds{::open(box.Root().c_str(), O_RDONLY | O_DIRECTORY)};
    for (int level = 0; level < 25; ++level) { // 25 * 201 characters: past PATH_MAX
        ASSERT_EQ(::mkdirat(fds.back(), name.c_str(), 0700), 0);
        fds.push_back(::openat(fds.back(), name.c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_GE(fds.back(), 0);
    }
    ::close(::openat(fds.back(), "lost.tmp", O_CREAT | O_WRONLY, 0600));
    box.File("found.tmp");

    EXPECT_EQ(Scan(box.Path(), "*.tmp").Names(),
              std::vector<std::string>{box.Path() + "|found.tmp"});

    ::unlinkat(fds.back(), "lost.tmp", 0);
    for (size_t i = fds.size() - 1; i > 0; --i) {
        ::close(fds[i]);
        ::unlinkat(fds[i - 1], name.c_str(), AT_REMOVEDIR);
    }
    ::close(fds[0]);
}

#endif

TEST_F(FindJunkFilesTest, AThousandFoldersDeep) {
#ifdef _WIN32
    const int depth = 80; // the "A" calls end at MAX_PATH (260 characters)
#else
    const int depth = 1000;
#endif
    std::string relative;
    for (int i = 0; i < depth; ++i)
        relative += "d/";
    box.File(relative + "bottom.tmp");
    const Rows rows = Scan(box.Path(), "*.tmp");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].File, "bottom.tmp");
    EXPECT_EQ(rows.pumps, depth + 1);
}

#ifndef _WIN32 // names no Windows file system holds
// A name holding "\", bytes that are not UTF-8 or private-use characters is listed as the bytes
// it is: its row names that file, never a sibling that merely looks alike once shown.
TEST_F(FindJunkFilesTest, OddNamesAreListedAsTheirOwnBytes) {
    const struct {
        std::string relative; // also the file's content
        std::string mask;     // a mask it matches besides "*.tmp"
        std::string shown;    // the name as DisplayText shows it
    } cases[] = {
        {"a\\b.tmp", "a\\*", "a\\b.tmp"},
        {"a/b.tmp", "b.tmp", "b.tmp"},
        {"bad\xFF.tmp", "bad?.tmp", "bad\xEF\xBF\xBD.tmp"},
        {"bad\xEF\xBF\xBD.tmp", "bad\xEF\xBF\xBD*", "bad\xEF\xBF\xBD.tmp"}, // U+FFFD spelled out
        {"\xEF\x81\x9C.tmp", "?.tmp", "\xEF\x81\x9C.tmp"},                  // U+F05C
        {"x\xC3.tmp", "x[!a].tmp", "x\xEF\xBF\xBD.tmp"},                    // a cut-off sequence
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        box.File(c.relative, c.relative);
        const size_t slash = c.relative.rfind('/');
        expected.push_back(box.Path(c.relative.substr(0, slash + 1)) + "|" +
                           c.relative.substr(slash + 1));
    }
    EXPECT_EQ(SortedNames(box.Path()), Sorted(expected));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const Rows rows = Scan(box.Path(), c.mask);
        const auto row = std::find_if(rows.rows.begin(), rows.rows.end(), [&](const auto& r) {
            return test::FileContents(r.Path + r.File) == c.relative;
        });
        ASSERT_NE(row, rows.rows.end());
        EXPECT_EQ(row->Path + row->File, box.Path(c.relative));
        EXPECT_EQ(DisplayText(row->File), c.shown);
    }
}
#endif

namespace {

// Answers a stop at the pass of one folder; notes every folder it was asked about.
struct StopAt : Rows {
    std::string stopFolder;
    std::vector<std::string> passes;
    bool FolderPass(std::string_view path) override {
        passes.emplace_back(path);
        return path != stopFolder;
    }
};

} // namespace

TEST_F(FindJunkFilesTest, AStopAtAFolderPassEndsTheDescentAndKeepsWhatWasFound) {
    box.SizedFile("a.tmp", 3);
    box.File("sub/b.tmp");
    box.File("sub/deeper/c.tmp");
    StopAt sink;
    sink.stopFolder = box.Path("sub/");
    EXPECT_FALSE(FindJunkFiles(box.Path(), "*.tmp", sink, true));
    // The root finishes its own files; nothing below or after sub\ is listed.
    EXPECT_EQ(sink.Names(), std::vector<std::string>{box.Path() + "|a.tmp"});
    EXPECT_EQ(TotalFoundSize, 3);
    EXPECT_EQ(sink.passes, (std::vector<std::string>{box.Path(), box.Path("sub/")})); // none after
    StopAt none;
    EXPECT_TRUE(FindJunkFiles(box.Path(), "*.tmp", none, true));
    EXPECT_EQ(none.rows.size(), 3u);
    EXPECT_EQ(none.passes.size(), 3u); // one pass per folder
}

TEST_F(FindJunkFilesTest, RowsCarryTheRawSizeAndTimes) {
    box.SizedFile("a.tmp", 5000);
    const Rows rows = Scan(box.Path(), "*.tmp");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].SizeBytes, 5000);
    EXPECT_GT(rows.rows[0].ModifiedTime, UnixEpochFileTime);
    EXPECT_GT(rows.rows[0].CreationTime, 0u);
}

#ifndef _WIN32 // pipes and mount namespaces are Linux's
// A pipe (or any special file) is no file to list: opening it could block, and nothing could be
// done with it safely.
TEST_F(FindJunkFilesTest, OnlyRegularFilesAndLinksAreListed) {
    box.File("a.tmp");
    fs::create_symlink("a.tmp", box.Native("l.tmp"));
    test::MakeFifo(box.Native("p.tmp"));
    EXPECT_EQ(SortedNames(box.Path()), Sorted({box.Path() + "|a.tmp", box.Path() + "|l.tmp"}));
}

// The search never descends into another file system, also one mounted after the program
// started (the drive table and mount list were read before), nor into a bind mount of a folder
// of its own volume. A ticked folder on that file system is searched all the same.
TEST_F(FindJunkFilesTest, NeverEntersAFileSystemMountedBelowIt) {
    box.File("top.tmp");
    box.File("elsewhere/e.tmp");
    box.Folder("mnt");
    box.Folder("bind");
    const auto out = test::InPrivateMounts([&] {
        std::string text;
        auto add = [&](const std::vector<std::string>& names) {
            for (const std::string& n : names)
                text += n + ";";
            text += "/";
        };
        add(SortedNames(box.Path())); // the mount list is known before the mounts come
        if (!test::MountTmpfs(box.Native("mnt")) ||
            !test::BindMount(box.Native("elsewhere"), box.Native("bind")))
            return std::string("mount failed");
        box.File("mnt/m.tmp");
        add(SortedNames(box.Path()));
        add(SortedNames(box.Path("mnt")));
        return text;
    });
    if (!out)
        GTEST_SKIP() << "no private mount namespace on this machine";
    const std::string before = box.Path("elsewhere/") + "|e.tmp;" + box.Path() + "|top.tmp;/";
    EXPECT_EQ(*out, before + before + box.Path("mnt/") + "|m.tmp;/");
}

#endif

// A ticked folder reached through a link is searched at its real place, once resolved: its rows
// name the real folder, and the protected folders below it are recognised.
TEST_F(FindJunkFilesTest, ATickedFolderIsSearchedAtItsRealPlace) {
    box.File("real/a.tmp");
    box.File("real/Junk/T_x_/held.tmp");
    std::error_code linkError;
    fs::create_directory_symlink(box.Native("real"), box.Native("link"), linkError);
    if (linkError) // Wine cannot make links; Windows needs a right for it
        GTEST_SKIP() << "links cannot be made here: " << linkError.message();
    const ProtectedFolderSet protectedFolders({box.Path("real/Junk")});
    const std::vector<std::string> real{box.Path("real/") + "|a.tmp"};
    EXPECT_EQ(SortedNames(box.Path("link"), protectedFolders), real);
    EXPECT_EQ(SortedNames(box.Path("link/"), protectedFolders), real);
}

// Protected folders are never entered from a folder above them; a protected folder that the user
// ticked is searched.
TEST_F(FindJunkFilesTest, ProtectedFoldersAreNotEnteredFromAbove) {
    box.File("a/sys/x.tmp");
    box.File("a/sys/deeper/z.tmp");
    box.File("a/y.tmp");
    box.File("Junk/T_a_/held.tmp");
    box.File("b/w.tmp");
    box.File("b/Sys/v.tmp");
#ifdef _WIN32 // a drive letter in either case names one drive
    const std::string sys = "t:\\a\\sys";
#else
    const std::string sys = box.Path("a/sys");
#endif
    const ProtectedFolderSet protectedFolders({sys, box.Path("Junk/"), box.Path("b/x/../sys")});
#ifdef _WIN32 // names that differ only by case name one folder
    EXPECT_EQ(SortedNames(box.Path(), protectedFolders),
              Sorted({box.Path("a/") + "|y.tmp", box.Path("b/") + "|w.tmp"}));
#else
    EXPECT_EQ(SortedNames(box.Path(), protectedFolders),
              Sorted({box.Path("a/") + "|y.tmp", box.Path("b/Sys/") + "|v.tmp",
                      box.Path("b/") + "|w.tmp"}));
#endif
    EXPECT_EQ(SortedNames(box.Path("a/sys"), protectedFolders),
              Sorted({box.Path("a/sys/deeper/") + "|z.tmp", box.Path("a/sys/") + "|x.tmp"}));
    EXPECT_EQ(SortedNames(box.Path("Junk"), protectedFolders),
              std::vector<std::string>{box.Path("Junk/T_a_/") + "|held.tmp"});
}
