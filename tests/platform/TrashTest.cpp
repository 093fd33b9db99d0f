/*
 * Tests MoveToTrash, TrashPass and the posix trash helpers against trash folders built inside a
 * sandbox. TrashSandbox points HOME and XDG_DATA_HOME into it, so the home trash is data/Trash
 * there. The machine view is a posix::TrashSystem: UseSystem installs a subclass for one test, so
 * OtherVolume, BrokenRename and AcrossMounts can place items on another volume or make renames
 * fail. A move is checked through its files/ entry's content and the exact text of its info/
 * record, which ExpectRecord reads.
 */
#include "platform/Trash.h"
#include "platform/posix/TrashSystem.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Sorted entry names of a folder; empty when it does not exist.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    // The error_code overload makes a missing folder yield no entries instead of throwing.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    // Sorted, so comparisons do not depend on the order in which the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

// lstat reads a link's own mode, not its target's; the mask keeps the permission bits plus setuid,
// setgid and sticky.
unsigned Mode(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Effective user id as decimal text, the suffix of the .Trash-<uid> folders and the name of the
// <uid> entry in a shared .Trash.
std::string Uid() {
    return std::to_string(::geteuid());
}

// A sandbox with HOME and XDG_DATA_HOME inside it, so that nothing reaches the real trash.
struct TrashSandbox {
    test::Sandbox box;
    // Canonical, so the expected paths match the resolved paths written into records. Members are
    // built in declaration order, so box exists before real reads its root, and the environment is
    // restored before box goes.
    fs::path real = fs::canonical(box.Root());
    test::ScopedEnv home{"HOME", (real / "home").string()};
    test::ScopedEnv data{"XDG_DATA_HOME", (real / "data").string()};

    fs::path HomeTrash() const { return real / "data" / "Trash"; }
};

// Installs a machine view for one test.
class UseSystem {
public:
    // Keeps only a pointer, so system must outlive this object; the destructor installs nullptr
    // again so the test's view goes away with it.
    explicit UseSystem(const posix::TrashSystem& system) { posix::SetTrashSystem(&system); }
    ~UseSystem() { posix::SetTrashSystem(nullptr); }
};

// Every item lies on another volume, whose top folder is given.
struct OtherVolume : posix::TrashSystem {
    fs::path top;
    explicit OtherVolume(fs::path folder) : top(std::move(folder)) {}
    // With OnHomeVolume always false the home trash is never chosen, and TopDir reports top for
    // any path, so the item's own volume trash is looked for under top.
    bool OnHomeVolume(const std::string&, const std::string&) const override { return false; }
    std::string TopDir(const std::string&) const override { return top.string(); }
};

// The last rename either fails with an error or claims success without moving anything.
struct BrokenRename : posix::TrashSystem {
    int result;
    explicit BrokenRename(int error) : result(error) {}
    // Every rename returns result: EPERM reports a failure, and 0 reports success though nothing
    // has moved.
    int Rename(const std::string&, const std::string&) const override { return result; }
};

// Formats t as UTC in the record's date format; callers shift t by the zone's offset to get the
// expected local time.
std::string DateText(std::time_t t) {
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

// The record holds exactly the header, the path and a deletion date; the date lies between the
// two given texts.
void ExpectRecord(const fs::path& record, const std::string& path, const std::string& earliest,
                  const std::string& latest) {
    const std::string text = test::FileContents(record);
    const std::string head = "[Trash Info]\nPath=" + path + "\nDeletionDate=";
    // Dates in this fixed-width format sort as text in the same order as in time, so EXPECT_LE on
    // the strings checks the range.
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    ASSERT_EQ(text.size(), head.size() + 20) << text; // "YYYY-MM-DDThh:mm:ss\n"
    EXPECT_EQ(text.back(), '\n');
    const std::string date = text.substr(head.size(), 19);
    EXPECT_LE(earliest, date);
    EXPECT_LE(date, latest);
}

void ExpectRecord(const fs::path& record, const std::string& path) {
    // Accepts any well-formed date, for checks where only the path matters.
    ExpectRecord(record, path, "1970-01-01T00:00:00", "9999-12-31T23:59:59");
}

} // namespace

TEST(Trash, HomeTrashTakesTheFileWithItsRecordInLocalTime) {
    TrashSandbox s;
    const char* name = "a b%\xC3\xA4.tmp";
    s.box.File(std::string("dir/") + name, "payload");
    std::string date0, date1;
    {
        test::ScopedEnv zone("TZ", "UTC-3"); // three hours ahead of UTC
        ::tzset();
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(MoveToTrash(s.box.Path(std::string("dir/") + name)));
        const std::time_t after = std::time(nullptr);
        // The allowed range is the UTC time on either side of the move, shifted by three hours: a
        // move at 12:00:00 UTC must be recorded as 15:00:00.
        date0 = DateText(before + 3 * 3600);
        date1 = DateText(after + 3 * 3600);
    }
    ::tzset();
    EXPECT_FALSE(fs::exists(s.box.Native(std::string("dir/") + name)));
    EXPECT_EQ(test::FileContents(s.HomeTrash() / "files" / name), "payload");
    // The record's Path is percent-encoded (the blank as %20, "%" as %25, and ä's two bytes as
    // %C3%A4), while the files/ entry keeps the raw name.
    ExpectRecord(s.HomeTrash() / "info" / (std::string(name) + ".trashinfo"),
                 s.real.string() + "/dir/a%20b%25%C3%A4.tmp", date0, date1);
    // Each folder the move creates, from data down to info, must be private to the user.
    EXPECT_EQ(Mode(s.real / "data"), 0700u);
    EXPECT_EQ(Mode(s.HomeTrash()), 0700u);
    EXPECT_EQ(Mode(s.HomeTrash() / "files"), 0700u);
    EXPECT_EQ(Mode(s.HomeTrash() / "info"), 0700u);
}

TEST(Trash, HomeTrashDefaultsToLocalShareUnderHome) {
    // With XDG_DATA_HOME unset, relative or empty, the trash falls back to
    // HOME/.local/share/Trash. A relative value is not resolved against the working directory,
    // which is why cwd must stay empty and no data folder may appear.
    for (const std::optional<std::string>& data :
         {std::optional<std::string>(), std::optional<std::string>("relative/data"),
          std::optional<std::string>("")}) {
        SCOPED_TRACE(data ? "XDG_DATA_HOME=" + *data : "XDG_DATA_HOME unset");
        TrashSandbox s;
        test::ScopedEnv xdg("XDG_DATA_HOME", data);
        s.box.File("x.tmp", "x");
        s.box.Folder("cwd");
        const fs::path oldCwd = fs::current_path();
        fs::current_path(s.box.Native("cwd"));
        const bool moved = MoveToTrash(s.box.Path("x.tmp"));
        fs::current_path(oldCwd);
        EXPECT_TRUE(moved);
        EXPECT_EQ(test::FileContents(s.real / "home/.local/share/Trash/files/x.tmp"), "x");
        ExpectRecord(s.real / "home/.local/share/Trash/info/x.tmp.trashinfo",
                     (s.real / "x.tmp").string());
        EXPECT_EQ(Names(s.box.Native("cwd")), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(s.real / "data"));
    }
}

// An absolute XDG_DATA_HOME wins even with HOME unset, while a relative one is ignored. A relative
// or unset HOME with no usable XDG_DATA_HOME gives an empty result, and a final separator is not
// doubled ("/d/" gives "/d/Trash").
TEST(Trash, HomeTrashFolderNeedsAnAbsoluteFolder) {
    const std::optional<std::string> unset;
    struct Case {
        std::optional<std::string> home, data;
        std::string expected;
    } cases[] = {
        {"/h", "/d/", "/d/Trash"},
        {"/h/", unset, "/h/.local/share/Trash"},
        {"/h", "d", "/h/.local/share/Trash"},
        {unset, unset, ""},
        {"h", unset, ""},
        {unset, "/d", "/d/Trash"},
    };
    for (const Case& c : cases) {
        test::ScopedEnv home("HOME", c.home);
        test::ScopedEnv data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(posix::HomeTrashDir(), c.expected)
            << c.home.value_or("(unset)") << " " << c.data.value_or("(unset)");
    }
}

TEST(Trash, CollidingNamesGetNumbersAndOrphansAreKept) {
    TrashSandbox s;
    // Three x.tmp files from different folders: the second and third get ".2" and ".3" after the
    // whole name, and each record is named after its files/ entry.
    for (const char* folder : {"a", "b", "c"}) {
        s.box.File(std::string(folder) + "/x.tmp", folder);
        ASSERT_TRUE(MoveToTrash(s.box.Path(std::string(folder) + "/x.tmp")));
    }
    const fs::path files = s.HomeTrash() / "files";
    const fs::path info = s.HomeTrash() / "info";
    EXPECT_EQ(test::FileContents(files / "x.tmp"), "a");
    EXPECT_EQ(test::FileContents(files / "x.tmp.2"), "b");
    EXPECT_EQ(test::FileContents(files / "x.tmp.3"), "c");
    ExpectRecord(info / "x.tmp.trashinfo", s.real.string() + "/a/x.tmp");
    ExpectRecord(info / "x.tmp.2.trashinfo", s.real.string() + "/b/x.tmp");
    ExpectRecord(info / "x.tmp.3.trashinfo", s.real.string() + "/c/x.tmp");

    // An entry in files/ without a record is never replaced.
    s.box.File("data/Trash/files/y.tmp", "orphan");
    s.box.File("y.tmp", "new");
    // Free names are sought in files/ as well as info/, so the orphan forces the new item to
    // y.tmp.2 and gains no record of its own.
    ASSERT_TRUE(MoveToTrash(s.box.Path("y.tmp")));
    EXPECT_EQ(test::FileContents(files / "y.tmp"), "orphan");
    EXPECT_EQ(test::FileContents(files / "y.tmp.2"), "new");
    EXPECT_FALSE(fs::exists(info / "y.tmp.trashinfo"));
    ExpectRecord(info / "y.tmp.2.trashinfo", s.real.string() + "/y.tmp");
}

TEST(Trash, MissingItemsAndDriveRootsAreRefused) {
    TrashSandbox s;
    s.box.File("keep", "k");
    EXPECT_FALSE(MoveToTrash(s.box.Path("missing.tmp")));
    EXPECT_FALSE(MoveToTrash(s.box.Path("nofolder/x.tmp")));
    EXPECT_FALSE(MoveToTrash("relative.tmp")); // no full path
    EXPECT_FALSE(MoveToTrash(s.box.Path()));
    EXPECT_FALSE(MoveToTrash(s.box.Root().string())); // the sandbox drive's mount point
    EXPECT_EQ(test::FileContents(s.box.Native("keep")), "k");
    // None of the refused calls may leave a record behind, and the unrelated file must stay as it
    // was.
    EXPECT_EQ(Names(s.HomeTrash() / "info"), std::vector<std::string>{});
}

TEST(Trash, AFailedOrFalseMoveLeavesNoRecord) {
    for (const int error : {EPERM, 0}) { // 0: the rename claims success and moves nothing
        SCOPED_TRACE(error);
        TrashSandbox s;
        const BrokenRename broken(error);
        UseSystem use(broken);
        s.box.File("x.tmp", "stay");
        // The rename's answer alone does not decide the outcome: in both cases the move must fail
        // and leave neither a record nor a files/ entry.
        EXPECT_FALSE(MoveToTrash(s.box.Path("x.tmp")));
        EXPECT_EQ(test::FileContents(s.box.Native("x.tmp")), "stay");
        EXPECT_EQ(Names(s.HomeTrash() / "info"), std::vector<std::string>{});
        EXPECT_EQ(Names(s.HomeTrash() / "files"), std::vector<std::string>{});
    }
}

TEST(Trash, AFolderHoldingTheHomeTrashStays) {
    TrashSandbox s;
    // With XDG_DATA_HOME unset the home trash lies under home/.local/share, inside the very folder
    // being moved.
    test::ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    s.box.File("home/notes.txt", "n");
    EXPECT_FALSE(MoveToTrash(s.box.Path("home"))); // cannot move into itself
    EXPECT_EQ(test::FileContents(s.box.Native("home/notes.txt")), "n");
    EXPECT_EQ(Names(s.real / "home/.local/share/Trash/info"), std::vector<std::string>{});
}

// Names are bytes: each goes to the trash under its own name, with its own path in the record.
TEST(Trash, NamesGoToTheTrashAsTheirOwnBytes) {
    TrashSandbox s;
    const struct {
        const char* name;
        const char* encoded;
    } cases[] = {
        {"a\\b.tmp", "a%5Cb.tmp"},
        {"bad\xFF.tmp", "bad%FF.tmp"},
        {"\xEF\x81\x9C.tmp", "%EF%81%9C.tmp"}, // U+F05C
    };
    // A real a/b.tmp exists, so splitting "a\b.tmp" at the backslash would reach it; it must stay
    // untouched.
    s.box.File("a/b.tmp", "not this one");
    for (const auto& c : cases) {
        s.box.File(c.name, c.name);
        ASSERT_TRUE(MoveToTrash(s.box.Path(c.name))) << testing::PrintToString(c.name);
        EXPECT_FALSE(fs::exists(s.box.Native(c.name)));
        EXPECT_EQ(test::FileContents(s.HomeTrash() / "files" / c.name), c.name);
        ExpectRecord(s.HomeTrash() / "info" / (std::string(c.name) + ".trashinfo"),
                     s.real.string() + "/" + c.encoded);
    }
    EXPECT_EQ(test::FileContents(s.box.Native("a/b.tmp")), "not this one");
}

TEST(Trash, FolderItemsGoToTheTrashWhole) {
    TrashSandbox s;
    s.box.File("cache/a/b.tmp", "b");
    // A final separator still names the folder itself: it moves whole with its nested content, and
    // its record path has no final "/".
    ASSERT_TRUE(MoveToTrash(s.box.Path("cache/")));
    EXPECT_FALSE(fs::exists(s.box.Native("cache")));
    EXPECT_EQ(test::FileContents(s.HomeTrash() / "files/cache/a/b.tmp"), "b");
    ExpectRecord(s.HomeTrash() / "info/cache.trashinfo", s.real.string() + "/cache");
}

TEST(Trash, OtherVolumesUseTheirOwnTrash) {
    const std::string uid = Uid();
    using Prepare = std::function<void(const fs::path& top)>;
    struct Case {
        const char* what;
        Prepare prepare;
        std::string trash; // relative to the top folder; empty: nothing can take the file
    } cases[] = {
        {"nothing there yet", [](const fs::path&) {}, ".Trash-" + uid},
        {"sticky .Trash",
         [](const fs::path& top) {
             fs::create_directory(top / ".Trash");
             // World-writable with the sticky bit is the only shape in which a shared .Trash gets
             // a per-user folder; the same folder without the sticky bit falls back to
             // .Trash-<uid>.
             fs::permissions(top / ".Trash", fs::perms(01777));
         },
         ".Trash/" + uid},
        {".Trash without sticky bit",
         [](const fs::path& top) {
             fs::create_directory(top / ".Trash");
             fs::permissions(top / ".Trash", fs::perms(0777));
         },
         ".Trash-" + uid},
        {".Trash is a link to a sticky folder",
         [](const fs::path& top) {
             fs::create_directory(top / "elsewhere");
             fs::permissions(top / "elsewhere", fs::perms(01777));
             // A .Trash that is a link is not followed, even to a sticky folder.
             fs::create_directory_symlink(top / "elsewhere", top / ".Trash");
         },
         ".Trash-" + uid},
        {"sticky .Trash whose user entry is a file",
         [uid](const fs::path& top) {
             fs::create_directory(top / ".Trash");
             fs::permissions(top / ".Trash", fs::perms(01777));
             // A file in place of the <uid> entry rules out the shared trash but not the move.
             std::ofstream(top / ".Trash" / uid) << "not a folder";
         },
         ".Trash-" + uid},
        {".Trash-$UID is a file",
         [uid](const fs::path& top) { std::ofstream(top / (".Trash-" + uid)) << "file"; }, ""},
        {".Trash-$UID is a link to a folder",
         [uid](const fs::path& top) {
             fs::create_directory(top / "elsewhere");
             // A .Trash-<uid> that is a link is refused outright with no fallback, and nothing
             // lands in its target.
             fs::create_directory_symlink(top / "elsewhere", top / (".Trash-" + uid));
         },
         ""},
    };
    // Each case builds vol, lets prepare shape its top, then moves vol/sub/x.tmp as if vol were
    // another volume; the home trash must never be made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrashSandbox s;
        const fs::path top = s.real / "vol";
        s.box.File("vol/sub/x.tmp", "v");
        c.prepare(top);
        const OtherVolume volume(top);
        UseSystem use(volume);
        const bool moved = MoveToTrash(s.box.Path("vol/sub/x.tmp"));
        EXPECT_FALSE(fs::exists(s.HomeTrash()));
        if (c.trash.empty()) {
            EXPECT_FALSE(moved);
            EXPECT_EQ(test::FileContents(top / "sub/x.tmp"), "v");
            EXPECT_EQ(Names(top / "elsewhere"), std::vector<std::string>{});
            continue;
        }
        EXPECT_TRUE(moved);
        EXPECT_FALSE(fs::exists(top / "sub/x.tmp"));
        EXPECT_EQ(test::FileContents(top / c.trash / "files/x.tmp"), "v");
        // On another volume the record holds the path relative to that volume's top, "sub/x.tmp",
        // not the absolute path.
        ExpectRecord(top / c.trash / "info/x.tmp.trashinfo", "sub/x.tmp");
        EXPECT_EQ(Mode(top / c.trash), 0700u);
        // When the shared .Trash is not used, no <uid> folder may be left inside it.
        if (c.trash != ".Trash/" + uid) {
            EXPECT_FALSE(fs::is_directory(top / ".Trash" / uid));
        }
    }
}

TEST(Trash, AVolumeTrashOfAnotherUserIsNotUsed) {
    // Handing the folder to another user needs root, so the test skips otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to hand a folder to another user";
    TrashSandbox s;
    const fs::path top = s.real / "vol";
    s.box.File("vol/x.tmp", "v");
    fs::create_directory(top / (".Trash-" + Uid()));
    ASSERT_EQ(::chown((top / (".Trash-" + Uid())).c_str(), 4242, 4242), 0);
    const OtherVolume volume(top);
    UseSystem use(volume);
    // A .Trash-<uid> owned by someone else is refused, and nothing is written into it.
    EXPECT_FALSE(MoveToTrash(s.box.Path("vol/x.tmp")));
    EXPECT_EQ(test::FileContents(top / "x.tmp"), "v");
    EXPECT_EQ(Names(top / (".Trash-" + Uid())), std::vector<std::string>{});
}

namespace {

// The sandbox's vol/ as a bind mount: it shares its device with home, yet the rename of anything
// in it into the home trash is refused.
struct AcrossMounts : posix::TrashSystem {
    fs::path top;
    std::string homeTrash;
    // Counts the EXDEV answers, so a test can check how often the home trash was tried.
    mutable int refused = 0;
    explicit AcrossMounts(const TrashSandbox& s)
        : top(s.real / "vol"), homeTrash(s.HomeTrash().string()) {}
    // Every path reports vol as its top, while OnHomeVolume is left to the base class, which sees
    // vol on the home device.
    std::string TopDir(const std::string&) const override { return top.string(); }
    int Rename(const std::string& from, const std::string& to) const override {
        // Only renames from under vol/ into the home trash fail. The appended "/" and the "+ 1"
        // keep a sibling such as "vol2" from matching, and every other rename goes to the base
        // class.
        if (to.compare(0, homeTrash.size(), homeTrash) == 0 &&
            from.compare(0, top.string().size() + 1, top.string() + "/") == 0) {
            ++refused;
            return EXDEV;
        }
        return posix::TrashSystem::Rename(from, to);
    }
};

} // namespace

TEST(Trash, ARenameAcrossMountsFallsBackToTheItemsOwnVolume) {
    TrashSandbox s;
    AcrossMounts system(s);
    UseSystem use(system);
    s.box.File("vol/x.tmp", "v");
    // The home trash answers EXDEV, so the item goes to .Trash-<uid> at vol's top with a relative
    // record path, and the home trash keeps no record.
    ASSERT_TRUE(MoveToTrash(s.box.Path("vol/x.tmp")));
    EXPECT_EQ(test::FileContents(system.top / (".Trash-" + Uid()) / "files/x.tmp"), "v");
    ExpectRecord(system.top / (".Trash-" + Uid()) / "info/x.tmp.trashinfo", "x.tmp");
    EXPECT_EQ(Names(s.HomeTrash() / "info"), std::vector<std::string>{});
}

// One pass over several items: each folder is looked at once, yet every item gets its own record
// with its own real path, a missing one is refused without a stray record, and a folder whose
// items the home trash refuses (a bind mount) sends the later items to its own volume too.
TEST(Trash, APassTrashesEachItemWhereItsFolderBelongs) {
    TrashSandbox s;
    AcrossMounts system(s);
    UseSystem use(system);
    for (const char* file : {"a/1.tmp", "a/2.tmp", "b/1.tmp", "vol/v1.tmp", "vol/v2.tmp"})
        s.box.File(file, file);
    // linked points at a, so "linked/2.tmp" must be recorded by its real path under a.
    fs::create_directory_symlink(s.real / "a", s.real / "linked");
    TrashPass pass;
    EXPECT_TRUE(pass.Move(s.box.Path("a/1.tmp")));
    // The missing item fails alone and does not disturb the moves after it.
    EXPECT_FALSE(pass.Move(s.box.Path("a/missing.tmp")));
    EXPECT_TRUE(pass.Move(s.box.Path("linked/2.tmp")));
    EXPECT_TRUE(pass.Move(s.box.Path("b/1.tmp")));
    EXPECT_TRUE(pass.Move(s.box.Path("vol/v1.tmp")));
    EXPECT_TRUE(pass.Move(s.box.Path("vol/v2.tmp")));
    const fs::path info = s.HomeTrash() / "info";
    ExpectRecord(info / "1.tmp.trashinfo", s.real.string() + "/a/1.tmp");
    ExpectRecord(info / "2.tmp.trashinfo", s.real.string() + "/a/2.tmp");
    // b/1.tmp meets a/1.tmp's entry and becomes 1.tmp.2.
    ExpectRecord(info / "1.tmp.2.trashinfo", s.real.string() + "/b/1.tmp");
    EXPECT_EQ(Names(info), (std::vector<std::string>{"1.tmp.2.trashinfo", "1.tmp.trashinfo",
                                                     "2.tmp.trashinfo"}));
    const fs::path volume = system.top / (".Trash-" + Uid());
    EXPECT_EQ(test::FileContents(volume / "files/v1.tmp"), "vol/v1.tmp");
    EXPECT_EQ(test::FileContents(volume / "files/v2.tmp"), "vol/v2.tmp");
    ExpectRecord(volume / "info/v2.tmp.trashinfo", "v2.tmp");
    // Only one refusal: after the home trash refuses v1, the pass sends v2 straight to vol's own
    // trash without trying home again.
    EXPECT_EQ(system.refused, 1);
}

namespace {

// The mount point that holds a path, from the kernel's mount table: the longest one that is a
// prefix of it.
std::string MountPointOf(const std::string& path) {
    std::ifstream table("/proc/self/mountinfo");
    std::string line, best = "/";
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        // The fifth field of each mountinfo line is the mount point as this process sees it; the
        // fields after it are not needed.
        fields >> id >> parent >> device >> root >> point;
        std::string decoded; // spaces and the like come as \ooo
        for (size_t i = 0; i < point.size(); ++i) {
            // An escape is a backslash and three octal digits, "\040" standing for a blank.
            if (point[i] == '\\' && i + 3 < point.size()) {
                decoded += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                decoded += point[i];
            }
        }
        // A mount point holds the path when it equals it or is a prefix ending at a separator, so
        // "/mnt/a" does not hold "/mnt/ab"; "/" holds every path.
        const bool holds = decoded == "/" || path == decoded ||
                           path.compare(0, decoded.size() + 1, decoded + "/") == 0;
        // Nested mounts are longer prefixes, so the longest holder is the innermost mount.
        if (holds && decoded.size() > best.size())
            best = decoded;
    }
    return best;
}

} // namespace

TEST(Trash, TheMachineViewFindsVolumes) {
    TrashSandbox s;
    s.box.File("a/x.tmp");
    const std::string item = (s.real / "a/x.tmp").string();
    const posix::TrashSystem machine;
    // The check must work before the home trash exists, and a path under /proc is never on the
    // home volume.
    EXPECT_TRUE(machine.OnHomeVolume(item, posix::HomeTrashDir())); // not made yet
    EXPECT_FALSE(machine.OnHomeVolume(item, "/proc/Trash"));
    EXPECT_EQ(machine.TopDir(item), MountPointOf(item));
    EXPECT_EQ(machine.TopDir("/proc/cpuinfo"), "/proc");
    // Asking about volumes must not create the home trash as a side effect.
    EXPECT_FALSE(fs::exists(s.HomeTrash()));
}

// Letters, digits, "/", "~", "_", "-" and "." stay as they are, and every other byte becomes %XX
// in uppercase hex, whether or not it is valid UTF-8. Relative paths are encoded the same way.
TEST(Trash, RecordPathsAreUrlEncoded) {
    struct Case {
        const char* path;
        const char* encoded;
    } cases[] = {
        {"/a/b.tmp", "/a/b.tmp"},
        {"/a b", "/a%20b"},
        {"/100%", "/100%25"},
        {"/\xC3\xA4", "/%C3%A4"},
        {"/x#?&=+;,:", "/x%23%3F%26%3D%2B%3B%2C%3A"},
        {"rel/~_-.", "rel/~_-."},
        {"/line\nbreak", "/line%0Abreak"},
        {"/a\\b", "/a%5Cb"},
        {"/bad\xFF", "/bad%FF"},
        {"/\xEF\x81\x9C", "/%EF%81%9C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(posix::EncodeTrashPath(c.path), c.encoded) << c.path;
}
