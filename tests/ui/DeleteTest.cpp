// The Delete command over the result list, with the files checked on disk afterwards.
#include "MainWindowFixture.h"
#include "engine/JunkSearch.h"

#include <fstream>
#include <iterator>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

class Delete : public test::MainForms {
protected:
    // Rows for sandbox files ("data/a.tmp"), ticked as given.
    void Rows(const std::vector<std::pair<std::string, bool>>& files) {
        for (const auto& [relative, ticked] : files) {
            const std::string path = box.Path(relative);
            const size_t cut = path.rfind(PathSeparator);
            AddRow(path.substr(0, cut + 1), path.substr(cut + 1));
            w->Results->SetChecked(w->Results->RowCount() - 1, ticked);
        }
        w->EnableResultCommands(true);
    }
    std::string Contents(const std::string& relative) const { return box.Read(relative); }
    bool Exists(const std::string& relative) const { return fs::exists(box.Native(relative)); }
    // "[x] " + Line("data/", "a.tmp") for every row.
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < w->Results->RowCount(); ++i)
            out.push_back(std::string(w->Results->IsChecked(i) ? "[x] " : "[ ] ") +
                          std::string(w->Results->Path(i)) + "|" +
                          std::string(w->Results->File(i)));
        return out;
    }

    test::FormsRecorder& watch = boxes;
};

TEST_F(Delete, EachMethodDisposesOfTheTickedFilesAndTheirRowsLeave) {
    struct Case {
        std::string settings;
        std::vector<std::string> afterwards; // where a.tmp's content is now
    };
    const Case cases[] = {
        {"[MethDel]\r\nSel=0\r\nTo=" + box.Path("junk") + "\r\n",
         {"junk/" + Held("data/") + "/a.tmp"}},
#ifdef _WIN32
        {"[MethDel]\r\nSel=1\r\n", {}}, // the Recycle Bin is the system's own
#else
        {"[MethDel]\r\nSel=1\r\n", {"xdg-data/Trash/files/a.tmp"}},
#endif
        {"[MethDel]\r\nSel=2\r\n", {}},
    };
    for (const Case& c : cases) {
        fs::remove_all(box.Native("junk"));
        fs::remove_all(box.Native("xdg-data/Trash"));
        box.Folder("junk");
        box.File("data/a.tmp", "a");
        box.File("data/b.tmp", "b");
        Settings(c.settings);
        w->Results->Clear();
        Rows({{"data/a.tmp", true}, {"data/b.tmp", false}});
        w->Controls().DisposeTicked->trigger();

        EXPECT_FALSE(Exists("data/a.tmp")) << c.settings;
        EXPECT_EQ(Contents("data/b.tmp"), "b");
        for (const std::string& place : c.afterwards)
            EXPECT_EQ(Contents(place), "a") << c.settings;
        EXPECT_EQ(Listed(), std::vector<std::string>{"[ ] " + Line("data/", "b.tmp")});
        EXPECT_TRUE(w->Controls().DisposeTicked->isEnabled()); // rows are left
        EXPECT_FALSE(ProgressForm->isVisible());
    }
    EXPECT_TRUE(watch.messages.empty());
    EXPECT_TRUE(watch.errors.empty());
}

TEST_F(Delete, AllRowsGoneSwitchesTheResultCommandsOffButKeepsTheSummary) {
    Settings("[MethDel]\r\nSel=2\r\n");
    box.File("data/a.tmp", "a");
    box.File("data/sub/b.tmp", "b");
    Target(box.Path("data"));
    w->StartClick();
    const std::string summary = w->StatusText(1);
    ASSERT_EQ(summary, " Found 2 objects.  Size: 2 b");
    w->Controls().TickAllResults->trigger();
    w->Controls().DisposeTicked->trigger();
    EXPECT_FALSE(Exists("data/a.tmp"));
    EXPECT_FALSE(Exists("data/sub/b.tmp"));
    EXPECT_EQ(w->Results->RowCount(), 0);
    for (QAction* a :
         {w->Controls().DisposeTicked, w->Controls().TickAllResults, w->Controls().ResultInfo,
          w->Controls().UntickAllResults, w->Controls().InvertResultTicks})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w->ResultMenuAutoPopup());
    EXPECT_EQ(w->StatusText(1), summary);
    EXPECT_EQ(TotalFoundSize, 2);
}

TEST_F(Delete, NothingTickedAsksForATickWhileTheProgressWindowShows) {
    Settings("[MethDel]\r\nSel=2\r\n");
    box.File("data/a.tmp", "a");
    Rows({{"data/a.tmp", false}});
    w->Controls().DisposeTicked->trigger();
    ASSERT_EQ(watch.messages, std::vector<std::string>{"Please select the file(s) for delete!"});
    EXPECT_EQ(watch.splashShown, std::vector<bool>{true});
    EXPECT_FALSE(ProgressForm->isVisible()); // closed once the message was dismissed
    EXPECT_TRUE(Exists("data/a.tmp"));
    EXPECT_EQ(Listed(), std::vector<std::string>{"[ ] " + Line("data/", "a.tmp")});
    EXPECT_TRUE(w->Controls().DisposeTicked->isEnabled());

    // With no rows at all the message comes too, and the commands go off.
    w->Results->Clear();
    w->Controls().DisposeTicked->trigger();
    EXPECT_EQ(watch.messages.size(), 2u);
    EXPECT_FALSE(w->Controls().DisposeTicked->isEnabled());
}

// A summary after a pass never shows over a stale progress window (it used to stay on screen
// behind the box, still reading the first file and "0 of 6").
TEST_F(Delete, ThePassSummaryShowsOnceTheProgressWindowHasGone) {
    Settings("[MethDel]\r\nSel=2\r\n");
    std::vector<std::pair<std::string, bool>> rows;
    for (int i = 1; i <= 5; ++i) {
        box.File("data/f" + std::to_string(i) + ".tmp", "x");
        rows.push_back({"data/f" + std::to_string(i) + ".tmp", true});
    }
    box.Folder("data/stuck.tmp/inner"); // a folder where a file was listed: it stays
    rows.push_back({"data/stuck.tmp", true});
    Rows(rows);
    w->Controls().DisposeTicked->trigger();
    EXPECT_EQ(watch.messages, std::vector<std::string>{"1 file(s) could not be disposed of."});
    EXPECT_EQ(watch.splashShown, std::vector<bool>{false});
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_EQ(Listed(), std::vector<std::string>{"[x] " + Line("data/", "stuck.tmp")});
}

TEST_F(Delete, FilesThatStayKeepTheirRowsTickedAndAreCountedOnce) {
    const std::string rowA = "[x] " + Line("data/", "a.tmp");
    const std::string rowC = "[x] " + Line("data/", "c.tmp");
    struct Case {
        std::string settings;
        bool folderA;
        std::vector<std::string> listed;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        // A folder stands where a.tmp was listed: it is left alone (a read-only file would not
        // stay for root); it is listed twice but counted once.
        {"[MethDel]\r\nSel=2\r\n", true, {rowA, rowA}, {"1 file(s) could not be disposed of."}},
        // The same file listed twice, deletable: the second row finds it gone; both leave.
        {"[MethDel]\r\nSel=2\r\n", false, {}, {}},
        // The holding folder's parent is missing: nothing can be moved.
        {"[MethDel]\r\nSel=0\r\nTo=" + box.Path("missing/junk") + "\r\n",
         false,
         {rowA, rowA, rowC},
         {"2 file(s) could not be disposed of."}},
        // An unknown method touches nothing.
        {"[MethDel]\r\nSel=3\r\n",
         false,
         {rowA, rowA, rowC},
         {"2 file(s) could not be disposed of."}},
    };
    for (const Case& c : cases) {
        fs::remove_all(box.Native("data"));
        if (c.folderA)
            box.File("data/a.tmp/inside", "a");
        else
            box.File("data/a.tmp", "a");
        box.File("data/c.tmp", "c");
        Settings(c.settings);
        w->Results->Clear();
        watch.messages.clear();
        Rows({{"data/a.tmp", true}, {"data/a.tmp", true}, {"data/c.tmp", true}});
        w->Controls().DisposeTicked->trigger();
        EXPECT_EQ(Listed(), c.listed) << c.settings;
        EXPECT_EQ(watch.messages, c.messages) << c.settings;
        EXPECT_EQ(Exists("data/a.tmp"), !c.listed.empty()) << c.settings;
        EXPECT_EQ(Exists("data/c.tmp"), c.listed.size() == 3) << c.settings;
        EXPECT_EQ(w->Controls().DisposeTicked->isEnabled(), !c.listed.empty()) << c.settings;
    }
}

TEST_F(Delete, ASecondMoveOfTheSameNameKeepsTheEarlierOne) {
    Settings("[MethDel]\r\nSel=0\r\nTo=" + box.Path("junk/") + "\r\n");
    box.Folder("junk");
    for (const char* content : {"first", "second"}) {
        box.File("data/a.tmp", content);
        w->Results->Clear();
        Rows({{"data/a.tmp", true}});
        w->Controls().DisposeTicked->trigger();
        EXPECT_FALSE(Exists("data/a.tmp"));
    }
    EXPECT_EQ(Contents("junk/" + Held("data/") + "/a.tmp"), "first");
    EXPECT_EQ(Contents("junk/" + Held("data/") + "/a (2).tmp"), "second");
    EXPECT_TRUE(watch.messages.empty());
}

TEST_F(Delete, AMissingMaskListStopsBeforeTheProgressWindowShows) {
    Settings("[MethDel]\r\nSel=2\r\n");
    box.File("data/a.tmp", "a");
    Rows({{"data/a.tmp", true}});
    fs::remove(box.Native("prog/config/ext.ini"));
    w->Controls().DisposeTicked->trigger();
    ASSERT_EQ(watch.errors.size(), 1u);
    EXPECT_EQ(watch.errors[0].rfind("Cannot open file", 0), 0u);
    EXPECT_TRUE(Exists("data/a.tmp"));
    EXPECT_EQ(w->Results->RowCount(), 1);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_TRUE(ProgressForm->CentreOverMainWindow); // it never showed
}

TEST_F(Delete, TheProgressWindowIsPlacedFromTheMainWindowsOuterBounds) {
    w->move(-33, 47);
    w->resize(651, 479);
    QApplication::processEvents();
    const QRect outer = w->frameGeometry();
    for (int i = 0; i < 2; ++i) {
        w->Controls().DisposeTicked->setEnabled(true); // an empty list switches it off each time
        w->Controls().DisposeTicked->trigger(); // no rows: the message shows the window's place
    }
    ASSERT_EQ(watch.splashAt.size(), 2u);
    EXPECT_EQ(watch.splashAt[0], CentredProgressPosition(outer)); // the first showing
    EXPECT_EQ(watch.splashAt[1],
              QPoint(outer.x() + outer.width() / 2 - 125, outer.y() + outer.height() / 2 - 45));
}

} // namespace

namespace {

// Rows with sizes, ticked as given, for the question and the ticked summary.
void SizedRows(MainWindow* w,
               const std::vector<std::tuple<std::string, std::int64_t, bool>>& rows) {
    for (const auto& [path, bytes, ticked] : rows) {
        const size_t cut = path.rfind(PathSeparator);
        ResultEntry entry{path.substr(cut + 1), path.substr(0, cut + 1), "", "", "", " "};
        entry.SizeBytes = bytes;
        w->Results->AppendResult(entry);
        w->Results->Flush();
        w->Results->SetChecked(w->Results->RowCount() - 1, ticked);
    }
    w->EnableResultCommands(true);
}

} // namespace

// Delete asks first, naming the count, size and method of what is ticked; No touches nothing
// and shows nothing else.
TEST_F(Delete, AsksFirstAndNoLeavesEverythingAsItWas) {
    struct Case {
        std::string settings;
        std::string question; // "" when none is asked
    } cases[] = {
        {"[MethDel]\r\nSel=0\r\nTo=" + box.Path("junk") + "\r\n",
         "Dispose of 2 file(s), 1.51 Kb, by moving to " + box.Path("junk/") + "?"},
#ifdef _WIN32
        {"[MethDel]\r\nSel=1\r\n", "Dispose of 2 file(s), 1.51 Kb, by sending to the Recycle Bin?"},
#else
        {"[MethDel]\r\nSel=1\r\n", "Dispose of 2 file(s), 1.51 Kb, by sending to the Trash?"},
#endif
        {"[MethDel]\r\nSel=2\r\n", "Dispose of 2 file(s), 1.51 Kb, by deleting?"},
        {"[MethDel]\r\nSel=2\r\n[Settings]\r\nConfirm=1\r\n",
         "Dispose of 2 file(s), 1.51 Kb, by deleting?"},
        {"[MethDel]\r\nSel=7\r\n", ""}, // no method: nothing would be touched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        box.Folder("junk");
        box.File("data/a.tmp", "a");
        box.File("data/b.tmp", "b");
        box.File("data/c.tmp", "c");
        Settings(c.settings);
        w->Results->Clear();
        SizedRows(w, {{box.Path("data/a.tmp"), 10, true},
                      {box.Path("data/b.tmp"), 1500, true},
                      {box.Path("data/c.tmp"), 7, false}});
        watch.questions.clear();
        watch.answer = false;
        w->Controls().DisposeTicked->trigger();
        if (!c.question.empty()) {
            EXPECT_EQ(watch.questions, std::vector<std::string>{c.question});
        } else {
            EXPECT_TRUE(watch.questions.empty());
        }
        EXPECT_TRUE(Exists("data/a.tmp") && Exists("data/b.tmp") && Exists("data/c.tmp"));
        EXPECT_EQ(w->Results->RowCount(), 3);
        if (!c.question.empty()) {
            EXPECT_TRUE(watch.messages.empty()); // No: nothing else is shown
        }
        watch.messages.clear();
        EXPECT_FALSE(ProgressForm->isVisible());
        EXPECT_TRUE(watch.errors.empty());
    }
}

// "Ask before disposing" off: Delete disposes at once; Yes does the same after the question.
TEST_F(Delete, WithoutTheQuestionOrWithYesTheFilesGo) {
    for (const char* confirm : {"0", "1"}) {
        SCOPED_TRACE(confirm);
        box.File("data/a.tmp", "a");
        Settings(std::string("[MethDel]\r\nSel=2\r\n[Settings]\r\nConfirm=") + confirm + "\r\n");
        w->Results->Clear();
        Rows({{"data/a.tmp", true}});
        watch.questions.clear();
        watch.answer = true;
        w->Controls().DisposeTicked->trigger();
        EXPECT_EQ(watch.questions.size(), std::string(confirm) == "1" ? 1u : 0u);
        EXPECT_FALSE(Exists("data/a.tmp"));
        EXPECT_EQ(w->Results->RowCount(), 0);
    }
}

// Nothing ticked: no question, the plain message as before.
TEST_F(Delete, NothingTickedAsksNothing) {
    box.File("data/a.tmp", "a");
    Settings("[MethDel]\r\nSel=2\r\n");
    Rows({{"data/a.tmp", false}});
    w->Controls().DisposeTicked->trigger();
    EXPECT_TRUE(watch.questions.empty());
    EXPECT_EQ(watch.messages, std::vector<std::string>{"Please select the file(s) for delete!"});
    EXPECT_TRUE(Exists("data/a.tmp"));
}

// The status bar shows the count and size of the ticked rows, kept current as ticks change and
// rows leave.
TEST_F(Delete, TheStatusBarShowsWhatIsTicked) {
    box.File("data/a.tmp", "a");
    SizedRows(w, {{box.Path("data/a.tmp"), 10, false},
                  {box.Path("data/b.tmp"), 1500, false},
                  {box.Path("data/c.tmp"), 7, false}});
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusText(2), " Ticked: 0 file(s), 0 b");
    w->Controls().TickAllResults->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusText(2), " Ticked: 3 file(s), 1.52 Kb");
    w->Results->setData(w->Results->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusText(2), " Ticked: 2 file(s), 17 b");
    Settings("[MethDel]\r\nSel=2\r\n[Settings]\r\nConfirm=0\r\n");
    w->Controls().DisposeTicked->trigger(); // a.tmp goes; c.tmp does not exist: its row leaves
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusText(2), " Ticked: 0 file(s), 0 b");
    w->Controls().InvertResultTicks->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusText(2), " Ticked: 1 file(s), 1.50 Kb");
    w->Results->Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusText(2), " Ticked: 0 file(s), 0 b");
}
