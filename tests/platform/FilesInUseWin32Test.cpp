// The Windows layer of FilesInUse: the Restart Manager replaced by a fake that knows which files
// are held, so that the splitting of the list and the "no answer" rule are checked under Wine,
// whose own Restart Manager may answer nothing.
#include "platform/FilesInUse.h"
#include "platform/win32/RestartManager.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <map>

using namespace sweepora;

namespace {

class FakeRestartManager : public win32::RestartManager {
public:
    FakeRestartManager() { win32::InstallRestartManager(this); }
    ~FakeRestartManager() override { win32::InstallRestartManager(nullptr); }

    std::optional<std::vector<FileHolder>> Holders(const std::vector<std::string>& files) override {
        ++sessions;
        if (!answers)
            return std::nullopt;
        std::vector<FileHolder> holders;
        for (const std::string& file : files)
            if (const auto found = held.find(file); found != held.end())
                holders.push_back(found->second);
        return holders;
    }

    std::map<std::string, FileHolder> held;
    bool answers = true;
    int sessions = 0;
};

std::vector<std::string> Paths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back("C:\\Temp\\f" + std::to_string(i) + ".tmp");
    return paths;
}

TEST(FilesInUseWindows, AListWithoutHoldersCostsOneSession) {
    FakeRestartManager manager;
    EXPECT_TRUE(FindFilesInUse(Paths(500)).empty());
    EXPECT_EQ(manager.sessions, 1);
}

TEST(FilesInUseWindows, HeldFilesAreFoundByHalvingTheListDownToEachFile) {
    FakeRestartManager manager;
    const std::vector<std::string> paths = Paths(1000);
    manager.held[paths[3]] = {"setup.exe", 4100};
    manager.held[paths[998]] = {"WINWORD.EXE", 77};
    const std::vector<FileInUse> found = FindFilesInUse(paths);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].index, 3u);
    EXPECT_EQ(found[0].holder.program, "setup.exe");
    EXPECT_EQ(found[0].holder.pid, 4100u);
    EXPECT_EQ(found[1].index, 998u);
    EXPECT_EQ(found[1].holder.program, "WINWORD.EXE");
    EXPECT_LT(manager.sessions, 50); // a few sessions per held file, not one per file

    const InUseLook look;
    EXPECT_EQ(look.HolderOf({}, paths[3])->program, "setup.exe");
    EXPECT_FALSE(look.HolderOf({}, paths[4]).has_value());
}

TEST(FilesInUseWindows, NoAnswerClaimsNothing) {
    FakeRestartManager manager;
    const std::vector<std::string> paths = Paths(10);
    manager.held[paths[1]] = {"x.exe", 1};
    manager.answers = false;
    EXPECT_TRUE(FindFilesInUse(paths).empty());
}

TEST(FilesInUseWindows, TheSystemsOwnAnswerNeverClaimsAFreeFile) {
    // The real Restart Manager (Wine's may be a stub): a file nobody holds is never claimed.
    test::Sandbox box;
    box.File("free.tmp", "x");
    EXPECT_TRUE(FindFilesInUse(std::vector<std::string>{box.Path("free.tmp")}).empty());
}

} // namespace
