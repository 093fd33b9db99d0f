#include "platform/Shell.h"

#include "platform/DriveMap.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace sweepora {

int ShellExecute(const std::string& file, const std::string& /*parameters*/,
                 const std::string& /*directory*/, int /*showCommand*/) {
    QUrl url;
    if (const auto native = ToNativePath(file)) {
        const QString path = QString::fromStdString(*native);
        if (!QFileInfo::exists(path))
            return 2; // ERROR_FILE_NOT_FOUND
        url = QUrl::fromLocalFile(path);
    } else {
        url = QUrl(QString::fromStdString(file), QUrl::StrictMode);
        if (!url.isValid() || url.scheme().size() < 2)
            return 2;
    }
    return QDesktopServices::openUrl(url) ? 42 : 31; // 31: SE_ERR_NOASSOC
}

} // namespace sweepora
