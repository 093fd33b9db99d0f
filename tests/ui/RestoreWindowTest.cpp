/*
 * Tests the Restore window against a program sandbox whose HOME and XDG folders sit inside it, so
 * the journal and the holding folder belong to the sandbox. Most tests first scan src/ and delete
 * all three results by the method set in config.ini. They then open the window through the
 * toolbar's Restore command or press Ctrl+Z, and check the pass list, the held files, the messages
 * and the journal. The fixture builds fresh forms for each test and removes them in its
 * destructor. MessageRecorder collects the questions, messages and errors the forms raise, and its
 * answer field decides every question.
 */
#include "ui/qt/RestoreWindow.h"
#include "AccessibleTree.h"
#include "UiTest.h"
#include "app/FormLifetime.h"
#include "disposal/Journal.h"
#include "platform/PathRules.h"
#include "platform/UserFolders.h"
#include "support/ProgramSandbox.h"
#include "ui/qt/FormGlobals.h"
#include "ui/qt/MainWindow.h"

#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// The forms over a program sandbox (HOME and the XDG folders inside it, so the journal and the
// holding folder are the sandbox's own); the search covers the sandbox folder src/.
class RestoreForms : public testing::Test {
protected:
    // The settings files, the single test drive T rooted at the sandbox and the three source files
    // all exist before CreateForms runs. The main form is shown and its events processed before
    // any test step.
    RestoreForms() {
        box.ExtIni("*.tmp;\r\n");
        box.FoldersIni("");
        box.ConfigIni("[Settings]\r\nSinSub=1\r\nAutoSel=1\r\n");
        InstallDriveTable({test::TestDrive('T', box.Root())});
        box.File("src/a.tmp", "alpha");
        // Sizes used below: a.tmp and c.tmp hold 5 bytes each and b.tmp holds 5000, 5010 bytes in
        // all, which the holding text shows as 5.01 Kb.
        box.File("src/deep/b.tmp", std::string(5000, 'b'));
        box.File("src/c.tmp", "gamma");
        CreateForms();
        w = MainForm;
        w->show();
        QApplication::processEvents();
    }
    // DestroyForms in the destructor lets each test build its forms afresh.
    ~RestoreForms() override { DestroyForms(); }

    // A scan of src/ and Delete of every result (by the method set in config.ini).
    void ScanAndDelete() {
        // Ticking the target row makes the scan read src/, and its subfolder too, since deep/b.tmp
        // is among the three rows expected.
        QTreeWidgetItem* row = w->AddTargetRow(box.Path("src"));
        row->setCheckState(0, Qt::Checked);
        w->StartClick();
        ASSERT_EQ(w->Results->RowCount(), 3);
        w->DisposeTickedClick();
        // On a failed check, the first message the forms showed is printed to tell why the Delete
        // did not empty the list.
        ASSERT_EQ(w->Results->RowCount(), 0) << (boxes.messages.empty() ? "" : boxes.messages[0]);
    }

    // Top-level items of the pass list are passes, and their children are the files of each pass.
    QTreeWidgetItem* PassRow(int index) const { return w->Restorer->Passes()->topLevelItem(index); }

    // The tests compare against "<missing>", which marks a file that does not exist.
    std::string Read(const std::string& relative) const { return box.Read(relative); }

    QApplication& app = test::TestApp();
    test::ProgramSandbox box;
    test::MessageRecorder boxes;
    MainWindow* w = nullptr;
};

} // namespace

TEST_F(RestoreForms, ADeleteByMoveComesBackFileByFileThenWholeThroughTheWindow) {
    ScanAndDelete();
    EXPECT_EQ(Read("src/a.tmp"), "<missing>");
    ASSERT_NE(w->RestoreCommand, nullptr);
    EXPECT_TRUE(w->Controls().MainToolBar->actions().contains(w->RestoreCommand));
    EXPECT_FALSE(w->RestoreCommand->icon().isNull());
    w->RestoreCommand->trigger();
    ASSERT_NE(w->Restorer, nullptr);
    EXPECT_TRUE(w->Restorer->isVisible());
    QTreeWidget* list = w->Restorer->Passes();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* pass = PassRow(0);
    // Column 1 of a pass names its method, column 2 the files it disposed of and column 4 the
    // files still held: 3 after the Delete, 2 after one file is restored, and 0 after the rest.
    EXPECT_EQ(pass->text(1), "Move To");
    EXPECT_EQ(pass->text(2), "3");
    EXPECT_EQ(pass->text(4), "3");
    ASSERT_EQ(pass->childCount(), 3);
    EXPECT_NE(w->Restorer->HoldingText()->text().indexOf("5.01 Kb"), -1)
        << w->Restorer->HoldingText()->text().toStdString();

    // One file first.
    int aRow = -1;
    // Finds the child row of a.tmp by its full original path rather than by its position.
    for (int i = 0; i < pass->childCount(); ++i)
        if (pass->child(i)->text(0).toStdString() == box.Path("src/a.tmp"))
            aRow = i;
    ASSERT_GE(aRow, 0);
    EXPECT_EQ(pass->child(aRow)->text(4).left(5), "held:");
    // With only a file row selected, Restore brings back that one file and leaves c.tmp held.
    pass->child(aRow)->setSelected(true);
    QTest::mouseClick(w->Restorer->RestoreButton(), Qt::LeftButton);
    EXPECT_EQ(Read("src/a.tmp"), "alpha");
    EXPECT_EQ(Read("src/c.tmp"), "<missing>");
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "1 file(s) restored.");
    EXPECT_EQ(PassRow(0)->text(4), "2");

    // Then the rest with the whole pass: the restored one is not restored twice.
    PassRow(0)->setSelected(true);
    QTest::mouseClick(w->Restorer->RestoreButton(), Qt::LeftButton);
    EXPECT_EQ(Read("src/deep/b.tmp"), std::string(5000, 'b'));
    EXPECT_EQ(Read("src/c.tmp"), "gamma");
    EXPECT_EQ(boxes.messages.back(), "2 file(s) restored. 1 file(s) had been restored before.");
    EXPECT_EQ(PassRow(0)->text(4), "0");
    EXPECT_TRUE(boxes.errors.empty());
}

#ifndef _WIN32
// A Trash pass shows each file where it is in the sandbox's trash: there, gone from there, or
// changed there.
TEST_F(RestoreForms, ATrashPassShowsWhereEachFileIsInTheTrash) {
    // Sel=1 under [MethDel] sends the Delete to the Trash under the sandbox's HOME, whose files
    // folder is checked below.
    box.ConfigIni("[Settings]\r\nSinSub=1\r\nAutoSel=1\r\n[MethDel]\r\nSel=1\r\n");
    ScanAndDelete();
    const fs::path files = box.Root() / "home/.local/share/Trash/files";
    // Removing c.tmp and appending to b.tmp gives one file in each state: untouched, changed and
    // gone.
    fs::remove(files / "c.tmp");
    std::ofstream(files / "b.tmp", std::ios::app) << "more";
    w->RestoreCommand->trigger();
    QTreeWidgetItem* pass = PassRow(0);
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(pass->childCount(), 3);
    const std::pair<std::string, std::string> cases[] = {
        {"src/a.tmp", "in the Trash: " + (files / "a.tmp").string()},
        {"src/deep/b.tmp", "changed since, in the Trash: " + (files / "b.tmp").string()},
        {"src/c.tmp", "gone from the Trash: " + (files / "c.tmp").string()},
    };
    for (const auto& [original, where] : cases) {
        std::string shown = "<no row>";
        for (int i = 0; i < pass->childCount(); ++i)
            if (pass->child(i)->text(0).toStdString() == box.Path(original))
                shown = pass->child(i)->text(4).toStdString();
        EXPECT_EQ(shown, where) << original;
    }
}
#endif

// The Restore button is one of the toolbar's: its font, height and caption rule, and Tab
// reaches it (the style sheet laid on the toolbar once kept a later button's font apart).
TEST_F(RestoreForms, TheRestoreButtonIsLikeTheOtherToolbarButtons) {
    QToolBar* bar = w->Controls().MainToolBar;
    auto* restore = qobject_cast<QToolButton*>(bar->widgetForAction(w->RestoreCommand));
    ASSERT_NE(restore, nullptr);
    // Every other tool button is compared with Restore in font, height and focus policy, and
    // Restore's font must also equal the toolbar's own.
    for (QAction* action : bar->actions()) {
        auto* other = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!other || other == restore)
            continue;
        const std::string name = other->text().toStdString();
        EXPECT_EQ(restore->font().toString(), other->font().toString()) << name;
        EXPECT_EQ(restore->font().toString(), bar->font().toString()) << name;
        EXPECT_EQ(restore->height(), other->height()) << name;
        EXPECT_EQ(restore->focusPolicy(), other->focusPolicy()) << name;
    }
    EXPECT_GE(restore->width(), restore->fontMetrics().horizontalAdvance(restore->text()));
    EXPECT_EQ(restore->width(), 51); // the toolbar's width, as its English caption fits
    // Restore comes before the Settings button from left to right.
    EXPECT_LT(restore->x(), bar->widgetForAction(w->Controls().Settings)->x());
}

// What a screen reader meets in the Restore window, a pass opened to its files: every focusable
// object named, no unknown role, the list named as such.
TEST_F(RestoreForms, TheRestoreWindowIsUsableWithAScreenReader) {
    ScanAndDelete();
    w->RestoreCommand->trigger();
    PassRow(0)->setExpanded(true);
    QApplication::processEvents();
    const auto nodes = test::WalkAccessible(w->Restorer);
    const auto faults = test::AccessibilityFaults(nodes);
    std::string listed;
    for (const std::string& fault : faults)
        listed += fault + "\n";
    // On failure, both the faults found and the whole walked tree are printed.
    EXPECT_TRUE(faults.empty()) << listed << "walked:\n" << test::Listing(nodes);
    const test::AccessibleNode* list = test::FindNode(nodes, "PassList");
    ASSERT_NE(list, nullptr) << test::Listing(nodes);
    EXPECT_EQ(list->name, "Disposals and their files");
}

TEST_F(RestoreForms, CtrlZAsksThenRestoresTheLastDelete) {
    ScanAndDelete();
    // A new c.tmp now takes the original name, so restoring must put the old c.tmp under a free
    // name, c (2).tmp.
    box.File("src/c.tmp", "a new c");
    w->activateWindow(); // a window shortcut needs the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Declining the Restore question leaves every file held, as the still-missing a.tmp shows.
    boxes.answer = false;
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(boxes.questions.size(), 2u); // Delete's own, then Restore's
    EXPECT_EQ(boxes.questions[1].rfind("Restore 3 file(s) of the Delete of ", 0), 0u)
        << boxes.questions[1];
    EXPECT_EQ(Read("src/a.tmp"), "<missing>");
    boxes.answer = true;
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Read("src/a.tmp"), "alpha");
    EXPECT_EQ(Read("src/c.tmp"), "a new c");
    EXPECT_EQ(Read("src/c (2).tmp"), "gamma");
    EXPECT_EQ(boxes.messages.back(), "3 file(s) restored. 1 of them took a free name, as another "
                                     "file now has theirs.");
    // With all three files restored, a third Ctrl+Z finds nothing left of that Delete.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(boxes.messages.back().rfind("Nothing of the Delete of ", 0), 0u);
}

TEST_F(RestoreForms, EmptyDeletesAMovePassForGoodAndForgetRemovesIt) {
    ScanAndDelete();
    w->RestoreCommand->trigger();
    QTreeWidgetItem* pass = PassRow(0);
    pass->setSelected(true);
    // Forget is refused while the pass still holds files, and the pass stays listed.
    QTest::mouseClick(w->Restorer->ForgetButton(), Qt::LeftButton);
    EXPECT_NE(boxes.messages.back().find("still has files that can be restored"),
              std::string::npos);
    EXPECT_EQ(w->Restorer->Passes()->topLevelItemCount(), 1);

    // A no to the Empty question keeps all 3 files held.
    boxes.answer = false;
    PassRow(0)->setSelected(true);
    QTest::mouseClick(w->Restorer->EmptyButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.questions.back().rfind("Delete for good the 3 held file(s) of ", 0), 0u);
    EXPECT_EQ(PassRow(0)->text(4), "3");

    boxes.answer = true;
    PassRow(0)->setSelected(true);
    QTest::mouseClick(w->Restorer->EmptyButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.messages.back(), "3 file(s) deleted for good.");
    EXPECT_EQ(PassRow(0)->text(4), "0");
    EXPECT_NE(w->Restorer->HoldingText()->text().indexOf("(0 b)"), -1)
        << w->Restorer->HoldingText()->text().toStdString();
    // The file rows stay listed after Empty, each marked as deleted for good instead of held.
    EXPECT_EQ(PassRow(0)->child(0)->text(4), "emptied (deleted for good)");

    PassRow(0)->setSelected(true);
    // With nothing held, Forget removes the pass, and reading the journal folder then gives
    // nothing.
    QTest::mouseClick(w->Restorer->ForgetButton(), Qt::LeftButton);
    EXPECT_EQ(w->Restorer->Passes()->topLevelItemCount(), 0);
    EXPECT_TRUE(ReadJournal(UserJournalFolder()).empty());
}

TEST_F(RestoreForms, AnUnwritableJournalMakesDeleteAskFirst) {
    // A plain file where the journal folder should be keeps the journal from being written.
    box.File("home/.local/share/sweepora", "a file where the journal folder should be");
    QTreeWidgetItem* row = w->AddTargetRow(box.Path("src"));
    row->setCheckState(0, Qt::Checked);
    w->StartClick();
    ASSERT_EQ(w->Results->RowCount(), 3);
    boxes.answer = true; // the Delete question
    // This recorder answers no only to questions that mention the journal. The Delete question
    // therefore gets a yes and the question about going on without a record gets a no; the test
    // expects this recorder to receive the questions raised from here on.
    struct AnswerNoToTheJournal : test::MessageRecorder {
        bool AskYesNo(const std::string& text) override {
            questions.push_back(text);
            return text.find("journal") == std::string::npos;
        }
    } noRecord;
    w->DisposeTickedClick();
    ASSERT_EQ(noRecord.questions.size(), 2u);
    EXPECT_NE(noRecord.questions[1].find("Dispose of the files without a record?"),
              std::string::npos);
    // Declining to go on without a record must leave the rows, the files and the messages
    // untouched.
    EXPECT_EQ(w->Results->RowCount(), 3);
    EXPECT_EQ(Read("src/a.tmp"), "alpha");
    EXPECT_TRUE(noRecord.messages.empty());
}

TEST_F(RestoreForms, ADamagedJournalFileIsShownAsUnreadableBesideTheOthers) {
    ScanAndDelete();
    // A second journal file whose text is not a journal sits beside the good one.
    box.File("home/.local/share/sweepora/journal/20000101T000000Z-001.journal", "garbage\n");
    w->RestoreCommand->trigger();
    // The good pass still reads in full with 3 held, while the damaged file gets its own row
    // saying why it cannot be read.
    ASSERT_EQ(w->Restorer->Passes()->topLevelItemCount(), 2);
    EXPECT_EQ(PassRow(0)->text(4), "3");
    EXPECT_EQ(PassRow(1)->text(1), "unreadable: not a journal file");
}
