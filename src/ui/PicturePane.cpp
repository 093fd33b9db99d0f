/*
 * Shows the results as a picture with a totals table under it. A PictureTree built from the
 * ResultModel feeds both the PictureView and the "By mask" and "By folder" lines. RowsMoved only
 * marks the tree stale and greys out the table; the rebuild waits for Refresh, which showEvent
 * runs once the pane is visible. RefreshTicks recounts ticks in place unless the tree is stale or
 * the row count changed. The pane never ticks rows itself: the requests from the view and the
 * table leave as TickRequested and RowsChosen, and filling_ keeps the pane's own table edits from
 * counting as the user's.
 */
#include "ui/PicturePane.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "ui/PictureView.h"
#include "ui/ResultModel.h"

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

// What a totals line stands for.
constexpr int KindRole = Qt::UserRole;      // MaskLine or FolderLine
constexpr int IndexRole = Qt::UserRole + 1; // the mask's index or the folder
constexpr int OwnRole = Qt::UserRole + 2;   // a folder line of its own files only
// Headings carry no KindRole, which reads back as 0, so they match neither kind and RowsOfItem and
// TotalsItemChanged pass them by.
constexpr int MaskLine = 1;
constexpr int FolderLine = 2;

QString ToQString(const std::string& text) {
    const std::string shown = DisplayText(text);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString SizeText(std::int64_t bytes) {
    return QString::fromStdString(FormatSizeText(bytes));
}

// A 12 by 12 square in logical pixels, drawn at the screen's pixel ratio so it stays sharp; the
// outline runs from 0 to 11, the square's last pixel row and column.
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

// With 5 files: 0 ticked is unchecked, 5 ticked is checked, 2 ticked is partly checked; a line
// with 0 files is unchecked.
Qt::CheckState TickState(int files, int ticked) {
    return ticked == 0 ? Qt::Unchecked : ticked == files ? Qt::Checked : Qt::PartiallyChecked;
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

    // The view keeps pointers to the pane's own tree and model, so both live as long as the pane.
    view_->SetSource(&tree_, &model_);
    connect(back_, &QToolButton::clicked, view_, [this] { view_->LeaveFolder(); });
    connect(view_, &PictureView::ShownFolderChanged, this, &PicturePane::ShowWhere);
    connect(view_, &PictureView::RowsChosen, this, &PicturePane::RowsChosen);
    connect(view_, &PictureView::TickRequested, this, &PicturePane::TickRequested);
    connect(totals_, &QTreeWidget::itemChanged, this, &PicturePane::TotalsItemChanged);
    // Activating a line picks its rows, as choosing a tile does; a heading yields no rows and
    // nothing is emitted.
    connect(totals_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const std::vector<int> rows = RowsOfItem(item);
        if (!rows.empty())
            emit RowsChosen(rows);
    });
    // Fills the bar at once, so it is not blank before the first Refresh.
    ShowWhere();
}

void PicturePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A pane marked stale while hidden builds its tree only when it comes into view.
    if (stale_)
        Refresh();
}

void PicturePane::RowsMoved() {
    stale_ = true;
    view_->RowsMoved();
    // The table's lines name rows by numbers that may no longer hold, so it stays disabled until
    // Refresh rebuilds the tree.
    totals_->setEnabled(false);
}

void PicturePane::Refresh() {
    const auto start = std::chrono::steady_clock::now();
    tree_.Build(model_);
    stale_ = false;
    totals_->setEnabled(true);
    view_->TreeChanged();
    FillTotals();
    ShowWhere();
    // Covers building and filling only; LastRefreshTime adds the view's last paint, which happens
    // later.
    lastRefresh_ = std::chrono::steady_clock::now() - start;
}

std::chrono::steady_clock::duration PicturePane::LastRefreshTime() const {
    return lastRefresh_ + view_->LastPaintTime();
}

void PicturePane::RefreshTicks() {
    // A different row count means rows were added or removed, so the tree's row numbers are wrong
    // and only a full rebuild will do.
    if (stale_ || tree_.RowCount() != model_.RowCount()) {
        Refresh();
        return;
    }
    tree_.CountTicks(model_);
    view_->TicksChanged();
    UpdateTotals();
    ShowWhere();
}

void PicturePane::ShowWhere() {
    back_->setEnabled(!view_->AtTop());
    const int shown = view_->ShownFolder();
    // Negative when the tree has nothing to show.
    if (shown < 0) {
        where_->setText(tr("No results"));
        return;
    }
    const PictureTree::Folder& f = tree_.At(shown);
    // Results with no common folder have a top with an empty path.
    const QString place = f.path.empty() ? tr("All results") : ToQString(f.path);
    where_->setText(
        tr("%1: %2 in %3 file(s)").arg(place, SizeText(f.bytes), QString::number(f.files)));
}

void PicturePane::FillTotals() {
    // clear() and the new items raise itemChanged; filling_ makes TotalsItemChanged ignore them.
    filling_ = true;
    totals_->clear();
    masks_ = new QTreeWidgetItem(totals_, {tr("By mask")});
    folders_ = new QTreeWidgetItem(totals_, {tr("By folder")});
    for (QTreeWidgetItem* heading : {masks_, folders_}) {
        // Enabled only, so headings are neither selectable nor given a tick box.
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
    }
    const auto& maskTexts = model_.MaskTexts();
    const auto& maskTotals = tree_.MaskTotals();
    for (std::size_t k = 0; k < maskTotals.size(); ++k) {
        // A mask with no files gets no line, which is why each line keeps its mask's index in
        // IndexRole.
        if (maskTotals[k].files == 0)
            continue;
        // Totals past the mask list are files that matched no listed mask; they get the grey the
        // view uses for a negative mask.
        const bool listed = k < maskTexts.size();
        auto* item =
            new QTreeWidgetItem(masks_, {listed ? ToQString(maskTexts[k]) : tr("(no mask)")});
        item->setIcon(0, Swatch(PictureView::MaskColour(listed ? static_cast<int>(k) : -1)));
        item->setData(0, KindRole, MaskLine);
        item->setData(0, IndexRole, static_cast<int>(k));
    }
    if (tree_.Root() >= 0) {
        const PictureTree::Folder& root = tree_.At(tree_.Root());
        const auto addFolder = [&](int folder, bool own) {
            const PictureTree::Folder& f = tree_.At(folder);
            // Below the top its folders go by their names; the top, and tops of their own (no
            // common folder), by their whole paths.
            const bool whole = own || root.path.empty();
            const std::string name = NameOf(WithoutFinalSeparator(f.path));
            auto* item =
                new QTreeWidgetItem(folders_, {ToQString(whole || name.empty() ? f.path : name)});
            item->setToolTip(0, ToQString(f.path));
            item->setData(0, KindRole, FolderLine);
            item->setData(0, IndexRole, folder);
            item->setData(0, OwnRole, own);
        };
        // An own line only when the top is a real folder holding files directly; its subfolders
        // follow, each with totals over its whole subtree.
        if (root.fileCount > 0 && !root.path.empty())
            addFolder(tree_.Root(), true);
        for (int sub : root.subfolders)
            addFolder(sub, false);
    }
    masks_->setExpanded(true);
    folders_->setExpanded(true);
    filling_ = false;
    // Writes the counts and tick states now that the lines exist.
    UpdateTotals();
}

void PicturePane::UpdateTotals() {
    // Before the first FillTotals there are no lines to update.
    if (!masks_ || !folders_)
        return;
    // Setting texts and tick states raises itemChanged; filling_ keeps TotalsItemChanged from
    // taking them for clicks.
    filling_ = true;
    const auto show = [](QTreeWidgetItem* item, int files, std::int64_t bytes, int tickedFiles,
                         std::int64_t tickedBytes) {
        item->setText(1, QString::number(files));
        item->setText(2, SizeText(bytes));
        item->setText(3, tr("%1 (%2)").arg(tickedFiles).arg(SizeText(tickedBytes)));
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        item->setCheckState(0, TickState(files, tickedFiles));
    };
    for (int i = 0; i < masks_->childCount(); ++i) {
        QTreeWidgetItem* item = masks_->child(i);
        const auto& t =
            tree_.MaskTotals()[static_cast<std::size_t>(item->data(0, IndexRole).toInt())];
        show(item, t.files, t.bytes, t.tickedFiles, t.tickedBytes);
    }
    for (int i = 0; i < folders_->childCount(); ++i) {
        QTreeWidgetItem* item = folders_->child(i);
        const int folder = item->data(0, IndexRole).toInt();
        // The tree's folder totals include the subfolders, so the own line sums its direct files
        // from the model each time.
        if (item->data(0, OwnRole).toBool()) {
            // The top folder's own files, without its subfolders.
            int ticked = 0;
            std::int64_t bytes = 0, tickedBytes = 0;
            for (int row : tree_.FilesOf(folder)) {
                bytes += model_.SizeBytes(row);
                if (model_.IsChecked(row)) {
                    ++ticked;
                    tickedBytes += model_.SizeBytes(row);
                }
            }
            show(item, static_cast<int>(tree_.FilesOf(folder).size()), bytes, ticked, tickedBytes);
        } else {
            const PictureTree::Folder& f = tree_.At(folder);
            show(item, f.files, f.bytes, f.tickedFiles, f.tickedBytes);
        }
    }
    filling_ = false;
}

std::vector<int> PicturePane::RowsOfItem(const QTreeWidgetItem* item) const {
    if (!item)
        return {};
    const int index = item->data(0, IndexRole).toInt();
    switch (item->data(0, KindRole).toInt()) {
    case MaskLine:
        return tree_.RowsOfMask(index);
    case FolderLine:
        if (item->data(0, OwnRole).toBool()) {
            const std::span<const int> own = tree_.FilesOf(index);
            // Copied and sorted into ascending row numbers.
            std::vector<int> rows(own.begin(), own.end());
            std::sort(rows.begin(), rows.end());
            return rows;
        }
        return tree_.RowsBelow(index);
    default:
        return {};
    }
}

void PicturePane::TotalsItemChanged(QTreeWidgetItem* item, int column) {
    // Skips edits made while filling, changes in other columns, and the headings.
    if (filling_ || column != 0 || !item || item->data(0, KindRole).toInt() == 0)
        return;
    // A partly ticked line clicked becomes ticked, as a tick box over many rows does.
    const bool checked = item->checkState(0) != Qt::Unchecked;
    const std::vector<int> rows = RowsOfItem(item);
    // Nothing is ticked here: the request goes out, and the line's tick state is rewritten only
    // when UpdateTotals runs again.
    if (!rows.empty())
        emit TickRequested(rows, checked);
}

} // namespace sweepora
