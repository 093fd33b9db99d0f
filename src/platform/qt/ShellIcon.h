#pragma once
// The desktop's icon for a path, as the shell gives it to lists.
#include <QPixmap>
#include <string>

namespace sweepora {

// The large (32x32) icon for a path. A drive root ("C:\") gives the desktop theme's
// icon for its kind of drive ("drive-harddisk", "drive-removable-media", "drive-optical" ...),
// or a null pixmap when the theme has none; any other path gives the file manager's icon for
// it (never null).
QPixmap ShellIcon(const std::string& path);

} // namespace sweepora
