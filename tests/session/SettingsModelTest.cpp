// The settings form's rules without a window: what it loads, the list commands, and what Ok
// writes, in which order, with which errors (the timer first, [Schedule] last).
#include "session/SettingsModel.h"

#include "FormSandbox.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sweepora {
namespace {

using test::CrLf;

// Each test gets its own FormSandbox with program config files under prog/config.
class SettingsModelTest : public testing::Test {
protected:
    std::string Path(const std::string& relative) const { return s.box.Path(relative); }
    const std::string& Error(const std::vector<std::string>& errors, std::size_t i) {
        static const std::string none = "<none>";
        return i < errors.size() ? errors[i] : none;
    }
    test::FormSandbox s;
    const std::string extIni = Path("prog/config/ext.ini");
    const std::string protectIni = Path("prog/config/protect.ini");
};

TEST_F(SettingsModelTest, LoadShowsTheFilesAndApplyWritesThemBackInOrder) {
    // A mask file with an empty line and a duplicate, to see both kept.
    s.box.ExtIni("*.tmp;\r\n*.bak;\r\n\r\n*.~*;\r\n*.bak;\r\n");
    // [WPos] is a section the form does not use; AutoSel=2 and Fresh=-5 are out of range.
    s.box.ConfigIni("[WPos]\r\nx=5\r\n[MethDel]\r\nSel=1\r\nTo=" + Path("Hold") +
                    "\r\n[Settings]\r\nRemSel=0\r\nSinSub=1\r\nRemFold=0\r\nAutoSel=2\r\n"
                    "Confirm=0\r\nFresh=-5\r\n");
    s.box.ProtectIni(CrLf({Path("srv"), Path("keep")}));
    SettingsModel form;
    EXPECT_TRUE(form.Load().empty());
    const SettingsFields& f = form.Fields();
    // Masks load sorted, the empty line first, duplicates kept.
    EXPECT_EQ(f.masks, (std::vector<std::string>{"", "*.bak;", "*.bak;", "*.tmp;", "*.~*;"}));
    EXPECT_EQ(f.method, 1);
    EXPECT_EQ(f.holdingFolder, Path("Hold"));
    EXPECT_EQ(f.holdingDefault, s.box.UserHolding());
    EXPECT_FALSE(f.rememberTicks);
    EXPECT_TRUE(f.scanSubfolders);
    EXPECT_FALSE(f.rememberFolders);
    // AutoSel=2 reads as on and is written back as 1.
    EXPECT_TRUE(f.autoTickResults);
    EXPECT_FALSE(f.askBeforeDisposing);
    EXPECT_EQ(f.freshHours, 0); // a negative value reads as off
    // Protected folders keep the file's order, unsorted.
    EXPECT_EQ(f.protectedFolders, (std::vector<std::string>{Path("srv"), Path("keep")}));
    EXPECT_EQ(f.schedule.frequency, ScheduleFrequency::Off);
    EXPECT_TRUE(form.MasksEditable());
    EXPECT_TRUE(form.ProtectedEditable());

    form.Fields().method = 2;
    form.Fields().scanSubfolders = false;
    form.Fields().freshHours = 24;
    const FormResult ok = form.Apply();
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(s.box.Read("prog/config/ext.ini"), CrLf({"", "*.bak;", "*.bak;", "*.tmp;", "*.~*;"}));
    EXPECT_EQ(s.box.Read("prog/config/protect.ini"), CrLf({Path("srv"), Path("keep")}));
    // The unknown [WPos] section stays first; the rewritten keys keep their order, and with
    // frequency Off no [Schedule] section is added.
    EXPECT_EQ(s.IniLines(),
              (std::vector<std::string>{"[WPos]", "x=5", "[MethDel]", "Sel=2", "To=" + Path("Hold"),
                                        "[Settings]", "RemSel=0", "SinSub=0", "RemFold=0",
                                        "AutoSel=1", "Confirm=0", "Fresh=24"}));
    // Nothing scheduled, no timer: nothing is set or removed.
    EXPECT_FALSE(test::FormSandbox::ChangeTheTimer(s.TimerCalls()));
}

// Above 2 shows as 2; -1 and lower as -1; the $ value as 2; a word or empty value as 0. Each is
// written back as shown.
TEST_F(SettingsModelTest, TheMethodIsClampedToTheThreeOrNoneAndWrittenSo) {
    const struct {
        const char* stored;
        int shown;
        const char* written;
    } cases[] = {{"5", 2, "2"},    {"2", 2, "2"},         {"0", 0, "0"},    {"-1", -1, "-1"},
                 {"-3", -1, "-1"}, {"$7FFFFFFF", 2, "2"}, {"word", 0, "0"}, {"", 0, "0"}};
    for (const auto& c : cases) {
        // The mask file is reset each pass so Load finds one.
        s.box.ExtIni("");
        s.box.ConfigIni(std::string("[MethDel]\r\nSel=") + c.stored + "\r\n");
        SettingsModel form;
        form.Load();
        EXPECT_EQ(form.Fields().method, c.shown) << c.stored;
        EXPECT_TRUE(form.Apply().ok) << c.stored;
        EXPECT_EQ(IniFile(s.box.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), c.written)
            << c.stored;
    }
}

// A folder at a file's path is unreadable: it gives an error and makes that list read-only. A
// missing ext.ini gives an error but stays editable. A missing protect.ini gives no error.
TEST_F(SettingsModelTest, EachFileLoadsOnItsOwnAndOkLeavesAnUnreadableOneAlone) {
    struct Case {
        const char* name;
        bool missingExt, unreadableExt, missingProtect, unreadableProtect;
        std::size_t errors;
        bool masksEditable, protectedEditable;
    };
    for (const Case& c : {
             Case{"all there", false, false, false, false, 0, true, true},
             Case{"no ext.ini", true, false, false, false, 1, true, true},
             Case{"ext.ini unreadable", false, true, false, false, 1, false, true},
             Case{"no protect.ini", false, false, true, false, 0, true, true},
             Case{"protect.ini unreadable", false, false, false, true, 1, true, false},
             Case{"both unreadable", false, true, false, true, 2, false, false},
         }) {
        SCOPED_TRACE(c.name);
        test::FormSandbox local;
        const std::string ext = local.box.Path("prog/config/ext.ini");
        const std::string protect = local.box.Path("prog/config/protect.ini");
        // A folder where the file should be.
        if (c.unreadableExt)
            local.box.Folder("prog/config/ext.ini"); // opens, but reads as no file can
        else if (!c.missingExt)
            local.box.ExtIni("*.tmp;\r\n");
        if (c.unreadableProtect)
            local.box.Folder("prog/config/protect.ini");
        else if (!c.missingProtect)
            local.box.ProtectIni(CrLf({"/srv"}));
        local.box.ConfigIni("[MethDel]\r\nSel=2\r\n");
        SettingsModel form;
        const std::vector<std::string> errors = form.Load();
        ASSERT_EQ(errors.size(), c.errors);
        std::size_t next = 0;
        if (c.missingExt || c.unreadableExt) {
            EXPECT_EQ(errors[next].rfind("Cannot open file \"" + ext + "\". ", 0), 0u);
            ++next;
        }
        if (c.unreadableProtect) {
            EXPECT_EQ(errors[next].rfind("Cannot open file \"" + protect + "\". ", 0), 0u);
        }
        EXPECT_EQ(form.MasksEditable(), c.masksEditable);
        EXPECT_EQ(form.ProtectedEditable(), c.protectedEditable);
        // config.ini is read whatever happened to the lists.
        EXPECT_EQ(form.Fields().method, 2); // config.ini loads whatever the lists do
        // No RemSel key, so rememberTicks takes its default of on.
        EXPECT_TRUE(form.Fields().rememberTicks);

        // Apply succeeds and leaves an unreadable list's folder in place, writing only the other
        // files.
        const FormResult ok = form.Apply();
        EXPECT_TRUE(ok.ok) << ok.error;
        EXPECT_EQ(std::filesystem::is_directory(local.box.Native("prog/config/ext.ini")),
                  c.unreadableExt);
        if (!c.unreadableExt) {
            // A missing file is created, empty for a missing list.
            EXPECT_EQ(local.box.Read("prog/config/ext.ini"),
                      c.missingExt ? std::string() : CrLf({"*.tmp;"}));
        }
        if (!c.unreadableProtect) {
            EXPECT_EQ(local.box.Read("prog/config/protect.ini"),
                      c.missingProtect ? std::string() : CrLf({"/srv"}));
        }
        EXPECT_EQ(IniFile(local.box.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), "2");
    }
}

TEST_F(SettingsModelTest, AddTakesTheTextAsTypedIntoItsSortedPlaceAndRemoveOnlyASelectedRow) {
    s.box.ExtIni("*.bak;\r\n*.tmp;\r\n");
    SettingsModel form;
    form.Load();
    const struct {
        const char* text;
        int row;
    } adds[] = {{" *.log", 0}, {"*.chk", 2}, {"*.chk", 3}, {"", 0}, {"*.zz", 6}};
    for (const auto& add : adds)
        EXPECT_EQ(form.AddMask(add.text), add.row) << add.text;
    EXPECT_EQ(form.Fields().masks, (std::vector<std::string>{"", " *.log", "*.bak;", "*.chk",
                                                             "*.chk", "*.tmp;", "*.zz"}));
    const struct {
        int row;
        bool removed;
    } removes[] = {{-1, false}, {7, false}, {6, true}, {0, true}, {2, true}, {2, true}};
    for (const auto& remove : removes)
        EXPECT_EQ(form.RemoveMask(remove.row), remove.removed) << remove.row;
    EXPECT_EQ(form.Fields().masks, (std::vector<std::string>{" *.log", "*.bak;", "*.tmp;"}));
    EXPECT_TRUE(form.Apply().ok);
    EXPECT_EQ(s.box.Read("prog/config/ext.ini"), CrLf({" *.log", "*.bak;", "*.tmp;"}));
}

TEST_F(SettingsModelTest, LinesThatAreNotUtf8AreWrittenBackAsTheyWereRead) {
    s.box.ExtIni("*.tmp;\r\n*.b\xE4k;\r\n");
    SettingsModel form;
    form.Load();
    EXPECT_TRUE(form.Apply().ok);
    // The byte is kept and the lines are still sorted on write.
    EXPECT_EQ(s.box.Read("prog/config/ext.ini"), "*.b\xE4k;\r\n*.tmp;\r\n");
}

TEST_F(SettingsModelTest, ProtectedFoldersAreAddedOnceAndALineBreakIsRefused) {
    s.box.ExtIni("");
    s.box.ProtectIni(CrLf({Path("a"), Path("b")}));
    SettingsModel form;
    form.Load();
    const struct {
        std::string folder;
        int row;
        std::string error;
    } cases[] = {
        {"", -1, ""},       // the picker cancelled
        {Path("c"), 2, ""}, // appended and selected
        {Path("a"), 0, ""}, // listed already: its row, not a second one
        {Path("two\nlines"), -1,
         "Cannot add the folder \"" + Path("two\nlines") + "\": its path holds a line break"},
        {Path("cr\rhere"), -1,
         "Cannot add the folder \"" + Path("cr\rhere") + "\": its path holds a line break"},
    };
    for (const auto& c : cases) {
        const SettingsModel::Added added = form.AddProtectedFolder(c.folder);
        EXPECT_EQ(added.row, c.row) << c.folder;
        EXPECT_EQ(added.error, c.error) << c.folder;
    }
    EXPECT_FALSE(form.RemoveProtectedFolder(-1));
    // Row 1 is b; c keeps its place after a.
    EXPECT_TRUE(form.RemoveProtectedFolder(1));
    EXPECT_EQ(form.Fields().protectedFolders, (std::vector<std::string>{Path("a"), Path("c")}));
    EXPECT_TRUE(form.Apply().ok);
    EXPECT_EQ(s.box.Read("prog/config/protect.ini"), CrLf({Path("a"), Path("c")}));
}

TEST_F(SettingsModelTest, TheHoldingFolderIsKeptAsItsBytesAndACancelledPickerKeepsIt) {
    s.box.ExtIni("");
    s.box.ConfigIni("[MethDel]\r\nTo=\r\n");
    SettingsModel form;
    form.Load();
    // The default holding folder is only shown, never stored.
    EXPECT_EQ(form.Fields().holdingFolder, ""); // the default is shown greyed, never stored
    EXPECT_TRUE(form.Apply().ok);
    EXPECT_EQ(IniFile(s.box.ConfigIniPath()).ReadString("MethDel", "To", "?"), "");
    const struct {
        std::string picked;
        std::string kept;
    } picks[] = {{Path("p\xFF"), Path("p\xFF")}, {"", Path("p\xFF")}, {Path("q"), Path("q")}};
    for (const auto& pick : picks) {
        form.ChooseHoldingFolder(pick.picked);
        EXPECT_EQ(form.Fields().holdingFolder, pick.kept);
    }
    EXPECT_TRUE(form.Apply().ok);
    EXPECT_EQ(IniFile(s.box.ConfigIniPath()).ReadString("MethDel", "To", "?"), Path("q"));
}

// Every write error stops Ok where it happens: what was written before stays, nothing after.
TEST(SettingsModelWrites, AnErrorStopsOkThereAndKeepsWhatWasWrittenBefore) {
    enum Failing { ExtIni, ProtectIni, AKey };
    for (const Failing failing : {ExtIni, ProtectIni, AKey}) {
        SCOPED_TRACE(failing);
        test::FormSandbox s;
        const auto path = [&](const char* relative) { return s.box.Path(relative); };
        s.box.ExtIni("*.tmp;\r\n");
        s.box.ProtectIni(CrLf({"/srv"}));
        SettingsModel form;
        form.Load();
        form.AddMask("*.old;");
        // A line break in To= cannot be written to an INI key, so the config write fails.
        if (failing == AKey)
            form.ChooseHoldingFolder(path("a\nb")); // no INI file can keep it
        // A file made a folder after loading cannot be replaced.
        const char* folder = failing == ExtIni       ? "prog/config/ext.ini"
                             : failing == ProtectIni ? "prog/config/protect.ini"
                                                     : nullptr;
        if (folder) {
            std::filesystem::remove(s.box.Native(folder));
            s.box.Folder(folder);
        }
        const FormResult result = form.Apply();
        EXPECT_FALSE(result.ok);
        const std::string expected = failing == AKey
                                         ? "Unable to write to " + s.box.ConfigIniPath()
                                         : "Cannot create file \"" + path(folder) + "\". ";
        EXPECT_EQ(result.error.rfind(expected, 0), 0u) << result.error;
        // ext.ini is written first, so it holds the new mask whenever a later step fails.
        if (failing != ExtIni) {
            EXPECT_EQ(s.box.Read("prog/config/ext.ini"), CrLf({"*.old;", "*.tmp;"}));
        }
        // protect.ini comes before the keys.
        if (failing == AKey) {
            EXPECT_EQ(s.box.Read("prog/config/protect.ini"), CrLf({"/srv"}));
        }
        // When a key fails, only the keys before To= are on disk: [MethDel] and Sel=0, the method
        // loaded from no config. When a list file fails, config.ini is never written.
        const std::vector<std::string> keys = failing == AKey
                                                  ? std::vector<std::string>{"[MethDel]", "Sel=0"}
                                                  : std::vector<std::string>{};
        EXPECT_EQ(s.IniLines(), keys);
    }
}

} // namespace
} // namespace sweepora
