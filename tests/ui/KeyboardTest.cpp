// The main window with the keyboard alone: Tab's order, the keys of the commands, the context
// menus, Esc during a scan, and where the focus lands after a scan and a Delete.
#include "MainWindowFixture.h"
#include "platform/PathRules.h"

#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Runs the main window as a keyboard user would, with the window active so that key clicks reach
// it.
class Keyboard : public test::MainForms {
protected:
    Keyboard() {
        w->PumpInterval = std::chrono::milliseconds(0);
        w->activateWindow();
        // Key clicks go to the focused widget of the active window, so every test first waits for
        // the window to become active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Junk files data/a.tmp ... under T:, scanned with F5 from the target list.
    void ScanWithF5(const std::vector<std::string>& files) {
        for (const std::string& file : files)
            box.File("data/" + file, "x");
        // The caption is the data folder without its final separator, the form the target list
        // shows.
        Target(WithoutFinalSeparator(box.Path("data")));
        w->Controls().TargetList->setFocus();
        // F5 is pressed in the target list, the way a user starts a scan from there.
        QTest::keyClick(w->Controls().TargetList, Qt::Key_F5);
        QApplication::processEvents(); // the window gets the keyboard back from the progress window
    }

    // Gives one character per result row, x for ticked and - for unticked; for example, "xx-"
    // means three rows with the first two ticked.
    std::string Ticks() const {
        std::string out;
        for (int i = 0; i < w->Results->RowCount(); ++i)
            out += w->Results->IsChecked(i) ? 'x' : '-';
        return out;
    }
    // Works the same way over the target list's top-level rows.
    std::string TargetTicks() const {
        std::string out;
        const QTreeWidget* list = w->Controls().TargetList;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out += list->topLevelItem(i)->checkState(0) == Qt::Checked ? 'x' : '-';
        return out;
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // A tool button is named by its text, & shortcut marks included; any other widget is named by
    // its objectName.
    QString FocusedName() const {
        QWidget* f = Focused();
        if (!f)
            return "(none)";
        if (auto* button = qobject_cast<QToolButton*>(f))
            return button->text();
        return f->objectName();
    }
};

TEST_F(Keyboard, TabWalksTheToolbarTheListsAndTheCommands) {
    ScanWithF5({"a.tmp"});
    // The walk starts at the toolbar's Restore button, and fourteen Tabs must go round the whole
    // cycle back to it.
    w->Controls().MainToolBar->widgetForAction(w->RestoreCommand)->setFocus();
    QStringList walked{FocusedName()};
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        walked << FocusedName();
    }
    EXPECT_EQ(walked.join(" | ").toStdString(),
              "Restore | S&ettings | &Help | &About | E&xit | TargetList | ResultList | &Start | "
              "Delete | Information | Select All | Uneselect All | Invert Selection | &Picture | "
              "Restore");
    // Backtab from Restore must reach the last widget of the cycle.
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    EXPECT_EQ(FocusedName().toStdString(), "&Picture");
    // With the picture shown, Tab goes from the result list through the picture's controls.
    w->PictureCommand->trigger();
    w->Controls().ResultList->setFocus();
    QStringList picture{FocusedName()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        picture << FocusedName();
    }
    EXPECT_EQ(picture.join(" | ").toStdString(),
              "ResultList | PictureView | TotalsTable | &Start | Delete");
}

TEST_F(Keyboard, F5ScansAndTheFocusLandsOnTheFirstResult) {
    ScanWithF5({"a.tmp", "b.tmp"});
    ASSERT_EQ(w->Results->RowCount(), 2);
    EXPECT_EQ(Focused(), w->Controls().ResultList);
    EXPECT_EQ(w->Controls().ResultList->currentIndex().row(), 0);
}

TEST_F(Keyboard, TickKeysActOnTheListThatHasTheFocus) {
    ScanWithF5({"a.tmp", "b.tmp", "c.tmp"});
    QTreeView* results = w->Controls().ResultList;
    struct Step {
        QWidget* list;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* results;
        const char* targets;
    };
    QTreeWidget* targets = w->Controls().TargetList;
    // The target list: C:, T: and the ticked T:\data.
    const Step steps[] = {
        {results, Qt::Key_A, Qt::ControlModifier, "xxx", "--x"},
        {results, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "---", "--x"},
        {results, Qt::Key_Space, Qt::NoModifier, "x--", "--x"}, // the current row, the first
        {results, Qt::Key_I, Qt::ControlModifier, "-xx", "--x"},
        {targets, Qt::Key_A, Qt::ControlModifier, "-xx", "xxx"},
        {targets, Qt::Key_I, Qt::ControlModifier, "-xx", "---"},
        {targets, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "-xx", "---"},
    };
    // Each step presses its key in its own list and checks both lists, so a key must leave the
    // other list alone. For example, Ctrl+A in the target list ticks all three targets but keeps
    // the results at "-xx".
    for (const Step& s : steps) {
        s.list->setFocus();
        QTest::keyClick(s.list, static_cast<Qt::Key>(s.key), s.modifiers);
        EXPECT_EQ(Ticks(), s.results) << s.key << " in " << s.list->objectName().toStdString();
        EXPECT_EQ(TargetTicks(), s.targets) << s.key;
    }
    // Space toggles only the current item: after all targets were unticked, it ticks C: and gives
    // "x--".
    targets->setCurrentItem(targets->topLevelItem(0));
    targets->setFocus();
    QTest::keyClick(targets, Qt::Key_Space);
    EXPECT_EQ(TargetTicks(), "x--");
}

TEST_F(Keyboard, DeleteAsksFirstAndTheFocusGoesToTheRowAfterTheLastOneDisposedOf) {
    // AutoSel=0 starts with nothing ticked, so b and c end up the only ticked rows.
    Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n[MethDel]\r\nSel=2\r\n");
    ScanWithF5({"a.tmp", "b.tmp", "c.tmp", "d.tmp"});
    ASSERT_EQ(w->Results->RowCount(), 4);
    const int b = RowOf("b.tmp"), c = RowOf("c.tmp");
    QTreeView* results = w->Controls().ResultList;
    for (const int row : {b, c}) {
        // NoUpdate moves the current row without selecting it, and Space then ticks that current
        // row.
        results->selectionModel()->setCurrentIndex(w->Results->index(row, 0),
                                                   QItemSelectionModel::NoUpdate);
        QTest::keyClick(results, Qt::Key_Space);
    }
    // boxes.answer answers the confirmation; with No, all four rows stay.
    boxes.answer = false; // No: nothing goes
    QTest::keyClick(results, Qt::Key_Delete);
    ASSERT_EQ(boxes.questions.size(), 1u);
    EXPECT_EQ(w->Results->RowCount(), 4);
    boxes.answer = true;
    QTest::keyClick(results, Qt::Key_Delete);
    QApplication::processEvents(); // the keyboard back from the progress window
    EXPECT_EQ(boxes.questions.size(), 2u);
    ASSERT_EQ(w->Results->RowCount(), 2);
    EXPECT_FALSE(fs::exists(box.Root() / "data/b.tmp"));
    EXPECT_FALSE(fs::exists(box.Root() / "data/c.tmp"));
    // The row that followed the last one disposed of.
    const int after = std::max(b, c) + 1 - 2;
    ASSERT_GE(after, 0);
    EXPECT_EQ(Focused(), results);
    EXPECT_EQ(results->currentIndex().row(), std::min(after, 1));
}

TEST_F(Keyboard, EnterOpensTheCurrentResultAndAltEnterShowsItsProperties) {
    ScanWithF5({"a.tmp"});
    QTreeView* results = w->Controls().ResultList;
    const std::string path = box.Path("data/a.tmp");
    QTest::keyClick(results, Qt::Key_Return);
    // The shell recorder logs file|parameters|folder|show, and Return passes the path with empty
    // parameters and folder.
    EXPECT_TRUE(test::SameLines(opened, {path + "|||5"}));
    QTest::keyClick(results, Qt::Key_Return, Qt::AltModifier);
    // Alt+Return asks the file manager's properties, which the recorder logs as the file's path.
    EXPECT_TRUE(test::SameLines(properties, {path}));
}

TEST_F(Keyboard, TheMenuKeyAndShiftF10OpenTheContextMenuOfTheFocusedList) {
    ScanWithF5({"a.tmp"});
    struct Case {
        QWidget* list;
        QMenu* menu;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {w->Controls().ResultList, w->ResultMenu, Qt::Key_Menu, Qt::NoModifier},
        {w->Controls().ResultList, w->ResultMenu, Qt::Key_F10, Qt::ShiftModifier},
        {w->Controls().TargetList, w->TargetMenu, Qt::Key_Menu, Qt::NoModifier},
        {w->Controls().TargetList, w->TargetMenu, Qt::Key_F10, Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        c.list->setFocus();
        QTest::keyClick(c.list, static_cast<Qt::Key>(c.key), c.modifiers);
        EXPECT_TRUE(c.menu->isVisible()) << c.list->objectName().toStdString() << " " << c.key;
        // Each menu is hidden so that it is not still visible when the next case checks.
        c.menu->hide();
    }
    // The result menu opens only while the result commands are on.
    w->EnableResultCommands(false);
    w->Controls().ResultList->setFocus();
    QTest::keyClick(w->Controls().ResultList, Qt::Key_Menu);
    EXPECT_FALSE(w->ResultMenu->isVisible());
}

TEST_F(Keyboard, EscStopsAScanInTheMainWindowAndInTheProgressWindow) {
    for (int i = 0; i < 5; ++i)
        box.File("data/d" + std::to_string(i) + "/a.tmp", "x");
    Target(WithoutFinalSeparator(box.Path("data")));
    // The same stop is tried twice: first with Escape sent to the main window, then with it sent
    // to the progress window.
    for (QWidget* where : {static_cast<QWidget*>(w), static_cast<QWidget*>(ProgressForm)}) {
        int passes = 0;
        // The probe acts on the second message pass, after the scan has started and before it can
        // reach all five folders.
        DuringScan([&] {
            if (++passes < 2)
                return false;
            QApplication::setActiveWindow(where);
            QTest::keyClick(where, Qt::Key_Escape);
            return true;
        });
        w->StartClick();
        EXPECT_EQ(w->StatusText(0), " Stopped.") << where->objectName().toStdString();
        // Fewer than five rows shows that the scan stopped before it reached every folder.
        EXPECT_LT(w->Results->RowCount(), 5);
    }
}

TEST_F(Keyboard, TheLowerToolbarsTooltipsNameTheKeys) {
    // Each tooltip is the command's text followed by its key in parentheses.
    const std::pair<QAction*, const char*> hints[] = {
        {w->Controls().Start, "Start (F5)"},
        {w->Controls().DisposeTicked, "Delete (Del)"},
        {w->Controls().ResultInfo, "Information (Alt+Return)"},
        {w->Controls().TickAllResults, "Select All (Ctrl+A)"},
        {w->Controls().UntickAllResults, "Uneselect All (Ctrl+Shift+A)"},
        {w->Controls().InvertResultTicks, "Invert Selection (Ctrl+I)"}};
    for (const auto& [action, hint] : hints)
        EXPECT_EQ(action->toolTip(), hint);
}

} // namespace
