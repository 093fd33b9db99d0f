// The target list without a window: the drive rows, My Folders, the tick commands, the status
// text and Start that follow the ticks, folders.ini at start and exit, the roots a search takes,
// and the drive panel's texts.
#include "session/TargetList.h"
#include "session/DriveInfoPanel.h"
#include "session/ShellTexts.h"
#include "session/Texts.h"

#include "platform/Error.h"
#include "platform/PathRules.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

using test::TestDrive;

// Ends every line with CRLF, the last one too, so Lines({c, "1"}) gives c + "\r\n1\r\n", the exact
// bytes folders.ini is compared against.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Drives c (fixed) and d (removable) in the sandbox beside the sandbox itself, as drives C:, D:
// and T: (their folders on Linux).
class TargetListTest : public testing::Test {
protected:
    // Installs three drives in table order: C fixed with label Sys, D removable, and T as the
    // sandbox root, fixed. The captions are read back from Drives() by that same order, so c, d
    // and t name rows 0, 1 and 2 once the list is filled.
    TargetListTest() {
        box.Folder("c");
        box.Folder("d");
        InstallDriveTable({TestDrive('C', box.Root() / "c", DriveType::Fixed, "Sys"),
                           TestDrive('D', box.Root() / "d", DriveType::Removable),
                           TestDrive('T', box.Root() / "", DriveType::Fixed)});
        c = DriveCaption(Drives()[0]);
        d = DriveCaption(Drives()[1]);
        t = DriveCaption(Drives()[2]);
    }
    // The drive table is shared by the whole process, so it is emptied here, or the next test
    // would still see C, D and T.
    ~TargetListTest() override { InstallDriveTable({}); }

    // Each row as "caption|type|label|x" (x ticked, - not).
    static std::vector<std::string> Rows(const TargetList& list) {
        // An empty label leaves two bars side by side, as in "caption|Removable||-".
        std::vector<std::string> rows;
        for (const TargetRow& row : list.Rows())
            rows.push_back(row.caption + "|" + row.typeKind + "|" + row.label + "|" +
                           (row.ticked ? "x" : "-"));
        return rows;
    }
    // One character per row in row order, so "-x--" means only the second of four rows is ticked.
    static std::string Ticks(const TargetList& list) {
        std::string ticks;
        for (const TargetRow& row : list.Rows())
            ticks += row.ticked ? 'x' : '-';
        return ticks;
    }

    test::ProgramSandbox box;
    std::string c, d, t;
};

// FillDriveList lists the fixed and removable drives in table order, each unticked and with its
// label. The test also checks that filling the list reports exactly one whole-list change.
TEST_F(TargetListTest, TheDriveListHoldsTheFixedAndRemovableDrivesUnticked) {
    TargetList list;
    int told = 0;
    // The callback gets a row index, and -1 stands for the whole list, so told counts only
    // whole-list notices.
    list.OnChange([&](int row) { told += row == -1; });
    list.FillDriveList();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{c + "|Fixed (HDD)|Sys|-", d + "|Removable||-",
                                                    t + "|Fixed (HDD)||-"}));
    EXPECT_EQ(list.Row(0).rootPath, DriveRootPath(Drives()[0]));
    EXPECT_FALSE(list.Row(0).IsFolder());
}

// The steps run in order on one list of three drives plus one My Folder, so each step starts from
// the ticks the last one left. After each step the status and Start must follow: Ready and enabled
// when any row is ticked, the select text and disabled when none is.
TEST_F(TargetListTest, TheTickCommandsAndTheStatusTheyLeave) {
    TargetList list;
    // Before any row exists, State gives no value at all rather than a status.
    EXPECT_FALSE(list.State().has_value()); // an empty list changes nothing
    list.FillDriveList();
    // The folder becomes row 3, which makes the four-character tick strings below.
    ASSERT_TRUE(list.AddMyFolder(box.Path("a")).error.empty());
    const struct {
        const char* name;
        std::function<void(TargetList&)> command;
        const char* ticks;
        bool ready;
    } steps[] = {
        {"start", [](TargetList&) {}, "----", false},
        {"double-click", [](TargetList& l) { l.ToggleTick(1); }, "-x--", true},
        {"double-click nowhere", [](TargetList& l) { l.ToggleTick(-1); }, "-x--", true},
        {"invert", [](TargetList& l) { l.InvertTicks(); }, "x-xx", true},
        {"untick all", [](TargetList& l) { l.UntickAll(); }, "----", false},
        {"tick all", [](TargetList& l) { l.TickAll(); }, "xxxx", true},
        {"double-click again", [](TargetList& l) { l.ToggleTick(3); }, "xxx-", true},
    };
    // "double-click nowhere" passes -1, the index of no row, and must leave "-x--" as it was.
    // "invert" then turns that into "x-xx".
    for (const auto& step : steps) {
        step.command(list);
        EXPECT_EQ(Ticks(list), step.ticks) << step.name;
        const auto state = list.State();
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->statusText, step.ready ? " Ready!" : " Select drive for scaning.")
            << step.name;
        EXPECT_EQ(state->startEnabled, step.ready) << step.name;
    }
    // After the last step rows 0 to 2 are ticked and the My Folder is not, so only the three drive
    // roots come back, each with a final separator added to its caption.
    EXPECT_EQ(list.TickedRoots(),
              (std::vector<std::string>{WithFinalSeparator(c), WithFinalSeparator(d),
                                        WithFinalSeparator(t)}));
}

TEST_F(TargetListTest, MyFoldersAreAddedUntickedRefusedWithALineBreakAndRemoved) {
    TargetList list;
    list.FillDriveList();
    const struct {
        std::string folder;
        int row;
        std::string error;
    } adds[] = {
        {"", -1, ""}, // the picker cancelled
        {box.Path("a"), 3, ""},
        {box.Path("b\xFF"), 4, ""}, // a name that is not UTF-8 keeps its bytes
        {box.Path("two\nlines"), -1,
         "Cannot add the folder \"" + box.Path("two\nlines") + "\": its path holds a line break"},
        {box.Path("nul") + std::string(1, '\0') + "x", -1,
         "Cannot add the folder \"" + box.Path("nul") + std::string(1, '\0') +
             "x\": its path holds a line break"},
    };
    // Each add reports the new row's index, or -1. An empty path, as a cancelled picker gives,
    // returns -1 with no error. A path holding "\n" or a NUL returns -1 with the same line-break
    // message.
    for (const auto& add : adds) {
        const TargetList::Added added = list.AddMyFolder(add.folder);
        EXPECT_EQ(added.row, add.row) << add.folder;
        EXPECT_EQ(added.error, add.error) << add.folder;
    }
    // Only the two accepted folders became rows, 3 and 4, unticked, with type "My Folder" and no
    // label; the path with the 0xFF byte keeps it unchanged.
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{c + "|Fixed (HDD)|Sys|-", d + "|Removable||-",
                                        t + "|Fixed (HDD)||-", box.Path("a") + "|My Folder||-",
                                        box.Path("b\xFF") + "|My Folder||-"}));
    EXPECT_TRUE(list.Row(3).IsFolder());
    // Row 3 is ticked before the removals so the final rows show that the tick stays with folder a
    // as it moves up.
    list.ToggleTick(3);
    // Remove takes any row, drives too; none selected changes nothing. The status is not looked
    // at again: the window keeps what it showed until the next change.
    EXPECT_FALSE(list.Remove(-1));
    // With five rows, 0 to 4, index 5 is out of range and is refused like -1.
    EXPECT_FALSE(list.Remove(5));
    EXPECT_TRUE(list.Remove(0));
    // Removing row 0 shifted every row up one, so old row 4 (b\xFF) is now row 3 and goes. That
    // leaves a, still ticked, as the last row.
    EXPECT_TRUE(list.Remove(3));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{d + "|Removable||-", t + "|Fixed (HDD)||-",
                                                    box.Path("a") + "|My Folder||x"}));
}

// A drive caption maps to its root with a final separator, and a folder path maps to itself. A
// path that already ends in a separator stays as it is, even when it is a drive's top folder.
TEST_F(TargetListTest, PropertiesAreTheDrivesTopFolderOrTheFolderItself) {
    const std::string folder = box.Path("a");
    const struct {
        std::string caption, path;
    } cases[] = {
        {c, WithFinalSeparator(c)},
        {t, WithFinalSeparator(t)},
        {folder, folder},
        {WithFinalSeparator(c), WithFinalSeparator(c)}, // a drive's top folder as a My Folder
    };
    for (const auto& k : cases)
        EXPECT_EQ(TargetPropertiesPath(k.caption), k.path) << k.caption;
    // The caption itself lacks the final separator, so the drive case really does change the text.
    EXPECT_NE(TargetPropertiesPath(c), c);
}

TEST_F(TargetListTest, TheShellsFailureToShowPropertiesNamesThePath) {
    EXPECT_EQ(PropertiesFailedText(c), "The properties of \"" + c + "\" cannot be shown");
    SetTextLanguage("de");
    EXPECT_EQ(PropertiesFailedText(c), "Die Eigenschaften von \xE2\x80\x9E" + c +
                                           "\xE2\x80\x9C k\xC3\xB6nnen nicht angezeigt werden");
    // The language is process-wide, so it is set back to English for the tests that follow.
    SetTextLanguage("");
}

TEST_F(TargetListTest, RestoreFollowsTheTwoRememberSettingsAndSaveWritesEveryRow) {
    const std::string data = box.Path("d/Data");
    // The saved file ticks C, leaves D unticked and ticks the Data folder; T is not in it at all.
    const std::string saved = Lines({c, "1", d, "0", data, "1"});
    const struct {
        bool selection, folders;
        std::string ticks;
        std::string savedAfter;
    } cases[] = {
        {true, true, "x--x", Lines({c, "1", d, "0", t, "0", data, "1"})},
        // Drive ticks need RememberSelection; My Folders keep theirs without it.
        {false, true, "---x", Lines({c, "0", d, "0", t, "0", data, "1"})},
        // Without RememberFolders the folders are gone, from the file too after this run.
        {true, false, "x--", Lines({c, "1", d, "0", t, "0"})},
        {false, false, "---", Lines({c, "0", d, "0", t, "0"})},
    };
    // Each case writes folders.ini afresh and fills a new list. The drive tick (C) comes back only
    // with selection, and the Data row, row 3, is added with its tick only with folders. Save then
    // writes every current row, so T appears as "0" although the file never held it.
    for (const auto& k : cases) {
        const std::string name = std::to_string(k.selection) + std::to_string(k.folders);
        box.FoldersIni(saved);
        TargetList list;
        list.FillDriveList();
        list.Restore(k.selection, k.folders);
        EXPECT_EQ(Ticks(list), k.ticks) << name;
        if (k.folders) {
            EXPECT_EQ(list.Row(3).typeKind, "My Folder") << name;
        }
        // Save writes each row as its caption line followed by "1" or "0", in row order.
        list.Save();
        EXPECT_EQ(box.Read("prog/config/folders.ini"), k.savedAfter) << name;
    }
}

TEST_F(TargetListTest, RestoreAndSaveErrors) {
    TargetList list;
    list.FillDriveList();
    // The message must begin with the quoted path and ". ", with the system's reason after it;
    // rfind(..., 0) == 0 checks only that prefix.
    try { // no folders.ini
        list.Restore(true, true);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Cannot open file \"" + box.Path("prog/config/folders.ini") + "\". ", 0),
                  0u)
            << e.what();
    }
    // The three lines are x, its flag 1, then y with no flag line after it.
    box.FoldersIni(Lines({box.Path("x"), "1", box.Path("y")}));
    try { // a caption on the last line: what came before stays
        list.Restore(true, true);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    // The drives stay unticked because the file names none of them. x was added as row 3 and
    // ticked, and y as row 4 before its flag was found missing.
    EXPECT_EQ(Ticks(list), "---x-"); // the caption's row is made before its flag is missed
    // A folder now stands where folders.ini was, so Save cannot write the file and must throw.
    std::filesystem::remove(box.Native("prog/config/folders.ini"));
    box.Folder("prog/config/folders.ini");
    EXPECT_THROW(list.Save(), Exception);
}

// A path inside drive C is no drive caption and gets no panel. C's own caption gets five lines,
// the first holding its label Sys.
TEST_F(TargetListTest, TheDrivePanelForADriveRowAndNothingForAFolder) {
    const std::optional<DriveInfoPanel> folder = DriveInfoPanelFor(box.Path("c/x"));
    EXPECT_FALSE(folder.has_value());
    const std::optional<DriveInfoPanel> panel = DriveInfoPanelFor(c);
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->pathAccessibleName, "Drive: " + panel->path);
    ASSERT_EQ(panel->lines.size(), 5u);
    EXPECT_EQ(panel->lines[0].caption, "Label");
    EXPECT_EQ(panel->lines[0].value, "Sys");
    EXPECT_EQ(panel->lines[0].AccessibleName(), "Label: Sys");
    EXPECT_EQ(panel->lines[1].caption, "File System");
    EXPECT_FALSE(panel->translated); // English: the lines are shown as made
}

// The destructor runs even when an ASSERT returns early from the test, so English is always
// restored.
struct EnglishAfter {
    ~EnglishAfter() { SetTextLanguage(""); }
};

// A line splits at its colon: the caption is the text before it, and the value is what follows
// with the padding trimmed. A line with no colon, or with a colon at position 0, keeps its whole
// trimmed text as the value under an empty caption. In German the caption and known values such as
// [None] are translated, numbers are not, and original always keeps the line as given.
TEST(DrivePanelLines, SplitIntoCaptionAndValueInTheUsersLanguage) {
    const EnglishAfter english;
    const struct {
        const char* language;
        const char* line;
        const char* caption;
        const char* value;
    } cases[] = {
        {"", "Free Space:       12.3 Gb", "Free Space", "12.3 Gb"},
        {"", "Label:                [None]", "Label", "[None]"},
        {"", "  no caption  ", "", "no caption"},
        {"", ":leading colon", "", ":leading colon"},
        {"de", "Free Space:       12.3 Gb", "Frei", "12.3 Gb"},
        {"de", "Label:                [None]", "Name", "[Keiner]"},
        {"de", "Serial \xE2\x84\x96:            00C0FFEE", "Serien-Nr.", "00C0FFEE"},
    };
    for (const auto& c : cases) {
        SetTextLanguage(c.language);
        const DrivePanelLine line = SplitPanelLine(c.line);
        EXPECT_EQ(line.caption, c.caption) << c.line;
        EXPECT_EQ(line.value, c.value) << c.line;
        EXPECT_EQ(line.original, c.line);
    }
}

// TargetTypeText maps both the My Folder type and drive type names such as Removable into the
// chosen language.
TEST(TargetTexts, TypeTextsAndStatusInTheUsersLanguage) {
    const EnglishAfter english;
    SetTextLanguage("de");
    EXPECT_EQ(TargetTypeText(MyFolderText), "Mein Ordner");
    EXPECT_EQ(TargetTypeText("Removable"), "Wechselmedium");
    EXPECT_EQ(SelectDriveText(), " Laufwerk zum Suchen w\xC3\xA4hlen.");
    EXPECT_EQ(FolderPickerTitle(), "Ordner w\xC3\xA4hlen:");
}

} // namespace
} // namespace sweepora
