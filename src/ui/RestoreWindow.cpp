/*
 * Lists the recorded disposal passes read from the journal folder in a tree: one top row per pass,
 * with a child row per file. It runs Restore, Empty and Forget over the selection. Each row
 * carries its pass index into journal_, and file rows also carry their file index, so a selection
 * maps back to the journal without parsing texts. Those indexes hold only until the next Reload
 * replaces journal_, which is why each action reloads only after its whole loop. RestoreLastPass
 * restores the first pass read, without the window, and PassCaption names a pass in messages.
 */
#include "ui/RestoreWindow.h"

#include "disposal/Restore.h"
#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "platform/Trash.h"
#include "ui/HandlerWiring.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace sweepora {
namespace {

// Item data roles on column 0, read back by PassOf, Selection and SelectedPasses.
constexpr int PassRole = Qt::UserRole;
constexpr int FileRole = Qt::UserRole + 1; // -1 on a pass's own row
// Minimum width of the first column, set at construction and kept by FitColumns.
constexpr int FirstColumnWidth = 300;

QString Text(const std::string& text) {
    return QString::fromStdString(DisplayText(text));
}

QString MethodText(JournalMethod method) {
    // The trash as this system calls it; both systems' words are in the translations.
    static constexpr const char* TrashMethods[] = {
        QT_TRANSLATE_NOOP("sweepora::RestoreWindow", "Move to Trash"),
        QT_TRANSLATE_NOOP("sweepora::RestoreWindow", "Move to Recycle Bin")};
    (void)TrashMethods;
    // Any method other than Move or Trash falls to the default and reads as a deletion from disk.
    switch (method) {
    case JournalMethod::Move:
        return RestoreWindow::tr("Move To");
    case JournalMethod::Trash:
        // The array above only registers both systems' words for translation tools, and the (void)
        // keeps it from counting as unused; the word actually looked up is TrashMethodText.
        return RestoreWindow::tr(TrashMethodText);
    default:
        return RestoreWindow::tr("Delete from disk");
    }
}

QString TrashPlace() {
    static constexpr const char* TrashPlaces[] = {
        QT_TRANSLATE_NOOP("sweepora::RestoreWindow", "the Trash"),
        QT_TRANSLATE_NOOP("sweepora::RestoreWindow", "the Recycle Bin")};
    (void)TrashPlaces;
    // As in MethodText, only TrashPlaceText is looked up at run time; the array exists for
    // translation extraction.
    return RestoreWindow::tr(TrashPlaceText);
}

std::string WhenText(std::int64_t started) {
    // The journal stores seconds since the epoch; the date follows the short date pattern and the
    // time is always 24-hour HH:mm:ss.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(started).toLocalTime();
    const QDate date = local.date();
    return FormatDate(ShortDatePattern(), date.year(), date.month(), date.day()) + " " +
           local.time().toString("HH:mm:ss").toStdString();
}

// Where a trashed item is, as a user finds it again: "the Trash: " and its path there; on
// Windows "the Recycle Bin of C:" for an item in a drive's bin, which lists its items under
// their original names.
QString TrashItemText(const std::string& item) {
    // An empty drive shows the item's own path in the trash; otherwise only the bin and drive are
    // shown.
    const std::string drive = RecycleBinDriveOf(item);
    return drive.empty() ? RestoreWindow::tr("%1: %2").arg(TrashPlace(), Text(item))
                         : RestoreWindow::tr("%1 of %2").arg(TrashPlace(), Text(drive));
}

// For trash passes, Held, Changed and Gone name the place in the trash instead of a raw path. The
// Gone case carries its own translation context so that it can be worded apart from the plain
// "gone from". An unknown state of a finished trash pass sends the user to the trash itself.
QString WhereText(const JournalPass& pass, const FileWhere& where) {
    const bool trashed = pass.method == JournalMethod::Trash;
    const QString path = Text(where.path);
    switch (where.state) {
    case FileState::InPlace:
        return RestoreWindow::tr("still in place");
    case FileState::Held:
        return trashed ? RestoreWindow::tr("in %1").arg(TrashItemText(where.path))
                       : RestoreWindow::tr("held: %1").arg(path);
    case FileState::Changed:
        return trashed ? RestoreWindow::tr("changed since, in %1").arg(TrashItemText(where.path))
                       : RestoreWindow::tr("changed since: %1").arg(path);
    case FileState::Gone:
        return trashed ? RestoreWindow::tr("gone from %1", "a place in the trash")
                             .arg(TrashItemText(where.path))
                       : RestoreWindow::tr("gone from %1").arg(path);
    case FileState::Restored:
        return RestoreWindow::tr("restored to %1").arg(path);
    case FileState::Deleted:
        return RestoreWindow::tr("deleted for good");
    case FileState::Emptied:
        return RestoreWindow::tr("emptied (deleted for good)");
    default:
        return pass.method == JournalMethod::Trash && pass.finished
                   ? RestoreWindow::tr("in %1 (restore it from there)").arg(TrashPlace())
                   : RestoreWindow::tr("not known");
    }
}

// Totals of one pass as shown on its row: files and bytes from the record, restorable counting
// only files found Held.
struct PassCounts {
    int files = 0;
    std::uint64_t size = 0;
    int restorable = 0;
};

// The where vector must be index-parallel to pass.files, one entry per file, as LocateFiles
// returns it. Changed files are not counted as restorable.
PassCounts CountsOf(const JournalPass& pass, const std::vector<FileWhere>& where) {
    PassCounts counts;
    for (std::size_t f = 0; f < pass.files.size(); ++f) {
        ++counts.files;
        counts.size += pass.files[f].size;
        counts.restorable += where[f].state == FileState::Held ? 1 : 0;
    }
    return counts;
}

// Looks the files up again on every call, so the counts reflect the disk now and not the last
// Reload.
PassCounts CountsOf(const JournalPass& pass) {
    return CountsOf(pass, LocateFiles(pass));
}

// Every column as wide as its header and the rows shown, in the language and at the scale
// shown (a pass opened shows its files' paths); the first keeps at least the room set for it.
void FitColumns(QTreeWidget* list) {
    // Fits each column to its contents first; the first column then grows back to FirstColumnWidth
    // if that came out narrower. For example, 180 becomes 300, while 420 stays 420.
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    list->header()->resizeSection(0, std::max(FirstColumnWidth, list->header()->sectionSize(0)));
}

// Sums the counters. The unmarked flag sticks once any pass is unmarked, and the reason kept is
// that of the last unmarked pass added.
void Add(RestoreSummary& total, const RestoreSummary& one) {
    total.restored += one.restored;
    total.renamed += one.renamed;
    total.restoredBefore += one.restoredBefore;
    total.changed += one.changed;
    total.gone += one.gone;
    total.failed += one.failed;
    total.notRestorable += one.notRestorable;
    if (one.unmarked) {
        total.unmarked = true;
        total.unmarkedWhy = one.unmarkedWhy;
    }
}

} // namespace

std::string PassCaption(const JournalPass& pass) {
    // Translated in the same context as RestoreWindow::tr, so both share one translation. %2 is
    // the number of files recorded, whatever their state now.
    return QCoreApplication::translate("sweepora::RestoreWindow",
                                       "the Delete of %1 (%2 file(s), %3)")
        .arg(Text(WhenText(pass.started)), QString::number(pass.files.size()),
             MethodText(pass.method))
        .toStdString();
}

// All widgets are parented to this window, which owns them. The first column starts at its minimum
// width, and the list is filled by Reload at the end.
RestoreWindow::RestoreWindow(std::string journalFolder, std::string holdingFolder, QWidget* owner)
    : QWidget(owner, Qt::Window), journalFolder_(std::move(journalFolder)),
      holdingFolder_(std::move(holdingFolder)), holding_(new QLabel(this)),
      passes_(new QTreeWidget(this)), restore_(new QPushButton(tr("Restore"), this)),
      empty_(new QPushButton(tr("Empty"), this)), forget_(new QPushButton(tr("Forget"), this)) {
    setObjectName("RestoreWindow");
    setWindowTitle(tr("Restore"));
    resize(760, 420);
    passes_->setObjectName("PassList");
    passes_->setAccessibleName(tr("Disposals and their files"));
    passes_->setColumnCount(5);
    passes_->setHeaderLabels({tr("Disposed of / File"), tr("Method"), tr("Files"), tr("Size"),
                              tr("Can be restored / Where now")});
    passes_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    passes_->header()->resizeSection(0, FirstColumnWidth);
    // Opening a pass reveals its files' paths, which can be wider than the pass rows, so the
    // columns are refitted.
    connect(passes_, &QTreeWidget::itemExpanded, this, [this] { FitColumns(passes_); });
    auto* close = new QPushButton(tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restore_);
    buttons->addWidget(empty_);
    buttons->addWidget(forget_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(holding_);
    layout->addWidget(passes_, 1);
    layout->addLayout(buttons);
    // The three actions go through WireHandler; Close only closes the window, so it is connected
    // directly.
    WireHandler(restore_, &QPushButton::clicked, this, &RestoreWindow::RestoreClick);
    WireHandler(empty_, &QPushButton::clicked, this, &RestoreWindow::EmptyClick);
    WireHandler(forget_, &QPushButton::clicked, this, &RestoreWindow::ForgetClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Reload();
}

void RestoreWindow::Reload() {
    // Rereads the journal from disk and rebuilds every row, so any earlier row data indexes would
    // be stale after this.
    journal_ = ReadJournal(journalFolder_);
    holding_->setText(
        tr("Holding folder: %1 (%2)")
            .arg(Text(holdingFolder_),
                 Text(FormatSizeText(static_cast<std::int64_t>(FolderTreeSize(holdingFolder_))))));
    passes_->clear();
    for (int p = 0; p < static_cast<int>(journal_.size()); ++p) {
        const JournalPass& pass = journal_[static_cast<std::size_t>(p)];
        auto* row = new QTreeWidgetItem(passes_);
        row->setData(0, PassRole, p);
        row->setData(0, FileRole, -1);
        // An unreadable pass gets one row with its record's file name and the problem, and no
        // counts or children.
        if (!pass.readable) {
            row->setText(0, Text(NameOf(pass.path)));
            row->setText(1, tr("unreadable: %1").arg(Text(pass.problem)));
            continue;
        }
        // One lookup per pass serves both the row's counts and each child's where text.
        const std::vector<FileWhere> where = LocateFiles(pass);
        const PassCounts counts = CountsOf(pass, where);
        row->setText(0, Text(WhenText(pass.started)));
        row->setText(1, pass.finished ? MethodText(pass.method)
                                      : tr("%1 (broken off)").arg(MethodText(pass.method)));
        row->setText(2, QString::number(counts.files));
        row->setText(3, Text(FormatSizeText(static_cast<std::int64_t>(counts.size))));
        row->setText(4, QString::number(counts.restorable));
        for (std::size_t f = 0; f < pass.files.size(); ++f) {
            const JournalFile& file = pass.files[f];
            auto* child = new QTreeWidgetItem(row);
            child->setData(0, PassRole, p);
            child->setData(0, FileRole, static_cast<int>(f));
            child->setText(0, Text(file.original));
            child->setText(3, Text(FormatSizeText(static_cast<std::int64_t>(file.size))));
            child->setText(4, WhereText(pass, where[f]));
        }
    }
    FitColumns(passes_);
}

int RestoreWindow::PassOf(const QTreeWidgetItem* item) const {
    return item->data(0, PassRole).toInt();
}

// Groups the selected files by pass in ascending pass order, since std::map orders its keys. A
// selected pass row stands for all its files and replaces any single files picked before it; a
// file already chosen is not added twice. For example, pass 2's row, file 0 of pass 2 and file 3
// of pass 0 selected give {(0, [3]), (2, [0..n-1])}.
std::vector<std::pair<int, std::vector<std::size_t>>> RestoreWindow::Selection() const {
    std::map<int, std::vector<std::size_t>> files;
    for (const QTreeWidgetItem* item : passes_->selectedItems()) {
        const int pass = PassOf(item);
        const int file = item->data(0, FileRole).toInt();
        std::vector<std::size_t>& chosen = files[pass];
        if (file < 0) {
            chosen.clear();
            for (std::size_t f = 0; f < journal_[static_cast<std::size_t>(pass)].files.size(); ++f)
                chosen.push_back(f);
        } else if (std::find(chosen.begin(), chosen.end(), static_cast<std::size_t>(file)) ==
                   chosen.end()) {
            chosen.push_back(static_cast<std::size_t>(file));
        }
    }
    return {files.begin(), files.end()};
}

// Only pass rows count here; selected file rows are ignored, and passes come in the view's
// selection order.
std::vector<int> RestoreWindow::SelectedPasses() const {
    std::vector<int> chosen;
    for (const QTreeWidgetItem* item : passes_->selectedItems())
        if (item->data(0, FileRole).toInt() < 0)
            chosen.push_back(PassOf(item));
    return chosen;
}

// Restores each pass's chosen files in turn and sums the summaries. The list is reloaded before
// the summary is shown, so it already reflects the result.
void RestoreWindow::RestoreClick() {
    const auto selection = Selection();
    if (selection.empty()) {
        Messages().ShowMessage(tr("Please select the passes or files to restore!").toStdString());
        return;
    }
    RestoreSummary total;
    for (const auto& [pass, files] : selection)
        Add(total, RestoreFiles(journal_[static_cast<std::size_t>(pass)], files));
    Reload();
    Messages().ShowMessage(RestoreSummaryText(total));
}

// Empties only readable Move passes that still hold files, asking for each pass separately. A pass
// with nothing held is skipped without a word.
void RestoreWindow::EmptyClick() {
    for (const int p : SelectedPasses()) {
        JournalPass& pass = journal_[static_cast<std::size_t>(p)];
        if (!pass.readable || pass.method != JournalMethod::Move)
            continue;
        // Counts the held files from the disk now, not from the rows shown.
        const int held = CountsOf(pass).restorable;
        if (held == 0)
            continue;
        if (!Messages().AskYesNo(
                tr("Delete for good the %1 held file(s) of %2?")
                    .arg(QString::number(held), QString::fromStdString(PassCaption(pass)))
                    .toStdString()))
            continue;
        const int deleted = EmptyPass(pass);
        QString done = tr("%1 file(s) deleted for good.").arg(deleted);
        // With 5 held and 3 deleted, the message adds that 2 could not be deleted.
        if (deleted < held)
            done += tr(" %1 file(s) could not be deleted.").arg(held - deleted);
        Messages().ShowMessage(done.toStdString());
    }
    // The reload comes after the loop: doing it inside would repoint the remaining indexes at a
    // new journal_.
    Reload();
}

// A pass that CanForget refuses is reported and skipped. A failure to remove the record is shown
// as an error naming its file, and the other passes still go ahead.
void RestoreWindow::ForgetClick() {
    for (const int p : SelectedPasses()) {
        const JournalPass& pass = journal_[static_cast<std::size_t>(p)];
        if (!CanForget(pass)) {
            Messages().ShowMessage(
                tr("%1 still has files that can be restored: restore or empty them first.")
                    .arg(QString::fromStdString(PassCaption(pass)))
                    .toStdString());
            continue;
        }
        if (!ForgetPass(pass))
            Messages().ShowError(tr("Cannot delete file %1").arg(Text(pass.path)).toStdString());
    }
    Reload();
}

// Reads the journal afresh and treats the first pass returned as the last Delete. It stops with a
// message when there is none, when its record is unreadable or when nothing is held. Otherwise,
// after the user confirms, it restores the whole pass.
void RestoreLastPass(const std::string& journalFolder) {
    std::vector<JournalPass> passes = ReadJournal(journalFolder);
    if (passes.empty()) {
        Messages().ShowMessage(
            RestoreWindow::tr("Nothing to restore: no Delete has been recorded.").toStdString());
        return;
    }
    JournalPass& last = passes.front();
    if (!last.readable) {
        Messages().ShowMessage(RestoreWindow::tr("The record of the last Delete cannot be read: %1")
                                   .arg(Text(last.problem))
                                   .toStdString());
        return;
    }
    const int restorable = CountsOf(last).restorable;
    if (restorable == 0) {
        Messages().ShowMessage(RestoreWindow::tr("Nothing of %1 can be restored.")
                                   .arg(QString::fromStdString(PassCaption(last)))
                                   .toStdString());
        return;
    }
    if (!Messages().AskYesNo(
            RestoreWindow::tr("Restore %1 file(s) of %2?")
                .arg(QString::number(restorable), QString::fromStdString(PassCaption(last)))
                .toStdString()))
        return;
    Messages().ShowMessage(RestoreSummaryText(RestorePass(last)));
}

} // namespace sweepora
