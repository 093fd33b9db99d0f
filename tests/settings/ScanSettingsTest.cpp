#include "settings/ScanSettings.h"
#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "support/ProgramSandbox.h"
#include "support/ScopedEnv.h"
#include "support/SystemErrors.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace sweepora;

namespace {

// Fills the record with values that no load gives, to see which fields a load replaced.
void Scribble() {
    ScanSettings = ScanSettingsRecord{"stale", "X:\\stale\\", 42,    false,        false,
                                      false,   false,         false, {"X:\\stale"}};
}

TEST(ScanSettings, StartsEmptyZeroAndFalse) {
    const ScanSettingsRecord fresh;
    EXPECT_EQ(fresh.FilterText, "");
    EXPECT_EQ(fresh.MoveTarget, "");
    EXPECT_EQ(fresh.DeleteMethod, 0);
    EXPECT_FALSE(fresh.ScanSubfolders || fresh.AutoSelectFound || fresh.RememberSelection ||
                 fresh.RememberFolders);
}

TEST(LoadScanSettings, WithoutConfigIniEveryDefaultApplies) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
    Scribble();
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.FilterText, "*.tmp;*.bak;");
    EXPECT_EQ(ScanSettings.MoveTarget, test::SandboxUserHolding + "\\");
    EXPECT_EQ(ScanSettings.DeleteMethod, 0);
    EXPECT_TRUE(ScanSettings.RememberSelection);
    EXPECT_TRUE(ScanSettings.ScanSubfolders);
    EXPECT_TRUE(ScanSettings.RememberFolders);
    EXPECT_TRUE(ScanSettings.AutoSelectFound);
    EXPECT_FALSE(box.Exists("prog/config/config.ini"));
}

TEST(LoadScanSettings, FillsEveryFieldFromBothFiles) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;~*\n*.bak;");
    box.File("prog/config/config.ini", "[MethDel]\r\nSel=7\r\nTo=T:\\Junk\r\n[Settings]\r\n"
                                       "RemSel=0\r\nSinSub=2\r\nRemFold=$0\r\nAutoSel=no\r\n");
    Scribble();
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.FilterText, "*.tmp;~**.bak;"); // no ";" at the line end: masks merge
    EXPECT_EQ(ScanSettings.MoveTarget, "T:\\Junk\\");
    EXPECT_EQ(ScanSettings.DeleteMethod, 7);
    EXPECT_FALSE(ScanSettings.RememberSelection);
    EXPECT_TRUE(ScanSettings.ScanSubfolders);
    EXPECT_FALSE(ScanSettings.RememberFolders);
    EXPECT_TRUE(ScanSettings.AutoSelectFound);
}

struct MoveCase {
    const char* to;
    std::string expected;
};

#ifdef _WIN32
constexpr const char* DefaultHoldingTarget = "T:\\home\\AppData\\Local\\Sweepora\\Holding\\";
#else
constexpr const char* DefaultHoldingTarget = "T:\\home\\.local\\share\\sweepora\\holding\\";
#endif

class LoadMoveTarget : public testing::TestWithParam<MoveCase> {};

TEST_P(LoadMoveTarget, AlwaysEndsInOneBackslash) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "");
    box.File("prog/config/config.ini", std::string("[MethDel]\r\nTo=") + GetParam().to + "\r\n");
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.MoveTarget, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, LoadMoveTarget,
                         testing::Values(MoveCase{"", DefaultHoldingTarget},
                                         MoveCase{"T:\\", "T:\\"}, MoveCase{"\\", "\\"},
                                         MoveCase{"T:\\Junk", "T:\\Junk\\"},
                                         MoveCase{"T:\\Junk\\", "T:\\Junk\\"},
                                         MoveCase{"\"T:\\a b \"", "T:\\a b \\"},
                                         MoveCase{"  T:\\x  ", "T:\\x\\"},
                                         MoveCase{"T:\\"
                                                  "\x01",
                                                  "T:\\"
                                                  "\x01\\"}));

TEST(LoadScanSettings, LongMoveTargetIsCutTo2047Characters) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "");
    const std::string longPath = "T:\\" + std::string(3000, 'd');
    box.File("prog/config/config.ini", "[MethDel]\r\nTo=" + longPath + "\r\n");
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.MoveTarget, longPath.substr(0, 2047) + "\\");
}

TEST(LoadScanSettings, LineEndsOfAnyKindReadTheSame) {
    test::ProgramSandbox box;
    for (const char* text : {"*.tmp;\r\n*.bak;\r\n", "*.tmp;\n*.bak;\n", "*.tmp;\r*.bak;\r",
                             "*.tmp;\r\n*.bak;", "*.tmp;\n\r*.bak;"}) {
        box.File("prog/config/ext.ini", text);
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.FilterText, "*.tmp;*.bak;") << testing::PrintToString(text);
    }
    box.File("prog/config/ext.ini", "");
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.FilterText, "");
}

TEST(LoadScanSettings, MissingExtIniRaisesAndChangesOnlyTheFilterText) {
    test::ProgramSandbox box;
    box.File("prog/config/config.ini", "[MethDel]\r\nSel=1\r\n");
    Scribble();
    try {
        LoadScanSettings();
        FAIL() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), "Cannot open file \"T:\\prog\\config\\ext.ini\". " +
                                test::ErrorText(test::FileNotFound));
    }
    EXPECT_EQ(ScanSettings.FilterText, "");
    EXPECT_EQ(ScanSettings.MoveTarget, "X:\\stale\\");
    EXPECT_EQ(ScanSettings.DeleteMethod, 42);
}

TEST(LoadScanSettings, AllFilesComeFromTheConfigFolderWhateverTheCurrentDirectory) {
    test::ProgramSandbox box;
    box.File("cwd/config/ext.ini", "*.cwd;");
    box.File("cwd/config/config.ini", "[MethDel]\r\nSel=1\r\n");
    box.File("cwd/config/protect.ini", "T:\\cwd\r\n");
    box.File("prog/config/ext.ini", "*.prog;");
    box.File("prog/config/config.ini", "[MethDel]\r\nSel=2\r\n");
    box.File("prog/config/protect.ini", "T:\\prog\r\n");
    for (const char* cwd : {"cwd", "prog", "prog/config", ""}) {
        std::filesystem::current_path(box.Native(cwd));
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.FilterText, "*.prog;") << cwd;
        EXPECT_EQ(ScanSettings.DeleteMethod, 2) << cwd;
        EXPECT_EQ(ScanSettings.ProtectedFolders, std::vector<std::string>{"T:\\prog"}) << cwd;
    }
}

// When the default holding folder cannot be named as a path of any drive, Move To gets no target
// rather than the root of the current drive.
TEST(LoadScanSettings, AnEmptyToWhoseDefaultNoDriveReachesGivesNoMoveTarget) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "");
    InstallDriveTable({test::TestDrive('T', box.Root())}); // only the sandbox is a drive now
    test::ScopedEnv data("XDG_DATA_HOME", "/outside/the/sandbox");
    test::ScopedEnv local("LOCALAPPDATA", "C:\\outside\\the\\sandbox");
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.MoveTarget, "");
}

} // namespace

// The user's protected folders come from protect.ini beside ext.ini: its lines that are not empty,
// kept as they are; a missing file gives none.
TEST(LoadScanSettings, ProtectedFoldersFromProtectIni) {
    struct Case {
        const char* what;
        const char* content; // nullptr: no file
        std::vector<std::string> folders;
    } cases[] = {
        {"no file", nullptr, {}},
        {"empty file", "", {}},
        {"lines", "C:\\srv\r\n\r\nT:\\My Data \nD:\\x\\", {"C:\\srv", "T:\\My Data ", "D:\\x\\"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ProgramSandbox box;
        box.File("prog/config/ext.ini", "*.tmp;\r\n");
        if (c.content)
            box.File("prog/config/protect.ini", c.content);
        Scribble();
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.ProtectedFolders, c.folders);
        EXPECT_EQ(LoadProtectionSettings().ProtectedFolders, c.folders);
    }
}

// A list that exists but cannot be read stops the scan: it must not run without the user's
// protection.
TEST(LoadScanSettings, AnUnreadableProtectIniIsAnError) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n");
    box.Folder("prog/config/protect.ini"); // a folder cannot be read as a file, even by root
    box.File("prog/config/config.ini", "[MethDel]\r\nTo=T:\\Junk\r\n");
    Scribble();
    EXPECT_THROW(LoadScanSettings(), Exception);
    EXPECT_EQ(ScanSettings.MoveTarget, "T:\\Junk\\");
    EXPECT_TRUE(ScanSettings.ProtectedFolders.empty());
    EXPECT_THROW(LoadProtectionSettings(), Exception);
}

TEST(LoadProtectionSettings, HoldingFolderAndListWithoutAMaskList) {
    test::ProgramSandbox box; // no ext.ini at all
    box.File("prog/config/config.ini", "[MethDel]\r\nTo=T:\\Junk\r\n");
    box.File("prog/config/protect.ini", "T:\\Keep\r\n");
    const ScanSettingsRecord settings = LoadProtectionSettings();
    EXPECT_EQ(settings.MoveTarget, "T:\\Junk\\");
    EXPECT_EQ(settings.ProtectedFolders, std::vector<std::string>{"T:\\Keep"});
}

TEST(LoadScanSettings, ConfirmBeforeDisposingIsOnUnlessTurnedOff) {
    for (const auto& [ini, confirm] :
         std::vector<std::pair<std::string, bool>>{{"", true},
                                                   {"[Settings]\r\nConfirm=1\r\n", true},
                                                   {"[Settings]\r\nConfirm=0\r\n", false}}) {
        SCOPED_TRACE(ini);
        test::ProgramSandbox box;
        box.ExtIni("*.tmp;\r\n");
        box.ConfigIni(ini);
        Scribble();
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.ConfirmDisposal, confirm);
    }
}
