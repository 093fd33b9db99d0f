// The progress window during a scan and a Delete: its texts, Stop, and a close meanwhile.
#include "MainWindowFixture.h"
#include "engine/JunkSearch.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Fixture over the shared main forms, adding readers for the progress window's labels, a helper
// that ticks sandbox files, and a probe that runs at each pass of a Delete.
class Progress : public test::MainForms {
protected:
    // A zero PumpInterval lets every message pass of a scan or Delete refresh the progress window,
    // so the probes below can see a pass at each folder or file.
    Progress() { w->PumpInterval = std::chrono::milliseconds(0); }

    // The probes skip passes where these texts are empty, as they are before the window is
    // painted; Detail is also cleared when the window hides, as the first test checks.
    std::string Detail() const { return ProgressForm->Controls().DetailText->text().toStdString(); }
    std::string Count() const { return ProgressForm->Controls().CountText->text().toStdString(); }

    // Runs probe at every message pass of the next Delete until it returns true.
    void DuringDelete(std::function<bool()> probe) {
        // The zero-delay timer fires only once events are processed, which first happens inside
        // the Delete's own message passes. Each firing re-arms for a later pass while Disposing
        // holds and probe returns false, so a true from probe, or the end of the Delete, ends the
        // chain and leaves no timer behind.
        QTimer::singleShot(0, w, [this, probe] {
            if (w->Disposing() && !probe())
                DuringDelete(probe);
        });
    }

    // Rows for the sandbox files data/f1.tmp ... data/fN.tmp, all ticked, and the method
    // "delete".
    void TickedFiles(int n) {
        Settings("[MethDel]\r\nSel=2\r\n");
        for (int i = 1; i <= n; ++i) {
            const std::string name = "f" + std::to_string(i) + ".tmp";
            // Each file is written before its row is added, so the Delete has a real file to
            // remove and box.Exists can tell a deleted file from a kept one.
            box.File("data/" + name, "x");
            AddRow(box.Path("data/"), name);
            // AddRow appends, so the new row is the last one, and ticking it makes it part of the
            // Delete.
            w->Results->SetChecked(w->Results->RowCount() - 1, true);
        }
        // Switches the result commands on so DisposeTicked can be triggered, even though no scan
        // produced these rows.
        w->EnableResultCommands(true);
    }

    // "[x] f3.tmp" for every row.
    std::vector<std::string> Listed() const {
        // Used after a stopped Delete to show which rows survived and that they stay ticked for a
        // second Delete.
        std::vector<std::string> out;
        for (int i = 0; i < w->Results->RowCount(); ++i)
            out.push_back(std::string(w->Results->IsChecked(i) ? "[x] " : "[ ] ") +
                          std::string(w->Results->File(i)));
        return out;
    }
};

TEST_F(Progress, AScanShowsTheFolderAboutToBeReadAndTheRowsFoundSoFar) {
    // Two targets, the first holding 10 + 1500 bytes. At the second folder the count shows both
    // rows and 1510 bytes as 1.51 Kb, while at the first folder nothing has been found yet.
    box.SizedFile("first/a.tmp", 10);
    box.SizedFile("first/b.tmp", 1500);
    box.Folder("second");
    Target(box.Path("first"));
    Target(box.Path("second"));
    std::vector<std::string> seen;
    // The probe always returns false, so it runs at every pass of the scan and records each one
    // that has text.
    DuringScan([&] {
        if (!Detail().empty()) // the pass that paints the window comes before any folder
            seen.push_back(Detail() + " / " + Count());
        return false;
    });
    w->StartClick();
    // One pass before each folder: what the first target found shows before the second.
    EXPECT_TRUE(
        test::SameLines(seen, {box.Path("first/") + " / Found 0 objects.  Size: 0 b",
                               box.Path("second/") + " / Found 2 objects.  Size: 1.51 Kb"}));
    EXPECT_EQ(Detail(), ""); // cleared when hidden
}

TEST_F(Progress, ALongFolderIsElidedInTheMiddle) {
    // Two 60-character folder names make the deepest path far wider than the detail label, so it
    // has to be elided.
    const std::string deep = "first/" + std::string(60, 'x') + "/" + std::string(60, 'y') + "/end";
    box.Folder(deep);
    Target(box.Path("first"));
    std::string shown;
    DuringScan([&] {
        // Waits for the pass that shows the deepest folder, whose path ends in end/, and keeps
        // that text.
        if (Detail().find("end") == std::string::npos)
            return false;
        shown = Detail();
        return true;
    });
    w->StartClick();
    ASSERT_FALSE(shown.empty());
    // The start and the end of the folder, the middle given up for "...".
    const std::string whole = box.Path(deep + "/");
    const size_t cut = shown.find("\u2026");
    ASSERT_NE(cut, std::string::npos) << shown;
    // The ellipsis takes three bytes in the UTF-8 std::string, so the end part starts three bytes
    // after cut.
    const std::string start = shown.substr(0, cut), end = shown.substr(cut + 3);
    EXPECT_GE(start.size(), 10u) << shown; // about as much of the start as of the end
    // rfind at position 0 matches start only as a prefix, so the shown start must be the path's
    // own beginning.
    EXPECT_EQ(whole.rfind(start, 0), 0u) << shown;
    EXPECT_NE(end.find("end"), std::string::npos) << shown;
    // The shown end must be the path's own tail, the last end.size() characters of the whole path.
    EXPECT_EQ(whole.substr(whole.size() - end.size()), end) << shown;
    // The elided text must fit within the label's width when measured in the label's own font.
    EXPECT_LE(ProgressForm->Controls().DetailText->fontMetrics().horizontalAdvance(
                  QString::fromStdString(shown)),
              ProgressForm->Controls().DetailText->width());
}

// Both ways of stopping are checked in turn on the same three targets, which hold one file each of
// 10, 20 and 30 bytes.
TEST_F(Progress, StopEndsTheScanBeforeTheNextFolderAndKeepsTheRowsFound) {
    struct Case {
        const char* how;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"Stop button",
         [] { QTest::mouseClick(ProgressForm->Controls().StopButton, Qt::LeftButton); }},
        {"Esc", [] { QTest::keyClick(ProgressForm, Qt::Key_Escape); }},
    };
    box.SizedFile("first/a.tmp", 10);
    box.SizedFile("second/b.tmp", 20);
    box.SizedFile("third/c.tmp", 30);
    Target(box.Path("first"));
    Target(box.Path("second"));
    Target(box.Path("third"));
    for (const Case& c : cases) {
        DuringScan([&] {
            // Stop is given at the pass about to read second/, so only the row of first/ has been
            // found and the scan ends before reading second/.
            if (w->Results->PassFolder() != box.Path("second/"))
                return false;
            c.stop();
            return true;
        });
        w->StartClick();
        // In the second case the list already holds three rows from the first case's rescan, so
        // getting only a.tmp also shows that the stopped scan replaced them.
        EXPECT_TRUE(test::SameLines(Rows(), {Line("first/", "a.tmp")})) << c.how;
        EXPECT_EQ(w->StatusText(0), " Stopped.") << c.how;
        EXPECT_EQ(w->StatusText(1), " Found 1 objects.  Size: 10 b") << c.how;
        EXPECT_TRUE(w->Controls().Start->isEnabled());
        EXPECT_TRUE(w->Controls().TargetList->isEnabled());
        EXPECT_FALSE(ProgressForm->isVisible());
        EXPECT_TRUE(w->Controls().DisposeTicked->isEnabled());
        // The next scan is not stopped by the last one's request.
        w->StartClick();
        EXPECT_EQ(w->Results->RowCount(), 3) << c.how;
        EXPECT_EQ(w->StatusText(0), " Ready!") << c.how;
    }
}

TEST_F(Progress, StopOutsideAnyWorkChangesNothing) {
    box.File("first/a.tmp");
    Target(box.Path("first"));
    // Stop with no scan or Delete running must not leave a request behind: the scan that follows
    // still finds its one row and ends Ready.
    w->StopClick();
    w->StartClick();
    EXPECT_EQ(w->Results->RowCount(), 1);
    EXPECT_EQ(w->StatusText(0), " Ready!");
}

TEST_F(Progress, ADeleteShowsNOfMAndTheFileAtPacedPasses) {
    TickedFiles(3);
    std::vector<std::string> seen;
    // Count shows the files done before the one named. The pass at f1 shows 0 of 3, the pass at f2
    // shows 1 of 3, and so on.
    DuringDelete([&] {
        if (!Count().empty()) // the pass that paints the window comes before any file
            seen.push_back(Count() + " " + Detail().substr(Detail().rfind(PathSeparator) + 1));
        return false;
    });
    w->Controls().DisposeTicked->trigger();
    EXPECT_TRUE(test::SameLines(seen, {"0 of 3 f1.tmp", "1 of 3 f2.tmp", "2 of 3 f3.tmp"}));
    EXPECT_EQ(w->Results->RowCount(), 0);
}

TEST_F(Progress, StopDuringDeleteEndsAfterTheCurrentFileAndSaysWhatIsLeft) {
    TickedFiles(5);
    // Stopping at the pass that shows 2 of 5 must leave f1 and f2 deleted and f3 to f5 in place,
    // which the message reports as 2 done and 3 left.
    DuringDelete([&] {
        if (Count() != "2 of 5")
            return false;
        QTest::mouseClick(ProgressForm->Controls().StopButton, Qt::LeftButton);
        return true;
    });
    w->Controls().DisposeTicked->trigger();
    EXPECT_FALSE(box.Exists("data/f1.tmp"));
    EXPECT_FALSE(box.Exists("data/f2.tmp"));
    for (const char* kept : {"data/f3.tmp", "data/f4.tmp", "data/f5.tmp"})
        EXPECT_TRUE(box.Exists(kept)) << kept;
    // The kept rows stay ticked, which lets the second Delete below take them without ticking them
    // again.
    EXPECT_TRUE(test::SameLines(Listed(), {"[x] f3.tmp", "[x] f4.tmp", "[x] f5.tmp"}));
    EXPECT_TRUE(test::SameLines(boxes.messages, {"Stopped: 2 file(s) done, 3 left."}));
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_FALSE(w->Disposing());
    EXPECT_TRUE(w->Controls().DisposeTicked->isEnabled());
    // A second Delete carries on with what is left.
    w->Controls().DisposeTicked->trigger();
    EXPECT_EQ(w->Results->RowCount(), 0);
    EXPECT_FALSE(box.Exists("data/f5.tmp"));
}

TEST_F(Progress, NothingMayRenumberTheRowsDuringADelete) {
    TickedFiles(2);
    bool startOn = true, deleteOn = true, sortable = true;
    // At the first painted pass the probe records the enabled states and then tries a sort, which
    // must not reorder the rows the Delete is walking.
    DuringDelete([&] {
        if (Count().empty())
            return false;
        startOn = w->Controls().Start->isEnabled();
        deleteOn = w->Controls().DisposeTicked->isEnabled();
        sortable = w->Controls().ResultList->header()->sectionsClickable();
        w->Results->sort(0, Qt::DescendingOrder); // refused while the pass holds the rows
        return true;
    });
    // Start is forced on first. Seeing it off during the pass shows that the Delete itself turned
    // it off, and seeing it on afterwards shows that the Delete turned it back on.
    w->Controls().Start->setEnabled(true);
    w->Controls().DisposeTicked->trigger();
    EXPECT_FALSE(startOn);
    EXPECT_FALSE(deleteOn);
    EXPECT_FALSE(sortable);
    EXPECT_EQ(w->Results->RowCount(), 0); // both files, the right rows
    EXPECT_FALSE(box.Exists("data/f1.tmp"));
    EXPECT_FALSE(box.Exists("data/f2.tmp"));
    EXPECT_TRUE(w->Controls().Start->isEnabled());
    EXPECT_TRUE(w->Controls().ResultList->header()->sectionsClickable());
}

TEST_F(Progress, ClosingTheWindowDuringADeleteStopsItThenCloses) {
    TickedFiles(3);
    DuringDelete([&] {
        // Closing at 1 of 3 must leave f1 deleted, with f2 and f3 still on disk and still ticked
        // in the list.
        if (Count() != "1 of 3")
            return false;
        w->close();
        return true;
    });
    w->Controls().DisposeTicked->trigger();
    EXPECT_TRUE(w->isVisible()); // the close waits for the pass to end
    // Processing events once more lets the close requested during the pass take effect now that
    // the Delete has returned.
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(box.Exists("data/f1.tmp"));
    EXPECT_TRUE(box.Exists("data/f2.tmp"));
    EXPECT_TRUE(test::SameLines(Listed(), {"[x] f2.tmp", "[x] f3.tmp"}));
    EXPECT_TRUE(boxes.messages.empty()); // no box to answer while the window goes
}

TEST_F(Progress, TheStopButtonTakesClicksAndTheWindowTheFocus) {
    // The progress window must accept focus and the Stop button must take it, so that both Esc and
    // a click reach them.
    EXPECT_FALSE(ProgressForm->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_NE(ProgressForm->Controls().StopButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(ProgressForm->Controls().StopButton->text(), "Stop");
}

} // namespace
