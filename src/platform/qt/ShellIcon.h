#pragma once
// The desktop's icon for a path, as the shell gives it to lists.
#include <QPixmap>
#include <string>

namespace sweepora {

// The large (32x32 points) icon for a path, with as many pixels per point as the screens show
// (64x64 pixels at a scale of 2). A drive root ("C:\") gives the desktop theme's
// icon for its kind of drive ("drive-harddisk", "drive-removable-media", "drive-optical" ...),
// or a null pixmap when the theme has none; any other path gives the file manager's icon for
// it (never null).
QPixmap ShellIcon(const std::string& path);

} // namespace sweepora
