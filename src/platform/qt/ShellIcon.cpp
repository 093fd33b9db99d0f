#include "platform/qt/ShellIcon.h"

#include "platform/DriveMap.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <algorithm>

namespace sweepora {
namespace {

constexpr int LargeIcon = 32;

QIcon DriveThemeIcon(DriveType type) {
    switch (type) {
    case DriveType::Removable:
        return QIcon::fromTheme("drive-removable-media");
    case DriveType::CdRom:
        return QIcon::fromTheme("drive-optical");
    case DriveType::Remote:
        return QIcon::fromTheme("folder-remote");
    default:
        return QIcon::fromTheme("drive-harddisk");
    }
}

// The most pixels per point of any screen (two at a scale of 2).
qreal PixelsPerPoint() {
    qreal ratio = 1;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

} // namespace

QPixmap ShellIcon(const std::string& path) {
    QFileIconProvider provider;
    QIcon icon;
    if (const auto drive = FindDriveOf(path)) {
        icon = DriveThemeIcon(drive->type);
        if (icon.isNull())
            return {};
    } else if (!path.empty() && path[0] == '/') {
        icon = provider.icon(QFileInfo(QString::fromStdString(path)));
    }
    if (icon.isNull())
        icon = provider.icon(QFileIconProvider::File);
    // Drawn with the screen's pixels, so that a scale of 2 gets the theme's sharp picture.
    const qreal ratio = PixelsPerPoint();
    QPixmap pixmap = icon.pixmap(QSize(LargeIcon, LargeIcon), ratio);
    // The shell always hands out a large icon; themes with small pictures only are scaled up.
    const QSize pixels = QSize(LargeIcon, LargeIcon) * ratio;
    if (pixmap.size() != pixels) {
        pixmap = pixmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
    }
    return pixmap;
}

} // namespace sweepora
