// The scan command and the progress window, on sandbox trees.
#include "MainWindowFixture.h"
#include "engine/JunkSearch.h"

#include <QStatusBar>

using namespace sweepora;

namespace {

using Scan = test::MainForms;

// Start, TargetList, the progress window and the result commands after a scan.
void ExpectIdleAfterScan(MainWindow* w, bool resultsOn) {
    // A finished scan hands Start and TargetList back, hides the progress window and leaves
    // scanning.
    EXPECT_TRUE(w->Controls().Start->isEnabled());
    EXPECT_TRUE(w->Controls().TargetList->isEnabled());
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_FALSE(w->Scanning());
    // Each result command, and the automatic popup of the result menu, is on exactly when
    // resultsOn says the scan left rows.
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
    Target(box.Path("data"));
    // Added unticked, so other/ is not searched and d.tmp is not found.
    Target(box.Path("other"), false);
    w->StartClick();

    // b.TMP in a subfolder matches while c.txt does not; both sides are sorted so the order of
    // folders does not matter.
    EXPECT_TRUE(test::SameLines(Sorted(Rows()),
                                Sorted({Line("data/sub/", "b.TMP"), Line("data/", "a.tmp")})));
    EXPECT_EQ(w->Results->rowCount(), 2); // all of them shown
    // 10 + 1500 = 1510 bytes, shown in the status bar as "1.51 Kb".
    EXPECT_EQ(TotalFoundSize, 1510);
    EXPECT_EQ(w->StatusText(0), " Ready!");
    EXPECT_EQ(w->StatusText(1), " Found 2 objects.  Size: 1.51 Kb");
    ExpectIdleAfterScan(w, true);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(w->Results->IsChecked(i)); // auto-select is off
    const ResultEntry a = w->Results->Entry(RowOf("a.tmp"));
    EXPECT_EQ(a.Size, "10 b");
#ifdef _WIN32
    EXPECT_EQ(a.Attributes, " A");
#else
    EXPECT_EQ(a.Attributes, " "); // no archive letter on Linux
#endif
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(Scan, AutoSelectTicksEveryRowOnlyWhenSet) {
    box.File("data/a.tmp");
    box.File("data/b.tmp");
    Target(box.Path("data"));
    for (bool autoSelect : {false, true, false}) {
        // The settings are rewritten before each Start, so every scan reads AutoSel anew; the last
        // false checks that ticks from the true pass are not carried over.
        Settings(std::string("[Settings]\r\nSinSub=1\r\nAutoSel=") + (autoSelect ? "1" : "0") +
                 "\r\n");
        w->StartClick();
        ASSERT_EQ(w->Results->RowCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(w->Results->IsChecked(i), autoSelect) << i;
    }
}

TEST_F(Scan, RootsGetAFinalSeparatorAndSubfoldersFollowTheSetting) {
    box.File("top.tmp");
    box.File("data/a.tmp");
    box.File("data/sub/b.tmp");
    struct Case {
        std::string caption;
        bool subfolders;
        std::vector<std::string> rows;
    };
    // The drive caption and the bare sandbox path both give the sandbox root as "", finding only
    // top.tmp; "data" and "data/" name the same folder, and only with subfolders on is sub/b.tmp
    // found.
    const Case cases[] = {
        {box.Caption(), false, {Line("", "top.tmp")}},
        {box.Path(), false, {Line("", "top.tmp")}},
        {box.Path("data"), false, {Line("data/", "a.tmp")}},
        {box.Path("data/"), true, Sorted({Line("data/sub/", "b.tmp"), Line("data/", "a.tmp")})},
    };
    for (const Case& c : cases) {
        // Emptying the list makes each case search only its own target.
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
    Target(box.Path("data"));
    TickOnly({box.Caption(), box.Path("data")}); // the sandbox's drive row and the folder on it
    w->StartClick();
    // The same file reached through two ticked targets gives two rows, and the total counts it
    // twice: 500 + 500 = 1000 b.
    EXPECT_TRUE(test::SameLines(Rows(), {Line("data/", "a.tmp"), Line("data/", "a.tmp")}));
    EXPECT_EQ(w->StatusText(1), " Found 2 objects.  Size: 1000 b");
}

TEST_F(Scan, NoTickedTargetSearchesNothingAndSwitchesTheCommandsOff) {
    box.File("data/a.tmp");
    Target(box.Path("data"), false);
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
    Target(box.Path("data"));
    w->StartClick();
    // The mask list in place before the rewrite matches a.tmp but not b.log.
    ASSERT_EQ(Rows(), std::vector<std::string>{Line("data/", "a.tmp")});

    box.File("prog/config/ext.ini", "*.log;\r\n"); // as the settings dialog saves it
    w->StartClick();
    EXPECT_TRUE(test::SameLines(Rows(), {Line("data/", "b.log")}));
    EXPECT_EQ(TotalFoundSize, 5);
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 5 b");

    // With no file left to match, the third scan ends empty with the result commands off.
    std::filesystem::remove(box.Native("data/b.log"));
    w->StartClick();
    EXPECT_EQ(w->Results->RowCount(), 0);
    EXPECT_EQ(w->StatusText(1), " Found 0 objects.  Size: 0 b");
    ExpectIdleAfterScan(w, false);
}

TEST_F(Scan, AnInvalidMaskEndsTheScanButLeavesTheWindowUsable) {
    box.File("data/a.tmp");
    // The second mask is malformed, while the first still matches a.tmp.
    box.File("prog/config/ext.ini", "*.tmp;*.[;\r\n");
    Target(box.Path("data"));
    w->Controls().Start->setEnabled(true); // as the ticked target enables it
    w->Controls().Start->trigger();

    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], "'*.[' is an invalid mask at (4)");
    // The row found before the error stays and can be acted on.
    EXPECT_TRUE(test::SameLines(Rows(), {Line("data/", "a.tmp")}));
    EXPECT_EQ(w->Results->rowCount(), 1);
    // The row found before the error is not ticked.
    EXPECT_FALSE(w->Results->IsChecked(0));
    EXPECT_EQ(w->StatusText(0), " Ready!");
    // a.tmp is empty, so the total is 0 b.
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 0 b");
    ExpectIdleAfterScan(w, true);
}

TEST_F(Scan, AMissingMaskListStopsBeforeAnythingChanges) {
    box.File("data/a.tmp");
    Target(box.Path("data"));
    w->StartClick();
    ASSERT_EQ(w->Results->RowCount(), 1);
    // Without the mask list the next Start must fail before it clears the rows of the earlier
    // scan.
    std::filesystem::remove(box.Native("prog/config/ext.ini"));
    w->Controls().Start->setEnabled(true);
    w->Controls().Start->trigger();
    ASSERT_EQ(boxes.errors.size(), 1u);
    // rfind with position 0 tests that the message starts with this text.
    EXPECT_EQ(boxes.errors[0].rfind("Cannot open file", 0), 0u) << boxes.errors[0];
    // The rows of the earlier scan are still there.
    EXPECT_EQ(w->Results->RowCount(), 1);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_TRUE(w->Controls().TargetList->isEnabled());
}

TEST_F(Scan, TheWindowIsBusyButResponsiveWhileTheSearchRuns) {
    box.File("data/x/a.tmp");
    box.File("data/y/b.tmp");
    Target(box.Path("data"));
    w->PumpInterval = std::chrono::milliseconds(0); // a message pass at every folder
    struct Seen {
        bool start, diskView, splash;
        std::string status0, status1;
        int shownRows;
    };
    std::vector<Seen> seen;
    // The callback runs at message passes of the search; returning false asks for the next pass
    // too.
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
    // Sel=2 is the method that deletes files outright, as the "nowhere" case of the byte-name test
    // further down shows.
    Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n[MethDel]\r\nSel=2\r\n");
    box.File("data/x/a.tmp");
    box.File("data/y/b.tmp");
    Target(box.Path("data"));
    w->StartClick(); // leaves the result commands on
    w->PumpInterval = std::chrono::milliseconds(0);
    std::string deleted;
    DuringScan([&] {
        // Waits for a pass at which a row is already shown.
        if (w->Results->rowCount() == 0)
            return false;
        deleted = w->Results->Entry(0).Path + w->Results->Entry(0).File;
        // Ticks every row shown so far and disposes of them; returning true afterwards stops the
        // callback from acting again.
        w->Controls().TickAllResults->trigger();
        w->Controls().DisposeTicked->trigger();
        EXPECT_FALSE(ProgressForm->isVisible()); // Delete closed it; the scan goes on without it
        return true;
    });
    w->StartClick();
    ASSERT_FALSE(deleted.empty());
    // Either folder may be listed first; the file not deleted must still exist.
    const std::string other = Relative(deleted) == "data/x/a.tmp" ? "data/y/b.tmp" : "data/x/a.tmp";
    EXPECT_FALSE(std::filesystem::exists(box.Native(Relative(deleted))));
    EXPECT_TRUE(std::filesystem::exists(box.Native(other)));
    ASSERT_EQ(w->Results->RowCount(), 1); // the row found after the Delete
    EXPECT_NE(w->Results->Entry(0).Path + w->Results->Entry(0).File, deleted);
    EXPECT_EQ(w->StatusText(1).rfind(" Found 1 objects.", 0), 0u);
    EXPECT_TRUE(boxes.messages.empty());
    ExpectIdleAfterScan(w, true);
}

// Runs the scan inside the program's own event loop, so that a close or Exit can arrive while the
// search runs and end the loop.
class EndDuringScan : public Scan {
protected:
    // Runs the program's loop, clicks Start in it and makes the request at the message pass
    // before data/sub is listed; returns the loop's exit code (7 when the program never ended).
    int RunAndRequest(const std::function<void()>& request) {
        box.File("data/a.tmp");
        box.File("data/sub/b.tmp");
        box.File("data/sub/deeper/c.tmp");
        Target(box.Path("data"));
        w->PumpInterval = std::chrono::milliseconds(0);
        // Hiding the last window must not end the loop on its own; the exit code has to come from
        // the program's own ending.
        QApplication::setQuitOnLastWindowClosed(false);
        // Start is clicked from a zero-delay timer so it runs once exec has begun.
        QTimer::singleShot(0, w, [&] {
            DuringScan([&] {
                // Acts only at the pass for data/sub/, when data/'s own files are already listed.
                if (w->Results->PassFolder() != box.Path("data/sub/"))
                    return false;
                request();
                // Records whether, right after the request, the window was still shown and the
                // scan still running.
                stillScanning = w->isVisible() && w->Scanning();
                return true;
            });
            w->Controls().Start->setEnabled(true);
            w->Controls().Start->trigger();
        });
        // A ten-second guard ends a run that never finishes, so the test fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(10000);
        const int code = QApplication::exec();
        // Restores the default so later tests end normally when their windows close.
        QApplication::setQuitOnLastWindowClosed(true);
        return code;
    }
    bool stillScanning = false;
};

TEST_F(EndDuringScan, ClosingTheWindowStopsTheScanThenCloses) {
    EXPECT_EQ(RunAndRequest([this] { w->close(); }), 0);
    EXPECT_TRUE(stillScanning); // the close waited for the scan to stop
    EXPECT_FALSE(w->isVisible());
    // data/ finished its own files; sub/ and below were never listed.
    EXPECT_TRUE(test::SameLines(Rows(), {Line("data/", "a.tmp")}));
    EXPECT_EQ(w->StatusText(0), " Stopped.");
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 0 b");
}

TEST_F(EndDuringScan, ExitStopsTheScanThenEndsTheRun) {
    EXPECT_EQ(RunAndRequest([this] { w->Controls().Exit->trigger(); }), 0);
    EXPECT_TRUE(stillScanning);
    EXPECT_TRUE(test::SameLines(Rows(), {Line("data/", "a.tmp")}));
    EXPECT_EQ(w->StatusText(0), " Stopped.");
    EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 0 b");
}

TEST_F(Scan, TheProgressWindowIsCentredAtItsFirstShowingThenPlacedByTheMainWindow) {
    box.File("data/a.tmp");
    Target(box.Path("data"));
    w->move(100, 80);
    w->resize(701, 503);
    // Lets the move and resize take effect before frameGeometry is read.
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
    // The first showing centres the progress window on the main window's frame; the second uses
    // the main window's fixed placement, and CentreOverMainWindow is off afterwards.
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
    // A main window far off the top-left would put the progress window at negative coordinates, so
    // those cases come out at 0,0.
    for (const Case& c : cases)
        EXPECT_EQ(CentredProgressPosition(c.main), c.splash) << c.main.x() << "," << c.main.y();
}

} // namespace

// Through the real window: the holding folder, the Trash folders and the user's protected folders
// below a ticked target are not searched; ticked themselves, they are.
TEST_F(Scan, ProtectedFoldersBelowATickedTargetAreNotSearched) {
    // The holding folder data/junk lies below the ticked data target.
    Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n[MethDel]\r\nTo=" + box.Path("data/junk") +
             "\r\n");
    // data/keep is a protected folder, and is also ticked as a target of its own.
    box.ProtectIni(box.Path("data/keep") + "\r\n");
    box.File("data/a.tmp");
    box.File("data/junk/" + Held("x/") + "/held.tmp");
    box.File("data/keep/mine.tmp");
    // A Trash folder below the ticked xdg-data target.
    box.File("xdg-data/Trash/files/trashed.tmp");
    Target(box.Path("data"));
    Target(box.Path("xdg-data"));
    Target(box.Path("data/keep"));
    w->StartClick();
    // held.tmp and trashed.tmp are never found, and mine.tmp is found once, through its own target
    // only.
    EXPECT_TRUE(test::SameLines(Sorted(Rows()),
                                Sorted({Line("data/keep/", "mine.tmp"), Line("data/", "a.tmp")})));
    EXPECT_TRUE(boxes.errors.empty());
}

#ifndef _WIN32
// A name is its own bytes on Linux: one with "\" and one that is not UTF-8 are listed as they
// are, shown (the bad byte as U+FFFD) and disposed of by every method as themselves; the names
// they could be taken for ("\" as a separator, the escapes of earlier builds, the shown text)
// are never touched.
TEST_F(Scan, NamesAreListedShownAndDisposedOfAsTheirOwnBytes) {
    const std::string backslash = "a\\b.tmp", bad = "bad\xFF.tmp";
    // Names the two could be taken for; none of these files may be touched.
    const std::vector<std::string> others = {".dot.tmp", "a/b.tmp",
                                             "a\xEF\x81\x9C"
                                             "b.tmp",
                                             "bad\xEF\x83\xBF.tmp", "bad\xEF\xBF\xBD.tmp"};
    const auto line = [&](const std::string& relative) {
        const size_t cut = relative.rfind('/') + 1; // npos + 1 == 0
        return Line("data/" + relative.substr(0, cut), relative.substr(cut));
    };
    struct Case {
        std::string method;
        std::string place; // where the disposed files are now; "" for nowhere
    };
    // Sel=0 moves files to the To folder below their held path, Sel=1 moves them to the Trash, and
    // Sel=2 deletes them, leaving them nowhere.
    const Case cases[] = {
        {"Sel=0\r\nTo=" + box.Path("junk"), "junk/" + Held("data/") + "/"},
        {"Sel=1", "xdg-data/Trash/files/"},
        {"Sel=2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Each case starts from fresh folders.
        for (const char* folder : {"data", "junk", "xdg-data/Trash"})
            std::filesystem::remove_all(box.Native(folder));
        box.Folder("junk");
        std::vector<std::string> all = others;
        all.insert(all.end(), {backslash, bad});
        // Each file holds its own name, so a moved file's contents show which one it was.
        for (const std::string& name : all)
            box.File("data/" + name, name); // each file holds its own name
        // Confirm=0 lets the disposal run without asking.
        Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\nConfirm=0\r\n[MethDel]\r\n" + c.method +
                 "\r\n");
        w->Controls().TargetList->clear();
        Target(box.Path("data"));
        w->StartClick();

        std::vector<std::string> listed;
        for (const std::string& name : all)
            listed.push_back(line(name));
        ASSERT_TRUE(test::SameLines(Sorted(Rows()), Sorted(listed)));
        const auto shown = [&](const std::string& file, int column) {
            return w->Results->data(w->Results->index(RowOf(file), column)).toString();
        };
        EXPECT_EQ(shown(bad, 0), QString::fromUtf8("bad\xEF\xBF\xBD.tmp"));
        EXPECT_EQ(shown(backslash, 0), QString("a\\b.tmp"));
        // The path column shows the folder's own text.
        EXPECT_EQ(shown(bad, 1), QString::fromStdString(box.Path("data/")));
        EXPECT_EQ(shown(backslash, 5), " "); // a plain file the user can write: no letter
        EXPECT_EQ(shown(".dot.tmp", 5), " H");

        w->Results->SetChecked(RowOf(backslash), true);
        w->Results->SetChecked(RowOf(bad), true);
        // Only the two odd names are ticked, so only they may be disposed of.
        w->Controls().DisposeTicked->trigger();
        EXPECT_TRUE(boxes.messages.empty());
        for (const std::string& name : {backslash, bad}) {
            EXPECT_FALSE(box.Exists("data/" + name)) << name;
            if (!c.place.empty()) {
                // A moved file keeps its raw name and its contents in its new place.
                EXPECT_EQ(box.Read(c.place + name), name);
            }
        }
        listed.clear();
        // Every other file stays with its contents and is still listed.
        for (const std::string& name : others) {
            EXPECT_EQ(box.Read("data/" + name), name);
            listed.push_back(line(name));
        }
        EXPECT_TRUE(test::SameLines(Sorted(Rows()), Sorted(listed)));
    }
    EXPECT_TRUE(boxes.errors.empty());
}

// A ticked folder whose name is not UTF-8 is searched as its bytes, and shown decoded.
TEST_F(Scan, AFolderWhoseNameIsNotUtf8IsSearchedAsItsBytes) {
    box.File("odd\xFF/x.tmp");
    box.File("odd\xEF\xBF\xBD/y.tmp"); // the folder named by the shown text
    Target(box.Path("odd\xFF"));
    w->StartClick();
    // Only x.tmp is found; the folder named by the decoded text is not searched.
    EXPECT_TRUE(test::SameLines(Rows(), {Line("odd\xFF/", "x.tmp")}));
    // The path column shows the bad byte decoded as U+FFFD.
    EXPECT_EQ(w->Results->data(w->Results->index(0, 1)).toString(),
              QString::fromStdString(box.Path("odd\xEF\xBF\xBD/")));
}
#endif
