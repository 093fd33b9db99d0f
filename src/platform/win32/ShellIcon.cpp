// The shell's large icon for a path (SHGetFileInfoA with SHGFI_ICON), for a Windows build with
// Qt. A drive root gives the drive's icon; a path the shell cannot look at gives the icon of its
// kind of file, so only a drive root can come back without one.
#include "platform/qt/ShellIcon.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

#include <QImage>

namespace sweepora {

QPixmap ShellIcon(const std::string& path) {
    const auto native = ToNativePath(path);
    if (!native)
        return {};
    SHFILEINFOA info{};
    if (!::SHGetFileInfoA(native->c_str(), 0, &info, sizeof info, SHGFI_ICON) || !info.hIcon) {
        const bool driveRoot = path.size() <= 3;
        if (driveRoot ||
            !::SHGetFileInfoA(native->c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                              SHGFI_ICON | SHGFI_USEFILEATTRIBUTES) ||
            !info.hIcon)
            return {};
    }
    QPixmap pixmap = QPixmap::fromImage(QImage::fromHICON(info.hIcon));
    ::DestroyIcon(info.hIcon); // the pixmap keeps its own copy
    return pixmap;
}

} // namespace sweepora
