/*
 * Checks SystemFolders and TrashFolders on the machine the tests run on, each test inside a
 * test::Sandbox. On Linux builds the lists must name the real system folders by their resolved
 * paths, and the per-user trash folders. On Windows builds they must name the Windows folder,
 * Program Files and each drive's Recycle Bin, for the drives in the installed drive table only.
 * Holds is a plain membership test on a list of paths.
 */
#include "platform/SystemFolders.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include "platform/win32/Win32.h"
#else
#include <unistd.h>
#endif

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

#ifndef _WIN32 // Linux's folders; Windows: Win32Test.cpp
// The system's folders at their real places: a /lib* that is a link to usr/lib appears as /usr/lib.
TEST(SystemFolders, TheSystemsOwnFoldersAtTheirRealPlaces) {
    test::Sandbox box;
    const SystemFolderList system = SystemFolders();
    for (const char* folder : {"/usr", "/etc", "/proc", "/sys", "/dev"})
        EXPECT_TRUE(Holds(system.folders, folder)) << folder;
    // rfind("lib", 0) only matches at position 0, so every top-level entry whose name begins with
    // "lib" must be listed under its canonical path.
    for (const auto& entry : fs::directory_iterator("/")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("lib", 0) != 0)
            continue;
        EXPECT_TRUE(Holds(system.folders, fs::canonical(entry.path()).string())) << name;
    }
    // /tmp, /home and / itself must stay out of the list, and nothing is reopened on Linux.
    EXPECT_FALSE(Holds(system.folders, "/tmp"));
    EXPECT_FALSE(Holds(system.folders, "/home"));
    EXPECT_FALSE(Holds(system.folders, "/"));
    EXPECT_TRUE(system.reopened.empty());
}

// Native paths need no drive: the folders stay whatever the drive table holds.
TEST(SystemFolders, AFolderOnNoDriveIsStillListed) {
    test::Sandbox box;
    // The list is taken before the drive table is replaced, so the two calls can be compared.
    const std::vector<std::string> all = SystemFolders().folders;
    InstallDriveTable({test::TestDrive('T', box.Root())});
    EXPECT_EQ(SystemFolders().folders, all);
    EXPECT_TRUE(Holds(all, "/etc"));
}
#endif

#ifndef _WIN32 // Linux's folders; Windows: Win32Test.cpp
TEST(TrashFolders, HomeTrashAndEveryDrivesTrashFolders) {
    test::Sandbox box;
    const fs::path real = fs::canonical(box.Root());
    // XDG_DATA_HOME points into the sandbox's resolved root, so the home trash is expected at
    // data/Trash there, next to the .Trash and .Trash-<uid> folders at the sandbox's top and at /.
    test::ScopedEnv data("XDG_DATA_HOME", (real / "data").string());
    const std::string uid = std::to_string(::geteuid());
    const std::vector<std::string> folders = TrashFolders();
    for (const std::string& folder :
         std::vector<std::string>{box.Path("data/Trash"), box.Path(".Trash"),
                                  box.Path(".Trash-" + uid), "/.Trash", "/.Trash-" + uid})
        EXPECT_TRUE(Holds(folders, folder)) << folder;
}
#endif

#ifdef _WIN32
// The Windows folder, both Program Files folders and every drive's Recycle Bin; the Windows
// folder's Temp stays searchable from above.
TEST(SystemFolders, TheWindowsFolderAndProgramFiles) {
    test::Sandbox box; // C: is the machine's own
    char windows[MAX_PATH];
    const UINT n = ::GetWindowsDirectoryA(windows, MAX_PATH);
    ASSERT_GT(n, 0u);
    // Compares the resolved form of the Windows folder, since the list holds resolved paths rather
    // than the raw GetWindowsDirectoryA text.
    const auto windowsFolder = ResolveLinks(std::string(windows, n));
    ASSERT_TRUE(windowsFolder);
    const SystemFolderList system = SystemFolders();
    EXPECT_TRUE(Holds(system.folders, *windowsFolder));
    const std::string programFiles = std::getenv("ProgramFiles") ? std::getenv("ProgramFiles") : "";
    ASSERT_FALSE(programFiles.empty());
    EXPECT_TRUE(Holds(system.folders, *ResolveLinks(programFiles))) << programFiles;
    const auto temp = ResolveLinks(*windowsFolder + "\\Temp");
    // Temp under the Windows folder may not resolve at all; when it does, it must be in reopened.
    EXPECT_TRUE(!temp || Holds(system.reopened, *temp));
    EXPECT_FALSE(Holds(system.folders, box.Path()));
    EXPECT_FALSE(Holds(system.folders, "C:\\"));
}

TEST(SystemFolders, AFolderOnNoDriveIsLeftOut) {
    test::Sandbox box;
    // With only the sandbox's T drive installed, no system folder lies on a known drive, so both
    // lists come out empty.
    DriveInfo only;
    only.letter = 'T';
    only.root = box.Root().string();
    InstallDriveTable({only});
    EXPECT_TRUE(SystemFolders().folders.empty());
    EXPECT_TRUE(SystemFolders().reopened.empty());
}

TEST(TrashFolders, EveryDrivesRecycleBin) {
    test::Sandbox box;
    const std::vector<std::string> folders = TrashFolders();
    EXPECT_TRUE(Holds(folders, "T:\\$Recycle.Bin"));
    EXPECT_TRUE(Holds(folders, "C:\\$Recycle.Bin"));
    // One Recycle Bin per drive in the table, and no more.
    EXPECT_EQ(folders.size(), Drives().size());
}
#endif
