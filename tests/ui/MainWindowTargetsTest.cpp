// The target list's commands, its status text and Start, and config\folders.ini across runs.
#include "UiTest.h"
#include "support/LineDiff.h"
#include "support/ProgramSandbox.h"
#include "ui/BrowseFolderDialog.h"
#include "ui/MainWindow.h"
#include "ui/ShellHelpers.h"
#include "ui/ShellIcons.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace sweepora;
using sweepora::test::TestDrive;

namespace {

// Drives C: (fixed) and D: (removable) beside the sandbox T:, so TargetList starts as C:, D:, T:.
// The program folder and the current directory are in the sandbox (see ProgramSandbox); the
// mask list and an empty config\folders.ini are in place.
class MainTargetsTest : public testing::Test {
protected:
    MainTargetsTest() {
        test::TestApp();
        box.File("prog/config/ext.ini", "*.tmp;\r\n");
        box.File("prog/config/folders.ini", "");
        box.Folder("c");
        box.Folder("d");
        InstallDriveTable({TestDrive('C', box.Root() / "c", DriveType::Fixed),
                           TestDrive('D', box.Root() / "d", DriveType::Removable),
                           TestDrive('T', box.Root() / "", DriveType::Fixed)});
        InstallBrowseFolder([this](const std::string& title, QWidget* owner) {
            asked.emplace_back(title, owner);
            return picked;
        });
        InstallFileManagerProperties([this](const std::string& path) {
            properties.push_back(path);
            return true;
        });
    }
    ~MainTargetsTest() override {
        InstallBrowseFolder({});
        InstallFileManagerProperties({});
    }

    void Settings(bool rememberSelection, bool rememberFolders) const {
        box.File("prog/config/config.ini",
                 std::string("[Settings]\r\nRemSel=") + (rememberSelection ? "1" : "0") +
                     "\r\nRemFold=" + (rememberFolders ? "1" : "0") + "\r\n");
    }

    // A fresh main window, shown as the run loop shows it (this restores the targets).
    std::unique_ptr<MainWindow> Shown() {
        auto window = std::make_unique<MainWindow>();
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Every row as "caption|type|label|image|tick" (tick "x" or "-").
    static std::vector<std::string> Rows(const MainWindow& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.Controls().TargetList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = w.Controls().TargetList->topLevelItem(i);
            out.push_back(row->text(0).toStdString() + "|" + row->text(1).toStdString() + "|" +
                          row->text(2).toStdString() + "|" + std::to_string(RowImage(row)) + "|" +
                          (row->checkState(0) == Qt::Checked ? "x" : "-"));
        }
        return out;
    }

    static QTreeWidgetItem* Row(const MainWindow& w, int i) {
        return w.Controls().TargetList->topLevelItem(i);
    }
    static void Tick(const MainWindow& w, int i, bool on) {
        Row(w, i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    std::string FoldersIni() const { return box.Read("prog/config/folders.ini"); }

    test::ProgramSandbox box;
    test::MessageRecorder boxes;
    std::string picked;
    std::vector<std::pair<std::string, QWidget*>> asked;
    std::vector<std::string> properties;
};

const std::string Ready = " Ready!";
const std::string SelectDrive = " Select drive for scaning.";

// The drive rows of the fixture as Rows() shows them, unticked; the shell icons follow the
// folder picture in letter order.
const std::string C = "C:|Fixed (HDD)||1|";
const std::string D = "D:|Removable||2|";
const std::string T = "T:|Fixed (HDD)||3|";

TEST_F(MainTargetsTest, SavingWritesCaptionAndTickOfEveryRowInOrder) {
    {
        auto w = Shown();
        picked = "D:\\Data";
        w->Controls().AddMyFolder->trigger();
        Tick(*w, 0, true);
        Tick(*w, 3, true);
    }
    EXPECT_EQ(FoldersIni(), "C:\r\n1\r\nD:\r\n0\r\nT:\r\n0\r\nD:\\Data\r\n1\r\n");
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, RestoringFollowsTheTwoRememberSettings) {
    const std::string saved = "C:\r\n1\r\nD:\r\n0\r\nD:\\Data\r\n1\r\n";
    const std::string folder = "D:\\Data|My Folder||0|x";
    const struct {
        bool selection, folders;
        std::vector<std::string> rows;
        std::string status;
        std::string savedAfter;
    } cases[] = {
        {true,
         true,
         {C + "x", D + "-", T + "-", folder},
         Ready,
         "C:\r\n1\r\nD:\r\n0\r\nT:\r\n0\r\nD:\\Data\r\n1\r\n"},
        // Drive ticks need RememberSelection; My Folders keep theirs without it.
        {false,
         true,
         {C + "-", D + "-", T + "-", folder},
         Ready,
         "C:\r\n0\r\nD:\r\n0\r\nT:\r\n0\r\nD:\\Data\r\n1\r\n"},
        // Without RememberFolders the folders are gone, from the file too after this run.
        {true, false, {C + "x", D + "-", T + "-"}, Ready, "C:\r\n1\r\nD:\r\n0\r\nT:\r\n0\r\n"},
        {false,
         false,
         {C + "-", D + "-", T + "-"},
         SelectDrive,
         "C:\r\n0\r\nD:\r\n0\r\nT:\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.selection) + std::to_string(c.folders);
        box.File("prog/config/folders.ini", saved);
        Settings(c.selection, c.folders);
        {
            auto w = Shown();
            EXPECT_TRUE(test::SameLines(Rows(*w), c.rows)) << name;
            EXPECT_EQ(w->StatusText(0), c.status) << name;
            EXPECT_EQ(w->Controls().Start->isEnabled(), c.status == Ready) << name;
        }
        EXPECT_EQ(FoldersIni(), c.savedAfter) << name;
    }
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, ASavedDriveThatIsGoneComesBackAsAFolderAndMergesLater) {
    box.File("prog/config/folders.ini", "C:\r\n0\r\nQ:\r\n1\r\n");
    {
        auto w = Shown();
        EXPECT_TRUE(test::SameLines(
            Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-", "Q:|My Folder||0|x"})));
        // Two characters: selecting it shows the drive panel.
        w->Controls().TargetList->setCurrentItem(Row(*w, 3));
        EXPECT_TRUE(w->Controls().DrivePanel->isVisible());
        EXPECT_EQ(w->Controls().DriveText->text(), "Q:");
    }
    EXPECT_EQ(FoldersIni(), "C:\r\n0\r\nD:\r\n0\r\nT:\r\n0\r\nQ:\r\n1\r\n");

    // Q: is back and D: is gone: Q: merges into its drive row with the saved tick, D: turns
    // into a folder row.
    box.Folder("q");
    InstallDriveTable({TestDrive('C', box.Root() / "c", DriveType::Fixed),
                       TestDrive('Q', box.Root() / "q", DriveType::Removable),
                       TestDrive('T', box.Root() / "", DriveType::Fixed)});
    auto w = Shown();
    EXPECT_TRUE(test::SameLines(
        Rows(*w),
        (std::vector<std::string>{C + "-", "Q:|Removable||2|x", T + "-", "D:|My Folder||0|-"})));
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, LinesAreClassifiedOneByOneNotInPairs) {
    const struct {
        const char* file;
        std::vector<std::string> folders; // the rows after the drive rows
    } cases[] = {
        // Anything but exactly 0 or 1 after a caption is no tick, and is a caption itself.
        {"T:\\a\r\n2\r\nT:\\b\r\n1\r\n",
         {"T:\\a|My Folder||0|-", "2|My Folder||0|-", "T:\\b|My Folder||0|x"}},
        {"T:\\a\r\n\r\nT:\\b\r\n1\r\n",
         {"T:\\a|My Folder||0|-", "|My Folder||0|-", "T:\\b|My Folder||0|x"}},
        {"T:\\a\r\n 1\r\n0\r\n", {"T:\\a|My Folder||0|-", " 1|My Folder||0|-"}},
        // Two entries of one folder restore as two rows.
        {"T:\\x\r\n1\r\nT:\\x\r\n0\r\n", {"T:\\x|My Folder||0|x", "T:\\x|My Folder||0|-"}},
        // A drive line used once matches no further row; a second one never unticks.
        {"C:\r\n1\r\nC:\r\n0\r\n", {}},
        // A drive root chosen as a folder is not the drive.
        {"T:\\\r\n1\r\n", {"T:\\|My Folder||0|x"}},
        // Captions compare case-sensitively.
        {"c:\r\n1\r\n", {"c:|My Folder||0|x"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        box.File("prog/config/folders.ini", c.file);
        auto w = Shown();
        std::vector<std::string> rows = Rows(*w);
        ASSERT_GE(rows.size(), 3u) << c.file;
        EXPECT_EQ(rows[0], C + (std::string(c.file).rfind("C:\r\n1", 0) == 0 ? "x" : "-"))
            << c.file;
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.end()), c.folders) << c.file;
    }
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, AMissingFileIsReportedAndOnlyTheDrivesShow) {
    std::filesystem::remove(box.Native("prog/config/folders.ini"));
    {
        auto w = Shown();
        ASSERT_EQ(boxes.errors.size(), 1u);
        EXPECT_EQ(boxes.errors[0].rfind("Cannot open file \"T:\\prog\\config\\folders.ini\". ", 0),
                  0u)
            << boxes.errors[0];
        EXPECT_TRUE(
            test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->Controls().Start->isEnabled());
    }
    // Created at the end of the run.
    EXPECT_EQ(FoldersIni(), "C:\r\n0\r\nD:\r\n0\r\nT:\r\n0\r\n");
}

TEST_F(MainTargetsTest, ACaptionOnTheLastLineStopsTheRestoreWithTheMissingIndex) {
    const struct {
        bool selection;
        const char* file;
        std::vector<std::string> rows;
        const char* error; // "" for none
    } cases[] = {
        // Folder pass: the row is appended, then reading its flag fails.
        {true,
         "C:\r\n1\r\nT:\\x\r\n",
         {C + "x", D + "-", T + "-", "T:\\x|||0|-"},
         "List index out of bounds (3)"},
        // Merge pass: a matched drive reads its flag only under RememberSelection; then the
        // folder pass does not run.
        {true,
         "C:\r\n1\r\nT:\\x\r\n1\r\nD:\r\n",
         {C + "x", D + "-", T + "-"},
         "List index out of bounds (5)"},
        {false,
         "C:\r\n1\r\nT:\\x\r\n1\r\nD:\r\n",
         {C + "-", D + "-", T + "-", "T:\\x|My Folder||0|x"},
         ""},
    };
    for (const auto& c : cases) {
        box.File("prog/config/folders.ini", c.file);
        Settings(c.selection, true);
        boxes.errors.clear();
        auto w = Shown();
        EXPECT_TRUE(test::SameLines(Rows(*w), c.rows)) << c.file;
        if (*c.error) {
            ASSERT_EQ(boxes.errors.size(), 1u) << c.file;
            EXPECT_EQ(boxes.errors[0], c.error);
        } else {
            EXPECT_TRUE(boxes.errors.empty()) << c.file;
        }
    }
}

TEST_F(MainTargetsTest, AFileThatCannotBeCreatedIsReportedAndTheOldOneKept) {
    box.File("prog/config/folders.ini", "T:\\kept\r\n1\r\n");
    auto w = Shown();
    namespace fs = std::filesystem;
    fs::permissions(box.Native("prog/config/folders.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    w.reset();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "Cannot create file \"T:\\prog\\config\\folders.ini\". "
                               "Permission denied.");
    EXPECT_EQ(FoldersIni(), "T:\\kept\r\n1\r\n");
}

TEST_F(MainTargetsTest, NothingIsSavedWhenTheGeometryCannotBeWritten) {
    box.File("prog/config/folders.ini", "T:\\kept\r\n1\r\n");
    auto w = Shown();
    Tick(*w, 0, true);
    box.File("prog/config/config.ini", "[WPos]\r\n");
    namespace fs = std::filesystem;
    fs::permissions(box.Native("prog/config/config.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    w.reset();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "Unable to write to T:\\prog\\config\\config.ini.");
    EXPECT_EQ(FoldersIni(), "T:\\kept\r\n1\r\n");
}

TEST_F(MainTargetsTest, AddMyFolderAsksThePickerAndAppendsAnUntickedFolderRow) {
    auto w = Shown();
    picked = "T:\\Junk";
    w->Controls().AddMyFolder->trigger();
    picked = "T:\\Junk"; // the same folder again: a second row
    w->Controls().AddMyFolder->trigger();
    picked = "T:\\"; // a drive root: not the drive row
    w->Controls().AddMyFolder->trigger();
    ASSERT_EQ(asked.size(), 3u);
    for (const auto& [title, owner] : asked) {
        EXPECT_EQ(title, "Select the Folder:");
        EXPECT_EQ(owner, nullptr); // the application, not the main window
    }
    const std::vector<std::string> expected = {C + "-",
                                               D + "-",
                                               T + "-",
                                               "T:\\Junk|My Folder||0|-",
                                               "T:\\Junk|My Folder||0|-",
                                               "T:\\|My Folder||0|-"};
    EXPECT_TRUE(test::SameLines(Rows(*w), expected));

    picked = ""; // cancelled
    w->Controls().AddMyFolder->trigger();
    EXPECT_TRUE(test::SameLines(Rows(*w), expected));
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());

    // Both copies are saved and both come back.
    w.reset();
    auto again = Shown();
    EXPECT_TRUE(test::SameLines(Rows(*again), expected));
}

TEST_F(MainTargetsTest, AFolderWhosePathHoldsALineBreakIsRefused) {
    // Such names exist on disk, and the picker hands them on as they are.
    box.Folder("two\nlines");
    ASSERT_EQ(PickedFolderPath(box.Native("two\nlines")), "T:\\two\nlines");
    auto w = Shown();
    for (const char* path : {"T:\\two\nlines", "T:\\two\rlines", "T:\\end\r\n"}) {
        picked = path;
        w->Controls().AddMyFolder->trigger();
    }
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
    ASSERT_EQ(boxes.errors.size(), 3u);
    EXPECT_EQ(boxes.errors[0],
              "Cannot add the folder \"T:\\two\nlines\": its path holds a line break.");
    w.reset();
    EXPECT_EQ(FoldersIni(), "C:\r\n0\r\nD:\r\n0\r\nT:\r\n0\r\n");
    EXPECT_EQ(boxes.errors.size(), 3u); // the end saved without a complaint
}

TEST_F(MainTargetsTest, StatusTextAndStartFollowTheTicks) {
    auto w = Shown();
    EXPECT_EQ(w->StatusText(0), SelectDrive);
    EXPECT_FALSE(w->Controls().Start->isEnabled());

    w->Controls().TickAllTargets->trigger();
    EXPECT_EQ(w->StatusText(0), Ready);
    EXPECT_TRUE(w->Controls().Start->isEnabled());
    w->Controls().UntickAllTargets->trigger();
    EXPECT_EQ(w->StatusText(0), SelectDrive);
    EXPECT_FALSE(w->Controls().Start->isEnabled());
    w->Controls().InvertTargetTicks->trigger();
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "x", D + "x", T + "x"})));
    EXPECT_EQ(w->StatusText(0), Ready);

    // The user's own tick on the last row only.
    w->Controls().UntickAllTargets->trigger();
    Tick(*w, 2, true);
    EXPECT_EQ(w->StatusText(0), Ready);
    EXPECT_TRUE(w->Controls().Start->isEnabled());
    Tick(*w, 2, false);
    EXPECT_EQ(w->StatusText(0), SelectDrive);
    EXPECT_FALSE(w->Controls().Start->isEnabled());

    // No rows at all: nothing changes.
    Tick(*w, 1, true);
    w->Controls().TargetList->clear();
    w->TargetListChange();
    EXPECT_EQ(w->StatusText(0), Ready);
    EXPECT_TRUE(w->Controls().Start->isEnabled());
}

TEST_F(MainTargetsTest, DoubleClickTogglesTheFocusedRow) {
    auto w = Shown();
    w->TargetListDblClick(); // no focused row
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));

    // The focused row need not be selected.
    w->Controls().TargetList->selectionModel()->setCurrentIndex(
        w->Controls().TargetList->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(w->Controls().TargetList->selectedItems().isEmpty());
    w->TargetListDblClick();
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "x", T + "-"})));
    EXPECT_EQ(w->StatusText(0), Ready);
    EXPECT_TRUE(w->Controls().Start->isEnabled());

    // A real double-click on the Type cell of the only ticked row unticks it.
    w->Controls().TargetList->setCurrentItem(nullptr);
    const QRect cell = w->Controls().TargetList->visualItemRect(Row(*w, 1));
    const QPoint typeCell(w->Controls().TargetList->header()->sectionPosition(1) + 10,
                          cell.center().y());
    QWidget* viewport = w->Controls().TargetList->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, typeCell);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, typeCell); // the second press
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, typeCell);
    EXPECT_EQ(w->Controls().TargetList->currentItem(), Row(*w, 1));
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
    EXPECT_EQ(w->StatusText(0), SelectDrive);
    EXPECT_FALSE(w->Controls().Start->isEnabled());
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, RemoveTakesTheSelectedRowAndLeavesStatusAndStartAlone) {
    auto w = Shown();
    picked = "T:\\Junk";
    w->Controls().AddMyFolder->trigger();
    w->Controls().RemoveTarget->trigger(); // nothing selected
    EXPECT_EQ(w->Controls().TargetList->topLevelItemCount(), 4);

    // The only ticked row goes: Start stays on and the text stays until the next change.
    Tick(*w, 3, true);
    w->Controls().TargetList->setCurrentItem(Row(*w, 3));
    w->Controls().RemoveTarget->trigger();
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
    EXPECT_EQ(w->StatusText(0), Ready);
    EXPECT_TRUE(w->Controls().Start->isEnabled());

    // Selecting a row is such a change.
    w->Controls().TargetList->setCurrentItem(Row(*w, 0));
    EXPECT_EQ(w->StatusText(0), SelectDrive);
    EXPECT_FALSE(w->Controls().Start->isEnabled());

    // Drive rows go too; the selection does not move on, so a second Remove takes nothing.
    w->Controls().RemoveTarget->trigger();
    EXPECT_TRUE(w->Controls().TargetList->selectedItems().isEmpty());
    w->Controls().RemoveTarget->trigger();
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{D + "-", T + "-"})));
    EXPECT_TRUE(boxes.errors.empty());

    // A removed drive is listed again, unticked, at the next start.
    w.reset();
    EXPECT_EQ(FoldersIni(), "D:\r\n0\r\nT:\r\n0\r\n");
    auto again = Shown();
    EXPECT_TRUE(
        test::SameLines(Rows(*again), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
}

TEST_F(MainTargetsTest, AnEmptyListSavesAnEmptyFileThatRestoresWithoutError) {
    {
        auto w = Shown();
        while (w->Controls().TargetList->topLevelItemCount() > 0) {
            w->Controls().TargetList->setCurrentItem(Row(*w, 0));
            w->Controls().RemoveTarget->trigger();
        }
    }
    EXPECT_TRUE(box.Exists("prog/config/folders.ini"));
    EXPECT_EQ(FoldersIni(), "");
    auto w = Shown();
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, PropertiesShowsTheSelectedCaptionAsItStands) {
    box.Folder("Junk");
    auto w = Shown();
    picked = "T:\\Junk";
    w->Controls().AddMyFolder->trigger();
    w->Controls().TargetProperties->trigger(); // nothing selected
    EXPECT_TRUE(properties.empty());
    w->Controls().TargetList->setCurrentItem(Row(*w, 0));
    w->Controls().TargetProperties->trigger();
    w->Controls().TargetList->setCurrentItem(Row(*w, 3));
    w->Controls().TargetProperties->trigger();
    EXPECT_EQ(properties, (std::vector<std::string>{"C:", "T:\\Junk"}));
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());
}

} // namespace

// A double-click on the empty part of the list, below the last row, ticks (toggles) the focused
// row, which need not be selected.
TEST_F(MainTargetsTest, DoubleClickOnTheEmptyPartTogglesTheFocusedRow) {
    auto w = Shown();
    QTreeWidget* list = w->Controls().TargetList;
    list->resize(list->width(), 400);
    list->selectionModel()->setCurrentIndex(list->model()->index(2, 0),
                                            QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(list->selectedItems().isEmpty());
    const QRect last = list->visualItemRect(Row(*w, 2));
    const QPoint empty(20, last.bottom() + 40);
    ASSERT_EQ(list->itemAt(empty), nullptr);
    QWidget* viewport = list->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "x"})));
    EXPECT_EQ(w->StatusText(0), Ready);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
    EXPECT_TRUE(boxes.errors.empty());
}
