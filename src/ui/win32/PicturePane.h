#pragma once
// The picture pane beside the result list: a way back out and the folder shown on top, the
// picture (PictureCanvas) and below it the totals per mask and per top folder as a list view
// (the same facts for a screen reader; a line's tick box ticks all its files). It follows the
// result table: drawn anew when rows or ticks change, paced while a search adds rows.
#include "session/PictureTree.h"
#include "session/ResultTable.h"
#include "ui/win32/PictureCanvas.h"
#include "ui/win32/Windows.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace sweepora::win32ui {

class ResultList;

class PicturePane : private ResultTableObserver {
public:
    // Hidden at first. Observes the table until destroyed; searching tells whether a search adds
    // rows now (refreshes are paced then).
    PicturePane(HWND parent, int id, HFONT font, ResultTable& table, ResultList& results,
                std::function<bool()> searching);
    ~PicturePane() override;
    PicturePane(const PicturePane&) = delete;
    PicturePane& operator=(const PicturePane&) = delete;

    HWND Handle() const { return window_; }
    bool Visible() const;
    // Shown drawn afresh, or hidden.
    void SetVisible(bool visible);
    // A search has ended: its last rows drawn.
    void SearchEnded();

    struct ControlHandles {
        HWND back, where, canvas, totals;
    };
    const ControlHandles& Controls() const { return controls_; }
    PictureCanvas& Canvas() { return *canvas_; }
    const PictureTree& Tree() const { return tree_; }
    // How many times the rows were summed and drawn anew (a search's pace shows in it).
    int Refreshes() const { return refreshes_; }
    // The totals list's row of each session line (PictureTotalsLines), in its order.
    const std::vector<int>& TotalsRows() const { return lineRows_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void LayOutChildren();
    void Refresh();
    void RefreshTicks();
    void RowsChanged(bool moved);
    void FillTotals();
    void UpdateTotals();
    void ShowWhere();
    void TotalsChanged(const NMLISTVIEW& change);
    std::vector<int> RowsOfTotalsRow(int row) const;
    void ChooseRows(const std::vector<int>& rows);
    void TickRows(const std::vector<int>& rows, bool checked);

    // ResultTableObserver
    void RowsShown(int, int) override { RowsChanged(false); }
    void RowsRemoved(int, int) override { RowsChanged(true); }
    void RowsMoved(bool, std::span<const int>) override { RowsChanged(true); }
    void Cleared() override { RowsChanged(true); }
    void MaskTextsChanged() override { RowsChanged(false); }
    void TickedSumsChanged() override;

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr; // the totals' headings
    ControlHandles controls_{};
    ResultTable& table_;
    ResultList& results_;
    std::function<bool()> searching_;
    PictureTree tree_;
    std::unique_ptr<PictureCanvas> canvas_;
    HIMAGELIST swatches_ = nullptr;
    std::vector<int> lineRows_; // per totals line, its row in the list view
    bool stale_ = true;
    int refreshes_ = 0;
    bool filling_ = false; // the totals list is being filled by the program, not ticked
    std::chrono::steady_clock::time_point nextRefresh_{};
};

} // namespace sweepora::win32ui
