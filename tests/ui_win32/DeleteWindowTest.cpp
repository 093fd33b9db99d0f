// Delete through the Windows window under Wine: the ticked results disposed of by each method
// (the holding folder, the sandbox's Recycle Bin, deletion) with the journal written, the boxes
// answered by clicks on their buttons, and a file the Restart Manager names as held left,
// unticked and named in the question.
#include "WindowTest.h"

#include "platform/win32/RestartManager.h"
#include "session/SearchRun.h"
#include "session/Texts.h"
#include "support/SandboxRecycleBin.h"
#include "ui/win32/Boxes.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/Wide.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;
namespace fs = std::filesystem;

// Restart-manager hook live for this object's lifetime. Holders reports the holder for each
// queried file that is a key in held; other files add nothing.
class FakeRestartManager : public win32::RestartManager {
public:
    // Installed on construction and removed on destruction, so only code run while this object
    // lives sees it.
    FakeRestartManager() { win32::InstallRestartManager(this); }
    ~FakeRestartManager() override { win32::InstallRestartManager(nullptr); }
    // Always returns a list, never nullopt, possibly empty. Holders come out in the order files
    // are asked for, and names must match the keys exactly, separators included.
    std::optional<std::vector<FileHolder>> Holders(const std::vector<std::string>& files) override {
        std::vector<FileHolder> holders;
        for (const std::string& file : files)
            if (const auto found = held.find(file); found != held.end())
                holders.push_back(found->second);
        return holders;
    }
    // Keyed by the full path in the form the program asks with.
    std::map<std::string, FileHolder> held;
};

// The files under a folder, by name, relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    // A missing folder counts as empty instead of the iterator throwing.
    if (!fs::exists(folder))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DeleteWindow : public WindowTest {
protected:
    // Three files under work: two that the tests expect the search to tick, and keep.txt, which
    // must survive every method.
    DeleteWindow() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
        sandbox_.File("work/a.tmp", "12345");
        sandbox_.File("work/deep/b.bak", "1234567890");
        sandbox_.File("work/keep.txt", "not junk");
    }
    // Writes config.ini with CRLF lines, setting Confirm from the flag, the method number under
    // [MethDel] Sel, and the holding folder under To. The tests use 0 to move, 1 to recycle and 2
    // to delete.
    void WriteSettings(int method, bool confirm) {
        sandbox_.File("config/config.ini", "[Settings]\r\nAutoSel=1\r\nSinSub=1\r\nConfirm=" +
                                               std::string(confirm ? "1" : "0") +
                                               "\r\n[MethDel]\r\nSel=" + std::to_string(method) +
                                               "\r\nTo=" + sandbox_.Path("hold") + "\r\n");
    }
    // Ticks the first drive row (the sandbox) and starts a search, pumping after each step so the
    // results are in the table on return.
    MainWindow& SearchWork() {
        MainWindow& window = OpenWindow();
        ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
        Pump();
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdStart, 0);
        Pump();
        return window;
    }
    // Any box Delete raises is answered by a BoxClicker the caller set up beforehand.
    void Delete(MainWindow& window) {
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdDelete, 0);
        Pump();
    }
    // The journal's folder named natively, as the system gives it (the sandbox's drive letter is
    // the program's, not Wine's).
    ScopedEnv journalBase_{"LOCALAPPDATA",
                           fs::path(sandbox_.Native("AppData/Local")).make_preferred().string()};
    fs::path Journal() const { return sandbox_.Native("AppData/Local/Sweepora/Journal"); }
};

// One pass per method. Before each pass the two junk files, an empty holding folder and a missing
// journal are restored.
TEST_F(DeleteWindow, EachMethodLeavesTheFilesWhereTheSettingsSay) {
    struct Case {
        int method;
        const char* name;
    };
    for (const Case& c : {Case{0, "move"}, Case{1, "recycle"}, Case{2, "delete"}}) {
        SCOPED_TRACE(c.name);
        sandbox_.File("work/a.tmp", "12345");
        sandbox_.File("work/deep/b.bak", "1234567890");
        fs::remove_all(sandbox_.Native("hold"));
        sandbox_.Folder("hold"); // a holding folder the user chose must exist
        fs::remove_all(Journal());
        // A fresh recycle shell per pass; its calls count what was sent to the sandbox's Recycle
        // Bin.
        const SandboxRecycleShell shell;
        WriteSettings(c.method, false);
        MainWindow& window = SearchWork();
        ASSERT_EQ(window.Table().TickedCount(), 2);
        // Earlier passes can leave items in the bin, so it is listed first and only the increase
        // is checked.
        const std::vector<std::string> recycledBefore = FilesUnder(sandbox_.Native("$Recycle.Bin"));
        {
            // Confirm is off, so no box should appear; IDOK only dismisses one if it does, and its
            // text is then printed.
            BoxClicker clicker({IDOK});
            Delete(window);
            EXPECT_TRUE(clicker.boxes.empty()) << clicker.boxes.front().text;
        }
        // Delete has returned, so disposal must be over and its progress box hidden.
        EXPECT_FALSE(window.Disposing());
        EXPECT_FALSE(window.ProgressBox().Visible());
        EXPECT_FALSE(fs::exists(sandbox_.Native("work/a.tmp")));
        EXPECT_FALSE(fs::exists(sandbox_.Native("work/deep/b.bak")));
        EXPECT_TRUE(fs::exists(sandbox_.Native("work/keep.txt")));
        // Disposed rows leave both the table and the virtual list, and the ticked part of the
        // status bar reads as for nothing ticked.
        EXPECT_EQ(window.Table().RowCount(), 0);
        EXPECT_EQ(ListView_GetItemCount(window.Controls().resultList), 0);
        EXPECT_EQ(window.StatusText(2), TickedText(0, 0));
        const std::vector<std::string> held = FilesUnder(sandbox_.Native("hold"));
        const std::vector<std::string> recycled = FilesUnder(sandbox_.Native("$Recycle.Bin"));
        // Recycle Bin content files start with $R, so counting only those ignores the bin's other
        // files.
        const auto recycledItems = std::count_if(recycled.begin(), recycled.end(),
                                                 [](auto& n) { return n.rfind("$R", 0) == 0; });
        const auto recycledBeforeItems =
            std::count_if(recycledBefore.begin(), recycledBefore.end(),
                          [](auto& n) { return n.rfind("$R", 0) == 0; });
        // Only the move method fills hold, with the files found by name alone since FilesUnder
        // flattens folders.
        if (c.method == 0)
            EXPECT_EQ(held, (std::vector<std::string>{"a.tmp", "b.bak"}));
        else
            EXPECT_TRUE(held.empty());
        EXPECT_EQ(recycledItems - recycledBeforeItems, c.method == 1 ? 2 : 0);
        EXPECT_EQ(shell.calls, c.method == 1 ? 2 : 0);
        // Every method writes a journal.
        EXPECT_FALSE(FilesUnder(Journal()).empty()) << "no journal";
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        // Dropping the window ends the pass, so the next SearchWork opens one that reads the new
        // settings.
        window_.reset();
        Pump();
    }
}

// Confirm on, method 2: answering No must leave the files, the rows and the ticks as they were.
TEST_F(DeleteWindow, NoToTheQuestionTouchesNothing) {
    WriteSettings(2, true);
    MainWindow& window = SearchWork();
    BoxClicker clicker({IDNO});
    Delete(window);
    ASSERT_EQ(clicker.boxes.size(), 1u);
    EXPECT_EQ(clicker.boxes[0].title, "Sweepora");
    // The question counts the two ticked files.
    EXPECT_NE(clicker.boxes[0].text.find("Dispose of 2 file(s)"), std::string::npos)
        << clicker.boxes[0].text;
    EXPECT_TRUE(fs::exists(sandbox_.Native("work/a.tmp")));
    EXPECT_TRUE(fs::exists(sandbox_.Native("work/deep/b.bak")));
    EXPECT_EQ(window.Table().RowCount(), 2);
    EXPECT_EQ(window.Table().TickedCount(), 2);
    EXPECT_FALSE(window.Disposing());
}

TEST_F(DeleteWindow, AFileInUseIsLeftUntickedAndNamedInTheQuestion) {
    WriteSettings(2, true);
    FakeRestartManager manager;
    // The key is the full path with a backslash, the form in which Holders is asked.
    manager.held[sandbox_.Path("work\\a.tmp")] = {"WINWORD.EXE", 77};
    MainWindow& window = SearchWork();
    ASSERT_EQ(window.Table().RowCount(), 2);
    HWND list = window.Controls().resultList;
    const std::vector<std::string> files = ColumnTexts(list, FileColumn);
    // Rows may come in either order, so the held file's row is found by its File cell.
    const int held =
        static_cast<int>(std::find(files.begin(), files.end(), "a.tmp") - files.begin());
    // held is 0 or 1; 2 means a.tmp was not listed at all.
    ASSERT_LT(held, 2);
    // Found in use: listed, not ticked by the search.
    EXPECT_TRUE(window.Table().IsHeld(held));
    EXPECT_FALSE(window.Table().IsChecked(held));
    // With two rows, 1 - held is the other row.
    EXPECT_TRUE(window.Table().IsChecked(1 - held));
    // Ticked by hand (Space on its row): Delete's question names it and its holder; Leave Them.
    ::SetFocus(list);
    ListView_SetItemState(list, held, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Space ticks the focused, selected row, raising the count from 1 to 2.
    PressKey(window, list, VK_SPACE);
    ASSERT_EQ(window.Table().TickedCount(), 2);
    // Clicks in order: the question's first choice button, which leaves held files, then OK on the
    // summary.
    BoxClicker clicker({win32ui::ChoiceButtonId + 0, IDOK});
    Delete(window);
    ASSERT_GE(clicker.boxes.size(), 1u);
    const auto& question = clicker.boxes[0];
    EXPECT_EQ(question.title, "Sweepora");
    // The question names the holding process the fake reported.
    EXPECT_NE(question.text.find("WINWORD.EXE"), std::string::npos) << question.text;
    for (const char* button : {"Leave Them", "Dispose of Them Too", "Cancel"})
        EXPECT_NE(std::find(question.buttons.begin(), question.buttons.end(), button),
                  question.buttons.end())
            << button;
    // The summary names the file left.
    ASSERT_EQ(clicker.boxes.size(), 2u);
    EXPECT_NE(clicker.boxes[1].text.find("a.tmp"), std::string::npos) << clicker.boxes[1].text;
    EXPECT_TRUE(fs::exists(sandbox_.Native("work/a.tmp")));
    EXPECT_FALSE(fs::exists(sandbox_.Native("work/deep/b.bak")));
    // Only the left file's row remains.
    ASSERT_EQ(window.Table().RowCount(), 1);
    EXPECT_EQ(window.Table().Text(0, FileColumn), "a.tmp");
    EXPECT_FALSE(window.ProgressBox().Visible());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

} // namespace
} // namespace sweepora::test
