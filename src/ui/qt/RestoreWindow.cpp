/*
 * Shows the journal's passes as top-level tree rows, each readable pass with one child row per
 * file. The tree selection becomes the pass and file indexes that the restore, empty and forget
 * commands take. Each row keeps its pass index, and its file index (-1 on a pass row), in column
 * 0's item data. Reload rebuilds every row from a fresh read of the journal, and each button
 * handler runs its command on journal_ and then reloads.
 */
#include "ui/qt/RestoreWindow.h"

#include "session/RestoreList.h"
#include "ui/qt/HandlerWiring.h"
#include "ui/qt/Messages.h"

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

// Both roles sit on column 0. Selection and SelectedPasses read them back instead of walking the
// tree.
constexpr int PassRole = Qt::UserRole;
constexpr int FileRole = Qt::UserRole + 1; // -1 on a pass's own row
constexpr int FirstColumnWidth = 300;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Every column as wide as its header and the rows shown, in the language and at the scale
// shown (a pass opened shows its files' paths); the first keeps at least the room set for it.
void FitColumns(QTreeWidget* list) {
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    // Fitting to contents can shrink the first column, so it is widened back to at least
    // FirstColumnWidth: 300 px unless the rows need more.
    list->header()->resizeSection(0, std::max(FirstColumnWidth, list->header()->sectionSize(0)));
}

} // namespace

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
    QStringList headers;
    for (const std::string& header : RestoreListColumns())
        headers << Text(header);
    passes_->setHeaderLabels(headers);
    passes_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    passes_->header()->resizeSection(0, FirstColumnWidth);
    // The columns are fitted again when a pass opens, so its files' paths get room.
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
    WireHandler(restore_, &QPushButton::clicked, this, &RestoreWindow::RestoreClick);
    WireHandler(empty_, &QPushButton::clicked, this, &RestoreWindow::EmptyClick);
    WireHandler(forget_, &QPushButton::clicked, this, &RestoreWindow::ForgetClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The list is filled last, once the tree, the label and the buttons exist.
    Reload();
}

void RestoreWindow::Reload() {
    journal_ = ReadJournal(journalFolder_);
    holding_->setText(Text(HoldingFolderText(holdingFolder_)));
    passes_->clear();
    const std::vector<RestorePassRow> rows = RestoreRowsOf(journal_);
    // Selection uses p as an index into journal_, so RestoreRowsOf must give one row per pass, in
    // journal_'s order.
    for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
        const RestorePassRow& pass = rows[static_cast<std::size_t>(p)];
        auto* row = new QTreeWidgetItem(passes_);
        row->setData(0, PassRole, p);
        row->setData(0, FileRole, -1);
        row->setText(0, Text(pass.when));
        row->setText(1, Text(pass.method));
        // An unreadable pass shows only its time and method, with no counts and no file rows, so
        // only its pass row can be selected.
        if (!pass.readable)
            continue;
        row->setText(2, Text(pass.files));
        row->setText(3, Text(pass.size));
        row->setText(4, Text(pass.restorable));
        for (const RestoreFileRow& file : pass.fileRows) {
            auto* child = new QTreeWidgetItem(row);
            child->setData(0, PassRole, p);
            // file.file is the file's index within its pass, the index Selection passes on.
            child->setData(0, FileRole, static_cast<int>(file.file));
            child->setText(0, Text(file.original));
            child->setText(3, Text(file.size));
            child->setText(4, Text(file.where));
        }
    }
    FitColumns(passes_);
}

int RestoreWindow::PassOf(const QTreeWidgetItem* item) const {
    return item->data(0, PassRole).toInt();
}

std::vector<std::pair<int, std::vector<std::size_t>>> RestoreWindow::Selection() const {
    std::map<int, std::vector<std::size_t>> files;
    for (const QTreeWidgetItem* item : passes_->selectedItems()) {
        const int pass = PassOf(item);
        const int file = item->data(0, FileRole).toInt();
        // Files are grouped per pass in a map, so the result comes out by ascending pass index
        // whatever the selection order.
        std::vector<std::size_t>& chosen = files[pass];
        // A selected pass row replaces the files gathered for that pass with all of them; a file
        // row adds its index once. Example: if file 1 of a three-file pass 2 comes first and then
        // pass 2's row, pass 2 ends as {0, 1, 2}. A later file row of pass 2 finds its index
        // already there.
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
    // Only pass rows count, and selected file rows are ignored. No pass repeats, since each pass
    // has one row.
    for (const QTreeWidgetItem* item : passes_->selectedItems())
        if (item->data(0, FileRole).toInt() < 0)
            chosen.push_back(PassOf(item));
    return chosen;
}

void RestoreWindow::RestoreClick() {
    // The command works on journal_ as last read. Reload then reads the journal again, so the list
    // shows what changed.
    RestoreChosen(MessageBoxView(), journal_, Selection());
    Reload();
}

void RestoreWindow::EmptyClick() {
    EmptyChosen(MessageBoxView(), journal_, SelectedPasses());
    Reload();
}

void RestoreWindow::ForgetClick() {
    ForgetChosen(MessageBoxView(), journal_, SelectedPasses());
    Reload();
}

} // namespace sweepora
