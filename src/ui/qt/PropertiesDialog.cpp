/*
 * Reads a file's, folder's or root's details from the folder listing into an ItemProperties and
 * shows them as read-only rows in a dialog that deletes itself. ReadItemProperties runs first. Its
 * result, when there is one, goes to the PropertiesDialog constructor, which formats both dates
 * through DateTimeText. Nothing here changes the item; the attribute boxes only show its bits.
 */
#include "ui/qt/PropertiesDialog.h"

#include "engine/DisplayTexts.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sweepora {
namespace {

// FileTime of 1970-01-01 00:00 UTC.

QLabel* ValueLabel(const std::string& text) {
    // The text passes through DisplayText first. The user can select and copy it but not edit it.
    auto* label = new QLabel(QString::fromStdString(DisplayText(text)));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

std::optional<ItemProperties> ReadItemProperties(const std::string& path) {
    try {
        FolderListing listing;
        FindData entry;
        if (IsRootPath(path)) {
            const std::string item = WithFinalSeparator(path);
            // A root is not looked up by name: it counts as present when a listing of everything
            // inside it can be started. The result keeps only the name with its separator and the
            // folder flag. Folder stays empty, and size and dates stay 0.
            if (!listing.FindFirst(item + "*.*", entry))
                return std::nullopt;
            ItemProperties root;
            root.name = item;
            root.isFolder = true;
            root.attributes = faDirectory;
            return root;
        }
        // Dropping the final separator lets a folder given with one be split and looked up like
        // the same path without it.
        const std::string item = WithoutFinalSeparator(path);
        if (!IsAbsolutePath(item))
            return std::nullopt;
        ItemProperties found;
        found.folder = FolderOf(item);
        found.name = NameOf(item);
        // An empty name, a failed lookup or a failed Details call all give nothing. Details must
        // succeed before entry's dates and attributes are read.
        if (found.name.empty() || !listing.FindFirst(item, entry) || !listing.Details(entry))
            return std::nullopt;
        found.isFolder = (entry.attributes & faDirectory) != 0;
        found.size = found.isFolder ? 0 : entry.size;
        found.creationTime = entry.creationTime;
        found.lastWriteTime = entry.lastWriteTime;
        found.attributes = entry.attributes;
        return found;
    } catch (...) {
    }
    // Any exception from the listing or the path helpers ends here, so callers see nothing rather
    // than a throw.
    return std::nullopt;
}

std::string DateTimeText(FileTime time) {
    const std::string date = FileTimeText(time);
    // FileTime counts 100 ns ticks, 10 000 to the millisecond, as the division below uses. With no
    // date text, or a time before the epoch, the date comes back alone with no time of day.
    // Example: 36 000 000 000 ticks past the epoch is 3 600 000 ms, which is 01:00:00 UTC before
    // the shift to local time.
    if (date.empty() || time < UnixEpochFileTime)
        return date;
    const auto msecs = static_cast<qint64>((time - UnixEpochFileTime) / 10000);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime();
    return date + " " + local.toString(QStringLiteral("HH:mm:ss")).toStdString();
}

PropertiesDialog::PropertiesDialog(const ItemProperties& item, QWidget* parent) : QDialog(parent) {
    setObjectName("PropertiesDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("%1 Properties").arg(QString::fromStdString(item.name)));

    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), Name = ValueLabel(item.name));
    form->addRow(tr("Folder:"), Folder = ValueLabel(item.folder));
    form->addRow(tr("Type:"),
                 Kind = ValueLabel((item.isFolder ? tr("Folder") : tr("File")).toStdString()));
    form->addRow(tr("Size:"),
                 Size =
                     ValueLabel(item.isFolder ? std::string()
                                              : tr("%1 (%2 bytes)")
                                                    .arg(QString::fromStdString(FormatSizeText(
                                                             static_cast<std::int64_t>(item.size))),
                                                         QString::number(item.size))
                                                    .toStdString()));
    form->addRow(tr("Created:"), Created = ValueLabel(DateTimeText(item.creationTime)));
    form->addRow(tr("Modified:"), Modified = ValueLabel(DateTimeText(item.lastWriteTime)));
    // HeldBy stays null when no program is known to hold the item, and its row is then left out.
    if (!item.heldBy.empty())
        form->addRow(tr("In use by:"), HeldBy = ValueLabel(item.heldBy));

    auto* attributes = new QHBoxLayout;
    // Each entry pairs the member to fill with its caption and attribute bit. QT_TR_NOOP only
    // marks the caption for translation; tr() translates it when the box is made.
    const std::pair<QCheckBox**, std::pair<const char*, std::uint32_t>> boxes[] = {
        {&ReadOnly, {QT_TR_NOOP("Read-only"), faReadOnly}},
        {&Hidden, {QT_TR_NOOP("Hidden"), faHidden}},
        {&Archive, {QT_TR_NOOP("Archive"), faArchive}},
        {&System, {QT_TR_NOOP("System"), faSystem}}};
    for (const auto& [box, field] : boxes) {
        *box = new QCheckBox(tr(field.first));
        (*box)->setChecked((item.attributes & field.second) != 0);
        (*box)->setEnabled(false); // shown, not changed here
        (*box)->setVisible((ShownAttributeBits & field.second) != 0);
        attributes->addWidget(*box);
    }
    form->addRow(tr("Attributes:"), attributes);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // Ok accepts, which closes the dialog; WA_DeleteOnClose then deletes it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

} // namespace sweepora
