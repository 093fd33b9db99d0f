#pragma once
// The picture of the results drawn with QPainter from the session's layout (PictureLayout):
// every tile is a folder or a file, its area the bytes of junk in it; files take their mask's
// colour, unticked ones muted; tiles too small to see are merged into one per folder. Mouse and
// keys become the layout's commands.
#include "session/PictureLayout.h"

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <vector>

namespace sweepora {

class PictureView : public QWidget {
    Q_OBJECT

public:
    using TileKind = PictureTile::Kind;
    // The layout's tile with its rectangle as Qt's.
    struct Tile {
        QRectF rect;
        TileKind kind = TileKind::Folder;
        int folder = -1; // the folder, the file's folder, or the folder of the merged ones
        int row = -1;    // a file's row
        int depth = 0;   // 0: the folder shown; 1: its folders and files; ...
        std::int64_t bytes = 0;
        int files = 0;
    };
    // A tile's side below which its contents are not laid out: tiles smaller than this square
    // are merged into one per folder.
    static constexpr double MergedSide = PictureLayout::MergedSide;

    explicit PictureView(QWidget* parent = nullptr);

    // The tree and rows drawn (not owned; both outlive the view).
    void SetSource(const PictureTree* tree, const ResultTable* table);
    // After the tree was built anew: the folder shown stays when the tree still has it (by
    // its path), else the top is shown.
    void TreeChanged();
    // After ticks changed: drawn anew, same tiles.
    void TicksChanged() { update(); }
    // Rows were removed or moved since the tree was built: until TreeChanged the tiles keep
    // their folders, but no tile names a row (files are drawn grey, clicks and ticks do
    // nothing), so that nothing acts on a row that is no longer the one drawn.
    void RowsMoved();
    bool RowsValid() const { return layout_.RowsValid(); }

    // The folder shown (-1 when the tree is empty); entering and leaving change it.
    int ShownFolder() const { return layout_.ShownFolder(); }
    void EnterFolder(int folder);
    // One level up, not above the tree's top. False when already there.
    bool LeaveFolder();
    bool AtTop() const;

    // The tiles as laid out for the current size (laid out now if due), parents before their
    // children.
    const std::vector<Tile>& Tiles();
    // The deepest tile under the point, -1 for none.
    int TileAt(QPointF point);
    // The tiles of the shown folder's own level (depth 1), in layout order.
    std::vector<int> TopTiles();
    // The focused tile among TopTiles (-1: none).
    int FocusedTile() const { return layout_.FocusedTile(); }
    void FocusTile(int tile);
    // What a tile holds: a file's row, or every row below a folder (a merged tile: its
    // folder's rows).
    std::vector<int> RowsOf(const Tile& tile) const;
    PictureLayout& Layout() { return layout_; }
    // The name, bytes and count of a tile, as hovering shows it.
    QString Describe(const Tile& tile) const;

    // How long the last paintEvent took.
    std::chrono::steady_clock::duration LastPaintTime() const { return lastPaint_; }

    // The colour of mask k (k past the palette: the palette again, darker).
    static QColor MaskColour(int mask);

signals:
    // A tile was clicked or focused by the keyboard: its rows should be shown in the list.
    void RowsChosen(const std::vector<int>& rows);
    // The user asked to tick (or untick) every result of a tile.
    void TickRequested(const std::vector<int>& rows, bool checked);
    void ShownFolderChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The layout's tiles for the current size, copied when laid out anew.
    void Sync();
    PictureTile SessionTile(const Tile& tile) const;
    void Choose(int tile);
    void ToggleTicks(int tile);
    void AnnounceFocus();

    const PictureTree* tree_ = nullptr;
    const ResultTable* table_ = nullptr;
    PictureLayout layout_;
    std::vector<Tile> tiles_;
    unsigned copied_ = 0; // the layout's generation in tiles_
    std::chrono::steady_clock::duration lastPaint_{};
};

} // namespace sweepora
