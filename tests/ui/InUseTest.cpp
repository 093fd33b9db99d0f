// Files in use and fresh files in the window: marked after a scan, left unticked by the tick
// commands, counted by the question before Delete, left on disk and named afterwards, with real
// child processes holding the files.
#include "MainWindowFixture.h"
#include "disposal/Journal.h"
#include "platform/UserFolders.h"
#include "support/HoldingProcess.h"
#include "ui/qt/PropertiesDialog.h"

#include <QLabel>

#include <chrono>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Adds to the main-window fixture two child processes that hold files while a scan runs; they live
// in editor and viewer until they are reset or the fixture ends.
class InUse : public test::MainForms {
protected:
    // data/edit.tmp held open by "editor", data/map.tmp mapped by "viewer", data/free.tmp free
    // and old; a scan of data/ with the given settings.
    void ScanHeldTree(const std::string& settings) {
        // All three files are set 48 hours back, so none of them counts as fresh and only being
        // held can mark one.
        box.File("data/edit.tmp", "e");
        box.File("data/map.tmp", "m");
        box.File("data/free.tmp", "f");
        for (const char* file : {"data/edit.tmp", "data/map.tmp", "data/free.tmp"})
            fs::last_write_time(box.Native(file),
                                fs::file_time_type::clock::now() - std::chrono::hours(48));
        // How::Open keeps the file open and How::Map maps it. The name given here is what the
        // tooltip and the question report, together with the pid.
        editor = std::make_unique<test::HoldingProcess>(box.Native("data/edit.tmp"),
                                                        test::HoldingProcess::How::Open, "editor");
        viewer = std::make_unique<test::HoldingProcess>(box.Native("data/map.tmp"),
                                                        test::HoldingProcess::How::Map, "viewer");
        Settings(settings);
        Target(box.Path("data"));
        w->StartClick();
    }
    // This is the tooltip of the file's first cell, which explains a held or fresh mark; it is
    // empty for an unmarked row.
    QString Tip(const std::string& file) const {
        return w->Results->data(w->Results->index(RowOf(file), 0), Qt::ToolTipRole).toString();
    }
    bool Ticked(const std::string& file) const { return w->Results->IsChecked(RowOf(file)); }

    std::unique_ptr<test::HoldingProcess> editor, viewer;
};

TEST_F(InUse, AScanMarksHeldFilesAndTheAutomaticTickLeavesThem) {
    // Sel=2 picks deleting from disk, as the method cases below show; AutoSel=1 ticks the found
    // files right after the scan.
    ScanHeldTree("[Settings]\r\nAutoSel=1\r\n[MethDel]\r\nSel=2\r\n");
    ASSERT_EQ(w->Results->RowCount(), 3);
    EXPECT_EQ(Tip("edit.tmp"), QString("In use by editor (%1)").arg(editor->Pid()));
    EXPECT_EQ(Tip("map.tmp"), QString("In use by viewer (%1)").arg(viewer->Pid()));
    EXPECT_TRUE(Tip("free.tmp").isEmpty());
    // A held row also carries an icon in its decoration role.
    EXPECT_FALSE(
        w->Results->data(w->Results->index(RowOf("edit.tmp"), 0), Qt::DecorationRole).isNull());
    // The automatic tick reached only the free file.
    EXPECT_FALSE(Ticked("edit.tmp"));
    EXPECT_FALSE(Ticked("map.tmp"));
    EXPECT_TRUE(Ticked("free.tmp"));

    // Select All and Invert leave them unticked; a person may tick one by hand, and Select All
    // keeps that tick.
    w->UntickAllResultsClick();
    // Unticking and then ticking all skips the held rows; inverting twice never ticks them either.
    w->TickAllResultsClick();
    EXPECT_FALSE(Ticked("edit.tmp"));
    EXPECT_TRUE(Ticked("free.tmp"));
    w->InvertResultTicksClick();
    EXPECT_FALSE(Ticked("edit.tmp"));
    EXPECT_FALSE(Ticked("free.tmp"));
    w->InvertResultTicksClick();
    EXPECT_FALSE(Ticked("edit.tmp"));
    EXPECT_TRUE(Ticked("free.tmp"));
    // A held row may still be ticked by hand, and Select All does not take that tick away.
    w->Results->setData(w->Results->index(RowOf("edit.tmp"), 0), Qt::Checked, Qt::CheckStateRole);
    w->TickAllResultsClick();
    EXPECT_TRUE(Ticked("edit.tmp"));
    // The properties name the program: our own dialog, as no file manager's would.
    SelectRow(RowOf("edit.tmp"));
    w->ResultPropertiesClick();
    // The PropertiesDialog is a child of the window, which is why findChildren finds it; its
    // HeldBy label names the holding program and its pid.
    const QList<PropertiesDialog*> dialogs = w->findChildren<PropertiesDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    ASSERT_NE(dialogs[0]->HeldBy, nullptr);
    EXPECT_EQ(dialogs[0]->HeldBy->text(), QString("editor (%1)").arg(editor->Pid()));
    dialogs[0]->close();
    // The mark moves with its row when the list is sorted.
    w->Results->sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Tip("edit.tmp"), QString("In use by editor (%1)").arg(editor->Pid()));
}

TEST_F(InUse, TheQuestionCountsHeldFilesAndLeavingThemIsTheDefault) {
    ScanHeldTree("[Settings]\r\nAutoSel=1\r\nConfirm=1\r\n[MethDel]\r\nSel=2\r\n");
    // The held rows are ticked by hand because the automatic tick skipped them.
    for (const std::string file : {"edit.tmp", "map.tmp"})
        w->Results->SetChecked(RowOf(file), true); // ticked by hand
    boxes.choice = 0;                              // the first button: leave them
    w->Controls().DisposeTicked->trigger();
    // boxes.choices records the buttons each question offered, so one entry means exactly one
    // question was asked.
    ASSERT_EQ(boxes.choices.size(), 1u);
    EXPECT_EQ(boxes.choices[0],
              (std::vector<std::string>{"Leave Them", "Dispose of Them Too", "Cancel"}));
    // The question counts the held files among the ticked ones and names their holders.
    EXPECT_NE(boxes.questions.at(0).find("Of these, 2 in use by editor, viewer."),
              std::string::npos)
        << boxes.questions.at(0);
    EXPECT_TRUE(box.Exists("data/edit.tmp"));
    EXPECT_TRUE(box.Exists("data/map.tmp"));
    // Leaving the held files means only the free file was deleted.
    EXPECT_FALSE(box.Exists("data/free.tmp"));
    // The summary names the files left and why; their rows stay.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].find("2 file(s) left where they are:"), std::string::npos);
    EXPECT_NE(boxes.messages[0].find(box.Path("data/edit.tmp") + ": In use by editor"),
              std::string::npos)
        << boxes.messages[0];
    // The two rows that stay are the two held files still on disk.
    EXPECT_EQ(w->Results->RowCount(), 2);
    // Journalled as kept, with the reason.
    const std::vector<JournalPass> passes = ReadJournal(UserJournalFolder());
    ASSERT_EQ(passes.size(), 1u);
    int kept = 0;
    for (const JournalFile& file : passes[0].files)
        kept += file.keptFor == JournalKeptReason::InUse && file.outcome == JournalOutcome::Kept;
    EXPECT_EQ(kept, 2);
}

TEST_F(InUse, HeldFilesAreDisposedOfWhenTheUserSaysSoForEachMethod) {
    struct Case {
        const char* settings;
        const char* method;
    };
    // Sel=0 moves files to the folder after To=, and the junk folder's path is appended below to
    // complete it; Sel=1 and Sel=2 are trash and delete.
    for (const Case& c :
         {Case{"[MethDel]\r\nSel=0\r\nTo=", "move"}, Case{"[MethDel]\r\nSel=1\r\n", "trash"},
          Case{"[MethDel]\r\nSel=2\r\n", "delete"}}) {
        SCOPED_TRACE(c.method);
        // Each case starts from an empty result list and a fresh data folder, since the previous
        // case removed some of its files.
        w->Results->Clear();
        fs::remove_all(box.Native("data"));
        box.Folder("junk");
        std::string settings = std::string("[Settings]\r\nConfirm=1\r\nAutoSel=1\r\n") + c.settings;
        if (std::string(c.method) == "move")
            settings += box.Path("junk") + "\r\n";
        ScanHeldTree(settings);
        w->Results->SetChecked(RowOf("edit.tmp"), true);
        boxes.choice = 1; // dispose of them too
        w->Controls().DisposeTicked->trigger();
        EXPECT_FALSE(box.Exists("data/edit.tmp"));
        EXPECT_FALSE(box.Exists("data/free.tmp"));
        EXPECT_TRUE(box.Exists("data/map.tmp")); // not ticked
        // Resetting ends both holding processes before the next case rebuilds data/ and starts new
        // ones.
        editor.reset();
        viewer.reset();
    }
}

TEST_F(InUse, WithoutTheQuestionHeldFilesAreAlwaysLeftForEachMethod) {
    for (const char* method : {"0\r\nTo=", "1\r\n", "2\r\n"}) {
        SCOPED_TRACE(method);
        w->Results->Clear();
        fs::remove_all(box.Native("data"));
        box.Folder("junk");
        std::string settings =
            std::string("[Settings]\r\nConfirm=0\r\nAutoSel=1\r\n[MethDel]\r\nSel=") + method;
        // Only the move method needs a target folder appended.
        if (method[0] == '0')
            settings += box.Path("junk") + "\r\n";
        ScanHeldTree(settings);
        w->TickAllResultsClick();
        w->Results->SetChecked(RowOf("edit.tmp"), true);
        w->Results->SetChecked(RowOf("map.tmp"), true);
        w->Controls().DisposeTicked->trigger();
        // With Confirm=0 no question is asked, and the held files are left even though they were
        // ticked.
        EXPECT_TRUE(boxes.choices.empty());
        EXPECT_TRUE(box.Exists("data/edit.tmp"));
        EXPECT_TRUE(box.Exists("data/map.tmp"));
        EXPECT_FALSE(box.Exists("data/free.tmp"));
        editor.reset();
        viewer.reset();
    }
}

TEST_F(InUse, AFileOpenedBetweenTheScanAndTheDeleteIsLeft) {
    box.File("data/late.part.tmp", "l");
    Settings("[Settings]\r\nAutoSel=1\r\nConfirm=1\r\n[MethDel]\r\nSel=2\r\n");
    Target(box.Path("data"));
    w->StartClick();
    ASSERT_TRUE(Ticked("late.part.tmp")); // nobody held it then
    // The downloader takes hold of the file only after the scan, so only a check made at Delete
    // time can notice it.
    const test::HoldingProcess downloader(box.Native("data/late.part.tmp"),
                                          test::HoldingProcess::How::Open, "downloader");
    w->Controls().DisposeTicked->trigger();
    ASSERT_EQ(boxes.choices.size(), 1u); // the question sees it now
    EXPECT_NE(boxes.questions.at(0).find("in use by downloader"), std::string::npos);
    EXPECT_TRUE(box.Exists("data/late.part.tmp"));
}

TEST_F(InUse, FreshFilesAreMarkedLeftUntickedAndLeftByDelete) {
    box.File("data/new.tmp", "n");
    box.File("data/old.tmp", "o");
    fs::last_write_time(box.Native("data/old.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(30));
    // With Fresh=24, the file just made is marked and the one set 30 hours back is not.
    Settings("[Settings]\r\nAutoSel=1\r\nConfirm=0\r\nFresh=24\r\n[MethDel]\r\nSel=2\r\n");
    Target(box.Path("data"));
    w->StartClick();
    EXPECT_EQ(Tip("new.tmp"), "Changed 0 min ago");
    EXPECT_TRUE(Tip("old.tmp").isEmpty());
    EXPECT_FALSE(Ticked("new.tmp"));
    EXPECT_TRUE(Ticked("old.tmp"));
    // Even a hand tick does not let Delete remove a fresh file; the summary names it with its
    // reason.
    w->Results->SetChecked(RowOf("new.tmp"), true);
    w->Controls().DisposeTicked->trigger();
    EXPECT_TRUE(box.Exists("data/new.tmp"));
    EXPECT_FALSE(box.Exists("data/old.tmp"));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].find("new.tmp: Changed 0 min ago"), std::string::npos)
        << boxes.messages[0];
}

} // namespace
