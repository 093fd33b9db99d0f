/*
 * Keeps pictures of one fixed size, each scaled onto a background-filled canvas, and hands them
 * back by index as pixmaps or icons. RenderSvg turns an SVG resource into such a pixmap.
 */
#include "ui/ImageList.h"

#include "platform/Error.h"

#include <QPainter>
#include <QSvgRenderer>

namespace sweepora {

ImageList::ImageList(QSize size, QColor background) : size_(size), background_(background) {}

int ImageList::Add(const QPixmap& picture) {
    // A null picture, or one smaller than the list's size, throws. So AddSvg throws when the SVG
    // cannot be loaded, because RenderSvg then returns a null pixmap.
    if (picture.isNull() || picture.width() < size_.width() || picture.height() < size_.height())
        throw Exception("Invalid image size");
    QPixmap image(size_);
    image.fill(background_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), size_), picture);
    painter.end();
    images_.push_back(image);
    // The new image's index, counting from 0.
    return Count() - 1;
}

int ImageList::AddSvg(const QString& resource) {
    return Add(RenderSvg(resource, size_));
}

QPixmap ImageList::Image(int index) const {
    // An index out of range gives a null pixmap, which Icon turns into an empty icon.
    return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QPixmap();
}

QIcon ImageList::Icon(int index) const {
    const QPixmap image = Image(index);
    return image.isNull() ? QIcon() : QIcon(image);
}

QPixmap RenderSvg(const QString& resource, QSize size, QColor background) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

} // namespace sweepora
