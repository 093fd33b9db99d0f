/*
 * Checks how the program finds its configuration folder and the four ini files inside it. A
 * writable config folder beside the executable makes a portable copy. Otherwise the user's folder
 * is chosen: XDG_CONFIG_HOME when it is absolute, else HOME/.config. ConfigFolder keeps its first
 * answer for the run, so tests that need a fresh choice call ForgetConfigFolder before changing
 * the sandbox. PrepareConfigFolder is also checked: it seeds the user folder from shipped defaults
 * or built-in ones. The last test checks the default mask and protected-folder lists of the source
 * tree against sample file names and path rules.
 */
#include "settings/ConfigPaths.h"
#include "engine/Mask.h"
#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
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

// Every path is derived from the program's location, so changing the current directory must not
// move any of them. ProgramFolder keeps its final separator.
TEST(ConfigPaths, APortableCopyKeepsAllThreeFilesBesideTheProgramWhateverTheCurrentDirectory) {
    test::ProgramSandbox box;
    // The list includes the config folder itself and the home folder, so neither a lookup relative
    // to the current directory nor the user folder can give the same answer by chance.
    for (const char* cwd : {"cwd", "prog", "prog/config", "home"}) {
        fs::current_path(box.Native(cwd));
        EXPECT_EQ(ProgramFolder(), box.Path("prog/"));
        EXPECT_EQ(ConfigIniPath(), box.Path("prog/config/config.ini")) << cwd;
        EXPECT_EQ(ExtIniPath(), box.Path("prog/config/ext.ini")) << cwd;
        EXPECT_EQ(FoldersIniPath(), box.Path("prog/config/folders.ini")) << cwd;
        EXPECT_EQ(ProtectIniPath(), box.Path("prog/config/protect.ini")) << cwd;
        // The sandbox's prog/config exists and can be written, so the remembered choice is the
        // portable one.
        EXPECT_EQ(ConfigFolder().place, ConfigPlace::Portable);
    }
}

// Each case gives an executable name, the folder expected from cutting it, and the portable
// folder, which is that folder plus "config" and a separator.
TEST(ConfigPaths, ProgramFolderIsCutAfterTheLastSeparator) {
    struct Case {
        const char* program;
        const char* folder;
        const char* portable;
    } cases[] = {
#ifdef _WIN32 // after the last "\" or ":"
        {"C:\\Tools\\program.exe", "C:\\Tools\\", "C:\\Tools\\config\\"},
        {"D:program.exe", "D:", "D:config\\"},
        {"T:\\a.b\\c d\\x", "T:\\a.b\\c d\\", "T:\\a.b\\c d\\config\\"},
#else // "\" and ":" are parts of a name
        {"/opt/tools/program", "/opt/tools/", "/opt/tools/config/"},
        {"/a.b/c d/x", "/a.b/c d/", "/a.b/c d/config/"},
        {"/opt/C:\\tools\\program", "/opt/", "/opt/config/"},
        {"/program", "/", "/config/"},
#endif
    };
    // The sandbox is still needed so that the overridden program name and the remembered folder
    // are set back when it goes.
    test::ProgramSandbox box;
    for (const Case& c : cases) {
        // The path functions now start from this name instead of the running executable. For
        // "D:program.exe" the cut falls after ":", giving "D:" and "D:config\"; on Linux
        // "/opt/C:\tools\program" is cut at the last "/", giving "/opt/".
        OverrideModuleFileName(c.program);
        EXPECT_EQ(ProgramFolder(), c.folder) << c.program;
        EXPECT_EQ(PortableConfigFolder(), c.portable) << c.program;
    }
}

#ifndef _WIN32 // the XDG rules; Windows: Win32Test.cpp
// One case of the user-folder choice: a label, the XDG_CONFIG_HOME value to set, and the folder
// expected.
struct UserFolderCase {
    const char* why;
    std::optional<std::string> xdgConfigHome; // relative to the sandbox unless absolute
    std::string expected;                     // relative to the sandbox
};

class UserConfigFolderChoice : public testing::TestWithParam<UserFolderCase> {};

// Without a writable config folder beside the program, the user's own folder is used.
TEST_P(UserConfigFolderChoice, FollowsXdgConfigHomeElseHome) {
    // The remembered portable choice is dropped first, then the portable folder is taken away, so
    // the next ConfigFolder call must fall back to the user's folder.
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::remove(box.Native("prog/config"));
    const UserFolderCase& c = GetParam();
    std::optional<std::string> value = c.xdgConfigHome;
    // Only plain names such as "xdg" are placed under the sandbox root. A value beginning with "."
    // stays relative, and the empty and unset cases pass through unchanged.
    if (value && !value->empty() && value->front() != '/' && value->front() != '.')
        value = (box.Root() / *value).string();
    // The variable keeps this value, or stays unset for nullopt, until the end of the test.
    test::ScopedEnv xdg("XDG_CONFIG_HOME", value);
    EXPECT_EQ(ConfigFolder().place, ConfigPlace::User) << c.why;
    // The expected folder ends in a separator, so each file name is appended directly.
    const std::string expected = box.Path(c.expected);
    EXPECT_EQ(ConfigIniPath(), expected + "config.ini") << c.why;
    EXPECT_EQ(ExtIniPath(), expected + "ext.ini") << c.why;
    EXPECT_EQ(FoldersIniPath(), expected + "folders.ini") << c.why;
    EXPECT_EQ(ProtectIniPath(), expected + "protect.ini") << c.why;
}

// Only an absolute XDG_CONFIG_HOME is followed. Unset, empty and relative values all fall back to
// home/.config/sweepora/.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserConfigFolderChoice,
    testing::Values(UserFolderCase{"XDG_CONFIG_HOME set", "xdg", "xdg/sweepora/"},
                    UserFolderCase{"XDG_CONFIG_HOME unset", std::nullopt, "home/.config/sweepora/"},
                    UserFolderCase{"XDG_CONFIG_HOME empty", "", "home/.config/sweepora/"},
                    UserFolderCase{"XDG_CONFIG_HOME relative", "./xdg", "home/.config/sweepora/"}));
#endif

// A plain file named config beside the program does not count as a portable copy, so the user
// folder is chosen.
TEST(ConfigPaths, AConfigFileInPlaceOfTheFolderIsNoPortableCopy) {
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::remove(box.Native("prog/config"));
    box.File("prog/config", "not a folder");
    EXPECT_EQ(ConfigFolder().folder, box.UserConfig());
}

#ifndef _WIN32 // permission bits and the XDG rules as Linux has them
// Write bits are removed from prog/config. Others get read and search rights on prog, so a process
// without privileges can still see the folder and find it read-only.
TEST(ConfigPaths, AConfigFolderThatCannotBeWrittenIsNoPortableCopy) {
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::permissions(box.Native("prog/config"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(box.Native("prog"), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    // The check runs in a death-test child, so whatever it changes cannot affect the rest of the
    // suite. The lambda returns an empty string on success and otherwise a message naming the
    // folder chosen.
    EXPECT_EXIT(test::ExitWithoutPrivileges(box,
                                            [&box] {
                                                // FindConfigFolder is asked for the choice directly
                                                // inside the child.
                                                const ConfigLocation found = FindConfigFolder();
                                                return found.place == ConfigPlace::User &&
                                                               found.folder == box.UserConfig()
                                                           ? std::string()
                                                           : "chose " + found.folder;
                                            }),
                testing::ExitedWithCode(0), "");
}
#endif

// Taking the folder away does not change the answer: the prepared choice holds until
// ForgetConfigFolder. After that, prog/config is gone, so the user folder is chosen.
TEST(ConfigPaths, ThePreparedFolderStaysForTheRun) {
    test::ProgramSandbox box; // prepared: the portable folder
    fs::remove(box.Native("prog/config"));
    EXPECT_EQ(ConfigIniPath(), box.Path("prog/config/config.ini"));
    ForgetConfigFolder();
    EXPECT_EQ(ConfigIniPath(), box.UserConfig() + "config.ini");
}

// A folder given for the run is used with or without a final separator; exactly one separator
// comes before each file name.
TEST(ConfigPaths, AFolderChosenForTheRunIsUsedAsItIsAndNothingIsMade) {
    test::ProgramSandbox box;
    for (const std::string& given : {box.Path("other"), box.Path("other/")}) {
        UseConfigFolder(given);
        EXPECT_EQ(ConfigIniPath(), box.Path("other/config.ini")) << given;
        EXPECT_EQ(ExtIniPath(), box.Path("other/ext.ini")) << given;
        EXPECT_EQ(ProtectIniPath(), box.Path("other/protect.ini")) << given;
    }
    // UseConfigFolder only records the folder. Neither it nor the user's folder is created by
    // choosing or by asking for paths.
    EXPECT_FALSE(box.Exists("other")) << "the folder was made";
    EXPECT_FALSE(box.Exists("home/.config/sweepora")) << "the user's folder was made";
}

#ifndef _WIN32 // the Linux installed layout (share/sweepora/config)
// An installed program: usr/bin/sweepora with its defaults in usr/share/sweepora/config.
class InstalledProgram : public testing::Test {
protected:
    // The whole prog tree is removed so no portable copy remains. Defaults are written under
    // usr/share/sweepora/config and the program name is pointed at usr/bin/sweepora, which places
    // the defaults at ../share/sweepora/config from the program's folder.
    InstalledProgram() {
        ForgetConfigFolder();
        fs::remove_all(box.Native("prog"));
        // CRLF line ends, so the seeded copy can be compared byte for byte.
        box.File("usr/share/sweepora/config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
        box.File("usr/share/sweepora/config/folders.ini", "");
        // protect.ini holds one absolute sandbox path.
        box.File("usr/share/sweepora/config/protect.ini", box.Path("keep") + "\r\n");
        OverrideModuleFileName(box.Path("usr/bin/sweepora"));
    }
    // Members are built before the constructor body runs, so box is ready for the constructor's
    // calls even though it is declared after them.
    test::ProgramSandbox box;
};

// On the first start home/.config does not exist. PrepareConfigFolder must make the user folder
// with its parents and copy each shipped file as it is.
TEST_F(InstalledProgram, TheFirstStartMakesTheUserFolderAndSeedsItWithTheDefaults) {
    ASSERT_FALSE(box.Exists("home/.config"));
    const ConfigLocation location = PrepareConfigFolder();
    EXPECT_EQ(location.place, ConfigPlace::User);
    EXPECT_EQ(location.folder, box.UserConfig());
    EXPECT_EQ(box.Read("home/.config/sweepora/ext.ini"), "*.tmp;\r\n*.bak;\r\n");
    EXPECT_TRUE(box.Exists("home/.config/sweepora/folders.ini"));
    EXPECT_EQ(box.Read("home/.config/sweepora/folders.ini"), "");
    EXPECT_EQ(box.Read("home/.config/sweepora/protect.ini"), box.Path("keep") + "\r\n");
    EXPECT_FALSE(box.Exists("home/.config/sweepora/config.ini")); // none ships: defaults apply
    // Reading through ExtIniPath shows the path now points into the seeded user folder and that
    // CRLF ends are split off.
    EXPECT_EQ(LoadLines(ExtIniPath()), (std::vector<std::string>{"*.tmp;", "*.bak;"}));
}

// Files the user already has are kept untouched. Only folders.ini, which is missing, is copied
// from the defaults.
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
    // All rights are added along the path, so the child without privileges can reach
    // usr/bin/config and write into home.
    for (const char* folder : {"usr", "usr/bin", "home"})
        fs::permissions(box.Native(folder), fs::perms::all, fs::perm_options::add);
    // The check runs in a death-test child. The lambda returns an empty string on success and
    // otherwise which file held what.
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

// home/.config is a file, so the user folder cannot be made. The error must be raised, yet the
// user folder stays chosen and ConfigIniPath still points into it.
TEST_F(InstalledProgram, AUserFolderThatCannotBeMadeIsReportedAndStillChosen) {
    box.File("home/.config", "a file where the folder should be");
    try {
        PrepareConfigFolder();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message names the full folder path in quotes and then the system's reason, with no
        // final period.
        EXPECT_EQ(e.what(), "Cannot create folder \"" + box.Path("home/.config/sweepora") +
                                "\". Not a directory");
    }
    EXPECT_EQ(ConfigIniPath(), box.UserConfig() + "config.ini");
}
#endif

#ifndef _WIN32 // permission bits and the XDG rules as Linux has them
// With XDG_DATA_HOME unset, DefaultHoldingFolder gives the sandbox's user holding folder. When the
// variable is set, the result is <XDG_DATA_HOME>/sweepora/holding, without a final separator.
TEST(ConfigPaths, TheDefaultHoldingFolderFollowsXdgDataHome) {
    test::ProgramSandbox box;
    EXPECT_EQ(DefaultHoldingFolder(), box.UserHolding());
    test::ScopedEnv data("XDG_DATA_HOME", (box.Root() / "data").string());
    EXPECT_EQ(DefaultHoldingFolder(), box.Path("data/sweepora/holding"));
    // A nested ScopedEnv unsets the variable again, which brings back the default.
    test::ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DefaultHoldingFolder(), box.UserHolding());
}
#endif

// A file of the source tree as the program names it.
std::string SourceFile(std::string folder, const char* name) {
#ifdef _WIN32 // built on Linux, run under Wine: the Linux root is drive Z:
    folder = "Z:" + folder;
    // Backslashes replace slashes, so the folder reads as a Windows path on that drive.
    std::replace(folder.begin(), folder.end(), '/', '\\');
#endif
    // JoinPath puts one separator between the folder and the name.
    return JoinPath(folder, name);
}

// A program alone, with no shipped defaults anywhere, still starts with the default masks and
// protected folders, byte for byte as the source tree has them.
TEST(ConfigPaths, WithoutShippedDefaultsTheUserFolderGetsTheBuiltInOnes) {
    // With no config folder beside the program and no share folder above it, nothing is shipped,
    // so the built-in defaults must be written instead.
    test::ProgramSandbox box;
    ForgetConfigFolder();
    fs::remove(box.Native("prog/config")); // nothing beside the program, no share/ above it
    ASSERT_FALSE(box.Exists("share"));
    // Preparing must not fail just because no shipped defaults exist.
    EXPECT_NO_THROW(PrepareConfigFolder());
    EXPECT_EQ(ConfigFolder().place, ConfigPlace::User);
    // The expected contents of each seeded file. config.ini must not exist yet.
    const struct {
        const char* name;
        std::string expected;
    } files[] = {
        {"ext.ini", test::FileContents(SourceFile(SWEEPORA_SHIPPED_CONFIG, "ext.ini"))},
        {"protect.ini", test::FileContents(SourceFile(SWEEPORA_SYSTEM_CONFIG, "protect.ini"))},
        {"folders.ini", ""},
        {"config.ini", "<missing>"}, // made by the first save
    };
    // An empty expectation would mean the source files could not be read, which would make the
    // comparisons below meaningless.
    ASSERT_FALSE(files[0].expected.empty() || files[1].expected.empty()); // the sources were read
    // SandboxUserConfigFolder is relative to the sandbox and ends in a separator, so the file name
    // is appended directly.
    for (const auto& file : files)
        EXPECT_EQ(box.Read(test::SandboxUserConfigFolder + file.name), file.expected) << file.name;
}

// The defaults that ship with the program, as they are in the source tree.
TEST(DefaultConfig, ShipsMasksProtectedFoldersAndAnEmptyFolderListButNoSettings) {
    // SWEEPORA_SHIPPED_CONFIG and SWEEPORA_SYSTEM_CONFIG name source-tree folders. The first holds
    // the shared defaults; the second holds the protected folders of the system the build is for.
    const auto masks = LoadLines(SourceFile(SWEEPORA_SHIPPED_CONFIG, "ext.ini"));
    // LoadLines raises an error for a missing file, so a size of zero means folders.ini exists and
    // is empty.
    EXPECT_EQ(LoadLines(SourceFile(SWEEPORA_SHIPPED_CONFIG, "folders.ini")).size(), 0u);
    // No config.ini ships, so its attributes cannot be read.
    EXPECT_EQ(GetFileAttributes(SourceFile(SWEEPORA_SHIPPED_CONFIG, "config.ini")),
              InvalidFileAttributes);
    ASSERT_GE(masks.size(), 5u);

    // Each junk name must be matched by at least one mask.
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
    // Every line must end in ";". The ";" is cut off before compiling, and no mask may match any
    // document name.
    for (const std::string& line : masks) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), ';') << line;
        const CompiledMask mask(line.substr(0, line.size() - 1));
        for (const char* name : documents)
            EXPECT_FALSE(mask.Matches(name)) << line << " matches " << name;
    }
    // A junk name passes as soon as any mask matches it.
    for (const char* name : junk) {
        bool matched = false;
        for (const std::string& line : masks)
            matched = matched || CompiledMask(line.substr(0, line.size() - 1)).Matches(name);
        EXPECT_TRUE(matched) << name;
    }

    // The system's own protected folders: full paths of that system, without a final separator.
    const auto protectedFolders = LoadLines(SourceFile(SWEEPORA_SYSTEM_CONFIG, "protect.ini"));
    EXPECT_FALSE(protectedFolders.empty());
    for (const std::string& line : protectedFolders) {
        // Each protected folder must be an absolute path that is not a root and has no final
        // separator, since WithoutFinalSeparator must leave it unchanged.
        EXPECT_TRUE(IsAbsolutePath(line) && !IsRootPath(line)) << line;
        EXPECT_EQ(WithoutFinalSeparator(line), line);
#ifdef _WIN32
        // On Windows the two characters after the drive letter must be ":\", so every entry is a
        // full path with a drive.
        EXPECT_EQ(line.substr(1, 2), ":\\") << line;
#endif
    }
}

} // namespace
