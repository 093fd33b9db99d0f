/*
 * Tests RecycleFile, which takes paths each ended by a NUL, where an empty entry ends the list,
 * and sends each file to the trash. A sandbox with its own HOME and XDG_DATA_HOME keeps that trash
 * inside it, and one test swaps in a trash system whose only trash is blocked.
 */
#include "disposal/RecycleFile.h"
#include "platform/posix/TrashSystem.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace sweepora;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A sandbox whose HOME and XDG_DATA_HOME lie inside it: the trash used is the sandbox's own.
struct TrashSandbox {
    test::Sandbox box;
    fs::path real = fs::canonical(box.Root());
    test::ScopedEnv home{"HOME", (real / "home").string()};
    test::ScopedEnv data{"XDG_DATA_HOME", (real / "data").string()};

    // Where the home trash keeps a trashed file; its record goes to the info folder as
    // name.trashinfo.
    fs::path Trashed(const std::string& name) const { return real / "data/Trash/files" / name; }
};

} // namespace

TEST(RecycleFile, SendsTheListedFileToTheTrash) {
    TrashSandbox s;
    s.box.File("dir/a.tmp", "a");
    EXPECT_TRUE(RecycleFile(s.box.Path("dir/a.tmp") + '\0'));
    EXPECT_FALSE(fs::exists(s.box.Native("dir/a.tmp")));
    EXPECT_TRUE(fs::exists(s.Trashed("a.tmp")));
    EXPECT_TRUE(fs::exists(s.real / "data/Trash/info/a.tmp.trashinfo"));
}

TEST(RecycleFile, TakesEveryPathOfTheList) {
    TrashSandbox s;
    s.box.File("a.tmp");
    s.box.File("b.tmp");
    s.box.File("c.tmp");
    // The double NUL after b.tmp ends the list, so c.tmp is never reached.
    EXPECT_TRUE(RecycleFile(s.box.Path("a.tmp") + '\0' + s.box.Path("b.tmp") + '\0' + '\0' +
                            s.box.Path("c.tmp") + '\0'));
    EXPECT_TRUE(fs::exists(s.Trashed("a.tmp")));
    EXPECT_TRUE(fs::exists(s.Trashed("b.tmp")));
    EXPECT_TRUE(fs::exists(s.box.Native("c.tmp"))); // after the list's end
}

TEST(RecycleFile, FailsQuietlyOnMissingFilesAndEmptyLists) {
    TrashSandbox s;
    s.box.File("a.tmp", "a");
    EXPECT_FALSE(RecycleFile(s.box.Path("missing.tmp") + '\0'));
    // An empty string and a lone NUL both give an empty list, and both answer false.
    EXPECT_FALSE(RecycleFile(""));
    EXPECT_FALSE(RecycleFile("\0"s));
    // One missing path spoils the answer, yet the others still go.
    EXPECT_FALSE(RecycleFile(s.box.Path("missing.tmp") + '\0' + s.box.Path("a.tmp") + '\0'));
    EXPECT_TRUE(fs::exists(s.Trashed("a.tmp")));
}

TEST(RecycleFile, AFileNoTrashCanTakeIsNotDeleted) {
    // No path counts as on the home volume, and every volume's top directory is vol.
    struct NoUsableTrash : posix::TrashSystem {
        fs::path top;
        bool OnHomeVolume(const std::string&, const std::string&) const override { return false; }
        std::string TopDir(const std::string&) const override { return top.string(); }
    };
    TrashSandbox s;
    NoUsableTrash system;
    system.top = s.real / "vol";
    s.box.File("vol/x.tmp", "x");
    // A plain file takes the name of the per-user trash folder on vol, so no trash is usable and
    // the file must stay.
    std::ofstream(system.top / (".Trash-" + std::to_string(::geteuid()))) << "a file, not a folder";
    posix::SetTrashSystem(&system);
    const bool recycled = RecycleFile(s.box.Path("vol/x.tmp") + '\0');
    posix::SetTrashSystem(nullptr);
    EXPECT_FALSE(recycled);
    EXPECT_TRUE(fs::exists(s.box.Native("vol/x.tmp")));
}
