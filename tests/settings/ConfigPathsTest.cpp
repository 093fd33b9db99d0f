#include "settings/ConfigPaths.h"
#include "engine/Mask.h"
#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "settings/LineList.h"
#include "support/ProgramSandbox.h"
#include "support/ScopedEnv.h"
#include "support/Unprivileged.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

TEST(ConfigPaths, APortableCopyKeepsAllThreeFilesBesideTheProgramWhateverTheCurrentDirectory) {
    test::ProgramSandbox box;
    for (const char* cwd : {"cwd", "prog", "prog/config", "home"}) {
        fs::current_path(box.Native(cwd));
        EXPECT_EQ(ProgramFolder(), "T:\\prog\\");
        EXPECT_EQ(ConfigIniPath(), "T:\\prog\\config\\config.ini") << cwd;
        EXPECT_EQ(ExtIniPath(), "T:\\prog\\config\\ext.ini") << cwd;
        EXPECT_EQ(FoldersIniPath(), "T:\\prog\\config\\folders.ini") << cwd;
        EXPECT_EQ(ProtectIniPath(), "T:\\prog\\config\\protect.ini") << cwd;
        EXPECT_EQ(ConfigFolder().place, ConfigPlace::Portable);
    }
}

TEST(ConfigPaths, ProgramFolderIsCutAfterTheLastBackslashOrColon) {
    test::ProgramSandbox box;
    OverrideModuleFileName("C:\\Tools\\program.exe");
    EXPECT_EQ(PortableConfigFolder(), "C:\\Tools\\config\\");
    OverrideModuleFileName("D:program.exe");
    EXPECT_EQ(PortableConfigFolder(), "D:config\\");
    OverrideModuleFileName("T:\\a.b\\c d\\x");
    EXPECT_EQ(ProgramFolder(), "T:\\a.b\\c d\\");
}

#ifndef _WIN32 // the XDG rules; Windows: Win32Test.cpp
struct UserFolderCase {
    const char* why;
    std::optional<std::string> xdgConfigHome; // relative to the sandbox unless absolute
    std::string expected;
};

class UserConfigFolderChoice : public testing::TestWithParam<UserFolderCase> {};

// Without a writable config folder beside the program, the user's own folder is used.
TEST_P(UserConfigFolderChoice, FollowsXdgConfigHomeElseHome) {
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::remove(box.Native("prog/config"));
    const UserFolderCase& c = GetParam();
    std::optional<std::string> value = c.xdgConfigHome;
    if (value && !value->empty() && value->front() != '/' && value->front() != '.')
        value = (box.Root() / *value).string();
    test::ScopedEnv xdg("XDG_CONFIG_HOME", value);
    EXPECT_EQ(ConfigFolder().place, ConfigPlace::User) << c.why;
    EXPECT_EQ(ConfigIniPath(), c.expected + "config.ini") << c.why;
    EXPECT_EQ(ExtIniPath(), c.expected + "ext.ini") << c.why;
    EXPECT_EQ(FoldersIniPath(), c.expected + "folders.ini") << c.why;
    EXPECT_EQ(ProtectIniPath(), c.expected + "protect.ini") << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserConfigFolderChoice,
    testing::Values(
        UserFolderCase{"XDG_CONFIG_HOME set", "xdg", "T:\\xdg\\sweepora\\"},
        UserFolderCase{"XDG_CONFIG_HOME unset", std::nullopt, "T:\\home\\.config\\sweepora\\"},
        UserFolderCase{"XDG_CONFIG_HOME empty", "", "T:\\home\\.config\\sweepora\\"},
        UserFolderCase{"XDG_CONFIG_HOME relative", "./xdg", "T:\\home\\.config\\sweepora\\"}));
#endif

TEST(ConfigPaths, AConfigFileInPlaceOfTheFolderIsNoPortableCopy) {
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::remove(box.Native("prog/config"));
    box.File("prog/config", "not a folder");
    EXPECT_EQ(ConfigFolder().folder, test::SandboxUserConfig);
}

#ifndef _WIN32 // permission bits and the XDG rules as Linux has them
TEST(ConfigPaths, AConfigFolderThatCannotBeWrittenIsNoPortableCopy) {
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::permissions(box.Native("prog/config"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(box.Native("prog"), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    EXPECT_EXIT(test::ExitWithoutPrivileges(box,
                                            [] {
                                                const ConfigLocation found = FindConfigFolder();
                                                return found.place == ConfigPlace::User &&
                                                               found.folder ==
                                                                   "T:\\home\\.config\\sweepora\\"
                                                           ? std::string()
                                                           : "chose " + found.folder;
                                            }),
                testing::ExitedWithCode(0), "");
}
#endif

TEST(ConfigPaths, ThePreparedFolderStaysForTheRun) {
    test::ProgramSandbox box; // prepared: the portable folder
    fs::remove(box.Native("prog/config"));
    EXPECT_EQ(ConfigIniPath(), "T:\\prog\\config\\config.ini");
    ForgetConfigFolder();
    EXPECT_EQ(ConfigIniPath(), test::SandboxUserConfig + "config.ini");
}

TEST(ConfigPaths, AFolderChosenForTheRunIsUsedAsItIsAndNothingIsMade) {
    test::ProgramSandbox box;
    for (const std::string& given : {box.Path("other"), box.Path("other/")}) {
        UseConfigFolder(given);
        EXPECT_EQ(ConfigIniPath(), box.Path("other/config.ini")) << given;
        EXPECT_EQ(ExtIniPath(), box.Path("other/ext.ini")) << given;
        EXPECT_EQ(ProtectIniPath(), box.Path("other/protect.ini")) << given;
    }
    EXPECT_FALSE(box.Exists("other")) << "the folder was made";
    EXPECT_FALSE(box.Exists("home/.config/sweepora")) << "the user's folder was made";
}

#ifndef _WIN32 // the Linux installed layout (share/sweepora/config)
// An installed program: T:\usr\bin\sweepora with its defaults in T:\usr\share\sweepora\config.
class InstalledProgram : public testing::Test {
protected:
    InstalledProgram() {
        ForgetConfigFolder();
        fs::remove_all(box.Native("prog"));
        box.File("usr/share/sweepora/config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
        box.File("usr/share/sweepora/config/folders.ini", "");
        box.File("usr/share/sweepora/config/protect.ini", "T:\\keep\r\n");
        OverrideModuleFileName(box.Path("usr\\bin\\sweepora"));
    }
    test::ProgramSandbox box;
};

TEST_F(InstalledProgram, TheFirstStartMakesTheUserFolderAndSeedsItWithTheDefaults) {
    ASSERT_FALSE(box.Exists("home/.config"));
    const ConfigLocation location = PrepareConfigFolder();
    EXPECT_EQ(location.place, ConfigPlace::User);
    EXPECT_EQ(location.folder, "T:\\home\\.config\\sweepora\\");
    EXPECT_EQ(box.Read("home/.config/sweepora/ext.ini"), "*.tmp;\r\n*.bak;\r\n");
    EXPECT_TRUE(box.Exists("home/.config/sweepora/folders.ini"));
    EXPECT_EQ(box.Read("home/.config/sweepora/folders.ini"), "");
    EXPECT_EQ(box.Read("home/.config/sweepora/protect.ini"), "T:\\keep\r\n");
    EXPECT_FALSE(box.Exists("home/.config/sweepora/config.ini")); // none ships: defaults apply
    EXPECT_EQ(LoadLines(ExtIniPath()), (std::vector<std::string>{"*.tmp;", "*.bak;"}));
}

TEST_F(InstalledProgram, ALaterStartNeverReplacesTheUsersFiles) {
    box.File("home/.config/sweepora/ext.ini", "*.mine;\r\n");
    box.File("home/.config/sweepora/config.ini", "[MethDel]\r\nSel=2\r\n");
    PrepareConfigFolder();
    EXPECT_EQ(box.Read("home/.config/sweepora/ext.ini"), "*.mine;\r\n");
    EXPECT_EQ(box.Read("home/.config/sweepora/config.ini"), "[MethDel]\r\nSel=2\r\n");
    EXPECT_EQ(box.Read("home/.config/sweepora/folders.ini"), ""); // the missing one is seeded
}

TEST_F(InstalledProgram, AReadOnlyConfigFolderBesideTheProgramSeedsTheUserFolder) {
    box.File("usr/bin/config/ext.ini", "*.beside;\r\n");
    fs::permissions(box.Native("usr/bin/config"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    for (const char* folder : {"usr", "usr/bin", "home"})
        fs::permissions(box.Native(folder), fs::perms::all, fs::perm_options::add);
    EXPECT_EXIT(test::ExitWithoutPrivileges(
                    box,
                    [this] {
                        PrepareConfigFolder();
                        const std::string ext = box.Read("home/.config/sweepora/ext.ini");
                        const std::string folders = box.Read("home/.config/sweepora/folders.ini");
                        if (ext != "*.beside;\r\n")
                            return "ext.ini: " + ext;
                        return folders.empty() ? std::string() : "folders.ini: " + folders;
                    }),
                testing::ExitedWithCode(0), "");
}

TEST_F(InstalledProgram, AUserFolderThatCannotBeMadeIsReportedAndStillChosen) {
    box.File("home/.config", "a file where the folder should be");
    try {
        PrepareConfigFolder();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot create folder \"T:\\home\\.config\\sweepora\". Not a directory");
    }
    EXPECT_EQ(ConfigIniPath(), "T:\\home\\.config\\sweepora\\config.ini");
}
#endif

#ifndef _WIN32 // permission bits and the XDG rules as Linux has them
TEST(ConfigPaths, TheDefaultHoldingFolderFollowsXdgDataHome) {
    test::ProgramSandbox box;
    EXPECT_EQ(DefaultHoldingFolder(), "T:\\home\\.local\\share\\sweepora\\holding");
    test::ScopedEnv data("XDG_DATA_HOME", (box.Root() / "data").string());
    EXPECT_EQ(DefaultHoldingFolder(), "T:\\data\\sweepora\\holding");
    test::ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DefaultHoldingFolder(), "T:\\home\\.local\\share\\sweepora\\holding");
}
#endif

// The defaults that ship with the program, as they are in the source tree.
TEST(DefaultConfig, ShipsMasksProtectedFoldersAndAnEmptyFolderListButNoSettings) {
#ifdef _WIN32 // built on Linux, run under Wine: the Linux root is drive Z:
    std::string source = std::string("Z:") + SWEEPORA_SHIPPED_CONFIG;
    std::replace(source.begin(), source.end(), '/', '\\');
    const auto folder = ToWindowsPath(source);
#else
    const auto folder = ToWindowsPath(SWEEPORA_SHIPPED_CONFIG);
#endif
    ASSERT_TRUE(folder);
    const auto masks = LoadLines(*folder + "\\ext.ini");
    EXPECT_EQ(LoadLines(*folder + "\\folders.ini").size(), 0u);
    EXPECT_EQ(GetFileAttributes(*folder + "\\config.ini"), InvalidFileAttributes);
    ASSERT_GE(masks.size(), 5u);

    const char* junk[] = {"~WRL0001.tmp", "setup.TMP", "Thumbs.db",        ".DS_Store",
                          "x.temp",       "x.$$$",     "thumbcache_96.db", "help.GID"};
    // Besides documents: files that systems and programs keep on purpose (backups, editor swap
    // files with unsaved work, locks of open documents, the crypto library's signatures,
    // fragments that a disk check recovered).
    const char* documents[] = {
        "report.docx",     "notes.txt",    "photo.jpg",          "thesis.pdf",
        "budget.xlsx",     "main.cpp",     "Makefile",           "song.mp3",
        "archive.zip",     "contacts.db",  "template.dotx",      "index.html",
        "report.docx.bak", "notes.txt~",   ".notes.txt.swp",     ".notes.txt.swo",
        "libsoftokn3.chk", "FILE0000.CHK", ".~lock.report.odt#", "~$report.docx"};
    for (const std::string& line : masks) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), ';') << line;
        const CompiledMask mask(line.substr(0, line.size() - 1));
        for (const char* name : documents)
            EXPECT_FALSE(mask.Matches(name)) << line << " matches " << name;
    }
    for (const char* name : junk) {
        bool matched = false;
        for (const std::string& line : masks)
            matched = matched || CompiledMask(line.substr(0, line.size() - 1)).Matches(name);
        EXPECT_TRUE(matched) << name;
    }

    const auto protectedFolders = LoadLines(*folder + "\\protect.ini");
    EXPECT_FALSE(protectedFolders.empty());
    for (const std::string& line : protectedFolders)
        EXPECT_EQ(line.substr(1, 2), ":\\") << line; // full Windows paths
}

} // namespace
