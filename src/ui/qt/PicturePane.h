#pragma once
// The "Picture" pane beside the result list: the treemap of the results (PictureView) with a
// way back out always on show, and the totals per mask and per top folder as a table (the same
// facts for screen readers; a row's tick box ticks all its files).
#include "session/PictureTree.h"

#include <QWidget>
#include <chrono>
#include <vector>

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sweepora {

class PictureView;
class ResultModel;

class PicturePane : public QWidget {
    Q_OBJECT

public:
    explicit PicturePane(const ResultModel& model, QWidget* parent = nullptr);

    // Sums the rows anew and draws them (the tree, the picture, the table).
    void Refresh();
    // The ticks changed: only the ticked sums are counted anew (when the rows are unchanged).
    void RefreshTicks();
    // Rows were added since the last Refresh (the rows drawn are still the same ones).
    void MarkStale() { stale_ = true; }
    // Rows were removed or moved since the last Refresh: nothing acts on the rows drawn until
    // the next Refresh.
    void RowsMoved();
    bool Stale() const { return stale_; }
    // How long the last Refresh took, and the last drawing of the picture: callers during a
    // search space refreshes by it.
    std::chrono::steady_clock::duration LastRefreshTime() const;

    PictureView* View() const { return view_; }
    QTreeWidget* TotalsTable() const { return totals_; }
    QToolButton* BackButton() const { return back_; }
    const PictureTree& Tree() const { return tree_; }

signals:
    void RowsChosen(const std::vector<int>& rows);
    void TickRequested(const std::vector<int>& rows, bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillTotals();
    void UpdateTotals();
    void ShowWhere();
    void TotalsItemChanged(QTreeWidgetItem* item, int column);
    std::vector<int> RowsOfItem(const QTreeWidgetItem* item) const;

    const ResultModel& model_;
    PictureTree tree_;
    PictureView* view_ = nullptr;
    QTreeWidget* totals_ = nullptr;
    QToolButton* back_ = nullptr;
    QLabel* where_ = nullptr;
    QTreeWidgetItem* masks_ = nullptr;
    QTreeWidgetItem* folders_ = nullptr;
    bool stale_ = true;
    bool filling_ = false; // the table is being filled by the program, not ticked by the user
    std::chrono::steady_clock::duration lastRefresh_{};
};

} // namespace sweepora
