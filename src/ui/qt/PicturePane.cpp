/*
 * Builds a PictureTree from the model's result table and shows it twice: as the treemap in a
 * PictureView, and in a totals table split below it. Refresh rebuilds the tree, re-enables the
 * table and tells the view that the tree changed. It then refills the table and updates the
 * location label. RefreshTicks recounts only the ticked sums, and falls back to Refresh when the
 * tree may no longer match the rows. stale_ (set by MarkStale or RowsMoved) puts a rebuild off
 * until the pane is next shown. Each table line stores its index into PictureTotalsLines, which is
 * recomputed on each use; filling_ keeps ticks set by the program from being taken for user ticks.
 */
#include "ui/qt/PicturePane.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "session/PictureTexts.h"
#include "session/PictureTotals.h"
#include "ui/qt/PictureView.h"
#include "ui/qt/ResultModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sweepora {
namespace {

// What a totals line stands for: its place among PictureTotalsLines.
constexpr int LineRole = Qt::UserRole;

// Passes the text through DisplayText first, then converts it from UTF-8 using the explicit byte
// count rather than a terminator.
QString ToQString(const std::string& text) {
    const std::string shown = DisplayText(text);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString SizeText(std::int64_t bytes) {
    return QString::fromStdString(FormatSizeText(bytes));
}

// Draws a 12 by 12 logical-pixel square at the screen's device pixel ratio so it stays sharp; at
// ratio 2 the pixmap is 24 by 24 physical pixels. The outline from 0 to 11 traces the square's own
// edge in a darker shade of the fill.
QIcon Swatch(const QColor& colour) {
    const qreal scale = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(12, 12) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker(150));
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

// None maps to unchecked and All to checked; any other tick state maps to partly checked, the
// tri-state mark for a line with only some files ticked.
Qt::CheckState TickState(TotalsLine::Tick tick) {
    return tick == TotalsLine::Tick::None  ? Qt::Unchecked
           : tick == TotalsLine::Tick::All ? Qt::Checked
                                           : Qt::PartiallyChecked;
}

} // namespace

PicturePane::PicturePane(const ResultModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("PicturePane");
    setAccessibleName(tr("Picture"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* bar = new QHBoxLayout;
    back_ = new QToolButton(this);
    back_->setObjectName("PictureBack");
    back_->setText(tr("&Back Out"));
    back_->setToolTip(tr("Back out to the folder above (Backspace)"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setAutoRaise(true);
    where_ = new QLabel(this);
    where_->setObjectName("PictureWhere");
    where_->setTextFormat(Qt::PlainText);
    where_->setMinimumWidth(20);
    bar->addWidget(back_);
    bar->addWidget(where_, 1);
    layout->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("PictureSplitter");
    view_ = new PictureView(split);
    view_->setAccessibleName(tr("Picture of the results"));
    totals_ = new QTreeWidget(split);
    totals_->setObjectName("TotalsTable");
    totals_->setAccessibleName(tr("Totals by mask and by folder"));
    totals_->setHeaderLabels({tr("Mask or folder"), tr("Files"), tr("Size"), tr("Ticked")});
    totals_->setRootIsDecorated(false);
    totals_->setUniformRowHeights(true);
    totals_->header()->setStretchLastSection(false);
    totals_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        totals_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    split->addWidget(view_);
    split->addWidget(totals_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // The view keeps pointers to tree_ and the model's table; both belong to this pane or its
    // model and outlive the view.
    view_->SetSource(&tree_, &model_.Table());
    connect(back_, &QToolButton::clicked, view_, [this] { view_->LeaveFolder(); });
    connect(view_, &PictureView::ShownFolderChanged, this, &PicturePane::ShowWhere);
    connect(view_, &PictureView::RowsChosen, this, &PicturePane::RowsChosen);
    connect(view_, &PictureView::TickRequested, this, &PicturePane::TickRequested);
    connect(totals_, &QTreeWidget::itemChanged, this, &PicturePane::TotalsItemChanged);
    // Activating a line (double click or Enter) shows its rows in the list, as choosing a tile
    // does; headings carry no LineRole data and so give no rows.
    connect(totals_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const std::vector<int> rows = RowsOfItem(item);
        if (!rows.empty())
            emit RowsChosen(rows);
    });
    // Sets the back button and the label from the view's state before any Refresh has run.
    ShowWhere();
}

// Work put off while the pane was hidden (stale_) is done when it is shown again.
void PicturePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        Refresh();
}

// Disables the table so that its ticks and activation cannot act on row numbers that no longer
// match; Refresh enables it again.
void PicturePane::RowsMoved() {
    stale_ = true;
    view_->RowsMoved();
    totals_->setEnabled(false);
}

// The tree is built before TreeChanged so that the view lays out from the new tree; the totals are
// filled after it. The elapsed time feeds LastRefreshTime.
void PicturePane::Refresh() {
    const auto start = std::chrono::steady_clock::now();
    tree_.Build(model_.Table());
    stale_ = false;
    totals_->setEnabled(true);
    view_->TreeChanged();
    FillTotals();
    ShowWhere();
    lastRefresh_ = std::chrono::steady_clock::now() - start;
}

// Adds the view's last paint time to this pane's own rebuild time.
std::chrono::steady_clock::duration PicturePane::LastRefreshTime() const {
    return lastRefresh_ + view_->LastPaintTime();
}

void PicturePane::RefreshTicks() {
    // Counting ticks alone is only valid when the tree was built from the same rows. For example,
    // after rows were added (MarkStale) or the row count changed, a full Refresh runs instead.
    if (stale_ || tree_.RowCount() != model_.RowCount()) {
        Refresh();
        return;
    }
    tree_.CountTicks(model_.Table());
    view_->TicksChanged();
    UpdateTotals();
    ShowWhere();
}

// A negative shown folder means the view has no tree to show, so the label reads "No results".
void PicturePane::ShowWhere() {
    back_->setEnabled(!view_->AtTop());
    const int shown = view_->ShownFolder();
    if (shown < 0) {
        where_->setText(tr("No results"));
        return;
    }
    const PictureTree::Folder& f = tree_.At(shown);
    where_->setText(QString::fromStdString(PictureWhereText(f.path, f.bytes, f.files)));
}

// filling_ stays set while items are created so that the table's itemChanged signals do not reach
// TotalsItemChanged. The numbers are left to UpdateTotals at the end.
void PicturePane::FillTotals() {
    filling_ = true;
    totals_->clear();
    masks_ = new QTreeWidgetItem(totals_, {tr("By mask")});
    folders_ = new QTreeWidgetItem(totals_, {tr("By folder")});
    for (QTreeWidgetItem* heading : {masks_, folders_}) {
        // Enabled only: headings can be neither selected nor ticked, and they carry no LineRole
        // data.
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
    }
    // Each line keeps its place in the session's list of lines (the same order every time the
    // tree is unchanged).
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree_, model_.Table());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TotalsLine& line = lines[i];
        QTreeWidgetItem* item = nullptr;
        if (line.kind == TotalsLine::Kind::Mask) {
            item = new QTreeWidgetItem(masks_,
                                       {line.noMask ? tr("(no mask)") : ToQString(line.caption)});
            // A line with no mask takes mask colour -1.
            item->setIcon(0, Swatch(PictureView::MaskColour(line.noMask ? -1 : line.index)));
        } else {
            item = new QTreeWidgetItem(folders_, {ToQString(line.caption)});
            item->setToolTip(0, ToQString(line.path));
        }
        // The stored index ties the item back to its line on later updates, activations and ticks.
        item->setData(0, LineRole, static_cast<int>(i));
    }
    masks_->setExpanded(true);
    folders_->setExpanded(true);
    filling_ = false;
    UpdateTotals();
}

// Returns before the first FillTotals, while the headings do not yet exist. Each item is refreshed
// through its stored index; indexes past the current list are skipped.
void PicturePane::UpdateTotals() {
    if (!masks_ || !folders_)
        return;
    filling_ = true;
    const auto show = [](QTreeWidgetItem* item, const TotalsLine& line) {
        item->setText(1, QString::number(line.files));
        item->setText(2, SizeText(line.bytes));
        item->setText(
            3, QString::fromStdString(PictureTickedText(line.tickedFiles, line.tickedBytes)));
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Set inside filling_, so this tick is not reported as a user request.
        item->setCheckState(0, TickState(line.TickState()));
    };
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree_, model_.Table());
    for (QTreeWidgetItem* heading : {masks_, folders_})
        for (int i = 0; i < heading->childCount(); ++i) {
            QTreeWidgetItem* item = heading->child(i);
            const auto line = static_cast<std::size_t>(item->data(0, LineRole).toInt());
            if (line < lines.size())
                show(item, lines[line]);
        }
    filling_ = false;
}

// Null items and headings give no rows. Otherwise the line list is recomputed and the stored index
// is checked against it before asking for its rows.
std::vector<int> PicturePane::RowsOfItem(const QTreeWidgetItem* item) const {
    if (!item || !item->data(0, LineRole).isValid())
        return {};
    const std::vector<TotalsLine> lines = PictureTotalsLines(tree_, model_.Table());
    const auto line = static_cast<std::size_t>(item->data(0, LineRole).toInt());
    return line < lines.size() ? PictureTotalsRows(tree_, lines[line]) : std::vector<int>();
}

void PicturePane::TotalsItemChanged(QTreeWidgetItem* item, int column) {
    // Ignores changes made by the program, changes in columns other than 0, and headings.
    if (filling_ || column != 0 || !item || !item->data(0, LineRole).isValid())
        return;
    // A partly ticked line clicked becomes ticked, as a tick box over many rows does.
    const bool checked = item->checkState(0) != Qt::Unchecked;
    // No signal is sent when the line currently covers no rows.
    const std::vector<int> rows = RowsOfItem(item);
    if (!rows.empty())
        emit TickRequested(rows, checked);
}

} // namespace sweepora
