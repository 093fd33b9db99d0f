/*
 * Positions the borderless, always-on-top, focusless progress window. Construction sets a one-time
 * placement flag through FormCreate. The first setVisible(true) that finds a main window moves the
 * window to the centre of that window, then clears the flag.
 */
#include "ui/ProgressWindow.h"

#include "ui/MainWindow.h"
#include "ui/Messages.h"

#include <algorithm>

namespace sweepora {
namespace {

// The size that the centring assumes for this window. With a main window at (100, 50) sized
// 800x600, the window goes to (100 + 555/2, 50 + 536/2) = (377, 318).
constexpr int ProgressWindowWidth = 245;
constexpr int ProgressWindowHeight = 64;

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      ui_(std::make_unique<Ui::ProgressWindow>()) {
    ui_->setupUi(this);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    RunHandler([this] { FormCreate(); });
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::FormCreate() {
    CentreOverMainWindow = true;
}

QPoint CentredProgressPosition(const QRect& mainWindowBounds) {
    return {
        std::max(0, mainWindowBounds.x() + (mainWindowBounds.width() - ProgressWindowWidth) / 2),
        std::max(0, mainWindowBounds.y() + (mainWindowBounds.height() - ProgressWindowHeight) / 2)};
}

void ProgressWindow::setVisible(bool visible) {
    if (visible && CentreOverMainWindow && MainForm) {
        move(CentredProgressPosition(MainForm->frameGeometry()));
        CentreOverMainWindow = false;
    }
    QWidget::setVisible(visible);
}

} // namespace sweepora
