#include "platform/SystemFolders.h"
#include "platform/Trash.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The system's folders as the drive map shows them (the sandbox keeps C: = "/"), at their real
// places: a /lib* that is a link to usr/lib appears as C:\usr\lib.
TEST(SystemFolders, TheSystemsOwnFoldersAtTheirRealPlaces) {
    test::Sandbox box;
    const SystemFolderList system = SystemFolders();
    for (const char* folder : {"C:\\usr", "C:\\etc", "C:\\proc", "C:\\sys", "C:\\dev"})
        EXPECT_TRUE(Holds(system.folders, folder)) << folder;
    for (const auto& entry : fs::directory_iterator("/")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("lib", 0) != 0)
            continue;
        std::string real = fs::canonical(entry.path()).string();
        std::replace(real.begin(), real.end(), '/', '\\');
        EXPECT_TRUE(Holds(system.folders, "C:" + real)) << name;
    }
    EXPECT_FALSE(Holds(system.folders, "C:\\tmp"));
    EXPECT_FALSE(Holds(system.folders, "C:\\home"));
    EXPECT_TRUE(system.reopened.empty());
}

TEST(SystemFolders, AFolderOnNoDriveIsLeftOut) {
    test::Sandbox box;
    DriveInfo only;
    only.letter = 'T';
    only.root = box.Root().string();
    InstallDriveTable({only});
    EXPECT_TRUE(SystemFolders().folders.empty());
}

TEST(TrashFolders, HomeTrashAndEveryDrivesTrashFolders) {
    test::Sandbox box;
    const fs::path real = fs::canonical(box.Root());
    test::ScopedEnv data("XDG_DATA_HOME", (real / "data").string());
    const std::string uid = std::to_string(::geteuid());
    const std::vector<std::string> folders = TrashFolders();
    for (const std::string& folder :
         std::vector<std::string>{box.Win("data\\Trash"), "T:\\.Trash", "T:\\.Trash-" + uid,
                                  "C:\\.Trash", "C:\\.Trash-" + uid})
        EXPECT_TRUE(Holds(folders, folder)) << folder;
}
