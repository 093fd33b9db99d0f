/*
 * Checks LoadScanSettings, which fills the global ScanSettings record. From ext.ini it takes the
 * masks, joined as they are. From config.ini it takes the move target, delete method, flags, fresh
 * hours and confirmation, and from protect.ini the protected folders. LoadProtectionSettings is
 * checked alongside it: it returns the holding folder and protected list without needing ext.ini.
 * Scribble fills the record with values no load gives first, so each test can see which fields a
 * load replaced.
 */
#include "settings/ScanSettings.h"
#include "platform/DriveMap.h"
#include "platform/Error.h"
#include "platform/PathRules.h"
#include "support/ProgramSandbox.h"
#include "support/ScopedEnv.h"
#include "support/SystemErrors.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace sweepora;

namespace {

// Fills the record with values that no load gives, to see which fields a load replaced.
void Scribble() {
    // The first three fields, FilterText, MoveTarget and DeleteMethod, get "stale", "stale/" and
    // 42.
    ScanSettings =
        ScanSettingsRecord{"stale", "stale/", 42, false, false, false, false, false, {"stale"}};
}

// A record built by default starts with empty texts, zero and every flag false.
TEST(ScanSettings, StartsEmptyZeroAndFalse) {
    const ScanSettingsRecord fresh;
    EXPECT_EQ(fresh.FilterText, "");
    EXPECT_EQ(fresh.MoveTarget, "");
    EXPECT_EQ(fresh.DeleteMethod, 0);
    EXPECT_FALSE(fresh.ScanSubfolders || fresh.AutoSelectFound || fresh.RememberSelection ||
                 fresh.RememberFolders);
}

// Without config.ini every default applies. The masks are joined without anything between them,
// the move target is the default holding folder plus a separator, and each flag is true. Loading
// does not create config.ini.
TEST(LoadScanSettings, WithoutConfigIniEveryDefaultApplies) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
    Scribble();
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.FilterText, "*.tmp;*.bak;");
    EXPECT_EQ(ScanSettings.MoveTarget, box.UserHolding() + PathSeparator);
    EXPECT_EQ(ScanSettings.DeleteMethod, 0);
    EXPECT_TRUE(ScanSettings.RememberSelection);
    EXPECT_TRUE(ScanSettings.ScanSubfolders);
    EXPECT_TRUE(ScanSettings.RememberFolders);
    EXPECT_TRUE(ScanSettings.AutoSelectFound);
    EXPECT_FALSE(box.Exists("prog/config/config.ini"));
}

// Sel=7 gives 7. RemSel=0 gives false, SinSub=2 gives true, and RemFold=$0 is hexadecimal zero and
// gives false. AutoSel=no is not an integer, so its default, true, applies.
TEST(LoadScanSettings, FillsEveryFieldFromBothFiles) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;~*\n*.bak;");
    box.File("prog/config/config.ini", "[MethDel]\r\nSel=7\r\nTo=" + box.Path("Junk") +
                                           "\r\n[Settings]\r\nRemSel=0\r\nSinSub=2\r\n"
                                           "RemFold=$0\r\nAutoSel=no\r\n");
    Scribble();
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.FilterText, "*.tmp;~**.bak;"); // no ";" at the line end: masks merge
    EXPECT_EQ(ScanSettings.MoveTarget, box.Path("Junk/"));
    EXPECT_EQ(ScanSettings.DeleteMethod, 7);
    EXPECT_FALSE(ScanSettings.RememberSelection);
    EXPECT_TRUE(ScanSettings.ScanSubfolders);
    EXPECT_FALSE(ScanSettings.RememberFolders);
    EXPECT_TRUE(ScanSettings.AutoSelectFound);
}

// A missing or non-integer Fresh gives 0, and a negative one is turned into 0 as well.
TEST(LoadScanSettings, FreshHoursAreReadAndANegativeValueIsOff) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n");
    for (const auto& [stored, hours] : std::vector<std::pair<std::string, int>>{
             {"", 0}, {"Fresh=24\r\n", 24}, {"Fresh=-3\r\n", 0}, {"Fresh=x\r\n", 0}}) {
        box.File("prog/config/config.ini", "[Settings]\r\n" + stored);
        // Setting 99 first shows that each load writes the field.
        ScanSettings.FreshHours = 99;
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.FreshHours, hours) << stored;
    }
}

// To= is written around a sandbox path (before + path + after); the target is a sandbox path too.
struct MoveCase {
    const char* before;
    const char* path;
    const char* after;
    const char* expected;
};

// Lets a failing parameter be shown by the To= text it writes.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.before) + c.path + c.after);
}

class LoadMoveTarget : public testing::TestWithParam<MoveCase> {};

// Quotes are removed and so are spaces outside them, while spaces inside the quotes stay. The
// result ends in exactly one separator, and a control character is kept.
TEST_P(LoadMoveTarget, AlwaysEndsInOneSeparator) {
    test::ProgramSandbox box;
    const MoveCase& c = GetParam();
    box.File("prog/config/ext.ini", "");
    box.File("prog/config/config.ini",
             "[MethDel]\r\nTo=" + (c.before + box.Path(c.path)) + c.after + "\r\n");
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.MoveTarget, box.Path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, LoadMoveTarget,
    testing::Values(MoveCase{"", "", "", ""}, MoveCase{"", "Junk", "", "Junk/"},
                    MoveCase{"", "Junk/", "", "Junk/"}, MoveCase{"\"", "a b ", "\"", "a b /"},
                    MoveCase{"  ", "x", "  ", "x/"}, MoveCase{"", "\x01", "", "\x01/"}));

// An empty To gives the default holding folder plus a separator. A root stays as it is, with no
// second separator.
TEST(LoadScanSettings, AnEmptyToIsTheDefaultHoldingFolderAndARootStaysItself) {
    const std::string root(1, PathSeparator); // Windows: the current drive's root
    // Each pass gets a fresh sandbox, so the first pass's load cannot affect the second.
    for (const bool empty : {true, false}) {
        test::ProgramSandbox box;
        box.File("prog/config/ext.ini", "");
        box.File("prog/config/config.ini", "[MethDel]\r\nTo=" + (empty ? "" : root) + "\r\n");
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.MoveTarget, empty ? box.UserHolding() + PathSeparator : root);
    }
}

// The stored path is cut to 2047 characters, and the separator is added after the cut.
TEST(LoadScanSettings, LongMoveTargetIsCutTo2047Characters) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "");
    const std::string longPath = box.Path(std::string(3000, 'd'));
    box.File("prog/config/config.ini", "[MethDel]\r\nTo=" + longPath + "\r\n");
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.MoveTarget, longPath.substr(0, 2047) + PathSeparator);
}

// Each kind of line end gives the same filter text, and an empty ext.ini gives an empty one.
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

// A missing ext.ini raises an error naming the file. FilterText is cleared, while the move target
// and delete method keep their scribbled values, so nothing from config.ini is applied.
TEST(LoadScanSettings, MissingExtIniRaisesAndChangesOnlyTheFilterText) {
    test::ProgramSandbox box;
    box.File("prog/config/config.ini", "[MethDel]\r\nSel=1\r\n");
    Scribble();
    try {
        LoadScanSettings();
        FAIL() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), "Cannot open file \"" + box.Path("prog/config/ext.ini") + "\". " +
                                test::ErrorText(test::FileNotFound));
    }
    EXPECT_EQ(ScanSettings.FilterText, "");
    EXPECT_EQ(ScanSettings.MoveTarget, "stale/");
    EXPECT_EQ(ScanSettings.DeleteMethod, 42);
}

// All three files are read from the portable config folder, whatever the current directory,
// including the sandbox root.
TEST(LoadScanSettings, AllFilesComeFromTheConfigFolderWhateverTheCurrentDirectory) {
    test::ProgramSandbox box;
    box.File("cwd/config/ext.ini", "*.cwd;");
    box.File("cwd/config/config.ini", "[MethDel]\r\nSel=1\r\n");
    box.File("cwd/config/protect.ini", box.Path("cwd") + "\r\n");
    box.File("prog/config/ext.ini", "*.prog;");
    box.File("prog/config/config.ini", "[MethDel]\r\nSel=2\r\n");
    box.File("prog/config/protect.ini", box.Path("prog") + "\r\n");
    for (const char* cwd : {"cwd", "prog", "prog/config", ""}) {
        std::filesystem::current_path(box.Native(cwd));
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.FilterText, "*.prog;") << cwd;
        EXPECT_EQ(ScanSettings.DeleteMethod, 2) << cwd;
        EXPECT_EQ(ScanSettings.ProtectedFolders, std::vector<std::string>{box.Path("prog")}) << cwd;
    }
}

// Windows: when the default holding folder lies on no drive of the table, Move To gets no target
// rather than the root of the current drive. Linux: a native path needs no drive.
TEST(LoadScanSettings, AnEmptyToWhoseDefaultNoDriveReachesGivesNoMoveTargetOnWindows) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "");
    // After this only the sandbox is reachable through a drive letter.
    InstallDriveTable({test::TestDrive('T', box.Root())}); // only the sandbox is a drive now
    // Both platforms' data variables point outside the sandbox, so the default holding folder lies
    // outside it either way.
    test::ScopedEnv data("XDG_DATA_HOME", "/outside/the/sandbox");
    test::ScopedEnv local("LOCALAPPDATA", "C:\\outside\\the\\sandbox");
    LoadScanSettings();
#ifdef _WIN32
    EXPECT_EQ(ScanSettings.MoveTarget, "");
#else
    // On Linux the target is <XDG_DATA_HOME>/sweepora/holding plus a separator.
    EXPECT_EQ(ScanSettings.MoveTarget, "/outside/the/sandbox/sweepora/holding/");
#endif
}

} // namespace

// The user's protected folders come from protect.ini beside ext.ini: its lines that are not empty,
// kept as they are; a missing file gives none.
TEST(LoadScanSettings, ProtectedFoldersFromProtectIni) {
#ifdef _WIN32
    // data has a trailing space and other a final separator; both must be kept as written.
    const std::string outside = "C:\\srv", data = "T:\\My Data ", other = "D:\\x\\";
#else
    const std::string outside = "/srv", data = "/home/My Data ", other = "/x/";
#endif
    struct Case {
        const char* what;
        std::optional<std::string> content; // none: no file
        std::vector<std::string> folders;
    } cases[] = {
        {"no file", std::nullopt, {}},
        {"empty file", "", {}},
        {"lines", outside + "\r\n\r\n" + data + "\n" + other, {outside, data, other}},
    };
    // A fresh sandbox for each case, and SCOPED_TRACE labels any failure with the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ProgramSandbox box;
        box.File("prog/config/ext.ini", "*.tmp;\r\n");
        if (c.content)
            box.File("prog/config/protect.ini", *c.content);
        Scribble();
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.ProtectedFolders, c.folders);
        // LoadProtectionSettings must give the same list as the full load.
        EXPECT_EQ(LoadProtectionSettings().ProtectedFolders, c.folders);
    }
}

// A list that exists but cannot be read stops the scan: it must not run without the user's
// protection.
TEST(LoadScanSettings, AnUnreadableProtectIniIsAnError) {
    // The move target is already loaded from config.ini when protect.ini fails, and the protected
    // list is left empty. LoadProtectionSettings raises as well.
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n");
    box.Folder("prog/config/protect.ini"); // a folder cannot be read as a file, even by root
    box.File("prog/config/config.ini", "[MethDel]\r\nTo=" + box.Path("Junk") + "\r\n");
    Scribble();
    EXPECT_THROW(LoadScanSettings(), Exception);
    EXPECT_EQ(ScanSettings.MoveTarget, box.Path("Junk/"));
    EXPECT_TRUE(ScanSettings.ProtectedFolders.empty());
    EXPECT_THROW(LoadProtectionSettings(), Exception);
}

// LoadProtectionSettings needs no ext.ini; it gives the move target with its separator and the
// protected list.
TEST(LoadProtectionSettings, HoldingFolderAndListWithoutAMaskList) {
    test::ProgramSandbox box; // no ext.ini at all
    box.File("prog/config/config.ini", "[MethDel]\r\nTo=" + box.Path("Junk") + "\r\n");
    box.File("prog/config/protect.ini", box.Path("Keep") + "\r\n");
    const ScanSettingsRecord settings = LoadProtectionSettings();
    EXPECT_EQ(settings.MoveTarget, box.Path("Junk/"));
    EXPECT_EQ(settings.ProtectedFolders, std::vector<std::string>{box.Path("Keep")});
}

// With no Confirm key, confirmation is on; Confirm=0 turns it off.
TEST(LoadScanSettings, ConfirmBeforeDisposingIsOnUnlessTurnedOff) {
    for (const auto& [ini, confirm] :
         std::vector<std::pair<std::string, bool>>{{"", true},
                                                   {"[Settings]\r\nConfirm=1\r\n", true},
                                                   {"[Settings]\r\nConfirm=0\r\n", false}}) {
        SCOPED_TRACE(ini);
        test::ProgramSandbox box;
        // ExtIni and ConfigIni write those files into the sandbox's config folder.
        box.ExtIni("*.tmp;\r\n");
        box.ConfigIni(ini);
        Scribble();
        LoadScanSettings();
        EXPECT_EQ(ScanSettings.ConfirmDisposal, confirm);
    }
}

#ifndef _WIN32 // earlier Linux builds stored Windows paths over drive letters ("/" was C:)
// A stored path in the old form is read through the letters as they were, escapes undone.
TEST(LoadScanSettings, PathsStoredInTheEarlierFormAreReadNative) {
    // Each stored form is mapped through the drive table. "." and ".." are resolved, but never
    // above the drive's root. An unknown letter, a native path and a relative path are all kept as
    // written.
    test::ProgramSandbox box; // its drive table: C: is "/", T: the sandbox
    const struct Case {
        std::string stored;
        std::string native;
    } cases[] = {
        {"C:\\var\\hold", "/var/hold"},
        {"c:\\", "/"},
        {"C:", "/"},
        {"T:\\Junk", box.Path("Junk")},
        {"t:\\a\\.\\b\\..\\c\\", box.Path("a/c/")},
        {"T:\\..\\up", box.Path("up")}, // never above the drive
        {"T:\\a\xEF\x81\x9C"            // U+F05C: an escaped "\"
         "b",
         box.Path("a\\b")},
        {"T:\\bad\xEF\x83\xBF.tmp", box.Path("bad\xFF.tmp")}, // U+F0FF: the byte FF
        {"T:\\\xEF\x81\x81", box.Path("\xEF\x81\x81")},       // U+F041 was never an escape
        {"T:\\\xC3\xA4", box.Path("\xC3\xA4")},
        {"Q:\\gone", "Q:\\gone"}, // no such letter: as written
        {"/already/native", "/already/native"},
        {"relative\\x", "relative\\x"},
    };
    box.ExtIni("*.tmp;\r\n");
    std::vector<std::string> stored, expected;
    for (const Case& c : cases) {
        stored.push_back(c.stored);
        expected.push_back(c.native);
        box.ConfigIni("[MethDel]\r\nTo=" + c.stored + "\r\n");
        // The move target always ends in a separator, so the expected native path gets one too.
        EXPECT_EQ(LoadProtectionSettings().MoveTarget, WithFinalSeparator(c.native)) << c.stored;
    }
    // The same stored forms, written into protect.ini, must come back as the native paths without
    // a separator added.
    std::string protect;
    for (const std::string& line : stored)
        protect += line + "\r\n";
    box.ProtectIni(protect);
    LoadScanSettings();
    EXPECT_EQ(ScanSettings.ProtectedFolders, expected);
}
#endif
