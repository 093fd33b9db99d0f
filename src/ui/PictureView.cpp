/*
 * Draws the results as a treemap of nested rectangles for one shown folder at a time and lets
 * mouse and keyboard pick, tick and browse them. LayOut turns the PictureTree into a flat list of
 * tiles, each folder followed by its contents. Tiles() runs it lazily whenever laidOut_ was
 * cleared by a resize, a new tree, moved rows or a change of shown folder. Only tiles of depth 1,
 * the direct contents of the shown folder, take keyboard focus. Picking emits RowsChosen and
 * ticking emits TickRequested, so the view never changes the model. While rowsValid_ is false,
 * files are drawn only inside merged grey tiles.
 */
#include "ui/PictureView.h"

#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "ui/Accessibility.h"
#include "ui/ResultModel.h"
#include "ui/Treemap.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <optional>

namespace sweepora {
namespace {

QString ToQString(std::string_view text) {
    const std::string shown = DisplayText(text);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString SizeText(std::int64_t bytes) {
    return QString::fromStdString(FormatSizeText(bytes));
}

// A folder's last name with its separator, or its whole path at the top.
QString FolderCaption(const std::string& path, bool whole) {
    if (path.empty())
        return {};
    if (whole)
        return ToQString(path);
    const std::string bare = WithoutFinalSeparator(path);
    const std::string name = NameOf(bare);
    return ToQString(name.empty() ? bare : name);
}

// Each channel moves two thirds of the way to 225: a red of 210 becomes (210 + 450) / 3 = 220.
QColor Muted(const QColor& colour) {
    // Unticked results: the colour washed towards light grey, still telling masks apart.
    return QColor((colour.red() + 2 * 225) / 3, (colour.green() + 2 * 225) / 3,
                  (colour.blue() + 2 * 225) / 3);
}

} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setObjectName("PictureView");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(120, 80);
    // paintEvent fills the whole widget with the base colour first, so Qt need not clear it
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The colours repeat every ten masks and are darkened on odd rounds: mask 12 is the third colour
// darkened, mask 25 the sixth colour as it is. A negative mask is plain grey.
QColor PictureView::MaskColour(int mask) {
    // Hues far apart, of like lightness, so that no mask outshines another.
    static const QColor palette[] = {
        {70, 130, 200}, {230, 140, 50},  {90, 170, 90},   {210, 80, 80},  {150, 110, 190},
        {160, 120, 90}, {220, 120, 180}, {120, 120, 120}, {180, 180, 60}, {60, 180, 190}};
    constexpr int count = static_cast<int>(std::size(palette));
    if (mask < 0)
        return QColor(150, 150, 150);
    const QColor colour = palette[mask % count];
    return (mask / count) % 2 ? colour.darker(140) : colour;
}

// Neither pointer is owned here; both have to outlive the view.
void PictureView::SetSource(const PictureTree* tree, const ResultModel* model) {
    tree_ = tree;
    model_ = model;
    TreeChanged();
}

void PictureView::RowsMoved() {
    // File tiles name rows by numbers that may now belong to other files, so RowsOf, Describe and
    // the painting stop reading rows until TreeChanged.
    rowsValid_ = false;
    laidOut_ = false; // laid out again without the files' tiles
    update();
}

void PictureView::TreeChanged() {
    rowsValid_ = true;
    // Keeps the shown folder's path, because folder indices change with a rebuild.
    const int before = shown_;
    std::string path;
    if (tree_ && before >= 0 && before < static_cast<int>(tree_->Folders().size()))
        path = tree_->At(before).path;
    // Defaults to the root, or to -1 when the tree is empty.
    shown_ = tree_ && !tree_->Empty() ? tree_->Root() : -1;
    if (!path.empty() && shown_ >= 0) {
        // Still there? Then stay in it (a Delete or new rows keep the user where they were).
        const auto& folders = tree_->Folders();
        for (std::size_t i = 0; i < folders.size(); ++i)
            if (folders[i].path == path && folders[i].files > 0) {
                shown_ = static_cast<int>(i);
                break;
            }
    }
    laidOut_ = false;
    focused_ = -1;
    tiles_.clear();
    update();
    // Emitted only when the shown folder index changed.
    if (shown_ != before)
        emit ShownFolderChanged();
}

bool PictureView::AtTop() const {
    return !tree_ || shown_ < 0 || shown_ == tree_->Root();
}

void PictureView::EnterFolder(int folder) {
    // Out-of-range folders and the folder already shown are ignored, with no signal.
    if (!tree_ || folder < 0 || folder >= static_cast<int>(tree_->Folders().size()) ||
        folder == shown_)
        return;
    shown_ = folder;
    // The new folder is laid out at the next paint; the focus is dropped because the tile indices
    // change.
    laidOut_ = false;
    focused_ = -1;
    tiles_.clear();
    update();
    emit ShownFolderChanged();
}

bool PictureView::LeaveFolder() {
    if (AtTop())
        return false;
    const int left = shown_;
    shown_ = tree_->At(shown_).parent;
    laidOut_ = false;
    focused_ = -1;
    tiles_.clear();
    update();
    emit ShownFolderChanged();
    // The focus lands on the folder just left, so the keyboard goes on from there.
    const std::vector<int> top = TopTiles();
    // TopTiles lays out again at once, since tiles_ was just cleared.
    for (int tile : top)
        if (tiles_[static_cast<std::size_t>(tile)].kind == TileKind::Folder &&
            tiles_[static_cast<std::size_t>(tile)].folder == left)
            focused_ = tile;
    return true;
}

const std::vector<PictureView::Tile>& PictureView::Tiles() {
    // The layout is built on first use after anything that cleared laidOut_.
    if (!laidOut_)
        LayOut();
    return tiles_;
}

void PictureView::LayOut() {
    // The focus stays on the same folder or file when the tiles are laid out anew.
    std::optional<Tile> focus;
    // A copy, because tiles_ is cleared next.
    if (focused_ >= 0 && focused_ < static_cast<int>(tiles_.size()))
        focus = tiles_[static_cast<std::size_t>(focused_)];
    tiles_.clear();
    laidOut_ = true;
    focused_ = -1;
    if (!tree_ || shown_ < 0 || shown_ >= static_cast<int>(tree_->Folders().size()))
        return;
    // The shown folder is depth 0 and spans the whole widget; its contents become depth 1.
    LayOutFolder(shown_, QRectF(rect()), 0);
    if (!focus)
        return;
    // Matched by kind, folder and row rather than by index, which shifts when sizes change.
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i].depth == 1 && tiles_[i].kind == focus->kind &&
            tiles_[i].folder == focus->folder && tiles_[i].row == focus->row)
            focused_ = static_cast<int>(i);
}

void PictureView::LayOutFolder(int folder, const QRectF& rect, int depth) {
    const PictureTree::Folder& f = tree_->At(folder);
    // Pushed before its contents, so each folder precedes its children in tiles_; TileAt and the
    // painting order rely on this.
    tiles_.push_back(Tile{rect, TileKind::Folder, folder, -1, depth, f.bytes, f.files});
    // A folder of no bytes stays one plain tile; this also keeps perByte from dividing by zero.
    if (f.bytes <= 0)
        return;
    QRectF inner = rect.adjusted(1, 1, -1, -1);
    const double header = fontMetrics().height() + 1;
    // A nested folder with room keeps a top strip for its caption, which paintEvent draws under
    // the same size test; the shown folder gets none.
    if (depth > 0 && inner.height() > 3 * header && inner.width() > 4 * header)
        inner.setTop(inner.top() + header);
    // Too small even for one merged tile, the folder stays solid.
    if (inner.width() < MergedSide || inner.height() < MergedSide)
        return;
    // Subfolders and own files, most bytes first; those that would come out smaller than the
    // merged size make one tile.
    const double perByte = inner.width() * inner.height() / static_cast<double>(f.bytes);
    const double smallest = MergedSide * MergedSide;
    const std::span<const int> files = tree_->FilesOf(folder);
    std::size_t nextFolder = 0, nextFile = 0;
    std::vector<double> weights;
    std::vector<std::pair<bool, int>> items; // (is a folder, folder or row)
    std::int64_t placed = 0;
    int placedFiles = 0;
    for (;;) {
        const bool folderLeft = nextFolder < f.subfolders.size();
        // The rows may be gone since the tree was made: their files then make the merged tile.
        const bool fileLeft = rowsValid_ && nextFile < files.size();
        if (!folderLeft && !fileLeft)
            break;
        const std::int64_t folderBytes =
            folderLeft ? tree_->At(f.subfolders[nextFolder]).bytes : -1;
        const std::int64_t fileBytes = fileLeft ? model_->SizeBytes(files[nextFile]) : -1;
        // A finished list reads -1, so the other list wins; on equal sizes the folder goes first.
        const bool takeFolder = folderBytes >= fileBytes;
        const std::int64_t bytes = takeFolder ? folderBytes : fileBytes;
        if (static_cast<double>(bytes) * perByte < smallest)
            break; // both lists are sorted: all the rest is smaller still
        if (takeFolder) {
            items.emplace_back(true, f.subfolders[nextFolder++]);
            // The subfolder's whole file count is added, so the merged tile counts only what is
            // left over.
            placedFiles += tree_->At(items.back().second).files;
        } else {
            items.emplace_back(false, files[nextFile++]);
            ++placedFiles;
        }
        weights.push_back(static_cast<double>(bytes));
        placed += bytes;
    }
    // Everything not placed, including the files skipped while rows are invalid.
    const std::int64_t rest = f.bytes - placed;
    if (rest > 0)
        weights.push_back(static_cast<double>(rest));
    // The code reads rects[i] for item i and the last rectangle for the rest, so it relies on one
    // rectangle per weight in the same order.
    const std::vector<TileRect> rects =
        SquarifiedLayout(weights, TileRect{inner.x(), inner.y(), inner.width(), inner.height()});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QRectF r(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        if (items[i].first)
            LayOutFolder(items[i].second, r, depth + 1);
        else
            tiles_.push_back(Tile{r, TileKind::File, folder, items[i].second, depth + 1,
                                  model_->SizeBytes(items[i].second), 1});
    }
    if (rest > 0) {
        const TileRect& r = rects.back();
        // The merged count is what the placed items left: a folder of 40 files that placed a
        // subfolder of 25 and 5 files shows 10.
        tiles_.push_back(Tile{QRectF(r.x, r.y, r.width, r.height), TileKind::Merged, folder, -1,
                              depth + 1, rest, f.files - placedFiles});
    }
}

// Indices of the depth-1 tiles, in layout order.
std::vector<int> PictureView::TopTiles() {
    std::vector<int> top;
    const std::vector<Tile>& tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].depth == 1)
            top.push_back(static_cast<int>(i));
    return top;
}

int PictureView::TileAt(QPointF point) {
    const std::vector<Tile>& tiles = Tiles();
    // Children follow their parents: the last tile that holds the point is the deepest.
    for (std::size_t i = tiles.size(); i-- > 0;)
        if (tiles[i].rect.contains(point))
            return static_cast<int>(i);
    return -1;
}

std::vector<int> PictureView::RowsOf(const Tile& tile) const {
    // No rows while rows are invalid, so nothing acts on numbers that may have moved.
    if (!tree_ || !rowsValid_)
        return {};
    if (tile.kind == TileKind::File)
        return {tile.row};
    // A merged tile gives the rows of its whole folder, as a folder tile does.
    return tree_->RowsBelow(tile.folder);
}

QString PictureView::Describe(const Tile& tile) const {
    if (!tree_ || !model_)
        return {};
    const QString bytes = SizeText(tile.bytes);
    switch (tile.kind) {
    case TileKind::File: {
        // Rows invalid or past the model's end: only the size is told.
        if (!rowsValid_ || tile.row >= model_->RowCount())
            return bytes;
        const int mask = model_->MaskIndex(tile.row);
        const auto& masks = model_->MaskTexts();
        QString text =
            tr("%1\n%2 in %3")
                .arg(ToQString(model_->File(tile.row)), bytes, ToQString(model_->Path(tile.row)));
        if (mask >= 0 && mask < static_cast<int>(masks.size()))
            text += "\n" + tr("Mask: %1").arg(ToQString(masks[static_cast<std::size_t>(mask)]));
        if (!model_->IsChecked(tile.row))
            text += "\n" + tr("Not ticked");
        return text;
    }
    case TileKind::Merged:
        return tr("%1 smaller file(s) in %2\n%3")
            .arg(QString::number(tile.files), FolderCaption(tree_->At(tile.folder).path, true),
                 bytes);
    case TileKind::Folder:
        break;
    }
    const PictureTree::Folder& f = tree_->At(tile.folder);
    return tr("%1\n%2 in %3 file(s), %4 ticked")
        .arg(f.path.empty() ? tr("All results") : FolderCaption(f.path, true), bytes,
             QString::number(f.files), SizeText(f.tickedBytes));
}

void PictureView::resizeEvent(QResizeEvent* event) {
    // The layout follows the widget's rectangle, so a new size lays out again at the next paint.
    laidOut_ = false;
    QWidget::resizeEvent(event);
}

void PictureView::paintEvent(QPaintEvent*) {
    const auto start = std::chrono::steady_clock::now();
    // The destructor stores the paint time on every way out, the early return included.
    struct Timed {
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::duration& out;
        ~Timed() { out = std::chrono::steady_clock::now() - start; }
    } timed{start, lastPaint_};
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const std::vector<Tile>& tiles = Tiles();
    // The first tile is the shown folder itself, so its bytes are those of the whole picture.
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
        switch (tile.kind) {
        case TileKind::Folder: {
            // The shown folder's own tile is the background already filled.
            if (tile.depth == 0)
                break;
            const PictureTree::Folder& f = tree_->At(tile.folder);
            // A folder with nothing ticked is washed out, as unticked files are.
            painter.fillRect(r, f.tickedFiles > 0 ? folderFill : Muted(folderFill));
            if (r.width() >= 4 && r.height() >= 4) {
                painter.setPen(frame);
                painter.drawRect(r.adjusted(0, 0, -1, -1));
            }
            // The same size test as the caption strip in LayOutFolder, with the one-pixel margin
            // on each side taken off.
            if (r.height() - 2 > 3 * header && r.width() - 2 > 4 * header) {
                painter.setPen(text);
                const QRectF caption(r.x() + 3, r.y() + 1, r.width() - 6, header);
                painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                                 fontMetrics().elidedText(FolderCaption(f.path, false),
                                                          Qt::ElideMiddle,
                                                          static_cast<int>(caption.width())));
            }
            break;
        }
        case TileKind::File: {
            // Guards both invalid rows and row numbers past the model's end; such tiles are drawn
            // grey.
            const bool known = rowsValid_ && tile.row < model_->RowCount();
            const QColor colour =
                known ? MaskColour(model_->MaskIndex(tile.row)) : QColor(165, 165, 165);
            const QColor fill = !known || model_->IsChecked(tile.row) ? colour : Muted(colour);
            painter.fillRect(r, fill);
            if (r.width() >= 4 && r.height() >= 4) {
                painter.setPen(fill.darker(130));
                painter.drawRect(r.adjusted(0, 0, -1, -1));
            }
            break;
        }
        case TileKind::Merged: {
            const PictureTree::Folder& f = tree_->At(tile.folder);
            const QColor grey(165, 165, 165);
            // Muted only when the folder has no ticked files at all.
            painter.fillRect(r, f.tickedFiles > 0 ? grey : Muted(grey));
            break;
        }
        }
    }
    // Drawn last, over all tiles, and thicker while the view has keyboard focus.
    if (focused_ >= 0 && focused_ < static_cast<int>(tiles.size())) {
        const QRectF r = tiles[static_cast<std::size_t>(focused_)].rect;
        painter.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

bool PictureView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int tile = TileAt(help->pos());
        // The tile's rectangle is passed so Qt hides the tip once the mouse leaves that tile.
        if (tile >= 0)
            QToolTip::showText(help->globalPos(), Describe(tiles_[static_cast<std::size_t>(tile)]),
                               this, tiles_[static_cast<std::size_t>(tile)].rect.toRect());
        else
            QToolTip::hideText();
        // Returning true ends tooltip handling here, also when no tile was hit.
        return true;
    }
    return QWidget::event(event);
}

void PictureView::Choose(int tile) {
    // Tiles() lays out first, so the index is checked against the current tiles.
    if (tile < 0 || tile >= static_cast<int>(Tiles().size()))
        return;
    focused_ = tile;
    update();
    AnnounceFocus();
    // While rows are invalid this emits an empty list.
    emit RowsChosen(RowsOf(tiles_[static_cast<std::size_t>(tile)]));
}

void PictureView::FocusTile(int tile) {
    Choose(tile);
}

void PictureView::AnnounceFocus() {
    // A focus out of range keeps the previous description.
    if (focused_ >= 0 && focused_ < static_cast<int>(tiles_.size()))
        setAccessibleDescription(Describe(tiles_[static_cast<std::size_t>(focused_)]));
    AnnounceTextChange(this);
}

void PictureView::ToggleTicks(int tile) {
    if (tile < 0 || tile >= static_cast<int>(Tiles().size()) || !model_)
        return;
    const std::vector<int> rows = RowsOf(tiles_[static_cast<std::size_t>(tile)]);
    if (rows.empty())
        return;
    // Like a tick box over many rows: ticks them all unless all are ticked already.
    const bool all =
        std::all_of(rows.begin(), rows.end(), [&](int row) { return model_->IsChecked(row); });
    emit TickRequested(rows, !all);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        Choose(TileAt(event->position()));
    QWidget::mousePressEvent(event);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Goes one level down: into the folder of the shown level under the mouse.
    const int tile = TileAt(event->position());
    if (tile < 0)
        return;
    const QPointF at = event->position();
    // Searches only the shown folder's direct tiles, so a double click on a deeper tile enters its
    // depth-1 folder only.
    for (int top : TopTiles()) {
        const Tile& t = tiles_[static_cast<std::size_t>(top)];
        if (t.kind == TileKind::Folder && t.rect.contains(at)) {
            EnterFolder(t.folder);
            return;
        }
    }
}

void PictureView::keyPressEvent(QKeyEvent* event) {
    const std::vector<int> top = TopTiles();
    const auto at = std::find(top.begin(), top.end(), focused_);
    // -1 when the focus is on no depth-1 tile; then Right or Down gives top[min(0, last)] and Left
    // or Up top[max(-2, 0)], both the first tile.
    const int place = at == top.end() ? -1 : static_cast<int>(at - top.begin());
    const int last = static_cast<int>(top.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!top.empty())
            Choose(top[static_cast<std::size_t>(std::min(place + 1, last))]);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Alt with Left or Up backs out, as Backspace does.
        if (event->modifiers() & Qt::AltModifier) {
            LeaveFolder();
            return;
        }
        if (!top.empty())
            Choose(top[static_cast<std::size_t>(std::max(place - 1, 0))]);
        return;
    case Qt::Key_Home:
        if (!top.empty())
            Choose(top.front());
        return;
    case Qt::Key_End:
        if (!top.empty())
            Choose(top.back());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // place >= 0 confirms that focused_ is a top tile before tiles_ is read with it.
        if (place >= 0 && tiles_[static_cast<std::size_t>(focused_)].kind == TileKind::Folder)
            EnterFolder(tiles_[static_cast<std::size_t>(focused_)].folder);
        return;
    case Qt::Key_Backspace:
        LeaveFolder();
        return;
    case Qt::Key_Space:
        ToggleTicks(focused_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PictureView::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu works on the focused tile, from the mouse on the tile under it.
    const int tile = event->reason() == QContextMenuEvent::Mouse ? TileAt(event->pos()) : focused_;
    QMenu menu(this);
    if (tile >= 0 && rowsValid_) {
        const std::vector<int> rows = RowsOf(tiles_[static_cast<std::size_t>(tile)]);
        // The rows are copied into each action, so the menu keeps them while it is open.
        menu.addAction(tr("&Tick All Here"), this,
                       [this, rows] { emit TickRequested(rows, true); });
        menu.addAction(tr("&Untick All Here"), this,
                       [this, rows] { emit TickRequested(rows, false); });
        const Tile& t = tiles_[static_cast<std::size_t>(tile)];
        // Offered for folder tiles inside the shown folder, not for the shown folder's own tile.
        if (t.kind == TileKind::Folder && t.depth > 0) {
            const int folder = t.folder;
            menu.addAction(tr("&Go Into"), this, [this, folder] { EnterFolder(folder); });
        }
    }
    if (!AtTop())
        menu.addAction(tr("&Back Out"), this, [this] { LeaveFolder(); });
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

void PictureView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus frame is drawn at its focused width.
    update();
}

} // namespace sweepora
