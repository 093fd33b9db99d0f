#pragma once
// Row images of the target list: the shell's icon for a path, kept in an image list.
#include "ui/qt/ImageList.h"

#include <string>

class QTreeWidgetItem;

namespace sweepora {

// Appends the shell's 32x32 icon for path to images and gives the row that image (see
// SetRowImage). A drive for which the desktop has no icon gets the program's own picture of a
// fixed or removable drive. Raises "Invalid image size" when the list refuses the icon; the row is
// then unchanged.
void AddShellIcon(const std::string& path, QTreeWidgetItem* row, ImageList& images);

// Sets a row's image index (kept in the row) and shows that image of the list.
void SetRowImage(QTreeWidgetItem* row, int index, const ImageList& images);
// The row's image index; -1 when it has none.
int RowImage(const QTreeWidgetItem* row);

} // namespace sweepora
