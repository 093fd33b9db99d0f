#include "ui/RestoreWindow.h"

#include "disposal/Restore.h"
#include "engine/DisplayTexts.h"
#include "platform/PathRules.h"
#include "platform/TimeLocale.h"
#include "platform/Trash.h"
#include "ui/HandlerWiring.h"
#include "ui/Messages.h"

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

constexpr int PassRole = Qt::UserRole;
constexpr int FileRole = Qt::UserRole + 1; // -1 on a pass's own row

QString Text(const std::string& text) {
    return QString::fromStdString(DisplayText(text));
}

std::string MethodText(JournalMethod method) {
    switch (method) {
    case JournalMethod::Move:
        return "Move To";
    case JournalMethod::Trash:
        return TrashMethodText;
    default:
        return "Delete from disk";
    }
}

std::string WhenText(std::int64_t started) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(started).toLocalTime();
    const QDate date = local.date();
    return FormatDate(ShortDatePattern(), date.year(), date.month(), date.day()) + " " +
           local.time().toString("HH:mm:ss").toStdString();
}

std::string WhereText(const JournalPass& pass, const FileWhere& where) {
    const bool trashed = pass.method == JournalMethod::Trash;
    switch (where.state) {
    case FileState::InPlace:
        return "still in place";
    case FileState::Held:
        return trashed ? "in " + TrashItemPlace(where.path) : "held: " + where.path;
    case FileState::Changed:
        return trashed ? "changed since, in " + TrashItemPlace(where.path)
                       : "changed since: " + where.path;
    case FileState::Gone:
        return "gone from " + (trashed ? TrashItemPlace(where.path) : where.path);
    case FileState::Restored:
        return "restored to " + where.path;
    case FileState::Deleted:
        return "deleted for good";
    case FileState::Emptied:
        return "emptied (deleted for good)";
    default:
        return pass.method == JournalMethod::Trash && pass.finished
                   ? std::string("in ") + TrashPlaceText + " (restore it from there)"
                   : "not known";
    }
}

struct PassCounts {
    int files = 0;
    std::uint64_t size = 0;
    int restorable = 0;
};

PassCounts CountsOf(const JournalPass& pass) {
    PassCounts counts;
    for (const JournalFile& file : pass.files) {
        ++counts.files;
        counts.size += file.size;
        counts.restorable += LocateFile(pass, file).state == FileState::Held ? 1 : 0;
    }
    return counts;
}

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
    return "the Delete of " + WhenText(pass.started) + " (" + std::to_string(pass.files.size()) +
           " file(s), " + MethodText(pass.method) + ")";
}

RestoreWindow::RestoreWindow(std::string journalFolder, std::string holdingFolder, QWidget* owner)
    : QWidget(owner, Qt::Window), journalFolder_(std::move(journalFolder)),
      holdingFolder_(std::move(holdingFolder)), holding_(new QLabel(this)),
      passes_(new QTreeWidget(this)), restore_(new QPushButton("Restore", this)),
      empty_(new QPushButton("Empty", this)), forget_(new QPushButton("Forget", this)) {
    setObjectName("RestoreWindow");
    setWindowTitle("Restore");
    resize(760, 420);
    passes_->setObjectName("PassList");
    passes_->setColumnCount(5);
    passes_->setHeaderLabels(
        {"Disposed of / File", "Method", "Files", "Size", "Can be restored / Where now"});
    passes_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    passes_->header()->resizeSection(0, 300);
    auto* close = new QPushButton("Close", this);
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
    WireHandler(restore_, &QPushButton::clicked, this, &RestoreWindow::RestoreClick);
    WireHandler(empty_, &QPushButton::clicked, this, &RestoreWindow::EmptyClick);
    WireHandler(forget_, &QPushButton::clicked, this, &RestoreWindow::ForgetClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Reload();
}

void RestoreWindow::Reload() {
    journal_ = ReadJournal(journalFolder_);
    holding_->setText(
        Text("Holding folder: " + holdingFolder_ + " (" +
             FormatSizeText(static_cast<std::int64_t>(FolderTreeSize(holdingFolder_))) + ")"));
    passes_->clear();
    for (int p = 0; p < static_cast<int>(journal_.size()); ++p) {
        const JournalPass& pass = journal_[static_cast<std::size_t>(p)];
        auto* row = new QTreeWidgetItem(passes_);
        row->setData(0, PassRole, p);
        row->setData(0, FileRole, -1);
        if (!pass.readable) {
            row->setText(0, Text(NameOf(pass.path)));
            row->setText(1, Text("unreadable: " + pass.problem));
            continue;
        }
        const PassCounts counts = CountsOf(pass);
        row->setText(0, Text(WhenText(pass.started)));
        row->setText(1, Text(MethodText(pass.method) + (pass.finished ? "" : " (broken off)")));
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
            child->setText(4, Text(WhereText(pass, LocateFile(pass, file))));
        }
    }
}

int RestoreWindow::PassOf(const QTreeWidgetItem* item) const {
    return item->data(0, PassRole).toInt();
}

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

std::vector<int> RestoreWindow::SelectedPasses() const {
    std::vector<int> chosen;
    for (const QTreeWidgetItem* item : passes_->selectedItems())
        if (item->data(0, FileRole).toInt() < 0)
            chosen.push_back(PassOf(item));
    return chosen;
}

void RestoreWindow::RestoreClick() {
    const auto selection = Selection();
    if (selection.empty()) {
        Messages().ShowMessage("Please select the passes or files to restore!");
        return;
    }
    RestoreSummary total;
    for (const auto& [pass, files] : selection)
        Add(total, RestoreFiles(journal_[static_cast<std::size_t>(pass)], files));
    Reload();
    Messages().ShowMessage(RestoreSummaryText(total));
}

void RestoreWindow::EmptyClick() {
    for (const int p : SelectedPasses()) {
        JournalPass& pass = journal_[static_cast<std::size_t>(p)];
        if (!pass.readable || pass.method != JournalMethod::Move)
            continue;
        const int held = CountsOf(pass).restorable;
        if (held == 0)
            continue;
        if (!Messages().AskYesNo("Delete for good the " + std::to_string(held) +
                                 " held file(s) of " + PassCaption(pass) + "?"))
            continue;
        const int deleted = EmptyPass(pass);
        Messages().ShowMessage(std::to_string(deleted) + " file(s) deleted for good." +
                               (deleted < held ? " " + std::to_string(held - deleted) +
                                                     " file(s) could not be deleted."
                                               : ""));
    }
    Reload();
}

void RestoreWindow::ForgetClick() {
    for (const int p : SelectedPasses()) {
        const JournalPass& pass = journal_[static_cast<std::size_t>(p)];
        if (!CanForget(pass)) {
            Messages().ShowMessage(PassCaption(pass) +
                                   " still has files that can be restored: restore or empty "
                                   "them first.");
            continue;
        }
        if (!ForgetPass(pass))
            Messages().ShowError("Cannot delete file " + pass.path);
    }
    Reload();
}

void RestoreLastPass(const std::string& journalFolder) {
    std::vector<JournalPass> passes = ReadJournal(journalFolder);
    if (passes.empty()) {
        Messages().ShowMessage("Nothing to restore: no Delete has been recorded.");
        return;
    }
    JournalPass& last = passes.front();
    if (!last.readable) {
        Messages().ShowMessage("The record of the last Delete cannot be read: " + last.problem);
        return;
    }
    const int restorable = CountsOf(last).restorable;
    if (restorable == 0) {
        Messages().ShowMessage("Nothing of " + PassCaption(last) + " can be restored.");
        return;
    }
    if (!Messages().AskYesNo("Restore " + std::to_string(restorable) + " file(s) of " +
                             PassCaption(last) + "?"))
        return;
    Messages().ShowMessage(RestoreSummaryText(RestorePass(last)));
}

} // namespace sweepora
