/*
 * Lets the user pick a folder in a Qt dialog that shows only folders, starts at "/" and lists the
 * root of each drive from Drives() in its sidebar. ShowFolderDialog returns an empty string when
 * the dialog is cancelled or the choice is not a local file. Otherwise it decodes the URL's
 * percent-encoded path to raw bytes and passes them through PickedFolderPath, which accepts only
 * absolute paths and strips trailing slashes.
 */
#include "platform/FolderPicker.h"

#include "platform/DriveMap.h"

#include <QByteArray>
#include <QFileDialog>
#include <QList>
#include <QUrl>

namespace sweepora {

std::string ShowFolderDialog(const std::string& title, QWidget* owner) {
    QFileDialog dialog(owner, QString::fromStdString(title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The drives stand where the desktop's tree would list them.
    QList<QUrl> drives;
    for (const DriveInfo& drive : Drives())
        drives << QUrl::fromLocalFile(QString::fromStdString(drive.root));
    dialog.setSidebarUrls(drives);
    dialog.setDirectory(QStringLiteral("/"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QList<QUrl> chosen = dialog.selectedUrls();
    if (chosen.isEmpty() || !chosen.first().isLocalFile())
        return {};
    // The URL's path keeps the folder's bytes, also where they are not UTF-8.
    return PickedFolderPath(
        QByteArray::fromPercentEncoding(chosen.first().path(QUrl::FullyEncoded).toLatin1())
            .toStdString());
}

std::string PickedFolderPath(const std::string& nativeFolder) {
    if (nativeFolder.empty() || nativeFolder[0] != '/')
        return {};
    std::string out = nativeFolder;
    // "/home/a//" becomes "/home/a", while "/" stays "/" because the first character is always
    // kept.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

} // namespace sweepora
