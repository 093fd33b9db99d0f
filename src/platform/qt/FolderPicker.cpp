#include "platform/FolderPicker.h"

#include "platform/DriveMap.h"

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
    if (const auto top = ToNativePath("C:\\"))
        dialog.setDirectory(QString::fromStdString(*top));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    return PickedFolderPath(chosen.first().toStdString());
}

std::string PickedFolderPath(const std::string& nativeFolder) {
    const auto path = ToWindowsPath(nativeFolder);
    if (!path)
        return {};
    std::string out = *path;
    if (out.size() == 2 && out[1] == ':')
        out += '\\';
    while (out.size() > 3 && out.back() == '\\')
        out.pop_back();
    return out;
}

} // namespace sweepora
