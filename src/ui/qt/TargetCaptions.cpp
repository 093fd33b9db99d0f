/*
 * Keeps a target row's caption bytes in the row beside its shown text, so the exact bytes come
 * back for a name that is not valid UTF-8.
 */
#include "ui/qt/TargetCaptions.h"

#include <QByteArray>
#include <QTreeWidgetItem>

namespace sweepora {
namespace {

// Beside ShellIcons' image index (Qt::UserRole + 1) on the same column.
constexpr int CaptionBytesRole = Qt::UserRole + 2;

} // namespace

void SetTargetCaption(QTreeWidgetItem* row, const std::string& caption) {
    row->setText(0, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    row->setData(0, CaptionBytesRole, QByteArray::fromStdString(caption));
}

std::string TargetCaption(const QTreeWidgetItem* row) {
    const QVariant bytes = row->data(0, CaptionBytesRole);
    // A row without stored bytes gives its text re-encoded as UTF-8.
    return bytes.isValid() ? bytes.toByteArray().toStdString() : row->text(0).toStdString();
}

} // namespace sweepora
