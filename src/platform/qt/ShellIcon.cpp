#include "platform/qt/ShellIcon.h"

#include "platform/DriveMap.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>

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
    QPixmap pixmap = icon.pixmap(QSize(LargeIcon, LargeIcon), 1.0);
    // The shell always hands out a large icon; themes with small pictures only are scaled up.
    if (pixmap.size() != QSize(LargeIcon, LargeIcon))
        pixmap =
            pixmap.scaled(LargeIcon, LargeIcon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

} // namespace sweepora
