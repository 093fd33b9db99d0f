// The picture beside the result list, through the real forms: shown and hidden, following a
// scan and a Delete; clicks select rows in the list, ticks reach the list and the ticked sum.
#include "MainWindowFixture.h"
#include "engine/DisplayTexts.h"
#include "ui/qt/PicturePane.h"
#include "ui/qt/PictureView.h"

#include <QAccessible>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace sweepora;

namespace {

class Picture : public test::MainForms {
protected:
    // data/a.tmp 1000, data/sub/b.tmp 3000, data/sub/c.bak 500, data/keep.txt; masks *.tmp, *.bak.
    void ScanSample() {
        box.File("prog/config/ext.ini", "*.tmp;*.bak;\r\n");
        box.SizedFile("data/a.tmp", 1000);
        box.SizedFile("data/sub/b.tmp", 3000);
        box.SizedFile("data/sub/c.bak", 500);
        box.SizedFile("data/keep.txt", 10);
        Target(box.Path("data"));
        w->StartClick();
        // Drawn once the window is back in its event loop.
        for (int i = 0; i < 20 && Pane()->isVisible() && Pane()->Stale(); ++i)
            QTest::qWait(20);
    }

    PicturePane* Pane() const { return w->Picture; }
    PictureView* View() const { return w->Picture->View(); }

    // The tile of a file (by name) or of a folder (by its path), -1 when none.
    int FileTile(const std::string& file) {
        const auto& tiles = View()->Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].kind == PictureView::TileKind::File &&
                w->Results->File(tiles[i].row) == file)
                return static_cast<int>(i);
        return -1;
    }
    int FolderTile(const std::string& folder) {
        const auto& tiles = View()->Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].kind == PictureView::TileKind::Folder &&
                Pane()->Tree().At(tiles[i].folder).path == box.Path(folder))
                return static_cast<int>(i);
        return -1;
    }
    QPoint Centre(int tile) {
        return View()->Tiles()[static_cast<std::size_t>(tile)].rect.center().toPoint();
    }

    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : w->Controls().ResultList->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::string Ticked() {
        QApplication::processEvents(); // the ticked sums are announced queued
        return w->StatusText(2);
    }
};

TEST_F(Picture, ShownByItsCommandAndF9AndNamedForScreenReaders) {
    EXPECT_FALSE(Pane()->isVisible());
    EXPECT_EQ(Pane()->accessibleName(), "Picture");
    EXPECT_EQ(w->PictureCommand->text(), "&Picture");
    EXPECT_TRUE(w->PictureCommand->isEnabled()); // also before any scan
    w->PictureCommand->trigger();
    EXPECT_TRUE(Pane()->isVisible());
    EXPECT_TRUE(View()->hasFocus() || !w->isActiveWindow());
    // Beside the list, in the lower panel.
    auto* split = qobject_cast<QSplitter*>(Pane()->parentWidget());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->indexOf(w->Controls().ResultList), 0);
    EXPECT_EQ(split->indexOf(Pane()), 1);
    EXPECT_EQ(w->PictureCommand->shortcut(), QKeySequence(Qt::Key_F9));
    w->PictureCommand->trigger();
    EXPECT_FALSE(Pane()->isVisible());
    // Tab reaches the picture's controls while it shows.
    w->PictureCommand->trigger();
    w->Controls().ResultList->setFocus();
    QWidget* next = w->Controls().ResultList->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_TRUE(next == Pane()->BackButton() || next == View()) << next->objectName().toStdString();
}

TEST_F(Picture, DrawsTheScanAndAClickSelectsTheTilesRowsInTheList) {
    w->PictureCommand->trigger();
    ScanSample();
    ASSERT_FALSE(Pane()->Stale());
    EXPECT_EQ(Pane()->Tree().At(Pane()->Tree().Root()).path, box.Path("data/"));
    EXPECT_EQ(Pane()->Tree().At(Pane()->Tree().Root()).bytes, 4500);
    const int b = FileTile("b.tmp");
    ASSERT_GE(b, 0);
    QTest::mouseClick(View(), Qt::LeftButton, {}, Centre(b));
    EXPECT_EQ(SelectedRows(), std::vector<int>{RowOf("b.tmp")});
    EXPECT_EQ(w->Controls().ResultList->currentIndex().row(), RowOf("b.tmp"));
    // A folder's tile selects every row below it.
    const int sub = FolderTile("data/sub/");
    ASSERT_GE(sub, 0);
    View()->FocusTile(sub);
    std::vector<int> want = {RowOf("b.tmp"), RowOf("c.bak")};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(SelectedRows(), want);
    // Hovering names the file, its bytes and its mask.
    const QString hover =
        View()->Describe(View()->Tiles()[static_cast<std::size_t>(FileTile("c.bak"))]);
    EXPECT_TRUE(hover.contains("c.bak")) << hover.toStdString();
    EXPECT_TRUE(hover.contains(QString::fromStdString(FormatSizeText(500))));
    EXPECT_TRUE(hover.contains("*.bak"));
}

TEST_F(Picture, TickingATileTicksItsRowsThroughTheListAndTheSumFollows) {
    w->PictureCommand->trigger();
    ScanSample();
    EXPECT_EQ(Ticked(), " Ticked: 0 file(s), 0 b");
    View()->setFocus();
    View()->FocusTile(FolderTile("data/sub/"));
    QTest::keyClick(View(), Qt::Key_Space);
    EXPECT_TRUE(w->Results->IsChecked(RowOf("b.tmp")));
    EXPECT_TRUE(w->Results->IsChecked(RowOf("c.bak")));
    EXPECT_FALSE(w->Results->IsChecked(RowOf("a.tmp")));
    EXPECT_EQ(Ticked(), " Ticked: 2 file(s), " + FormatSizeText(3500));
    // The list's own tick box shows it, and the picture's sums follow.
    EXPECT_EQ(w->Results->data(w->Results->index(RowOf("b.tmp"), 0), Qt::CheckStateRole),
              Qt::Checked);
    EXPECT_EQ(Pane()->Tree().At(Pane()->Tree().Root()).tickedBytes, 3500);
    // Once more: all of them ticked, so Space unticks them.
    QTest::keyClick(View(), Qt::Key_Space);
    EXPECT_EQ(Ticked(), " Ticked: 0 file(s), 0 b");

    // A line of the totals ticks every file of its mask.
    QTreeWidget* totals = Pane()->TotalsTable();
    QTreeWidgetItem* tmp = nullptr;
    for (int i = 0; i < totals->topLevelItem(0)->childCount(); ++i)
        if (totals->topLevelItem(0)->child(i)->text(0) == "*.tmp")
            tmp = totals->topLevelItem(0)->child(i);
    ASSERT_NE(tmp, nullptr);
    EXPECT_EQ(tmp->text(1), "2");
    EXPECT_EQ(tmp->checkState(0), Qt::Unchecked);
    tmp->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Ticked(), " Ticked: 2 file(s), " + FormatSizeText(4000));
    EXPECT_TRUE(w->Results->IsChecked(RowOf("a.tmp")));
    EXPECT_FALSE(w->Results->IsChecked(RowOf("c.bak")));
    // The folder line of sub/ now shows it partly ticked; below the top a folder goes by its
    // name, with its path on hover.
    QTreeWidgetItem* folders = totals->topLevelItem(1);
    bool found = false;
    for (int i = 0; i < folders->childCount(); ++i)
        if (folders->child(i)->text(0) == "sub") {
            EXPECT_EQ(folders->child(i)->toolTip(0).toStdString(), box.Path("data/sub/"));
            found = true;
            EXPECT_EQ(folders->child(i)->checkState(0), Qt::PartiallyChecked);
            EXPECT_EQ(folders->child(i)->text(3).toStdString(), "1 (" + FormatSizeText(3000) + ")");
        }
    EXPECT_TRUE(found);
}

TEST_F(Picture, DoubleClickGoesIntoAFolderAndBackOutIsAlwaysOnShow) {
    w->PictureCommand->trigger();
    ScanSample();
    EXPECT_TRUE(Pane()->BackButton()->isVisible());
    EXPECT_FALSE(Pane()->BackButton()->isEnabled()); // at the top
    const int top = View()->ShownFolder();
    QTest::mouseDClick(View(), Qt::LeftButton, {}, Centre(FileTile("b.tmp")));
    EXPECT_EQ(Pane()->Tree().At(View()->ShownFolder()).path, box.Path("data/sub/"));
    EXPECT_TRUE(Pane()->BackButton()->isEnabled());
    EXPECT_EQ(FileTile("a.tmp"), -1); // only what is in sub/
    EXPECT_GE(FileTile("c.bak"), 0);
    QTest::mouseClick(Pane()->BackButton(), Qt::LeftButton);
    EXPECT_EQ(View()->ShownFolder(), top);
    // The keyboard: Enter goes into the focused folder, Backspace back out.
    View()->setFocus();
    View()->FocusTile(FolderTile("data/sub/"));
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(Pane()->Tree().At(View()->ShownFolder()).path, box.Path("data/sub/"));
    QTest::keyClick(View(), Qt::Key_Backspace);
    EXPECT_EQ(View()->ShownFolder(), top);
}

TEST_F(Picture, AfterASortNoTileActsOnARowUntilTheRowsAreSummedAnew) {
    w->PictureCommand->trigger();
    ScanSample();
    const int b = FileTile("b.tmp");
    ASSERT_GE(b, 0);
    w->Results->sort(2, Qt::DescendingOrder); // the rows move: the tiles' row numbers are old
    EXPECT_FALSE(View()->RowsValid());
    EXPECT_FALSE(Pane()->TotalsTable()->isEnabled());
    for (const PictureView::Tile& tile : View()->Tiles())
        EXPECT_TRUE(View()->RowsOf(tile).empty());
    EXPECT_EQ(FileTile("b.tmp"), -1); // laid out again, its files merged
    View()->FocusTile(b);
    QTest::keyClick(View(), Qt::Key_Space);
    for (int row = 0; row < w->Results->RowCount(); ++row)
        EXPECT_FALSE(w->Results->IsChecked(row)) << row;
    for (int i = 0; i < 20 && !View()->RowsValid(); ++i) // summed anew once the sort is done
        QTest::qWait(20);
    EXPECT_TRUE(View()->RowsValid());
    EXPECT_TRUE(Pane()->TotalsTable()->isEnabled());
    QTest::mouseClick(View(), Qt::LeftButton, {}, Centre(FileTile("b.tmp")));
    EXPECT_EQ(SelectedRows(), std::vector<int>{RowOf("b.tmp")});
}

TEST_F(Picture, ASearchAgainEmptiesTheListUnderThePictureSafely) {
    w->PictureCommand->trigger();
    ScanSample();
    // The list is emptied first: the picture still shows the old folders, and is painted
    // (offscreen too) while the search runs, before its rows are summed anew.
    w->Results->Clear();
    View()->repaint();
    EXPECT_FALSE(View()->RowsValid());
    EXPECT_EQ(FileTile("b.tmp"), -1); // no tile names a row that is gone
    w->StartClick();
    for (int i = 0; i < 20 && !View()->RowsValid(); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(View()->RowsValid());
    EXPECT_GE(FileTile("b.tmp"), 0);
    EXPECT_EQ(Pane()->Tree().RowCount(), 3);
}

TEST_F(Picture, DisposedFilesLeaveThePicture) {
    Settings("[Settings]\r\nSinSub=1\r\nAutoSel=0\r\nConfirm=0\r\n[MethDel]\r\nSel=2\r\n");
    w->PictureCommand->trigger();
    ScanSample();
    w->Results->SetChecked(RowOf("b.tmp"), true);
    w->Controls().DisposeTicked->trigger();
    ASSERT_EQ(RowOf("b.tmp"), -1);
    for (int i = 0; i < 20 && Pane()->Stale(); ++i)
        QTest::qWait(50);
    EXPECT_FALSE(Pane()->Stale());
    EXPECT_EQ(FileTile("b.tmp"), -1);
    EXPECT_GE(FileTile("a.tmp"), 0);
    EXPECT_EQ(Pane()->Tree().At(Pane()->Tree().Root()).bytes, 1500);
    EXPECT_EQ(Pane()->Tree().RowCount(), 2);
}

TEST_F(Picture, TheMaskColumnNamesTheMaskThatCaughtEachRow) {
    ScanSample();
    const int column = 6;
    EXPECT_EQ(w->Results->headerData(column, Qt::Horizontal).toString(), "Mask");
    EXPECT_EQ(w->Results->data(w->Results->index(RowOf("c.bak"), column)).toString(), "*.bak");
    EXPECT_EQ(w->Results->data(w->Results->index(RowOf("a.tmp"), column)).toString(), "*.tmp");
}

} // namespace
