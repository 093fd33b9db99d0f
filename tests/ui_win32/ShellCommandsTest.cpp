// The commands that go to the shell, in the Windows window under Wine, with stand-ins for the
// shell and the folder dialog: Information, Properties and Alt+Enter, Open Folder and Open File
// (Enter), Add My Folder and Remove from list; the drive panel in English and German.
#include "WindowTest.h"

#include "session/ShellTexts.h"
#include "session/Texts.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/DrivePanel.h"
#include "ui/win32/ShellCommands.h"

#include <algorithm>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

// Two drive rows, T: fixed and U: removable, both on the sandbox root. The shell's open,
// properties and folder-pick calls are replaced by lambdas that write each request into calls_ as
// "open …", "properties …" or "pick …", so each test compares the exact requests the window made.
class ShellCommandsWin32 : public WindowTest {
protected:
    ShellCommandsWin32() {
        InstallDriveTable(
            {TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX", 0x1234abcd, "NTFS"),
             TestDrive('U', sandbox_.Root(), DriveType::Removable, "STICK")});
        sandbox_.File("config/config.ini", "[Settings]\r\nSinSub=1\r\n");
        win32ui::InstallShellStandIns({[this](const std::string& target) {
                                           calls_.push_back("open " + target);
                                           return 42;
                                       },
                                       [this](const std::string& path) {
                                           calls_.push_back("properties " + path);
                                           // A test sets this to false to make the shell refuse,
                                           // which the window reports with PropertiesFailedText.
                                           return propertiesShown_;
                                       },
                                       [this](HWND, const std::string& title) {
                                           calls_.push_back("pick " + title);
                                           // An empty picked_ is the answer the window takes as
                                           // cancelled: no row is added.
                                           return picked_;
                                       }});
    }
    // An empty set is installed before the fixture goes, because the lambdas capture this.
    ~ShellCommandsWin32() override { win32ui::InstallShellStandIns({}); }

    // The command is sent synchronously; Pump then handles what it posted before the caller
    // checks.
    void Command(MainWindow& window, int command) {
        ::SendMessageW(window.Handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
        Pump();
    }
    // Item index -1 applies the state to every row, so all selection and focus are cleared first;
    // a row of -1 leaves nothing selected.
    static void Select(HWND list, int row) {
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (row >= 0)
            ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
    }
    // A search of the sandbox drive that finds work\a.tmp; its row selected.
    void FindOneFile(MainWindow& window) {
        // Ticking the T: row and pumping lets the window take in the change before Start searches
        // that drive for the one file.
        sandbox_.File("work/a.tmp", "12345");
        ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
        Pump();
        Command(window, win32ui::CmdStart);
        ASSERT_EQ(window.Table().RowCount(), 1);
        Select(window.Controls().resultList, 0);
        Pump();
    }

    std::vector<std::string> calls_;
    bool propertiesShown_ = true;
    std::string picked_;
};

TEST_F(ShellCommandsWin32, TheResultCommandsHandTheShellTheSelectedRowsPaths) {
    MainWindow& window = OpenWindow();
    FindOneFile(window);
    // The table keeps the folder with a trailing backslash, and the file path is built from it.
    const std::string folder = sandbox_.Path("work") + "\\";
    const std::string file = folder + "a.tmp";
    EXPECT_EQ(std::string(window.Table().Path(0)), folder);
    const struct {
        int command;
        std::string call;
    } cases[] = {
        {win32ui::CmdInformation, "properties " + file},
        {win32ui::CmdResultProperties, "properties " + file},
        {win32ui::CmdOpenFolder, "open " + folder},
        {win32ui::CmdOpenFile, "open " + file},
    };
    // Information and Properties both ask for the file's sheet; Open Folder hands the shell the
    // folder with its trailing backslash.
    for (const auto& k : cases) {
        calls_.clear();
        Command(window, k.command);
        EXPECT_EQ(calls_, (std::vector<std::string>{k.call})) << k.command;
    }
    // Alt+Enter in the result list: the same sheet.
    calls_.clear();
    ::SetFocus(window.Controls().resultList);
    // With alt set, PressKey sends WM_SYSKEYDOWN/UP, which the window maps to the same properties
    // call.
    PressKey(window, window.Controls().resultList, VK_RETURN, false, false, true);
    EXPECT_EQ(calls_, (std::vector<std::string>{"properties " + file}));
    // Enter there opens the file.
    calls_.clear();
    PressKey(window, window.Controls().resultList, VK_RETURN);
    EXPECT_EQ(calls_, (std::vector<std::string>{"open " + file}));
    // No row selected: nothing is asked of the shell, and nothing is said.
    Select(window.Controls().resultList, -1);
    calls_.clear();
    // With no row selected, none of the four commands reaches the shell.
    for (int command : {win32ui::CmdInformation, win32ui::CmdResultProperties,
                        win32ui::CmdOpenFolder, win32ui::CmdOpenFile})
        Command(window, command);
    EXPECT_TRUE(calls_.empty()) << calls_.front();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The one error names the file whose sheet the shell refused.
TEST_F(ShellCommandsWin32, PropertiesTheShellCannotShowAreAnError) {
    MainWindow& window = OpenWindow();
    FindOneFile(window);
    propertiesShown_ = false;
    Command(window, win32ui::CmdInformation);
    const std::string file = sandbox_.Path("work") + "\\a.tmp";
    EXPECT_EQ(errors_, (std::vector<std::string>{PropertiesFailedText(file)}));
    // Opening a file reports nothing of its own, whatever the shell answers.
    errors_.clear();
    Command(window, win32ui::CmdOpenFile);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The picked folder becomes row 2. Drive rows hand the shell their root with a backslash ("T:\\"),
// and the folder row hands it its path as picked. Each row is tried by the command and by
// Alt+Enter.
TEST_F(ShellCommandsWin32, TargetPropertiesShowTheDrivesOrTheFoldersSheet) {
    MainWindow& window = OpenWindow();
    HWND targets = window.Controls().targetList;
    picked_ = sandbox_.Path("data");
    Command(window, win32ui::CmdAddFolder);
    const struct {
        int row;
        std::string path;
    } cases[] = {{0, "T:\\"}, {1, "U:\\"}, {2, picked_}};
    for (const auto& k : cases) {
        Select(targets, k.row);
        calls_.clear();
        Command(window, win32ui::CmdTargetProperties);
        EXPECT_EQ(calls_, (std::vector<std::string>{"properties " + k.path})) << k.row;
        calls_.clear();
        ::SetFocus(targets);
        PressKey(window, targets, VK_RETURN, false, false, true);
        EXPECT_EQ(calls_, (std::vector<std::string>{"properties " + k.path})) << k.row;
    }
    // No row selected: nothing is asked. Then a refused sheet for row 0 gives one error naming
    // "T:\\".
    Select(targets, -1);
    calls_.clear();
    Command(window, win32ui::CmdTargetProperties);
    EXPECT_TRUE(calls_.empty()) << calls_.front();
    propertiesShown_ = false;
    Select(targets, 0);
    Command(window, win32ui::CmdTargetProperties);
    EXPECT_EQ(errors_, (std::vector<std::string>{PropertiesFailedText("T:\\")}));
}

// The steps share one window, so the expected captions grow row by row. An empty pick adds
// nothing, the same folder picked twice gives two rows, and a picked drive root becomes a folder
// row captioned "T:\\" unlike the drive row's "T:". A path with a line break adds no row and gives
// one error. Every step opens the picker with the same title.
TEST_F(ShellCommandsWin32, AddMyFolderAppendsThePickedFolderOrSaysWhyNot) {
    MainWindow& window = OpenWindow();
    HWND targets = window.Controls().targetList;
    const struct {
        std::string picked;
        std::vector<std::string> captions;
        std::vector<std::string> errors;
    } steps[] = {
        {"", {"T:", "U:"}, {}}, // cancelled
        {sandbox_.Path("a"), {"T:", "U:", sandbox_.Path("a")}, {}},
        {sandbox_.Path("a"), {"T:", "U:", sandbox_.Path("a"), sandbox_.Path("a")}, {}},
        {"T:\\", {"T:", "U:", sandbox_.Path("a"), sandbox_.Path("a"), "T:\\"}, {}},
        {sandbox_.Path("two\nlines"),
         {"T:", "U:", sandbox_.Path("a"), sandbox_.Path("a"), "T:\\"},
         {"Cannot add the folder \"" + sandbox_.Path("two\nlines") +
          "\": its path holds a line break"}},
    };
    for (const auto& step : steps) {
        picked_ = step.picked;
        calls_.clear();
        errors_.clear();
        Command(window, win32ui::CmdAddFolder);
        EXPECT_EQ(calls_, (std::vector<std::string>{"pick Select the Folder:"}));
        EXPECT_EQ(ColumnTexts(targets, 0), step.captions) << step.picked;
        EXPECT_EQ(errors_, step.errors) << step.picked;
    }
    // The folders come unticked, with their type.
    const std::vector<std::string> types = ColumnTexts(targets, 1);
    // Rows 2 and 4 are the first and the last folder added.
    EXPECT_EQ(types[2], "My Folder");
    EXPECT_EQ(types[4], "My Folder");
    EXPECT_EQ(ListView_GetCheckState(targets, 2), 0u);
}

// Row 0 is ticked and the status settles on " Ready!" before the ticked row is removed; the status
// keeps that text afterwards.
TEST_F(ShellCommandsWin32, RemoveFromListTakesTheSelectedRowOnly) {
    MainWindow& window = OpenWindow();
    HWND targets = window.Controls().targetList;
    picked_ = sandbox_.Path("a");
    Command(window, win32ui::CmdAddFolder);
    ListView_SetCheckState(targets, 0, TRUE);
    Pump();
    ASSERT_EQ(window.StatusText(0), " Ready!");
    Select(targets, 0); // the ticked drive row: drive rows go too
    Pump();
    Command(window, win32ui::CmdRemoveFolder);
    EXPECT_EQ(ColumnTexts(targets, 0), (std::vector<std::string>{"U:", sandbox_.Path("a")}));
    // The rest is not looked at again until the next change of a row.
    EXPECT_EQ(window.StatusText(0), " Ready!");
    // Nothing is selected now: a second Remove takes nothing.
    Command(window, win32ui::CmdRemoveFolder);
    EXPECT_EQ(ColumnTexts(targets, 0), (std::vector<std::string>{"U:", sandbox_.Path("a")}));
    // Row 1 is now the added folder, and removing it leaves only U:.
    Select(targets, 1);
    Command(window, win32ui::CmdRemoveFolder);
    EXPECT_EQ(ColumnTexts(targets, 0), (std::vector<std::string>{"U:"}));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The language is set before each window is made, and the window is destroyed and its messages
// pumped at the end of a case, so the next language gets a fresh window. The serial 0x1234abcd is
// shown as the upper-case hex "1234ABCD".
TEST_F(ShellCommandsWin32, TheDrivePanelSpeaksTheUsersLanguage) {
    const struct {
        const char* language;
        const char* heading;
        const char* path;
        const char* label;
        const char* fileSystem;
        const char* serial;
        bool translated;
    } cases[] = {
        {"en", "Drive information", "Drive: T:", "Label: SANDBOX", "File System: NTFS",
         "Serial \xE2\x84\x96: 1234ABCD", false},
        {"de", "Laufwerksdaten", "Laufwerk: T:", "Name: SANDBOX", "Dateisystem: NTFS",
         "Serien-Nr.: 1234ABCD", true},
    };
    for (const auto& k : cases) {
        SetTextLanguage(k.language);
        MainWindow& window = OpenWindow();
        HWND panel = window.Controls().drivePanel;
        Select(window.Controls().targetList, 0);
        Pump();
        ASSERT_TRUE(::IsWindowVisible(panel)) << k.language;
        const DriveInfoPanel shown = win32ui::DrivePanelOf(panel);
        EXPECT_EQ(shown.translated, k.translated) << k.language;
        // What a screen reader reads: each line's caption and value, without the blanks.
        EXPECT_EQ(WindowText(win32ui::DrivePanelLineControl(panel, 0)), k.heading);
        EXPECT_EQ(WindowText(win32ui::DrivePanelLineControl(panel, 1)), k.path);
        EXPECT_EQ(WindowText(win32ui::DrivePanelLineControl(panel, 2)), k.label);
        EXPECT_EQ(WindowText(win32ui::DrivePanelLineControl(panel, 3)), k.fileSystem);
        EXPECT_EQ(WindowText(win32ui::DrivePanelLineControl(panel, 4)), k.serial);
        // No row selected leaves it as it is; a folder row hides it.
        Select(window.Controls().targetList, -1);
        Pump();
        EXPECT_TRUE(::IsWindowVisible(panel)) << k.language;
        picked_ = sandbox_.Path("a");
        Command(window, win32ui::CmdAddFolder);
        Select(window.Controls().targetList, 2);
        Pump();
        EXPECT_FALSE(::IsWindowVisible(panel)) << k.language;
        window_.reset();
        Pump();
    }
}

} // namespace
} // namespace sweepora::test
