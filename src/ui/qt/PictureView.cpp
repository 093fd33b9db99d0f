/*
 * Copies the tiles of the owned PictureLayout into Qt rectangles and paints them; the layout
 * decides the sizes, the focus, the shown folder and which rows a tile covers. Sync is the gate:
 * the tile queries, hit tests and the key, double-click and context-menu handlers first give the
 * layout the widget size and caption height, and recopy tiles_ only when the layout changed.
 * Navigation repaints and emits ShownFolderChanged when the shown folder moved. Choosing a tile
 * focuses it, announces it to assistive tools and emits RowsChosen. Tick requests only go out as
 * TickRequested; the view never changes ticks itself.
 */
#include "ui/qt/PictureView.h"

#include "session/PictureLook.h"
#include "session/PictureTexts.h"
#include "session/ResultTable.h"
#include "ui/qt/Accessibility.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace sweepora {
namespace {

QColor ToQColor(PictureColour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// Goes through PictureColour so that the muting rule stays in PictureMuted; QColor channels range
// from 0 to 255, so they fit the 8-bit fields.
QColor Muted(const QColor& colour) {
    return ToQColor(PictureMuted(PictureColour{static_cast<std::uint8_t>(colour.red()),
                                               static_cast<std::uint8_t>(colour.green()),
                                               static_cast<std::uint8_t>(colour.blue())}));
}

} // namespace

// paintEvent fills the whole widget with the Base colour first, so Qt need not erase it.
// StrongFocus lets both Tab and clicks bring keys to keyPressEvent.
PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setObjectName("PictureView");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(120, 80);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PictureView::MaskColour(int mask) {
    return ToQColor(PictureMaskColour(mask));
}

// Calls TreeChanged so that the layout and the copied tiles start from the new source.
void PictureView::SetSource(const PictureTree* tree, const ResultTable* table) {
    tree_ = tree;
    table_ = table;
    layout_.SetSource(tree, table);
    TreeChanged();
}

void PictureView::RowsMoved() {
    layout_.RowsMoved();
    update();
}

// Clearing tiles_ makes the next Sync copy again, since its count check then fails whenever the
// layout has tiles. ShownFolderChanged is emitted only when the layout reports that the shown
// folder moved.
void PictureView::TreeChanged() {
    const bool moved = layout_.TreeChanged();
    tiles_.clear();
    update();
    if (moved)
        emit ShownFolderChanged();
}

bool PictureView::AtTop() const {
    return layout_.AtTop();
}

void PictureView::EnterFolder(int folder) {
    // The layout may refuse the folder; in that case nothing is repainted or signalled.
    if (!layout_.EnterFolder(folder))
        return;
    update();
    emit ShownFolderChanged();
}

bool PictureView::LeaveFolder() {
    if (!layout_.LeaveFolder())
        return false;
    update();
    emit ShownFolderChanged();
    return true;
}

// The caption height (font height + 1) must match the header that paintEvent uses. The copy is
// skipped only when both the generation and the tile count match.
void PictureView::Sync() {
    layout_.SetArea(TileRect{0, 0, static_cast<double>(width()), static_cast<double>(height())},
                    fontMetrics().height() + 1);
    const std::vector<PictureTile>& laid = layout_.Tiles();
    if (layout_.Generation() == copied_ && tiles_.size() == laid.size())
        return;
    copied_ = layout_.Generation();
    tiles_.clear();
    tiles_.reserve(laid.size());
    for (const PictureTile& t : laid)
        tiles_.push_back(Tile{QRectF(t.rect.x, t.rect.y, t.rect.width, t.rect.height), t.kind,
                              t.folder, t.row, t.depth, t.bytes, t.files});
}

// Turns a copied tile back into the layout's form for the session helpers.
PictureTile PictureView::SessionTile(const Tile& tile) const {
    return PictureTile{
        TileRect{tile.rect.x(), tile.rect.y(), tile.rect.width(), tile.rect.height()},
        tile.kind,
        tile.folder,
        tile.row,
        tile.depth,
        tile.bytes,
        tile.files};
}

const std::vector<PictureView::Tile>& PictureView::Tiles() {
    Sync();
    return tiles_;
}

std::vector<int> PictureView::TopTiles() {
    Sync();
    return layout_.TopTiles();
}

int PictureView::TileAt(QPointF point) {
    Sync();
    return layout_.TileAt(point.x(), point.y());
}

std::vector<int> PictureView::RowsOf(const Tile& tile) const {
    return layout_.RowsOf(SessionTile(tile));
}

QString PictureView::Describe(const Tile& tile) const {
    // Without a tree and table there is nothing to describe, so the text is empty.
    if (!tree_ || !table_)
        return {};
    return QString::fromStdString(PictureTileText(layout_.Facts(SessionTile(tile))));
}

void PictureView::resizeEvent(QResizeEvent* event) {
    // The new size reaches the layout at the next Sync, through SetArea.
    QWidget::resizeEvent(event); // laid out anew for the new size when next asked
}

void PictureView::paintEvent(QPaintEvent*) {
    const auto start = std::chrono::steady_clock::now();
    // The destructor records the duration on every way out of paintEvent, the early placeholder
    // return included.
    struct Timed {
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::duration& out;
        ~Timed() { out = std::chrono::steady_clock::now() - start; }
    } timed{start, lastPaint_};
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const std::vector<Tile>& tiles = Tiles();
    // Tiles come parents first, so the front tile is the shown folder. With no tiles or zero
    // bytes, placeholder text tells an empty tree from results that take no bytes.
    if (tiles.empty() || tiles.front().bytes <= 0) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         tree_ && !tree_->Empty() ? tr("The results take no bytes.")
                                                  : tr("No results to draw."));
        return;
    }
    const QColor frame = palette().color(QPalette::Mid);
    const QColor text = palette().color(QPalette::Text);
    const QColor folderFill = palette().color(QPalette::Window);
    const int header = fontMetrics().height() + 1;
    for (const Tile& tile : tiles) {
        const QRectF& r = tile.rect;
        // The session's look decides, for each tile, whether it is drawn, filled as a folder or
        // file, muted, framed and captioned.
        const PictureTileLook look =
            PictureLookOf(layout_, *tree_, *table_, SessionTile(tile), header);
        if (!look.drawn)
            continue;
        const QColor fill =
            look.folderFill ? (look.muted ? Muted(folderFill) : folderFill) : ToQColor(look.fill);
        painter.fillRect(r, fill);
        if (look.framed) {
            // Folders take the palette's Mid frame; files take their own fill darkened by a factor
            // of 130.
            painter.setPen(look.folderFill ? frame : ToQColor(PictureDarker(look.fill, 130)));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (look.captioned) {
            painter.setPen(text);
            // The caption is inset 3 pixels at each side and 1 from the top, and long names are
            // elided in the middle to fit its width.
            const QRectF caption(r.x() + 3, r.y() + 1, r.width() - 6, header);
            const std::string name = PictureFolderCaption(tree_->At(tile.folder).path);
            painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(QString::fromStdString(name), Qt::ElideMiddle,
                                                      static_cast<int>(caption.width())));
        }
    }
    // Drawn after all tiles so the focus ring lies on top; it is 3 pixels wide with keyboard focus
    // and 2 without, and inset so the pen stays inside the tile.
    if (const int focused = layout_.FocusedTile();
        focused >= 0 && focused < static_cast<int>(tiles.size())) {
        const QRectF r = tiles[static_cast<std::size_t>(focused)].rect;
        painter.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

bool PictureView::event(QEvent* event) {
    // TileAt syncs first, so its index is valid in tiles_. The event is consumed either way, and
    // any tip is hidden when the point is over no tile.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int tile = TileAt(help->pos());
        if (tile >= 0)
            QToolTip::showText(help->globalPos(), Describe(tiles_[static_cast<std::size_t>(tile)]),
                               this, tiles_[static_cast<std::size_t>(tile)].rect.toRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void PictureView::Choose(int tile) {
    // Tiles() syncs before the bounds check. The focus is set, the view is repainted and the tile
    // is announced before its rows are sent.
    if (tile < 0 || tile >= static_cast<int>(Tiles().size()))
        return;
    layout_.SetFocusedTile(tile);
    update();
    AnnounceFocus();
    emit RowsChosen(layout_.RowsOf(tile));
}

void PictureView::FocusTile(int tile) {
    Choose(tile);
}

void PictureView::AnnounceFocus() {
    const int focused = layout_.FocusedTile();
    // The description changes only for a valid focused tile, but the announcement is sent in every
    // case.
    if (focused >= 0 && focused < static_cast<int>(tiles_.size()))
        setAccessibleDescription(Describe(tiles_[static_cast<std::size_t>(focused)]));
    AnnounceTextChange(this);
}

void PictureView::ToggleTicks(int tile) {
    if (!table_)
        return;
    // TickFor picks whether the rows are ticked or unticked; the view only passes that choice on.
    const std::vector<int> rows = layout_.RowsOf(tile);
    if (!rows.empty())
        emit TickRequested(rows, layout_.TickFor(rows));
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    // A right press chooses the tile too, so the context menu that follows concerns the tile under
    // the mouse.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        Choose(TileAt(event->position()));
    QWidget::mousePressEvent(event);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button enters folders; other double clicks do nothing.
    if (event->button() != Qt::LeftButton)
        return;
    // Goes one level down: into the folder of the shown level under the mouse.
    Sync();
    const QPointF at = event->position();
    if (const int folder = layout_.FolderAt(at.x(), at.y()); folder >= 0)
        EnterFolder(folder);
}

void PictureView::keyPressEvent(QKeyEvent* event) {
    // Syncs first, because StepFrom and the Enter case index tiles laid out for the current size.
    Sync();
    using Step = PictureLayout::Step;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        Choose(layout_.StepFrom(Step::Next));
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Alt with Left or Up backs out one level instead of stepping between tiles.
        if (event->modifiers() & Qt::AltModifier) {
            LeaveFolder();
            return;
        }
        Choose(layout_.StepFrom(Step::Previous));
        return;
    case Qt::Key_Home:
        Choose(layout_.StepFrom(Step::First));
        return;
    case Qt::Key_End:
        Choose(layout_.StepFrom(Step::Last));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a focused folder tile is entered; on a file tile Enter does nothing.
        if (const int focused = layout_.FocusedTile();
            focused >= 0 && tiles_[static_cast<std::size_t>(focused)].kind == TileKind::Folder)
            EnterFolder(tiles_[static_cast<std::size_t>(focused)].folder);
        return;
    case Qt::Key_Backspace:
        LeaveFolder();
        return;
    case Qt::Key_Space:
        ToggleTicks(layout_.FocusedTile());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PictureView::contextMenuEvent(QContextMenuEvent* event) {
    Sync();
    // A menu opened from the keyboard acts on the focused tile rather than on the mouse position.
    const int tile =
        event->reason() == QContextMenuEvent::Mouse ? TileAt(event->pos()) : layout_.FocusedTile();
    QMenu menu(this);
    // Tick actions appear only while rows are valid (not after RowsMoved). The rows are captured
    // when the menu is built.
    if (tile >= 0 && layout_.RowsValid()) {
        const std::vector<int> rows = layout_.RowsOf(tile);
        menu.addAction(tr("&Tick All Here"), this,
                       [this, rows] { emit TickRequested(rows, true); });
        menu.addAction(tr("&Untick All Here"), this,
                       [this, rows] { emit TickRequested(rows, false); });
        const Tile& t = tiles_[static_cast<std::size_t>(tile)];
        // Depth 0 is the folder already shown, so only deeper folders offer Go Into.
        if (t.kind == TileKind::Folder && t.depth > 0) {
            const int folder = t.folder;
            menu.addAction(tr("&Go Into"), this, [this, folder] { EnterFolder(folder); });
        }
    }
    if (!AtTop())
        menu.addAction(tr("&Back Out"), this, [this] { LeaveFolder(); });
    // A menu with no actions is not shown at all.
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

void PictureView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints because the focus ring's width depends on hasFocus.
    update();
}

} // namespace sweepora
