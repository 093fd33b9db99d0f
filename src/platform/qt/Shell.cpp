/*
 * Opens a file or URL with the desktop's default handler through QDesktopServices and answers with
 * ShellExecute-style codes; the parameters, folder and show command are ignored.
 */
#include "platform/Shell.h"

#include "platform/Files.h"
#include "platform/qt/FileManagerBus.h"

#include <QDesktopServices>
#include <QUrl>

namespace sweepora {

int ShellExecute(const std::string& file, const std::string& /*parameters*/,
                 const std::string& /*directory*/, int /*showCommand*/) {
    QUrl url;
    if (!file.empty() && file[0] == '/') {
        if (GetFileKind(file) == FileKind::Missing)
            return 2;                                // ERROR_FILE_NOT_FOUND
        url = QUrl(FileUri(file), QUrl::StrictMode); // byte for byte, also for names not UTF-8
    } else {
        url = QUrl(QString::fromStdString(file), QUrl::StrictMode);
        // A string with no scheme, or with a one-letter scheme such as "c:x", is refused with 2.
        if (!url.isValid() || url.scheme().size() < 2)
            return 2;
    }
    return QDesktopServices::openUrl(url) ? 42 : 31; // 31: SE_ERR_NOASSOC
}

} // namespace sweepora
