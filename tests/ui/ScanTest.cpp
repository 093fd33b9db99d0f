// The scan command and the progress window, on sandbox trees.
#include "MainWindowFixture.h"
#include "engine/JunkSearch.h"

#include <QStatusBar>

using namespace sweepora;

namespace {

using Scan = test::MainForms;

// Start, TargetList, the progress window and the result commands after a scan.
void ExpectIdleAfterScan(MainWindow* w, bool resultsOn) {
    EXPECT_TRUE(w->Controls().Start->isEnabled());
    EXPECT_TRUE(w->Controls().TargetList->isEnabled());
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_FALSE(w->Scanning());
    for (QAction* a :
         {w->Controls().DisposeTicked, w->Controls().TickAllResults, w->Controls().ResultInfo,
          w->Controls().UntickAllResults, w->Controls().InvertResultTicks})
        EXPECT_EQ(a->isEnabled(), resultsOn) << a->objectName().toStdString();
    EXPECT_EQ(w->ResultMenuAutoPopup(), resultsOn);
}

TEST_F(Scan, FindsTheJunkOfTheTickedTargetsAndSumsItUp) {
    box.SizedFile("data/a.tmp", 10);
    box.SizedFile("data/sub/b.TMP", 1500);
    box.SizedFile("data/c.txt", 7);
    box.SizedFile("other/d.tmp", 1);
    Target("T:\\data");
    Target("T:\\other", false);
    w->StartClick();

    EXPECT_TRUE(test::SameLines(
        Sorted(Rows()), (std::vector<std::string>{"T:\\data\\sub\\|b.TMP", "T:\\data\\|a.tmp"})));
    EXPECT_EQ(w->Results->rowCount(), 2); // all of them shown
    EXPECT_EQ(TotalFoundSize, 1510);
    EXPECT_EQ(w->StatusText(0), " Ready!");
    EXPECT_EQ(w->StatusText(1), " Found 2 objects.  Size: 1.51 Kb");
    ExpectIdleAfterScan(w, true);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(w->Results->IsChecked(i)); // auto-select is off
    const ResultEntry a = w->Results->Entry(RowOf("a.tmp"));
    EXPECT_EQ(a.Size, "10 b");
    EXPECT_EQ(a.Attributes, " A");
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(Scan, AutoSelectTicksEveryRowOnlyWhenSet) {
    box.File("data/a.tmp");
    box.File("data/b.tmp");
    Target("T:\\data");
    for (bool autoSelect : {false, true, false}) {
        Settings(std::string("[Settings]\r\nSinSub=1\r\nAutoSel=") + (autoSelect ? "1" : "0") +
                 "\r\n");
        w->StartClick();
        ASSERT_EQ(w->Results->RowCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(w->Results->IsChecked(i), autoSelect) << i;
    }
}

TEST_F(Scan, RootsGetABackslashAndSubfoldersFollowTheSetting) {
    box.File("top.tmp");
    box.File("data/a.tmp");
    box.File("data/sub/b.tmp");
    struct Case {
        const char* caption;
        bool subfolders;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"T:", false, {"T:\\|top.tmp"}},
        {"T:\\", false, {"T:\\|top.tmp"}},
        {"T:\\data", false, {"T:\\data\\|a.tmp"}},
        {"T:\\data\\", true, {"T:\\data\\sub\\|b.tmp", "T:\\data\\|a.tmp"}},
    };
    for (const Case& c : cases) {
        w->Controls().TargetList->clear();
        Target(c.caption);
        Settings(std::string("[Settings]\r\nAutoSel=0\r\nSinSub=") + (c.subfolders ? "1" : "0") +
                 "\r\n");
        w->StartClick();
        EXPECT_TRUE(test::SameLines(Sorted(Rows()), c.rows)) << c.caption;
    }
}

TEST_F(Scan, AFileReachedTwiceIsListedAndCountedTwiceInTargetOrder) {
    box.SizedFile("data/a.tmp", 500);
    Target("T:\\data");
    TickOnly({"T:", "T:\\data"}); // the drive row T: and the folder on it
    w->StartClick();
    EXPECT_TRUE(test::SameLines(
        Rows(), (std::vector<std::string>{"T:\\data\\|a.tmp", "T:\\data\\|a.tmp"})));
    EXPECT_EQ(w->StatusText(1), " Found 2 objects.  Size: 1000 b");
}

TEST_F(Scan, NoTickedTargetSearchesNothingAndSwitchesTheCommandsOff) {
    box.File("data/a.tmp");
    Target("T:\\data", false);
    w->EnableResultCommands(true); // as an earlier scan may have left them
    w->StartClick();
    EXPECT_EQ(w->Results->RowCount(), 0);
    EXPECT_EQ(w->StatusText(0), " Ready!");
    EXPECT_EQ(w->StatusText(1), " Found 0 objects.  Size: 0 b");
    ExpectIdleAfterScan(w, false);
}

TEST_F(Scan, ASecondScanStartsFromAnEmptyListAndAZeroTotalWithTheMasksSavedNow) {
    box.SizedFile("data/a.tmp", 100);
    box.SizedFile("data/b.log", 5);
    Target("T:\\data");
    w->StartClick();
    ASSERT_EQ(Rows(), std::vector<std::string>{"T:\\data\\|a.tmp"});

    box.File("prog/config/ext.ini", "*.log;\r\n"); // as the settings dialog saves it
    w->StartClick();
    EXPECT_TRUE(test::SameLines(Rows(), std::vector<std::string>{"T:\\data\\|b.log"}));
    EXPECT_EQ(TotalFoundSize, 5);
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 5 b");

    std::filesystem::remove(box.Native("data/b.log"));
    w->StartClick();
    EXPECT_EQ(w->Results->RowCount(), 0);
    EXPECT_EQ(w->StatusText(1), " Found 0 objects.  Size: 0 b");
    ExpectIdleAfterScan(w, false);
}

TEST_F(Scan, AnInvalidMaskEndsTheScanButLeavesTheWindowUsable) {
    box.File("data/a.tmp");
    box.File("prog/config/ext.ini", "*.tmp;*.[;\r\n");
    Target("T:\\data");
    w->Controls().Start->setEnabled(true); // as the ticked target enables it
    w->Controls().Start->trigger();

    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "'*.[' is an invalid mask at (4)");
    // The row found before the error stays and can be acted on.
    EXPECT_TRUE(test::SameLines(Rows(), std::vector<std::string>{"T:\\data\\|a.tmp"}));
    EXPECT_EQ(w->Results->rowCount(), 1);
    EXPECT_FALSE(w->Results->IsChecked(0));
    EXPECT_EQ(w->StatusText(0), " Ready!");
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 0 b");
    ExpectIdleAfterScan(w, true);
}

TEST_F(Scan, AMissingMaskListStopsBeforeAnythingChanges) {
    box.File("data/a.tmp");
    Target("T:\\data");
    w->StartClick();
    ASSERT_EQ(w->Results->RowCount(), 1);
    std::filesystem::remove(box.Native("prog/config/ext.ini"));
    w->Controls().Start->setEnabled(true);
    w->Controls().Start->trigger();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0].rfind("Cannot open file", 0), 0u) << boxes.errors[0];
    EXPECT_EQ(w->Results->RowCount(), 1);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_TRUE(w->Controls().TargetList->isEnabled());
}

TEST_F(Scan, TheWindowIsBusyButResponsiveWhileTheSearchRuns) {
    box.File("data/x/a.tmp");
    box.File("data/y/b.tmp");
    Target("T:\\data");
    w->PumpInterval = std::chrono::milliseconds(0); // a message pass at every folder
    struct Seen {
        bool start, diskView, splash;
        std::string status0, status1;
        int shownRows;
    };
    std::vector<Seen> seen;
    DuringScan([&] {
        seen.push_back({w->Controls().Start->isEnabled(), w->Controls().TargetList->isEnabled(),
                        ProgressForm->isVisible(), w->StatusText(0), w->StatusText(1),
                        w->Results->rowCount()});
        return false;
    });
    w->StartClick();
    // Passes ran during the search: the first one, then one per folder.
    ASSERT_GE(seen.size(), 4u);
    for (const Seen& s : seen) {
        EXPECT_FALSE(s.start);
        EXPECT_FALSE(s.diskView);
        EXPECT_TRUE(s.splash);
    }
    EXPECT_EQ(seen.back().status0, " Please Wait!");
    EXPECT_EQ(seen.back().status1, " ");
    EXPECT_EQ(seen.back().shownRows, 1); // the first folder's row, shown while the second waits
    EXPECT_EQ(w->Results->rowCount(), 2);
    ExpectIdleAfterScan(w, true);
}

TEST_F(Scan, ADeleteDuringAScanDisposesOfTheRowsListedSoFar) {
    Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n[MethDel]\r\nSel=2\r\n");
    box.File("data/x/a.tmp");
    box.File("data/y/b.tmp");
    Target("T:\\data");
    w->StartClick(); // leaves the result commands on
    w->PumpInterval = std::chrono::milliseconds(0);
    std::string deleted;
    DuringScan([&] {
        if (w->Results->rowCount() == 0)
            return false;
        deleted = w->Results->Entry(0).Path + w->Results->Entry(0).File;
        w->Controls().TickAllResults->trigger();
        w->Controls().DisposeTicked->trigger();
        EXPECT_FALSE(ProgressForm->isVisible()); // Delete closed it; the scan goes on without it
        return true;
    });
    w->StartClick();
    ASSERT_FALSE(deleted.empty());
    const std::string other = Relative(deleted) == "data/x/a.tmp" ? "data/y/b.tmp" : "data/x/a.tmp";
    EXPECT_FALSE(std::filesystem::exists(box.Native(Relative(deleted))));
    EXPECT_TRUE(std::filesystem::exists(box.Native(other)));
    ASSERT_EQ(w->Results->RowCount(), 1); // the row found after the Delete
    EXPECT_NE(w->Results->Entry(0).Path + w->Results->Entry(0).File, deleted);
    EXPECT_EQ(w->StatusText(1).rfind(" Found 1 objects.", 0), 0u);
    EXPECT_TRUE(boxes.messages.empty());
    ExpectIdleAfterScan(w, true);
}

class EndDuringScan : public Scan {
protected:
    // Runs the program's loop, clicks Start in it and makes the request at the message pass
    // before data\sub is listed; returns the loop's exit code (7 when the program never ended).
    int RunAndRequest(const std::function<void()>& request) {
        box.File("data/a.tmp");
        box.File("data/sub/b.tmp");
        box.File("data/sub/deeper/c.tmp");
        Target("T:\\data");
        w->PumpInterval = std::chrono::milliseconds(0);
        QApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, w, [&] {
            DuringScan([&] {
                if (w->Results->PassFolder() != "T:\\data\\sub\\")
                    return false;
                request();
                stillScanning = w->isVisible() && w->Scanning();
                return true;
            });
            w->Controls().Start->setEnabled(true);
            w->Controls().Start->trigger();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(10000);
        const int code = QApplication::exec();
        QApplication::setQuitOnLastWindowClosed(true);
        return code;
    }
    bool stillScanning = false;
};

TEST_F(EndDuringScan, ClosingTheWindowStopsTheScanThenCloses) {
    EXPECT_EQ(RunAndRequest([this] { w->close(); }), 0);
    EXPECT_TRUE(stillScanning); // the close waited for the scan to stop
    EXPECT_FALSE(w->isVisible());
    // data\ finished its own files; sub\ and below were never listed.
    EXPECT_TRUE(test::SameLines(Rows(), {"T:\\data\\|a.tmp"}));
    EXPECT_EQ(w->StatusText(0), " Stopped.");
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 0 b");
}

TEST_F(EndDuringScan, ExitStopsTheScanThenEndsTheRun) {
    EXPECT_EQ(RunAndRequest([this] { w->Controls().Exit->trigger(); }), 0);
    EXPECT_TRUE(stillScanning);
    EXPECT_TRUE(test::SameLines(Rows(), {"T:\\data\\|a.tmp"}));
    EXPECT_EQ(w->StatusText(0), " Stopped.");
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 0 b");
}

TEST_F(Scan, TheProgressWindowIsCentredAtItsFirstShowingThenPlacedByTheMainWindow) {
    box.File("data/a.tmp");
    Target("T:\\data");
    w->move(100, 80);
    w->resize(701, 503);
    QApplication::processEvents();
    std::vector<QPoint> at;
    auto watch = [&] {
        DuringScan([&] {
            at.push_back(ProgressForm->pos());
            return true;
        });
    };
    const QRect outer = w->frameGeometry();
    watch();
    w->StartClick();
    watch();
    w->StartClick();
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], QPoint(outer.x() + (outer.width() - 245) / 2,
                            outer.y() + (outer.height() - 112) / 2));
    EXPECT_EQ(at[1],
              QPoint(outer.x() + outer.width() / 2 - 125, outer.y() + outer.height() / 2 - 45));
    EXPECT_FALSE(ProgressForm->CentreOverMainWindow);
}

TEST(SplashPlacement, CentredOverTheMainWindowButNeverOffTheTopLeft) {
    struct Case {
        QRect main;
        QPoint splash;
    };
    const Case cases[] = {
        {QRect(10, 10, 750, 550), QPoint(262, 229)},  {QRect(0, 0, 246, 113), QPoint(0, 0)},
        {QRect(-500, -400, 750, 550), QPoint(0, 0)},  {QRect(-100, 20, 750, 550), QPoint(152, 239)},
        {QRect(300, 200, 100, 40), QPoint(228, 164)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredProgressPosition(c.main), c.splash) << c.main.x() << "," << c.main.y();
}

} // namespace

// Through the real window: the holding folder, the Trash folders and the user's protected folders
// below a ticked target are not searched; ticked themselves, they are.
TEST_F(Scan, ProtectedFoldersBelowATickedTargetAreNotSearched) {
    Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n[MethDel]\r\nTo=T:\\data\\junk\r\n");
    box.ProtectIni("T:\\data\\keep\r\n");
    box.File("data/a.tmp");
    box.File("data/junk/T_x_/held.tmp");
    box.File("data/keep/mine.tmp");
    box.File("xdg-data/Trash/files/trashed.tmp");
    Target("T:\\data");
    Target("T:\\xdg-data");
    Target("T:\\data\\keep");
    w->StartClick();
    EXPECT_TRUE(test::SameLines(Sorted(Rows()), (std::vector<std::string>{
                                                    "T:\\data\\keep\\|mine.tmp",
                                                    "T:\\data\\|a.tmp",
                                                })));
    EXPECT_TRUE(boxes.errors.empty());
}
