// The picture of the results beside the result list: its pane, the command that shows it, and
// the way its clicks and ticks reach the list.
#include "ui/qt/MainWindow.h"

#include "session/PictureLook.h"
#include "targets/CheckList.h"
#include "ui/qt/Messages.h"
#include "ui/qt/PicturePane.h"
#include "ui/qt/PictureView.h"

#include <QApplication>
#include <QItemSelection>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace sweepora {
namespace {

// The command's image: a small treemap.
QIcon PictureImage(QSize size) {
    // Drawn for the screen's pixels, so that it stays sharp at any scale.
    const qreal scale = qApp->devicePixelRatio();
    // The pixmap holds size times scale device pixels, but its pixel ratio makes QPainter and
    // QIcon treat it as the logical size. For example, a 16×16 icon on a 2.0 screen is drawn as
    // 32×32 pixels in 16×16 coordinates.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // One less than the size, so that the right and bottom edges of each outline fall inside the
    // pixmap.
    const double w = size.width() - 1, h = size.height() - 1;
    // A left column 55% wide. On the right, a block 60% high sits over two blocks split at 80% of
    // the width (0.55 + 0.25 = 0.8, 0.8 + 0.2 = 1.0), so the four tiles cover the whole area.
    const QRectF tiles[] = {{0, 0, w * 0.55, h},
                            {w * 0.55, 0, w * 0.45, h * 0.6},
                            {w * 0.55, h * 0.6, w * 0.25, h * 0.4},
                            {w * 0.8, h * 0.6, w * 0.2, h * 0.4}};
    for (int i = 0; i < 4; ++i) {
        // Each tile takes the colour PictureView gives mask index i.
        painter.fillRect(tiles[i], PictureView::MaskColour(i));
        painter.setPen(QColor(60, 60, 60));
        painter.drawRect(tiles[i]);
    }
    return QIcon(pixmap);
}

} // namespace

// Sets the result list and the picture pane side by side in a splitter that takes the list's place
// in the panel's layout. Adds the toolbar command that shows the pane, and connects the model's
// row and tick signals and the pane's click signals.
void MainWindow::SetUpPicture() {
    Picture = new PicturePane(*Results, ui_->ResultPanel);
    auto* split = new QSplitter(Qt::Horizontal, ui_->ResultPanel);
    split->setObjectName("ResultSplitter");
    split->setChildrenCollapsible(false);
    // The list is replaced while it is still in the layout; adding it to the splitter afterwards
    // moves it into the splitter.
    ui_->panel3Layout->replaceWidget(ui_->ResultList, split);
    split->addWidget(ui_->ResultList);
    split->addWidget(Picture);
    // Extra width is shared 3:2, so the list gets 60% of it and the picture 40%.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // Hidden until the command is checked; PictureToggled shows it.
    Picture->hide();

    PictureCommand = new QAction(tr("&Picture"), this);
    PictureCommand->setObjectName("ShowPicture");
    PictureCommand->setIconText(PictureCommand->text()); // the button keeps its Alt+P
    PictureCommand->setCheckable(true);
    PictureCommand->setIcon(PictureImage(ui_->ResultToolBar->iconSize()));
    PictureCommand->setShortcut(QKeySequence(Qt::Key_F9));
    // F9 works anywhere in this window, not only when the toolbar has focus.
    PictureCommand->setShortcutContext(Qt::WindowShortcut);
    PictureCommand->setToolTip(
        tr("Picture of the results by folder and mask (%1)")
            .arg(QKeySequence(Qt::Key_F9).toString(QKeySequence::NativeText)));
    ui_->ResultToolBar->addAction(PictureCommand);
    // When the toolbar gives no widget for the command, its width is left as it is.
    if (QWidget* button = ui_->ResultToolBar->widgetForAction(PictureCommand)) {
        // The width is the larger of 101 pixels and the label's text plus the icon plus 8 pixels.
        button->setFixedWidth(
            std::max(101, button->fontMetrics().horizontalAdvance(PictureCommand->iconText()) +
                              ui_->ResultToolBar->iconSize().width() + 8));
        button->setAccessibleName(tr("Picture"));
    }
    // The slot goes through RunHandler, so an exception in PictureToggled becomes an error box.
    connect(PictureCommand, &QAction::toggled, this,
            [this](bool on) { RunHandler([this, on] { PictureToggled(on); }); });

    // Inserted rows leave existing row numbers valid, so the pane is only marked stale.
    connect(Results, &QAbstractItemModel::rowsInserted, this, &MainWindow::PictureRowsChanged);
    // Rows gone or moved: the row numbers the picture holds name other rows now.
    const auto moved = [this] {
        Picture->RowsMoved();
        PictureRowsChanged();
    };
    connect(Results, &QAbstractItemModel::rowsRemoved, this, moved);
    connect(Results, &QAbstractItemModel::modelReset, this, moved);
    connect(Results, &QAbstractItemModel::layoutChanged, this, moved);
    // A visible pane redraws its ticks at once. A hidden pane is only marked stale.
    connect(Results, &ResultModel::TickedChanged, this, [this] {
        RunHandler([this] {
            if (Picture->isVisible())
                Picture->RefreshTicks();
            else
                Picture->MarkStale();
        });
    });
    connect(Picture, &PicturePane::RowsChosen, this, [this](const std::vector<int>& rows) {
        // The rows are captured by reference. This holds because RunHandler calls the handler
        // before the slot returns.
        RunHandler([this, &rows] { ShowResultRows(rows); });
    });
    connect(Picture, &PicturePane::TickRequested, this,
            [this](const std::vector<int>& rows, bool checked) {
                RunHandler([this, &rows, checked] { TickResultRows(rows, checked); });
            });
}

// Hiding the pane sends focus back to the result list only when focus was inside the pane, so no
// hidden widget keeps the keyboard.
void MainWindow::PictureToggled(bool on) {
    Picture->setVisible(on);
    if (on)
        Picture->View()->setFocus(Qt::OtherFocusReason);
    else if (Picture->isAncestorOf(focusWidget()))
        ui_->ResultList->setFocus(Qt::OtherFocusReason);
}

// Merges bursts of changes: each call marks the pane stale, but the flag lets only one timer wait
// at a time. For example, a thousand rowsInserted signals in one pass queue a single refresh.
// While a scan or a Delete runs, the timer fires every 250 ms and queues itself again until both
// are over.
void MainWindow::PictureRowsChanged() {
    Picture->MarkStale();
    if (pictureRefreshQueued_)
        return;
    pictureRefreshQueued_ = true;
    // Once for any number of changes; during a scan the scan's own passes draw it (paced), and
    // during a Delete it waits for the end.
    QTimer::singleShot(scanning_ || disposing_ ? 250 : 0, this, [this] {
        // The flag is cleared first, so that the nested call below can queue the next timer.
        pictureRefreshQueued_ = false;
        if (scanning_ || disposing_) {
            PictureRowsChanged();
            return;
        }
        RunHandler([this] { RefreshPicture(); });
    });
}

// Redraws only a visible pane with a pending change, so repeated calls after one change draw once.
void MainWindow::RefreshPicture() {
    if (Picture->isVisible() && Picture->Stale())
        Picture->Refresh();
}

void MainWindow::RefreshPictureDuringScan() {
    if (!Picture->isVisible() || !Picture->Stale())
        return;
    const auto now = std::chrono::steady_clock::now();
    // Calls before the paced time are skipped; the pane stays stale for a later pass.
    if (now < nextPictureRefresh_)
        return;
    Picture->Refresh();
    // The time is read again after Refresh, so the time the drawing took counts toward the next
    // wait.
    nextPictureRefresh_ =
        NextPictureRefresh(std::chrono::steady_clock::now(), Picture->LastRefreshTime());
}

// Selects the given rows as whole rows, joining runs of consecutive numbers into one range. For
// example, rows {2,3,4,7,9,10} with 10 rows give the ranges 2–4, 7 and 9; row 10 is past the end
// and is skipped.
void MainWindow::ShowResultRows(const std::vector<int>& rows) {
    // Flushed before the row count is read.
    Results->Flush();
    QItemSelection selection;
    const int count = Results->rowCount();
    int first = -1, last = -1;
    const auto close = [&] {
        if (first >= 0)
            selection.select(Results->index(first, 0),
                             Results->index(last, Results->columnCount() - 1));
    };
    for (int row : rows) { // ascending
        if (row < 0 || row >= count)
            continue;
        // This relies on ascending input: a row that is not last + 1 always starts a new range.
        if (first >= 0 && row == last + 1) {
            last = row;
            continue;
        }
        close();
        first = last = row;
    }
    close();
    QItemSelectionModel* model = ui_->ResultList->selectionModel();
    // Replaces the old selection. An empty selection just clears it.
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!selection.isEmpty()) {
        const QModelIndex top = selection.first().topLeft();
        // NoUpdate moves the current row to the first range's top without changing the selection
        // just made.
        model->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
        ui_->ResultList->scrollTo(top, QAbstractItemView::PositionAtTop);
    }
}

void MainWindow::TickResultRows(const std::vector<int>& rows, bool checked) {
    SetChecks(*Results, rows, checked);
}

} // namespace sweepora
