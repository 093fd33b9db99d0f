// The shell's large icon for a path (SHGetFileInfoA), for a Windows build with Qt.
#include "platform/qt/ShellIcon.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

#include <QImage>

namespace sweepora {

QPixmap ShellIcon(const std::string& path) {
    const auto native = ToNativePath(path);
    SHFILEINFOA info{};
    if (!native || !::SHGetFileInfoA(native->c_str(), 0, &info, sizeof info, SHGFI_ICON) ||
        !info.hIcon)
        return {};
    QPixmap pixmap = QPixmap::fromImage(QImage::fromHICON(info.hIcon));
    ::DestroyIcon(info.hIcon); // the pixmap keeps its own copy
    return pixmap;
}

} // namespace sweepora
