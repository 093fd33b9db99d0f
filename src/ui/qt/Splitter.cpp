/*
 * A vertical splitter whose handle moves only a rubber-band line during a drag and sets the areas'
 * sizes on release, through DraggedUpperHeight's collapse and lower-minimum rules. A height set
 * before the first layout is kept in pendingUpper_ and applied by resizeEvent.
 */
#include "ui/qt/Splitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>
#include <algorithm>

namespace sweepora {
namespace {

// The handle draws no live resize: it moves a line and drops the new height on release.
class DragHandle : public QSplitterHandle {
public:
    DragHandle(Splitter* splitter) : QSplitterHandle(Qt::Vertical, splitter), owner_(splitter) {
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // Measured from the upper area's edge: the handle may reach past its visible width.
            grab_ = static_cast<int>(mapToParent(e->position()).y()) - owner_->UpperHeight();
            dragging_ = true;
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_)
            owner_->ShowDragLine(owner_->DraggedUpperHeight(PosOf(e)));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!dragging_ || e->button() != Qt::LeftButton)
            return;
        dragging_ = false;
        owner_->ShowDragLine(-1);
        owner_->DropAt(PosOf(e));
    }

private:
    int PosOf(QMouseEvent* e) const {
        return static_cast<int>(mapToParent(e->position()).y()) - grab_;
    }
    Splitter* owner_;
    int grab_ = 0;
    bool dragging_ = false;
};

} // namespace

Splitter::Splitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setOpaqueResize(false);
    setChildrenCollapsible(true);
    setHandleWidth(3);
}

QSplitterHandle* Splitter::createHandle() {
    return new DragHandle(this);
}

void Splitter::SetUpperHeight(int height) {
    // Without two areas and a real height there is nothing to share out yet: the height waits for
    // resizeEvent.
    if (count() < 2 || !testAttribute(Qt::WA_Resized) || this->height() <= 0) {
        pendingUpper_ = height;
        return;
    }
    Apply(height);
}

int Splitter::UpperHeight() const {
    if (pendingUpper_ >= 0 || count() < 1)
        return std::max(pendingUpper_, 0);
    return sizes().value(0);
}

int Splitter::DraggedUpperHeight(int pos) const {
    // Example: height 400 and handle 3 give a limit of 367; pos 500 becomes 367, pos 25 collapses
    // to 0, pos 200 stays.
    const int limit = height() - handleWidth() - LowerMinimum;
    pos = std::min(pos, limit);
    return pos <= CollapseAt ? 0 : pos;
}

void Splitter::DropAt(int pos) {
    Apply(DraggedUpperHeight(pos));
}

void Splitter::Apply(int height) {
    pendingUpper_ = -1;
    // The lower area takes the rest, never below 0.
    const int lower = std::max(0, this->height() - handleWidth() - height);
    setSizes({height, lower});
}

void Splitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    if (pendingUpper_ >= 0 && count() >= 2)
        Apply(pendingUpper_);
}

} // namespace sweepora
