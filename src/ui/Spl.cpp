/*
 * Builds the splash as a frameless, topmost window that never takes focus, and centres it over the
 * main window the first time it is shown. The constructor runs FormCreate, which sets
 * CentreOverMainWindow. The setVisible override clears that flag after one placement, so later
 * showings keep the window where it was left.
 */
#include "ui/Spl.h"

#include "ui/Main.h"
#include "ui/Messages.h"

#include <algorithm>

namespace sweepora {

TSplash* Splash = nullptr;

namespace {

constexpr int SplashWidth = 245;
constexpr int SplashHeight = 64;

} // namespace

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setupUi(this);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    RunHandler([this] { FormCreate(); });
}

void TSplash::FormCreate() {
    CentreOverMainWindow = true;
}

// Main x=100, width=500 gives 100 + (500 - 245) / 2 = 227; a result below zero is clamped to 0.
QPoint CentredSplashPosition(const QRect& mainWindowBounds) {
    return {std::max(0, mainWindowBounds.x() + (mainWindowBounds.width() - SplashWidth) / 2),
            std::max(0, mainWindowBounds.y() + (mainWindowBounds.height() - SplashHeight) / 2)};
}

void TSplash::setVisible(bool visible) {
    // While General is null, the flag stays set and the centring waits for a later showing.
    if (visible && CentreOverMainWindow && General) {
        move(CentredSplashPosition(General->frameGeometry()));
        CentreOverMainWindow = false;
    }
    QWidget::setVisible(visible);
}

} // namespace sweepora
