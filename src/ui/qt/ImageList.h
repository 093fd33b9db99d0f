#pragma once
// An image list: pictures of one size, addressed by index, as the forms' toolbars, menus and
// lists use them.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <vector>

namespace sweepora {

class ImageList {
public:
    // background: the colour a picture is drawn on when added (transparent keeps its alpha).
    explicit ImageList(QSize size, QColor background = Qt::transparent);

    // Appends a copy of the picture and returns its index. A larger picture is scaled down to
    // the list's size (drawn with ScreenPixelRatio pixels per point); a smaller one is refused with
    // sweepora::Exception "Invalid image size" and the list stays as it was.
    int Add(const QPixmap& picture);
    // Renders an SVG resource at the list's size and appends it; raises "Invalid image size"
    // when the resource cannot be rendered.
    int AddSvg(const QString& resource);

    int Count() const { return static_cast<int>(images_.size()); }
    QSize Size() const { return size_; }
    // The picture at an index; a null pixmap / icon outside the list.
    QPixmap Image(int index) const;
    QIcon Icon(int index) const;

private:
    QSize size_;
    QColor background_;
    std::vector<QPixmap> images_;
};

// Renders an SVG resource into a pixmap of the given size (in points) with ratio pixels per point
// (0: ScreenPixelRatio); null when it cannot be read.
QPixmap RenderSvg(const QString& resource, QSize size, QColor background = Qt::transparent,
                  qreal ratio = 0);

// The most pixels per point of any screen: what pictures are drawn with, to be sharp on each.
qreal ScreenPixelRatio();

} // namespace sweepora
