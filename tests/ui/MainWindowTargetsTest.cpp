// The target list's commands, its status text and Start, and config\folders.ini across runs.
#include "UiTest.h"
#include "platform/PathRules.h"
#include "support/LineDiff.h"
#include "support/ProgramSandbox.h"
#include "ui/qt/BrowseFolderDialog.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/ShellHelpers.h"
#include "ui/qt/ShellIcons.h"
#include "ui/qt/TargetCaptions.h"

#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace sweepora;
using sweepora::test::TestDrive;

namespace {

// The lines each followed by CR LF, as folders.ini holds them.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Drives C: (fixed) and D: (removable) beside the sandbox T:, so TargetList starts as C:, D:, T:
// (on Linux their mount points: the sandbox's folders c and d, and the sandbox itself).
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

    // The caption of drive `letter`'s row: "C:" on Windows; on Linux its mount point, the
    // sandbox's folder of that name (the sandbox itself for T:).
    std::string Drive(char letter) const {
#ifdef _WIN32
        return std::string(1, letter) + ":";
#else
        return letter == 'T'
                   ? box.Caption()
                   : box.Native(std::string(1, static_cast<char>(letter - 'A' + 'a'))).string();
#endif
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

    std::string FoldersIni() const {
        return box.Read("prog/config/folders.ini");
    }

    test::ProgramSandbox box;
    test::MessageRecorder boxes;
    std::string picked;
    std::vector<std::pair<std::string, QWidget*>> asked;
    std::vector<std::string> properties;
    // The drive captions, and the drive rows as Rows() shows them, unticked; the shell icons
    // follow the folder picture in the table's order.
    const std::string c = Drive('C'), d = Drive('D'), t = Drive('T');
    const std::string C = c + "|Fixed (HDD)||1|", D = d + "|Removable||2|",
                      T = t + "|Fixed (HDD)||3|";
    const std::string junk = box.Path("Junk");
};

const std::string Ready = " Ready!";
const std::string SelectDrive = " Select drive for scaning.";

std::string MyFolder(const std::string& caption, bool ticked) {
    return caption + "|My Folder||0|" + (ticked ? "x" : "-");
}

TEST_F(MainTargetsTest, SavingWritesCaptionAndTickOfEveryRowInOrder) {
    const std::string data = box.Path("d/Data");
    {
        auto w = Shown();
        picked = data;
        w->Controls().AddMyFolder->trigger();
        Tick(*w, 0, true);
        Tick(*w, 3, true);
    }
    EXPECT_EQ(FoldersIni(), Lines({c, "1", d, "0", t, "0", data, "1"}));
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, RestoringFollowsTheTwoRememberSettings) {
    const std::string data = box.Path("d/Data");
    const std::string saved = Lines({c, "1", d, "0", data, "1"});
    const std::string folder = MyFolder(data, true);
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
         Lines({c, "1", d, "0", t, "0", data, "1"})},
        // Drive ticks need RememberSelection; My Folders keep theirs without it.
        {false,
         true,
         {C + "-", D + "-", T + "-", folder},
         Ready,
         Lines({c, "0", d, "0", t, "0", data, "1"})},
        // Without RememberFolders the folders are gone, from the file too after this run.
        {true, false, {C + "x", D + "-", T + "-"}, Ready, Lines({c, "1", d, "0", t, "0"})},
        {false, false, {C + "-", D + "-", T + "-"}, SelectDrive, Lines({c, "0", d, "0", t, "0"})},
    };
    for (const auto& k : cases) {
        const std::string name = std::to_string(k.selection) + std::to_string(k.folders);
        box.File("prog/config/folders.ini", saved);
        Settings(k.selection, k.folders);
        {
            auto w = Shown();
            EXPECT_TRUE(test::SameLines(Rows(*w), k.rows)) << name;
            EXPECT_EQ(w->StatusText(0), k.status) << name;
            EXPECT_EQ(w->Controls().Start->isEnabled(), k.status == Ready) << name;
        }
        EXPECT_EQ(FoldersIni(), k.savedAfter) << name;
    }
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, ASavedDriveThatIsGoneComesBackAsAFolderAndMergesLater) {
    const std::string q = Drive('Q');
    box.File("prog/config/folders.ini", Lines({c, "0", q, "1"}));
    {
        auto w = Shown();
        EXPECT_TRUE(test::SameLines(
            Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-", MyFolder(q, true)})));
        w->Controls().TargetList->setCurrentItem(Row(*w, 3));
#ifdef _WIN32
        // Two characters: selecting it shows the drive panel.
        EXPECT_TRUE(w->Controls().DrivePanel->isVisible());
        EXPECT_EQ(w->Controls().DriveText->text().toStdString(), q);
#else
        // No listed drive has that mount point: a folder like any other.
        EXPECT_FALSE(w->Controls().DrivePanel->isVisible());
#endif
    }
    EXPECT_EQ(FoldersIni(), Lines({c, "0", d, "0", t, "0", q, "1"}));

    // Q: is back and D: is gone: Q: merges into its drive row with the saved tick, D: turns
    // into a folder row.
    box.Folder("q");
    InstallDriveTable({TestDrive('C', box.Root() / "c", DriveType::Fixed),
                       TestDrive('Q', box.Root() / "q", DriveType::Removable),
                       TestDrive('T', box.Root() / "", DriveType::Fixed)});
    auto w = Shown();
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", q + "|Removable||2|x",
                                                                    T + "-", MyFolder(d, false)})));
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, LinesAreClassifiedOneByOneNotInPairs) {
    const std::string a = box.Path("a"), b = box.Path("b"), x = box.Path("x");
#ifdef _WIN32
    const std::string otherCase = "c:";
#else
    const std::string otherCase = box.Native("C").string();
#endif
    const struct {
        std::string file;
        bool cTicked;
        std::vector<std::string> folders; // the rows after the drive rows
    } cases[] = {
        // Anything but exactly 0 or 1 after a caption is no tick, and is a caption itself.
        {Lines({a, "2", b, "1"}),
         false,
         {MyFolder(a, false), MyFolder("2", false), MyFolder(b, true)}},
        {Lines({a, "", b, "1"}),
         false,
         {MyFolder(a, false), MyFolder("", false), MyFolder(b, true)}},
        {Lines({a, " 1", "0"}), false, {MyFolder(a, false), MyFolder(" 1", false)}},
        // Two entries of one folder restore as two rows.
        {Lines({x, "1", x, "0"}), false, {MyFolder(x, true), MyFolder(x, false)}},
        // A drive line used once matches no further row; a second one never unticks.
        {Lines({c, "1", c, "0"}), true, {}},
#ifdef _WIN32
        // A drive root chosen as a folder is not the drive.
        {Lines({"T:\\", "1"}), false, {MyFolder("T:\\", true)}},
#endif
        // Captions compare case-sensitively.
        {Lines({otherCase, "1"}), false, {MyFolder(otherCase, true)}},
        {"", false, {}},
    };
    for (const auto& k : cases) {
        box.File("prog/config/folders.ini", k.file);
        auto w = Shown();
        std::vector<std::string> rows = Rows(*w);
        ASSERT_GE(rows.size(), 3u) << k.file;
        EXPECT_EQ(rows[0], C + (k.cTicked ? "x" : "-")) << k.file;
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.end()), k.folders) << k.file;
    }
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(MainTargetsTest, AMissingFileIsReportedAndOnlyTheDrivesShow) {
    std::filesystem::remove(box.Native("prog/config/folders.ini"));
    {
        auto w = Shown();
        ASSERT_EQ(boxes.errors.size(), 1u);
        EXPECT_EQ(boxes.errors[0].rfind(
                      "Cannot open file \"" + box.Path("prog/config/folders.ini") + "\". ", 0),
                  0u)
            << boxes.errors[0];
        EXPECT_TRUE(
            test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->Controls().Start->isEnabled());
    }
    // Created at the end of the run.
    EXPECT_EQ(FoldersIni(), Lines({c, "0", d, "0", t, "0"}));
}

TEST_F(MainTargetsTest, ACaptionOnTheLastLineStopsTheRestoreWithTheMissingIndex) {
    const std::string x = box.Path("x");
    const struct {
        bool selection;
        std::string file;
        std::vector<std::string> rows;
        const char* error; // "" for none
    } cases[] = {
        // Folder pass: the row is appended, then reading its flag fails.
        {true,
         Lines({c, "1", x}),
         {C + "x", D + "-", T + "-", x + "|||0|-"},
         "List index out of bounds (3)"},
        // Merge pass: a matched drive reads its flag only under RememberSelection; then the
        // folder pass does not run.
        {true,
         Lines({c, "1", x, "1", d}),
         {C + "x", D + "-", T + "-"},
         "List index out of bounds (5)"},
        {false, Lines({c, "1", x, "1", d}), {C + "-", D + "-", T + "-", MyFolder(x, true)}, ""},
    };
    for (const auto& k : cases) {
        box.File("prog/config/folders.ini", k.file);
        Settings(k.selection, true);
        boxes.errors.clear();
        auto w = Shown();
        EXPECT_TRUE(test::SameLines(Rows(*w), k.rows)) << k.file;
        if (*k.error) {
            ASSERT_EQ(boxes.errors.size(), 1u) << k.file;
            EXPECT_EQ(boxes.errors[0], k.error);
        } else {
            EXPECT_TRUE(boxes.errors.empty()) << k.file;
        }
    }
}

TEST_F(MainTargetsTest, AFileThatCannotBeCreatedIsReportedAndTheOldOneKept) {
    const std::string kept = Lines({box.Path("kept"), "1"});
    box.File("prog/config/folders.ini", kept);
    auto w = Shown();
    namespace fs = std::filesystem;
    fs::permissions(box.Native("prog/config/folders.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    w.reset();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "Cannot create file \"" + box.Path("prog/config/folders.ini") +
                                   "\". Permission denied.");
    EXPECT_EQ(FoldersIni(), kept);
}

TEST_F(MainTargetsTest, NothingIsSavedWhenTheGeometryCannotBeWritten) {
    const std::string kept = Lines({box.Path("kept"), "1"});
    box.File("prog/config/folders.ini", kept);
    auto w = Shown();
    Tick(*w, 0, true);
    box.File("prog/config/config.ini", "[WPos]\r\n");
    namespace fs = std::filesystem;
    fs::permissions(box.Native("prog/config/config.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    w.reset();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "Unable to write to " + box.ConfigIniPath() + ".");
    EXPECT_EQ(FoldersIni(), kept);
}

TEST_F(MainTargetsTest, AddMyFolderAsksThePickerAndAppendsAnUntickedFolderRow) {
    // A drive's top folder as the picker names it: "T:\" on Windows, the mount point on Linux.
    const std::string top = WithoutFinalSeparator(box.Path());
    auto w = Shown();
    picked = junk;
    w->Controls().AddMyFolder->trigger();
    picked = junk; // the same folder again: a second row
    w->Controls().AddMyFolder->trigger();
    picked = top; // a drive's top folder: not the drive row
    w->Controls().AddMyFolder->trigger();
    ASSERT_EQ(asked.size(), 3u);
    for (const auto& [title, owner] : asked) {
        EXPECT_EQ(title, "Select the Folder:");
        EXPECT_EQ(owner, nullptr); // the application, not the main window
    }
    const std::vector<std::string> expected = {C + "-",
                                               D + "-",
                                               T + "-",
                                               MyFolder(junk, false),
                                               MyFolder(junk, false),
                                               MyFolder(top, false)};
    EXPECT_TRUE(test::SameLines(Rows(*w), expected));

    picked = ""; // cancelled
    w->Controls().AddMyFolder->trigger();
    EXPECT_TRUE(test::SameLines(Rows(*w), expected));
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());

    // Both copies are saved and both come back.
    w.reset();
    auto again = Shown();
#ifdef _WIN32
    EXPECT_TRUE(test::SameLines(Rows(*again), expected));
#else
    // The mount point is the drive's own caption: saved, it comes back as the drive row.
    EXPECT_TRUE(test::SameLines(Rows(*again),
                                std::vector<std::string>(expected.begin(), expected.end() - 1)));
#endif
}

TEST_F(MainTargetsTest, AFolderWhosePathHoldsALineBreakIsRefused) {
    // Such names exist on disk, and the picker hands them on as they are.
    box.Folder("two\nlines");
    ASSERT_EQ(PickedFolderPath(box.Native("two\nlines").string()), box.Path("two\nlines"));
    auto w = Shown();
    for (const char* name : {"two\nlines", "two\rlines", "end\r\n"}) {
        picked = box.Path(name);
        w->Controls().AddMyFolder->trigger();
    }
    EXPECT_TRUE(test::SameLines(Rows(*w), (std::vector<std::string>{C + "-", D + "-", T + "-"})));
    ASSERT_EQ(boxes.errors.size(), 3u);
    EXPECT_EQ(boxes.errors[0], "Cannot add the folder \"" + box.Path("two\nlines") +
                                   "\": its path holds a line break.");
    w.reset();
    EXPECT_EQ(FoldersIni(), Lines({c, "0", d, "0", t, "0"}));
    EXPECT_EQ(boxes.errors.size(), 3u); // the end saved without a complaint
}

#ifndef _WIN32
// A folders.ini an earlier build wrote speaks Windows paths over drive letters ("/" was C:, the
// sandbox another letter): it is read through those letters, and the next save is native.
TEST_F(MainTargetsTest, AFileInTheEarlierFormIsReadThroughTheOldLettersAndSavedNative) {
    InstallDriveTable(
        {TestDrive('C', "/", DriveType::Fixed), TestDrive('T', box.Root(), DriveType::Fixed)});
    std::string oldJunk = "C:" + box.Native("Junk").string(); // the sandbox seen through C:
    std::replace(oldJunk.begin(), oldJunk.end(), '/', '\\');
    const std::string keep = box.Path("Keep");
    box.File("prog/config/folders.ini", Lines({"C:", "1", oldJunk, "1", "T:\\Keep", "0"}));
    {
        auto w = Shown();
        EXPECT_TRUE(test::SameLines(
            Rows(*w), (std::vector<std::string>{"/|Fixed (HDD)||1|x", t + "|Fixed (HDD)||2|-",
                                                MyFolder(junk, true), MyFolder(keep, false)})));
        EXPECT_TRUE(boxes.errors.empty());
    }
    EXPECT_EQ(FoldersIni(), Lines({"/", "1", t, "0", junk, "1", keep, "0"}));
}

// On Linux a drive is its mount point: the row's caption and the panel's first line; the panel's
// serial is the file system's UUID where it has one.
TEST_F(MainTargetsTest, DrivesAreListedAndShownByTheirMountPoints) {
    box.Folder("home");
    box.Folder("media/ann/STICK");
    DriveInfo stick = TestDrive('E', box.Root() / "media/ann/STICK", DriveType::Removable, "STICK");
    stick.uuid = "1234-ABCD";
    InstallDriveTable(
        {TestDrive('C', box.Root() / "home", DriveType::Fixed, "HOME", 0xBEEF), stick});
    const std::string home = box.Path("home"), media = box.Path("media/ann/STICK");
    auto w = Shown();
    EXPECT_TRUE(
        test::SameLines(Rows(*w), (std::vector<std::string>{home + "|Fixed (HDD)|HOME|1|-",
                                                            media + "|Removable|STICK|2|-"})));
    const struct {
        int row;
        std::string caption, serial;
    } cases[] = {{1, media, "1234-ABCD"}, {0, home, "0000BEEF"}};
    for (const auto& k : cases) {
        w->Controls().TargetList->setCurrentItem(Row(*w, k.row));
        EXPECT_TRUE(w->Controls().DrivePanel->isVisible()) << k.caption;
        EXPECT_EQ(w->Controls().DriveText->text().toStdString(), k.caption);
        EXPECT_EQ(w->Controls().SerialText->text().toStdString(),
                  "Serial \xE2\x84\x96:            " + k.serial);
    }
    EXPECT_TRUE(boxes.errors.empty());
}

// A folder's name need not be UTF-8: the row shows it decoded and keeps its bytes, which the
// save writes, the restore reads and the scan searches.
TEST_F(MainTargetsTest, AMyFolderWhoseNameIsNotUtf8KeepsItsBytes) {
    const std::string bad = box.Path("bad\xFF");
    box.File("bad\xFF/x.tmp", "12345");
    box.File("bad\xFF/x.txt");
    picked = bad;
    {
        auto w = Shown();
        w->Controls().AddMyFolder->trigger();
        ASSERT_EQ(w->Controls().TargetList->topLevelItemCount(), 4);
        EXPECT_EQ(Row(*w, 3)->text(0), QString::fromStdString(DisplayText(bad)));
        EXPECT_TRUE(Row(*w, 3)->text(0).endsWith(QChar(0xFFFD)));
        EXPECT_EQ(TargetCaption(Row(*w, 3)), bad);
        Tick(*w, 3, true);
    }
    EXPECT_EQ(FoldersIni(), Lines({c, "0", d, "0", t, "0", bad, "1"}));
    auto w = Shown();
    ASSERT_EQ(w->Controls().TargetList->topLevelItemCount(), 4);
    EXPECT_EQ(TargetCaption(Row(*w, 3)), bad);
    EXPECT_EQ(Row(*w, 3)->checkState(0), Qt::Checked);
    w->Controls().Start->trigger();
    ASSERT_EQ(w->Results->RowCount(), 1);
    EXPECT_EQ(w->Results->Entry(0).Path, bad + "/");
    EXPECT_EQ(w->Results->Entry(0).File, "x.tmp");
    EXPECT_TRUE(boxes.errors.empty());
}
#endif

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
    picked = junk;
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
    EXPECT_EQ(FoldersIni(), Lines({d, "0", t, "0"}));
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
    picked = junk;
    w->Controls().AddMyFolder->trigger();
    w->Controls().TargetProperties->trigger(); // nothing selected
    EXPECT_TRUE(properties.empty());
    w->Controls().TargetList->setCurrentItem(Row(*w, 0));
    w->Controls().TargetProperties->trigger();
    w->Controls().TargetList->setCurrentItem(Row(*w, 3));
    w->Controls().TargetProperties->trigger();
    EXPECT_EQ(properties, (std::vector<std::string>{c, junk}));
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
