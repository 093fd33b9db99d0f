#include "engine/ProtectedFolders.h"
#include "engine/JunkSearch.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

struct Names : ResultSink {
    std::vector<std::string> names;
    void AppendResult(const ResultEntry& row) override { names.push_back(row.Path + row.File); }
};

std::vector<std::string> Scan(const std::string& root, const ProtectedFolderSet& protectedFolders) {
    Names sink;
    FindJunkFiles(root, "*.tmp", sink, true, protectedFolders);
    std::sort(sink.names.begin(), sink.names.end());
    return sink.names;
}

} // namespace

// A reopened subfolder of a protected folder (the Windows folder's Temp) is searched from above;
// the rest of the protected folder is not.
TEST(ProtectedFolderSet, ReopenedSubfoldersAreSearchedFromAbove) {
    test::Sandbox box;
    box.File("Win/sys.tmp");
    box.File("Win/Temp/t.tmp");
    box.File("Win/Temp/sub/u.tmp");
    box.File("Win/Other/o.tmp");
    const ProtectedFolderSet set({box.Path("Win")}, {box.Path("Win/Temp/")});
    EXPECT_EQ(Scan(box.Path(), set), (std::vector<std::string>{box.Path("Win/Temp/sub/u.tmp"),
                                                               box.Path("Win/Temp/t.tmp")}));
    EXPECT_TRUE(set.Contains(box.Path("Win/")));
    EXPECT_FALSE(set.Contains(box.Path("Win/Temp")));
}

#ifndef _WIN32 // the Linux system folders and freedesktop Trash folders
// What a scan protects: the system's folders, every Trash folder, the holding folder at its real
// place (moved files are never found again) and the user's list. Nothing of them is found from
// the drive's root; what lies elsewhere is.
TEST(ScanProtectedFolders, SystemTrashHoldingFolderAndTheUsersList) {
    test::Sandbox box;
    const fs::path real = fs::canonical(box.Root());
    test::ScopedEnv home("HOME", (real / "home").string());
    test::ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    const std::string uid = std::to_string(::geteuid());
    box.File("RealJunk/T_x_/held.tmp");
    fs::create_directory_symlink(box.Native("RealJunk"), box.Native("JunkLink"));
    box.File("home/.local/share/Trash/files/trashed.tmp");
    box.File(".Trash-" + uid + "/files/volume-trashed.tmp");
    box.File("Keep/mine.tmp");
    box.File("Other/theirs.tmp");
    box.File("x/junk.tmp");

    const ProtectedFolderSet set = ScanProtectedFolders(
        box.Path("JunkLink/"), {box.Path("Keep"), box.Path("x/../Other/"), ""});
    const auto at = [&](const std::string& relative) { return (real / relative).string(); };
    for (const std::string& folder :
         {std::string("/usr"), std::string("/etc"), std::string("/var/lib"), at("RealJunk"),
          at("home/.local/share/Trash"), at("Keep"), at("Other"), at(".Trash-" + uid)})
        EXPECT_TRUE(set.Contains(folder)) << folder;
    EXPECT_FALSE(set.Contains(at("x")));
    EXPECT_FALSE(set.Contains("/tmp"));

    EXPECT_EQ(Scan(box.Path(), set), std::vector<std::string>{at("x/junk.tmp")});
    // Ticked on purpose, a protected folder is searched.
    EXPECT_EQ(Scan(box.Path("JunkLink"), set),
              std::vector<std::string>{at("RealJunk/T_x_/held.tmp")});
}
#endif
