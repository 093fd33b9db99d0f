/*
 * Holds pictures drawn onto a background at a fixed size in points, with pixels scaled by the
 * highest screen ratio, and renders SVG resources the same way. Add copies and scales each picture
 * into a new pixmap. AddSvg renders first and then goes through Add, so an unreadable SVG yields a
 * null pixmap that Add refuses.
 */
#include "ui/qt/ImageList.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <algorithm>

namespace sweepora {

qreal ScreenPixelRatio() {
    // Starts at 1, so with no screens, or only ratios under 1, the result is still 1.
    qreal ratio = 1;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

ImageList::ImageList(QSize size, QColor background) : size_(size), background_(background) {}

int ImageList::Add(const QPixmap& picture) {
    if (picture.isNull() || picture.width() < size_.width() || picture.height() < size_.height())
        throw Exception(
            QCoreApplication::translate("ImageList", "Invalid image size").toStdString());
    // As many pixels as the screens show per point (two at a scale of 2), so nothing is blurred.
    const qreal ratio = ScreenPixelRatio();
    // A 16 x 16 list at ratio 2 makes a 32 x 32 pixmap that reports 16 x 16 points.
    QPixmap image(size_ * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(background_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), size_), picture);
    painter.end();
    images_.push_back(image);
    return Count() - 1;
}

int ImageList::AddSvg(const QString& resource) {
    return Add(RenderSvg(resource, size_));
}

QPixmap ImageList::Image(int index) const {
    return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QPixmap();
}

QIcon ImageList::Icon(int index) const {
    const QPixmap image = Image(index);
    return image.isNull() ? QIcon() : QIcon(image);
}

QPixmap RenderSvg(const QString& resource, QSize size, QColor background, qreal ratio) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    // A ratio of 0 or below means the screens' ratio; the command band's tiled brush passes 1
    // instead.
    if (ratio <= 0)
        ratio = ScreenPixelRatio();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size))); // in points, not pixels
    return pixmap;
}

} // namespace sweepora
