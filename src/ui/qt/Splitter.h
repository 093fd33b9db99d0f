#pragma once
// The splitter between the target page and the result panel.
#include <QSplitter>

namespace sweepora {

// A vertical splitter of two areas that follows the main window's rules: a drag shows a line
// and resizes the areas when the mouse is released; an upper area of CollapseAt pixels or less
// collapses to 0; the lower area keeps at least LowerMinimum pixels. The upper area keeps its
// height when the window is resized.
class Splitter : public QSplitter {
    Q_OBJECT

public:
    static constexpr int CollapseAt = 30;
    static constexpr int LowerMinimum = 30;

    explicit Splitter(QWidget* parent = nullptr);

    // Sets the upper area's height as given (no rule applied); before the splitter has been
    // laid out the height is kept and applied at its first layout.
    void SetUpperHeight(int height);
    // The upper area's current height (the pending one before the first layout).
    int UpperHeight() const;
    // Where a drag released at pos (the upper area's would-be height) leaves the upper area.
    int DraggedUpperHeight(int pos) const;
    // Ends a drag at pos: applies DraggedUpperHeight(pos).
    void DropAt(int pos);
    // Shows the drag line at a position; -1 hides it.
    void ShowDragLine(int pos) { setRubberBand(pos); }

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Apply(int height);
    int pendingUpper_ = -1;
};

} // namespace sweepora
