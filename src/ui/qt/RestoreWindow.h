#pragma once
// The Restore window: the journal's past Delete passes, newest first, each opening to its files;
// Restore puts back the selected files or whole passes, Empty deletes a Move pass's held files
// for good, Forget removes a pass whose files are gone. Answers come through the message boxes.
#include "disposal/Journal.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sweepora {

class RestoreWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own (owner ties only its lifetime). Shows the journal folder's passes and
    // the holding folder (the user's or the one set) with its total size.
    RestoreWindow(std::string journalFolder, std::string holdingFolder, QWidget* owner = nullptr);

    // Reads the journal again and refills the list.
    void Reload();
    // The commands, on the list's selection: a selected pass stands for all its files.
    void RestoreClick();
    void EmptyClick();
    void ForgetClick();

    QTreeWidget* Passes() const { return passes_; }
    QLabel* HoldingText() const { return holding_; }
    QPushButton* RestoreButton() const { return restore_; }
    QPushButton* EmptyButton() const { return empty_; }
    QPushButton* ForgetButton() const { return forget_; }
    const std::vector<JournalPass>& Journal() const { return journal_; }

private:
    // The pass index of a list row (a pass or one of its files).
    int PassOf(const QTreeWidgetItem* item) const;
    // Selected passes (whole) and files (by pass), in list order.
    std::vector<std::pair<int, std::vector<std::size_t>>> Selection() const;
    std::vector<int> SelectedPasses() const;

    std::string journalFolder_;
    std::string holdingFolder_;
    std::vector<JournalPass> journal_;
    QLabel* holding_;
    QTreeWidget* passes_;
    QPushButton* restore_;
    QPushButton* empty_;
    QPushButton* forget_;
};

} // namespace sweepora
