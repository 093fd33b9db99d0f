// The program's own folders (UserFolders.h), whole-file replacement and folder chains (Files.h).
#include "platform/UserFolders.h"
#include "platform/Files.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"
#include "support/Unprivileged.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

struct XdgCase {
    const char* why;
    std::optional<std::string> home, xdgConfig, xdgData; // "~" stands for the sandbox root
    std::string config, holding;                         // "~" too
};

// gtest calls PrintTo to name a parameter, so a failing case is reported by its why text rather
// than as a dump of the struct's bytes.
void PrintTo(const XdgCase& c, std::ostream* out) {
    *out << c.why;
}

class UserFolderLookup : public testing::TestWithParam<XdgCase> {};

TEST_P(UserFolderLookup, FollowsTheXdgVariablesElseTheHomeFolder) {
    test::Sandbox box;
    // Only values starting with "~" are rewritten, and substr(1) keeps the slash, so "~/h" becomes
    // the root plus "/h". A nullopt, an empty string, a relative value or a foreign absolute path
    // such as "/no/such/drive/cfg" passes through unchanged and is compared literally.
    const auto inBox = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
        if (!v || v->rfind("~", 0) != 0)
            return v;
        return box.Root().string() + v->substr(1);
    };
    const XdgCase& c = GetParam();
    // The ScopedEnv objects set or unset each variable for this test body only, and they must
    // exist before the lookups so that both functions read the case's environment.
    test::ScopedEnv home("HOME", inBox(c.home));
    test::ScopedEnv config("XDG_CONFIG_HOME", inBox(c.xdgConfig));
    test::ScopedEnv data("XDG_DATA_HOME", inBox(c.xdgData));
    // Every case names both expected folders, so dereferencing the result of inBox here is valid.
    EXPECT_EQ(UserConfigFolder(), *inBox(c.config));
    EXPECT_EQ(UserHoldingFolder(), *inBox(c.holding));
}

// The cases fix these rules: a trailing slash on HOME is not doubled, an empty or relative XDG
// value falls back to HOME, and an absolute XDG value is used even when nothing exists there.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderLookup,
    testing::Values(XdgCase{"home only", "~/h", std::nullopt, std::nullopt, "~/h/.config/sweepora",
                            "~/h/.local/share/sweepora/holding"},
                    XdgCase{"home with a final slash", "~/h/", std::nullopt, std::nullopt,
                            "~/h/.config/sweepora", "~/h/.local/share/sweepora/holding"},
                    XdgCase{"both variables", "~/h", "~/cfg", "~/dat", "~/cfg/sweepora",
                            "~/dat/sweepora/holding"},
                    XdgCase{"empty variables count as unset", "~/h", "", "", "~/h/.config/sweepora",
                            "~/h/.local/share/sweepora/holding"},
                    XdgCase{"relative variables are ignored", "~/h", "cfg", "./dat",
                            "~/h/.config/sweepora", "~/h/.local/share/sweepora/holding"},
                    XdgCase{"an absolute folder outside the sandbox", "~/h", "/no/such/drive/cfg",
                            std::nullopt, "/no/such/drive/cfg/sweepora",
                            "~/h/.local/share/sweepora/holding"}));

// Native paths need no drive: a home folder that no drive of the table holds is named all the same.
TEST(UserFolders, AHomeFolderOnNoDriveIsNamedAllTheSame) {
    test::Sandbox box;
    // The table lists only the sandbox, under the letter 'T', so the home path below lies on no
    // listed drive.
    InstallDriveTable({test::TestDrive('T', box.Root())}); // nothing for "/"
    test::ScopedEnv home("HOME", "/elsewhere/home");
    // Both XDG variables are unset so that the HOME-based defaults are the ones under test.
    test::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    test::ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(UserConfigFolder(), "/elsewhere/home/.config/sweepora");
    EXPECT_EQ(UserHoldingFolder(), "/elsewhere/home/.local/share/sweepora/holding");
}

TEST(UserFolders, ShippedDefaultsLieUnderShareBesideTheProgramsBinFolder) {
    test::Sandbox box;
    // The shipped folder is the parent of the binary's folder plus share/sweepora/config:
    // /opt/sweepora/bin/sweepora gives /opt/sweepora/share/sweepora/config.
    OverrideModuleFileName(box.Path("usr/bin/sweepora"));
    EXPECT_EQ(ShippedConfigFolder(), box.Path("usr/share/sweepora/config"));
    OverrideModuleFileName("/opt/sweepora/bin/sweepora");
    EXPECT_EQ(ShippedConfigFolder(), "/opt/sweepora/share/sweepora/config");
    // The binary's folder here is "/usr/bin\x", so its parent is "/usr"; the backslash must not be
    // read as a separator.
    OverrideModuleFileName("/usr/bin\\x/sweepora"); // a "\" is part of a name
    EXPECT_EQ(ShippedConfigFolder(), "/usr/share/sweepora/config");
    OverrideModuleFileName("");
}

TEST(UserFolders, FolderIsWritableOnlyForAnExistingFolder) {
    test::Sandbox box;
    box.Folder("d");
    box.File("f");
    EXPECT_TRUE(FolderIsWritable(box.Path("d")));
    // A trailing slash on an existing folder is still accepted.
    EXPECT_TRUE(FolderIsWritable(box.Path("d/")));
    // LastError carries the errno of the refusal: ENOTDIR for a file, ENOENT for a missing path
    // and for the empty string.
    EXPECT_FALSE(FolderIsWritable(box.Path("f")));
    EXPECT_EQ(LastError(), ENOTDIR);
    EXPECT_FALSE(FolderIsWritable(box.Path("missing")));
    EXPECT_EQ(LastError(), ENOENT);
    EXPECT_FALSE(FolderIsWritable(""));
    EXPECT_EQ(LastError(), ENOENT);
}

TEST(UserFolders, AFolderWithoutWriteRightsIsNotWritable) {
    test::Sandbox box;
    box.Folder("ro");
    // Everyone gets read and execute but nobody gets write, so write rights are the only thing
    // missing.
    fs::permissions(box.Native("ro"), fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
    // EXPECT_EXIT runs the check in a separate process that must exit with code 0. The lambda
    // yields an empty string only on the expected EACCES refusal, and "writable" or the errno
    // otherwise.
    EXPECT_EXIT(test::ExitWithoutPrivileges(box,
                                            [&box] {
                                                if (FolderIsWritable(box.Path("ro")))
                                                    return std::string("writable");
                                                return LastError() == EACCES
                                                           ? std::string()
                                                           : "error " + std::to_string(LastError());
                                            }),
                testing::ExitedWithCode(0), "");
}

TEST(CreateFolderPath, MakesEveryMissingLevelAndAcceptsWhatExists) {
    test::Sandbox box;
    // A single call creates all three missing levels.
    EXPECT_TRUE(CreateFolderPath(box.Path("a/b/c")));
    EXPECT_TRUE(fs::is_directory(box.Native("a/b/c")));
    // An existing folder counts as success, with or without a trailing slash.
    EXPECT_TRUE(CreateFolderPath(box.Path("a/b/c/")));
    EXPECT_TRUE(CreateFolderPath(box.Path("")));
    box.File("a/file");
    // A file within the chain stops creation with ENOTDIR. Naming the file itself also fails, and
    // so does an empty path.
    EXPECT_FALSE(CreateFolderPath(box.Path("a/file/sub")));
    EXPECT_EQ(LastError(), ENOTDIR);
    EXPECT_FALSE(CreateFolderPath(box.Path("a/file")));
    EXPECT_FALSE(CreateFolderPath(""));
}

TEST(ReplaceFileContents, CreatesOrReplacesTheWholeFile) {
    test::Sandbox box;
    EXPECT_TRUE(ReplaceFileContents(box.Path("new.ini"), "one"));
    EXPECT_EQ(test::FileContents(box.Native("new.ini")), "one");
    // An empty text is a valid replacement and leaves a zero-length file.
    EXPECT_TRUE(ReplaceFileContents(box.Path("new.ini"), ""));
    EXPECT_EQ(test::FileContents(box.Native("new.ini")), "");
    // Only new.ini is left in the sandbox, so replacement leaves no temporary or backup file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(box.Root()), fs::directory_iterator()), 1);
}

TEST(ReplaceFileContents, RefusesAMissingFolderAFolderAndAReadOnlyFile) {
    test::Sandbox box;
    // A missing parent folder gives ENOENT and is not created as a side effect.
    EXPECT_FALSE(ReplaceFileContents(box.Path("no/c.ini"), "x"));
    EXPECT_EQ(LastError(), ENOENT);
    EXPECT_FALSE(fs::exists(box.Native("no")));
    box.Folder("dir.ini");
    EXPECT_FALSE(ReplaceFileContents(box.Path("dir.ini"), "x"));
    EXPECT_EQ(LastError(), EISDIR);
    box.File("ro.ini", "old");
    // The file is made owner-read-only; the refused write must leave the old text intact.
    fs::permissions(box.Native("ro.ini"), fs::perms::owner_read);
    EXPECT_FALSE(ReplaceFileContents(box.Path("ro.ini"), "new"));
    EXPECT_EQ(LastError(), EACCES);
    EXPECT_EQ(test::FileContents(box.Native("ro.ini")), "old");
}

TEST(ReplaceFileContents, KeepsThePermissionBits) {
    test::Sandbox box;
    box.File("private.ini", "old");
    // Mode 0600: replacement must keep these bits rather than give the file a new default mode.
    fs::permissions(box.Native("private.ini"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReplaceFileContents(box.Path("private.ini"), "new"));
    EXPECT_EQ(fs::status(box.Native("private.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReplaceFileContents, ALinkStaysAndTheFileItNamesIsReplaced) {
    test::Sandbox box;
    box.File("dotfiles/ext.ini", "old");
    box.Folder("config");
    // config/ext.ini is a symlink to dotfiles/ext.ini.
    fs::create_symlink(box.Native("dotfiles/ext.ini"), box.Native("config/ext.ini"));
    EXPECT_TRUE(ReplaceFileContents(box.Path("config/ext.ini"), "new"));
    // Writing through the link must keep the link itself and change the target's text. The count
    // check shows that no extra file is left beside the target.
    EXPECT_TRUE(fs::is_symlink(box.Native("config/ext.ini")));
    EXPECT_EQ(test::FileContents(box.Native("dotfiles/ext.ini")), "new");
    EXPECT_EQ(
        std::distance(fs::directory_iterator(box.Native("dotfiles")), fs::directory_iterator()), 1);
}

} // namespace
