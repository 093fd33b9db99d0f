/*
 * Gives target rows an icon from an image list and keeps each row's index in the row, so RowImage
 * can read it back.
 */
#include "ui/qt/ShellIcons.h"

#include "platform/Volumes.h"
#include "platform/qt/ShellIcon.h"

#include <QTreeWidgetItem>

namespace sweepora {
namespace {

// Beside TargetCaptions' caption bytes (Qt::UserRole + 2) on column 0.
constexpr int ImageIndexRole = Qt::UserRole + 1;

} // namespace

void AddShellIcon(const std::string& path, QTreeWidgetItem* row, ImageList& images) {
    QPixmap icon = ShellIcon(path);
    if (icon.isNull()) // a desktop without an icon theme: our own drive pictures
        icon = RenderSvg(GetDriveType(path) == DriveType::Removable ? ":/icons/drive-removable.svg"
                                                                    : ":/icons/drive-fixed.svg",
                         QSize(32, 32));
    // Add comes before the row is touched: if it throws, the row keeps its old image.
    const int index = images.Add(icon);
    SetRowImage(row, index, images);
}

void SetRowImage(QTreeWidgetItem* row, int index, const ImageList& images) {
    row->setData(0, ImageIndexRole, index);
    row->setIcon(0, images.Icon(index));
}

int RowImage(const QTreeWidgetItem* row) {
    const QVariant index = row->data(0, ImageIndexRole);
    // -1 for a row never given an image.
    return index.isValid() ? index.toInt() : -1;
}

} // namespace sweepora
