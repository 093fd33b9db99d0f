#include "ui/Spl.h"

#include "ui/Messages.h"

namespace sweepora {

TSplash* Splash = nullptr;

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    RunHandler([this] { FormCreate(); });
}

void TSplash::FormCreate() {
    // Applied by the scan command when it first shows the window.
    CentreOverMainWindow = true;
}

} // namespace sweepora
