// Which files running programs hold: real child processes holding files open and mapped, a
// process folder of the test's own, and processes the user may not inspect.
#include "platform/FilesInUse.h"
#include "support/HoldingProcess.h"
#include "support/Sandbox.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

FileId IdOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// "index program pid" for each file found, for one comparison.
std::vector<std::string> Found(const std::vector<FileInUse>& found) {
    std::vector<std::string> out;
    for (const FileInUse& file : found)
        out.push_back(std::to_string(file.index) + " " + file.holder.program + " " +
                      std::to_string(file.holder.pid));
    return out;
}

struct ProcessFolderFixture {
    explicit ProcessFolderFixture(const std::string& folder) { UseProcessFolder(folder); }
    ~ProcessFolderFixture() { UseProcessFolder(""); }
};

TEST(FilesInUse, FilesHeldOpenOrMappedByAChildAreFoundByPathAndById) {
    Sandbox box;
    box.File("a/open.swp", "x");
    box.File("a/mapped.db", "y");
    box.File("a/free.tmp", "z");
    const HoldingProcess editor(box.Native("a/open.swp"), HoldingProcess::How::Open, "editor");
    const HoldingProcess reader(box.Native("a/mapped.db"), HoldingProcess::How::Map, "reader");
    const std::vector<std::string> paths{box.Path("a/free.tmp"), box.Path("a/open.swp"),
                                         box.Path("a/mapped.db")};
    const std::vector<std::string> expected{"1 editor " + std::to_string(editor.Pid()),
                                            "2 reader " + std::to_string(reader.Pid())};
    EXPECT_EQ(Found(FindFilesInUse(paths)), expected);

    // By the ids a search gives, without looking at the paths at all.
    const std::vector<FileId> ids{IdOf(box.Native("a/free.tmp")), IdOf(box.Native("a/open.swp")),
                                  IdOf(box.Native("a/mapped.db"))};
    const FilesAsked asked{ids.size(), [&](std::size_t i) { return ids[i]; },
                           [](std::size_t) -> std::string { throw std::logic_error("by path"); }};
    EXPECT_EQ(Found(FindFilesInUse(asked)), expected);

    const InUseLook look;
    const auto holder = look.HolderOf({}, box.Path("a/open.swp"));
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->program, "editor");
    EXPECT_FALSE(look.HolderOf(ids[0], "").has_value());
}

TEST(FilesInUse, MatchedByIdentityNeverByName) {
    Sandbox box;
    box.File("a/held.tmp", "x");
    box.File("b/held.tmp", "same name, another file");
    const HoldingProcess holder(box.Native("a/held.tmp"), HoldingProcess::How::Open, "holder");
    // Another name of the held file (a hard link) is held; the same name elsewhere is not; a link
    // to the held file is no file a program holds.
    fs::create_hard_link(box.Native("a/held.tmp"), box.Native("a/other-name.tmp"));
    fs::create_symlink(box.Native("a/held.tmp"), box.Native("a/link.tmp"));
    // Renamed after it was opened: still held under its new name.
    box.File("a/renamed-before.tmp", "y");
    const HoldingProcess second(box.Native("a/renamed-before.tmp"), HoldingProcess::How::Open,
                                "second");
    fs::rename(box.Native("a/renamed-before.tmp"), box.Native("a/renamed.tmp"));
    const std::vector<std::string> paths{box.Path("b/held.tmp"), box.Path("a/other-name.tmp"),
                                         box.Path("a/link.tmp"), box.Path("a/renamed.tmp"),
                                         box.Path("a/missing.tmp")};
    EXPECT_EQ(Found(FindFilesInUse(paths)),
              (std::vector<std::string>{"1 holder " + std::to_string(holder.Pid()),
                                        "3 second " + std::to_string(second.Pid())}));
}

TEST(FilesInUse, ThisProcessIsNoHolder) {
    Sandbox box;
    box.File("mine.tmp", "x");
    std::ifstream open(box.Native("mine.tmp"));
    ASSERT_TRUE(open.is_open());
    EXPECT_TRUE(FindFilesInUse(std::vector<std::string>{box.Path("mine.tmp")}).empty());
}

TEST(FilesInUse, ReadsDescriptorsAndMapsOfAProcessFolder) {
    Sandbox box;
    box.File("files/open.tmp", "x");
    box.File("files/mapped.tmp", "y");
    box.File("files/free.tmp", "z");
    const FileId mapped = IdOf(box.Native("files/mapped.tmp"));
    // Process 4242 holds open.tmp through a descriptor and mapped.tmp by a mapping; 77 cannot be
    // read at all (no fd folder, no maps); "self" and "net" are no processes.
    box.Folder("proc/4242/fd");
    fs::create_symlink(box.Native("files/open.tmp"), box.Native("proc/4242/fd/3"));
    fs::create_symlink("/nonexistent/gone", box.Native("proc/4242/fd/4"));
    box.File("proc/4242/comm", "fake-editor\n");
    char line[256];
    std::snprintf(
        line, sizeof line,
        "7f00-7f01 r--s 00000000 %x:%02x %llu %s\n"
        "7f01-7f02 rw-p 00000000 00:00 0 \n"
        "7f02-7f03 r-xp 00000000 fd:01 not-a-number /x\n"
        "garbage\n",
        major(static_cast<dev_t>(mapped.device)), minor(static_cast<dev_t>(mapped.device)),
        static_cast<unsigned long long>(mapped.inode), box.Native("files/mapped.tmp").c_str());
    box.File("proc/4242/maps", line);
    box.Folder("proc/77");
    box.Folder("proc/self");
    box.File("proc/net", "");
    const ProcessFolderFixture fixture(box.Native("proc").string());
    EXPECT_EQ(
        Found(FindFilesInUse(std::vector<std::string>{
            box.Path("files/free.tmp"), box.Path("files/mapped.tmp"), box.Path("files/open.tmp")})),
        (std::vector<std::string>{"1 fake-editor 4242", "2 fake-editor 4242"}));
}

TEST(FilesInUse, AMissingProcessFolderClaimsNothing) {
    Sandbox box;
    box.File("a.tmp", "x");
    const HoldingProcess holder(box.Native("a.tmp"), HoldingProcess::How::Open, "holder");
    const ProcessFolderFixture fixture(box.Native("no-proc").string());
    EXPECT_TRUE(FindFilesInUse(std::vector<std::string>{box.Path("a.tmp")}).empty());
}

TEST(FilesInUse, ProcessesTheUserMayNotInspectAreSkippedWithoutAnError) {
    Sandbox box;
    box.File("root-held.tmp", "x");
    box.File("own-held.tmp", "y");
    ::chmod(box.Native("root-held.tmp").c_str(), 0666);
    ::chmod(box.Native("own-held.tmp").c_str(), 0666);
    // Held by a process of this user (root in CI): another user's process to the check below.
    const HoldingProcess other(box.Native("root-held.tmp"), HoldingProcess::How::Open, "other");
    const FileId rootHeld = IdOf(box.Native("root-held.tmp"));
    const std::string ownPath = box.Path("own-held.tmp");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: runs as root, dropping to nobody";
    EXPECT_EXIT(ExitWithoutPrivileges(box,
                                      [&]() -> std::string {
                                          // The user's own process is seen; root's is not.
                                          const HoldingProcess own(
                                              ownPath, HoldingProcess::How::Open, "own");
                                          const InUseLook look;
                                          if (look.HolderOf(rootHeld, "").has_value())
                                              return "another user's process was inspected";
                                          const auto mine = look.HolderOf({}, ownPath);
                                          if (!mine || mine->program != "own")
                                              return "the user's own process was not seen";
                                          return "";
                                      }),
                testing::ExitedWithCode(0), "");
}

} // namespace
