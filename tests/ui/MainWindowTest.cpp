/*
 * Tests the main window's start-up and shutdown: the geometry it reads from and writes back to
 * config.ini, the order of its show handlers, the first state of the target and result lists,
 * toolbars, menus, tick commands on both lists, the drive panel, the ways to end the run loop and
 * the help window. Each fixture test starts from a sandboxed program folder with a mask list, an
 * empty folders.ini and a five-drive table. Destroying the window is what writes config.ini, so
 * tests read the file only after the window's unique_ptr has left its scope or been reset.
 * FitWindowOnScreens is also tested on its own, without a window.
 */
#include "ui/qt/MainWindow.h"
#include "UiTest.h"
#include "platform/Volumes.h"
#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "support/ProgramSandbox.h"
#include "targets/DrivePanel.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/ShellIcons.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace sweepora;
using sweepora::test::TestDrive;

namespace {

// A program folder and a current directory in a sandbox (see ProgramSandbox), with a mask list,
// and a drive table: C: fixed, D: removable without a label, E: a CD-ROM, F: a network drive,
// T: the sandbox itself. On Linux each is listed by its mount point, a folder of the sandbox.
class MainWindowTest : public testing::Test {
protected:
    // Only the folders c and d are created; e and f stay absent, which is harmless because the
    // CD-ROM and network drives get no rows. Every drive carries the serial 0xBEEF, which the
    // panel shows as "0000BEEF". No config.ini is written here, so a window starts with the
    // default geometry unless a test writes one.
    MainWindowTest() {
        test::TestApp();
        box.File("prog/config/ext.ini", "*.tmp;\r\n");
        box.File("prog/config/folders.ini", "");
        box.Folder("c");
        box.Folder("d");
        // The table order is C, D, E, F, T; after the filtering the target list keeps that order,
        // so its rows are C, D, T at indices 0, 1, 2.
        InstallDriveTable({TestDrive('C', box.Root() / "c", DriveType::Fixed, "SYSTEM", 0xBEEF),
                           TestDrive('D', box.Root() / "d", DriveType::Removable, "", 0xBEEF),
                           TestDrive('E', box.Root() / "e", DriveType::CdRom, "CD", 0xBEEF),
                           TestDrive('F', box.Root() / "f", DriveType::Remote, "NET", 0xBEEF),
                           TestDrive('T', box.Root() / "", DriveType::Fixed, "SANDBOX", 0xBEEF)});
    }

    // The caption of a drive's row: "C:" on Windows, its mount point on Linux.
    std::string Drive(char letter) const {
#ifdef _WIN32
        // For example 'D' gives "D:".
        return std::string(1, letter) + ":";
#else
        // On Linux the letter is lowered to name a sandbox folder: 'D' - 'A' + 'a' is 'd', so D:
        // is the folder d; T: is the sandbox itself, named by its caption.
        return letter == 'T'
                   ? box.Caption()
                   : box.Native(std::string(1, static_cast<char>(letter - 'A' + 'a'))).string();
#endif
    }
    // The three drive rows as Captions() gives them.
    std::vector<std::string> DriveRows() const {
        // E: and F: are left out because only fixed and removable drives are listed; D: has an
        // empty label, so its entry ends in "|".
        return {Drive('C') + "|Fixed (HDD)|SYSTEM", Drive('D') + "|Removable|",
                Drive('T') + "|Fixed (HDD)|SANDBOX"};
    }

    // A fresh main window, shown as the run loop shows it.
    std::unique_ptr<MainWindow> Shown() {
        auto window = std::make_unique<MainWindow>();
        window->show();
        // Processing events lets the show handlers, which fill the lists and the status text,
        // finish before a test looks at the window.
        QApplication::processEvents();
        return window;
    }

    // Each row as "caption|type|label", without the image index or tick, which the tests here
    // check separately.
    std::vector<std::string> Captions(const QTreeWidget* list) const {
        std::vector<std::string> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(list->topLevelItem(i)->text(0).toStdString() + "|" +
                          list->topLevelItem(i)->text(1).toStdString() + "|" +
                          list->topLevelItem(i)->text(2).toStdString());
        return out;
    }

    // The raw text is returned so that tests can compare key order and the CR LF line ends
    // exactly.
    std::string ConfigIni() const {
        return box.Read("prog/config/config.ini");
    }

    // Holds the sandboxed program folder and current directory for the test's lifetime.
    test::ProgramSandbox box;
    // Collects the error and message boxes the window raises; most tests end by expecting no
    // errors.
    test::MessageRecorder boxes;
};

// With no config.ini the window takes position 10,10, size 750x550 and a 260-pixel upper area.
TEST_F(MainWindowTest, FirstStartUsesTheDefaultGeometry) {
    auto w = Shown();
    EXPECT_EQ(w->pos(), QPoint(10, 10));
    EXPECT_EQ(w->size(), QSize(750, 550));
    EXPECT_EQ(w->Controls().Pages->height(), 260);
    EXPECT_EQ(w->windowTitle(), "Sweepora Lite 1.0");
    EXPECT_TRUE(boxes.errors.empty());
}

// A stored geometry that lies at least partly on a screen is used unchanged, and a split of 0
// keeps the upper area collapsed on the next start.
TEST_F(MainWindowTest, StoredGeometryThatFitsIsAppliedAsRead) {
    box.File("prog/config/config.ini", "[WPos]\r\nx=-40\r\ny=3\r\nh=420\r\nw=640\r\nsplit=0\r\n");
    auto w = Shown();
    EXPECT_EQ(w->pos(), QPoint(-40, 3)); // partly off the screen: as stored
    EXPECT_EQ(w->size(), QSize(640, 420));
    EXPECT_EQ(w->Controls().Pages->height(), 0); // collapsed upper area stays collapsed
    EXPECT_EQ(w->Controls().ListSplitter->UpperHeight(), 0);
}

// A stored geometry that no screen can show never makes the program unusable: the size is
// clamped to the screen and to a minimum that shows every control, a window wholly off every
// screen comes onto the primary one, the split stays inside the window, and the geometry used is
// what is written back.
TEST_F(MainWindowTest, StoredGeometryIsClampedToTheScreen) {
    // The expected bounds are built from the primary screen's available area, so the cases hold at
    // any screen size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* ini;
        QRect bounds;
        int split;
    } cases[] = {
        {"[WPos]\r\nx=0\r\ny=0\r\nh=100000\r\nw=100000\r\nsplit=260\r\n",
         QRect(0, 0, screen.width(), screen.height()), 260},
        {"[WPos]\r\nx=10\r\ny=10\r\nh=0\r\nw=0\r\nsplit=260\r\n",
         QRect(10, 10, MainWindowMinimum.width(), MainWindowMinimum.height()),
         MaxUpperHeight(MainWindowMinimum.height())},
        {"[WPos]\r\nx=-40\r\ny=3000\r\nh=420\r\nw=640\r\nsplit=100000\r\n",
         QRect(screen.topLeft(), QSize(640, 420)), MaxUpperHeight(420)},
        {"[WPos]\r\nx=-5000\r\ny=-5000\r\nh=420\r\nw=640\r\nsplit=-7\r\n",
         QRect(screen.topLeft(), QSize(640, 420)), 0},
    };
    // Each case writes its own config.ini, shows and destroys a window inside the inner block,
    // then reads the written keys back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        box.File("prog/config/config.ini", c.ini);
        {
            auto w = Shown();
            EXPECT_EQ(QRect(w->pos(), w->size()), c.bounds);
            EXPECT_EQ(w->Controls().ListSplitter->UpperHeight(), c.split);
        }
        // Read only after the window is gone, since destruction is what writes the keys; the -1
        // defaults make a missing key fail the comparison.
        const IniFile ini(ConfigIniPath());
        EXPECT_EQ(QRect(ini.ReadInteger("WPos", "x", -1), ini.ReadInteger("WPos", "y", -1),
                        ini.ReadInteger("WPos", "w", -1), ini.ReadInteger("WPos", "h", -1)),
                  c.bounds);
        EXPECT_EQ(ini.ReadInteger("WPos", "split", -1), c.split);
    }
}

// Two side-by-side screens: 0..1920 and 1920..3200. A window at 2000,20 lies only on the second,
// so its 5000x5000 is cut to that screen's 1280x1000. One at 1800,20 overlaps the first by 120
// pixels and the second by 580, and 700x500 fits the second, so it stays. A window on no screen
// moves to 0,0 and keeps its size.
TEST(FitWindowOnScreens, TheScreenOverlappedMostDecides) {
    const QList<QRect> screens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
    const QSize minimum(520, 360);
    struct Case {
        QRect wanted, placed;
    } cases[] = {
        {QRect(10, 10, 750, 550), QRect(10, 10, 750, 550)},         // fits: as stored
        {QRect(2000, 20, 5000, 5000), QRect(2000, 20, 1280, 1000)}, // clamped to its screen
        {QRect(1800, 20, 700, 500), QRect(1800, 20, 700, 500)},     // across two: as stored
        {QRect(100, 100, 1, 1), QRect(100, 100, 520, 360)},         // at least the minimum
        {QRect(9000, 9000, 700, 500), QRect(0, 0, 700, 500)},       // off every screen
        {QRect(-3000, 10, 700, 500), QRect(0, 0, 700, 500)},
    };
    // The wanted x labels a failure, since it differs in all but the first case.
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowOnScreens(c.wanted, screens, 0, minimum), c.placed) << c.wanted.x();
}

// Geometry set by code is written on destruction in the order x, y, h, w, split, with h before w.
TEST_F(MainWindowTest, DestroyingTheWindowWritesTheGeometryInOrder) {
    {
        auto w = Shown();
        w->move(33, 44);
        w->resize(700, 480);
        w->Controls().ListSplitter->SetUpperHeight(120);
        // The move, resize and split change take effect through events, so they are processed
        // before the upper area's height is checked.
        QApplication::processEvents();
        EXPECT_EQ(w->Controls().Pages->height(), 120);
    }
    const std::string ini = ConfigIni();
    EXPECT_EQ(ini, "[WPos]\r\nx=33\r\ny=44\r\nh=480\r\nw=700\r\nsplit=120\r\n");
    EXPECT_TRUE(boxes.errors.empty());

    // The next start comes back where this one ended.
    auto again = Shown();
    EXPECT_EQ(again->pos(), QPoint(33, 44));
    EXPECT_EQ(again->size(), QSize(700, 480));
    EXPECT_EQ(again->Controls().Pages->height(), 120);
}

// The maximized position and size are what is written, with no maximized flag, so the next start
// shows a normal window of that size.
TEST_F(MainWindowTest, AMaximizedWindowIsStoredWithItsMaximizedBounds) {
    {
        auto w = Shown();
        w->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(w->isMaximized());
        const QRect maximized(w->pos(), w->size());
        w.reset();
        const IniFile ini(ConfigIniPath());
        EXPECT_EQ(ini.ReadInteger("WPos", "x", -1), maximized.x());
        EXPECT_EQ(ini.ReadInteger("WPos", "w", -1), maximized.width());
        EXPECT_EQ(ini.ReadInteger("WPos", "h", -1), maximized.height());
    }
    auto again = Shown();
    EXPECT_FALSE(again->isMaximized()); // no maximized state is stored
}

// The config folder is removed after showing, so only the final save can fail.
TEST_F(MainWindowTest, AnUnwritableConfigFolderIsReportedOnceAtTheEnd) {
    auto w = Shown();
    std::filesystem::remove_all(box.Native("prog/config"));
    w.reset();
    ASSERT_EQ(boxes.errors.size(), 1u); // stops at the first key
    EXPECT_EQ(boxes.errors[0], "Unable to write to " + box.ConfigIniPath() + ".");
}

// The disk page's show handler must run before the window's; the filter records which object each
// Show event reaches and returns false so the handlers still run.
TEST_F(MainWindowTest, ShowingRunsTheDiskPageFirstThenTheWindow) {
    auto w = std::make_unique<MainWindow>();
    // Event filters see the show events in the order the handlers run.
    struct Order : QObject {
        std::vector<std::string> seen;
        QObject *disk, *window;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                seen.push_back(o == disk ? "DiskPageShow" : o == window ? "FormShow" : "other");
            return false;
        }
    } order;
    order.disk = w->Controls().DiskPage;
    order.window = w.get();
    w->Controls().DiskPage->installEventFilter(&order);
    w->installEventFilter(&order);
    // Before showing, the result columns and target rows do not exist yet: they are created by the
    // show handlers.
    EXPECT_EQ(w->Results->columnCount(), 0); // before the page shows
    EXPECT_EQ(w->Controls().TargetList->topLevelItemCount(), 0);
    w->show();
    EXPECT_EQ(order.seen, (std::vector<std::string>{"DiskPageShow", "FormShow"}));
    // The status text is set during showing, since no ticked row exists yet.
    EXPECT_EQ(w->StatusText(0), " Select drive for scaning.");
    EXPECT_EQ(w->StatusText(1), "");
}

// Checks the whole state after the first show, with the fixture's drive table and no config.ini.
TEST_F(MainWindowTest, StartStateAfterShowing) {
    auto w = Shown();
    // The drive rows: fixed and removable drives only, in the table's order, unticked.
    EXPECT_EQ(Captions(w->Controls().TargetList), DriveRows());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->Controls().TargetList->topLevelItem(i)->checkState(0), Qt::Unchecked);
        // Row images start at 1 because index 0 of the target image list is the folder picture.
        EXPECT_EQ(RowImage(w->Controls().TargetList->topLevelItem(i)), i + 1);
    }
    EXPECT_EQ(w->TargetImages.Count(), 4); // the folder picture, then one icon per drive
    EXPECT_EQ(w->TargetImages.Image(0).toImage().pixelColor(0, 0), QColor(Qt::white));

    // The result columns.
    ASSERT_EQ(w->Results->columnCount(), 7);
    // Each result column's header text and its initial width in pixels.
    const std::pair<const char*, int> columns[] = {
        {"File", 120},     {"Path", 280},      {"Size", 70}, {"Creation", 70},
        {"Modiefied", 70}, {"Attributes", 60}, {"Mask", 60}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w->Results->headerData(i, Qt::Horizontal).toString(), columns[i].first);
        EXPECT_EQ(w->Controls().ResultList->header()->sectionSize(i), columns[i].second);
    }
    // The widths of the caption, type and label columns of the target list.
    const int diskWidths[] = {330, 75, 85};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->Controls().TargetList->header()->sectionSize(i), diskWidths[i]);

    // Commands off, panel hidden, result list empty, Inet's tab hidden.
    // (The picture is shown or hidden at any time, results or not.)
    for (QAction* a : w->Controls().ResultToolBar->actions())
        if (a != w->PictureCommand) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    EXPECT_FALSE(w->ResultMenuAutoPopup());
    EXPECT_FALSE(w->Controls().DrivePanel->isVisible());
    EXPECT_EQ(w->Results->rowCount(), 0);
    EXPECT_EQ(w->Controls().Pages->currentWidget(), w->Controls().DiskPage);
    EXPECT_FALSE(
        w->Controls().Pages->isTabVisible(w->Controls().Pages->indexOf(w->Controls().InetPage)));
    EXPECT_EQ(w->Controls().Pages->tabToolTip(w->Controls().Pages->indexOf(w->Controls().InetPage)),
              "Internet Clean");
    EXPECT_TRUE(boxes.errors.empty());
}

// A missing mask list is reported once while the window still shows and lists its three drive
// rows.
TEST_F(MainWindowTest, AMissingMaskListIsReportedAndTheDrivesStillShow) {
    std::filesystem::remove(box.Native("prog/config/ext.ini"));
    auto w = Shown();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(
        boxes.errors[0].rfind("Cannot open file \"" + box.Path("prog/config/ext.ini") + "\".", 0),
        0u)
        << boxes.errors[0];
    EXPECT_EQ(w->Controls().TargetList->topLevelItemCount(), 3);
    EXPECT_TRUE(w->isVisible());
}

// FillDriveList removes the extra folder row before refilling, so only the drive rows remain.
TEST_F(MainWindowTest, FillDriveListEmptiesTheListFirst) {
    auto w = Shown();
    w->AddTargetRow(box.Path("Data"));
    ASSERT_EQ(w->Controls().TargetList->topLevelItemCount(), 4);
    w->FillDriveList(w->Controls().TargetList);
    EXPECT_EQ(Captions(w->Controls().TargetList), DriveRows());
    // The image list holds the folder picture plus three drive icons, indices 0 to 3; the second
    // fill appends again, so C:'s icon is now at index 4.
    EXPECT_EQ(RowImage(w->Controls().TargetList->topLevelItem(0)),
              4); // the image list is never cleared
    // The fill must leave updates on, or the list would stop repainting.
    EXPECT_TRUE(w->Controls().TargetList->updatesEnabled());
}

// Each upper button's caption, image index, hint and size, and each lower button's image index and
// width.
TEST_F(MainWindowTest, ToolbarsCarryTheirCaptionsImagesHintsAndSizes) {
    auto w = Shown();
    struct Button {
        QAction* action;
        const char* caption;
        int image;
        const char* hint;
    };
    const Button upper[] = {{w->Controls().Settings, "S&ettings", 1, "Settings"},
                            {w->Controls().Help, "&Help", 0, "Help"},
                            {w->Controls().About, "&About", 3, "About"},
                            {w->Controls().Exit, "E&xit", 2, "Exit"}};
    for (const Button& b : upper) {
        EXPECT_EQ(b.action->iconText(), b.caption);
        EXPECT_EQ(b.action->property("imageIndex").toInt(), b.image);
        EXPECT_EQ(b.action->toolTip(), b.hint);
        // The button's icon must be drawn from the image at its stored index in ToolBarImages.
        EXPECT_EQ(b.action->icon().pixmap(32, 32).toImage(),
                  w->ToolBarImages.Image(b.image).toImage());
        auto* button =
            qobject_cast<QToolButton*>(w->Controls().MainToolBar->widgetForAction(b.action));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->size(), QSize(51, 52));
        EXPECT_EQ(button->text(), b.caption); // the "&" marks the accelerator
    }
    const std::pair<QAction*, const char*> lower[] = {
        {w->Controls().Start, "&Start"},
        {w->Controls().DisposeTicked, "Delete"},
        {w->Controls().ResultInfo, "Information"},
        {w->Controls().TickAllResults, "Select All"},
        {w->Controls().UntickAllResults, "Uneselect All"},
        {w->Controls().InvertResultTicks, "Invert Selection"}};
    // Indexes into CommandImages, which holds eight images.
    const int lowerImages[] = {4, 0, 1, 2, 6, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lower[i].first->iconText(), lower[i].second);
        EXPECT_EQ(lower[i].first->property("imageIndex").toInt(), lowerImages[i]);
        EXPECT_EQ(w->Controls().ResultToolBar->widgetForAction(lower[i].first)->width(), 101);
    }
    // The last one shows the picture beside the list; it has an image of its own.
    EXPECT_EQ(w->Controls().ResultToolBar->actions().size(), 7);
    EXPECT_EQ(w->Controls().ResultToolBar->actions().last(), w->PictureCommand);
    EXPECT_EQ(w->PictureCommand->iconText(), "&Picture");
    EXPECT_TRUE(w->PictureCommand->isCheckable());
    EXPECT_EQ(w->Controls().ResultToolBar->widgetForAction(w->PictureCommand)->width(), 101);
    EXPECT_EQ(w->CommandImages.Count(), 8);
    EXPECT_EQ(w->ToolBarImages.Count(), 4);
    EXPECT_EQ(w->PageImages.Count(), 3);
    // An 8-pixel gap stands before the first button.
    EXPECT_EQ(w->Controls().MainToolBar->findChild<QWidget*>("ToolButton1")->width(), 8);
    EXPECT_EQ(w->Controls().StatusBar->height(), 19);
}

// The menu items in order, with their texts and image indices.
TEST_F(MainWindowTest, PopupMenusHoldTheirItems) {
    auto w = Shown();
    const std::vector<std::pair<std::string, int>> disk = {
        {"Select All", 2},    {"Uneselect All", 6},    {"Invert Selection", 3},
        {"Add My Folder", 7}, {"Remove from list", 0}, {"Properties", 1}};
    const std::vector<std::pair<std::string, int>> list = {
        {"Open Folder", 7}, {"Open File", 4}, {"Properties", 1}};
    // An action without an "imageIndex" property yields 0 from toInt, the same as an explicit
    // index 0.
    auto items = [](QMenu* menu) {
        std::vector<std::pair<std::string, int>> out;
        for (QAction* a : menu->actions())
            out.emplace_back(a->text().toStdString(), a->property("imageIndex").toInt());
        return out;
    };
    EXPECT_EQ(items(w->TargetMenu), disk);
    EXPECT_EQ(items(w->ResultMenu), list);
    for (QAction* a : w->TargetMenu->actions())
        EXPECT_TRUE(a->isEnabled());
}

// Each tick command must raise itemChanged once for every row whose tick actually changes, and
// never for rows already in the wanted state.
TEST_F(MainWindowTest, TickRoutinesOnTheTargetListNotifyOncePerChangedRow) {
    auto w = Shown();
    QSignalSpy changes(w->Controls().TargetList, &QTreeWidget::itemChanged);
    w->Controls().TickAllTargets->trigger(); // three unticked rows
    EXPECT_EQ(changes.count(), 3);
    changes.clear();
    w->Controls().TickAllTargets->trigger(); // all ticked already
    EXPECT_EQ(changes.count(), 0);
    // All three rows are ticked here, so inverting changes all three and leaves them unticked.
    w->Controls().InvertTargetTicks->trigger();
    EXPECT_EQ(changes.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->Controls().TargetList->topLevelItem(i)->checkState(0), Qt::Unchecked);
    w->Controls().TargetList->topLevelItem(1)->setCheckState(0, Qt::Checked);
    changes.clear();
    // Only row 1 is ticked, so untick-all reports exactly one change.
    w->Controls().UntickAllTargets->trigger();
    EXPECT_EQ(changes.count(), 1);
    w->Controls().TargetList->clear();
    changes.clear();
    w->Controls().TickAllTargets->trigger(); // empty list
    EXPECT_EQ(changes.count(), 0);
}

// Three results in one folder are added and flushed into the model before the spy is attached, so
// appending raises no counted signals.
TEST_F(MainWindowTest, TickCommandsOnTheResultList) {
    auto w = Shown();
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        w->Results->AppendResult({name, box.Path("x/"), "1 b", "", "", " R"});
    w->Results->Flush();
    // The result list gathers a command's changes into one notification for the range of
    // changed rows, so that a million rows tick at once.
    QSignalSpy changes(w->Results, &QAbstractItemModel::dataChanged);
    // The first dataChanged signal's top-left and bottom-right rows.
    auto range = [&] {
        return std::make_pair(changes.at(0).at(0).value<QModelIndex>().row(),
                              changes.at(0).at(1).value<QModelIndex>().row());
    };
    w->TickAllResultsClick();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(range(), std::make_pair(0, 2));
    // Unticking row 1 by hand raises its own signal, which the clear below discards.
    w->Results->SetChecked(1, false);
    changes.clear();
    // Rows 0 and 2 go from ticked to unticked and row 1 the other way, so the one notification
    // spans rows 0 to 2.
    w->InvertResultTicksClick();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(range(), std::make_pair(0, 2));
    EXPECT_FALSE(w->Results->IsChecked(0));
    EXPECT_TRUE(w->Results->IsChecked(1));
    changes.clear();
    // Only row 1 is ticked, so the notification covers just row 1.
    w->UntickAllResultsClick();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(range(), std::make_pair(1, 1));
    EXPECT_EQ(w->Controls().ResultList->selectionModel()->selectedRows().size(), 0);
}

// EnableResultCommands switches the five result commands and the result menu's automatic popup
// together, leaving Start alone.
TEST_F(MainWindowTest, ResultCommandsSwitchTogether) {
    auto w = Shown();
    w->EnableResultCommands(true);
    for (QAction* a :
         {w->Controls().DisposeTicked, w->Controls().TickAllResults, w->Controls().ResultInfo,
          w->Controls().UntickAllResults, w->Controls().InvertResultTicks})
        EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(w->Controls().Start->isEnabled()); // Start follows the ticks, not the results
    EXPECT_TRUE(w->ResultMenuAutoPopup());
    w->EnableResultCommands(false);
    for (QAction* a :
         {w->Controls().DisposeTicked, w->Controls().TickAllResults, w->Controls().ResultInfo,
          w->Controls().UntickAllResults, w->Controls().InvertResultTicks})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w->ResultMenuAutoPopup());
}

// Selecting D: shows the panel; its empty label reads "[None]" and its sizes must match
// DrivePanelTextsFor for the same caption.
TEST_F(MainWindowTest, SelectingADriveFillsAndShowsTheDrivePanel) {
    box.SizedFile("d/some", 100);
    auto w = Shown();
    w->Controls().TargetList->setCurrentItem(
        w->Controls().TargetList->topLevelItem(1)); // D:, no label
    EXPECT_TRUE(w->Controls().DrivePanel->isVisible());
    const DrivePanelTexts expected = DrivePanelTextsFor(Drive('D'));
    EXPECT_EQ(w->Controls().DriveText->text().toStdString(), Drive('D'));
    EXPECT_EQ(w->Controls().VolumeLabelText->text().toStdString(), "Label:                [None]");
    EXPECT_EQ(w->Controls().FileSystemText->text().toStdString(), "File System:      ext4");
    EXPECT_EQ(w->Controls().SerialText->text().toStdString(),
              "Serial \xE2\x84\x96:            0000BEEF");
    EXPECT_EQ(w->Controls().TotalSizeText->text().toStdString(), expected.totalSize);
    EXPECT_NE(w->Controls().TotalSizeText->text().toStdString(), "Total Size:         0 b");
    EXPECT_EQ(w->Controls().FreeSpaceText->text().toStdString(), expected.freeSpace);
    EXPECT_EQ(w->Controls().DrivePanelCaption->text(), "Drive information");

    // Selecting another drive refills every line of the panel.
    w->Controls().TargetList->setCurrentItem(w->Controls().TargetList->topLevelItem(0));
    EXPECT_EQ(w->Controls().VolumeLabelText->text().toStdString(), "Label:                SYSTEM");
    EXPECT_EQ(w->Controls().DriveText->text().toStdString(), Drive('C'));

    // A deselection with nothing selected changes nothing.
    w->Controls().TargetList->clearSelection();
    EXPECT_TRUE(w->Controls().DrivePanel->isVisible());
    EXPECT_EQ(w->Controls().DriveText->text().toStdString(), Drive('C'));
}

TEST_F(MainWindowTest, FolderRowsHideThePanelDriveCaptionsShowIt) {
#ifdef _WIN32
    const std::string gone = "Q:"; // a former drive restored as a folder
#else
    // A drive of the table whose mount point is not there (a CD-ROM: no row of its own).
    const std::string gone = box.Path("q");
    // A CD-ROM named by a path that is never created gets no row of its own, yet a row with that
    // caption still counts as a drive.
    std::vector<DriveInfo> drives = Drives();
    drives.push_back(TestDrive('Q', gone, DriveType::CdRom));
    InstallDriveTable(drives);
#endif
    auto w = Shown();
    w->Controls().TargetList->setCurrentItem(w->Controls().TargetList->topLevelItem(0));
    // Row 0 is selected first, so the panel holds C:'s texts before any folder row is chosen.
    ASSERT_TRUE(w->Controls().DrivePanel->isVisible());
    struct Case {
        std::string caption;
        bool panel;
        std::string path;
    };
    const Case cases[] = {
        {box.Path("Data"), false, Drive('C')}, // a folder: hidden, texts kept
#ifdef _WIN32
        {gone, true, gone},    // two characters: shown as a drive
        {"T:\\", false, gone}, // a drive root chosen as a folder (3 characters)
#else
        {box.Path("media"), false, Drive('C')}, // no drive's mount point (any more)
        {gone, true, gone},
#endif
    };
    // Kept so the gone drive's row can be selected again after a real drive.
    QTreeWidgetItem* goneRow = nullptr;
    for (const Case& c : cases) {
        QTreeWidgetItem* row = w->AddTargetRow(c.caption);
        if (c.caption == gone)
            goneRow = row;
        w->Controls().TargetList->setCurrentItem(row);
        EXPECT_EQ(w->Controls().DrivePanel->isVisible(), c.panel) << c.caption;
        EXPECT_EQ(w->Controls().DriveText->text().toStdString(), c.path) << c.caption;
    }
    // The gone drive's queries fail: empty texts and zero sizes, never stale ones.
    w->Controls().TargetList->setCurrentItem(w->Controls().TargetList->topLevelItem(0));
    w->Controls().TargetList->setCurrentItem(goneRow);
    EXPECT_EQ(w->Controls().VolumeLabelText->text().toStdString(), "Label:                [None]");
    EXPECT_EQ(w->Controls().FileSystemText->text().toStdString(), "File System:      ");
    EXPECT_EQ(w->Controls().TotalSizeText->text().toStdString(), "Total Size:         0 b");
    EXPECT_EQ(w->Controls().FreeSpaceText->text().toStdString(), "Free Space:       0 b");
}

// Ends the loop once through the Exit command and once by closing the window; either must make
// exec return 0.
TEST_F(MainWindowTest, ExitAndClosingEndTheRunLoop) {
    // Only the window's own handlers may end the loop here.
    QApplication::setQuitOnLastWindowClosed(false);
    for (int way = 0; way < 2; ++way) {
        auto w = Shown();
        // A zero-delay timer runs the action after exec has started the loop.
        QTimer::singleShot(0, w.get(), [&] {
            if (way == 0)
                w->Controls().Exit->trigger();
            else
                w->close();
        });
        // A guard so that a failure ends the loop too, with another code.
        QTimer guard;
        guard.setSingleShot(true);
        // If neither way ends the loop within ten seconds, exit code 7 makes the test fail instead
        // of hanging.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(10000);
        EXPECT_EQ(QApplication::exec(), 0) << way;
    }
    // Restores Qt's default so later tests see the usual quit behaviour.
    QApplication::setQuitOnLastWindowClosed(true);
}

// Help opens a separate top-level window owned by the main window, which stays visible.
TEST_F(MainWindowTest, HelpOpensTheGuideInAWindowOfItsOwn) {
    auto w = Shown();
    const std::string before = w->StatusText(0);
    w->Controls().Help->trigger();
    QApplication::processEvents();
    // The help window is found as a child of the main window, even though isWindow shows it stands
    // as a window of its own.
    const QList<HelpWindow*> helps = w->findChildren<HelpWindow*>();
    ASSERT_EQ(helps.size(), 1);
    HelpWindow* help = helps[0];
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_TRUE(w->isVisible());
    // The first line of the guide names the config folder of the sandboxed program folder.
    EXPECT_EQ(help->Text()->document()->firstBlock().text().toStdString(),
              "Your settings are in the config folder beside the program (a portable copy): " +
                  box.Path("prog/config/"));
    EXPECT_TRUE(help->Text()->toPlainText().contains("Disposal methods"));
    help->close();
    // Triggering Help again shows the same closed window instead of creating a second.
    w->Controls().Help->trigger(); // the same window comes back
    EXPECT_EQ(w->findChildren<HelpWindow*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    // Opening help leaves the status text unchanged.
    EXPECT_EQ(w->StatusText(0), before);
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());
}

} // namespace
