#include "ui/qt/ProgressWindow.h"

#include "ui/qt/Accessibility.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/Messages.h"

#include <QKeyEvent>
#include <algorithm>

namespace sweepora {
namespace {

constexpr int ProgressWindowWidth = 245;
constexpr int ProgressWindowHeight = 112;

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::ProgressWindow>()) {
    ui_->setupUi(this);
    // Showing it leaves the focus where it was; a click on it (Stop) gives it the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(ui_->StopButton, &QPushButton::clicked, this, &ProgressWindow::StopRequested);
    connect(this, &ProgressWindow::StopRequested, this, [] {
        if (MainForm)
            RunHandler([] { MainForm->StopClick(); });
    });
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

void ProgressWindow::ShowProgress(const QString& detail, const QString& count) {
    QLabel* line = ui_->DetailText;
    const std::pair<QLabel*, QString> lines[] = {
        {line, line->fontMetrics().elidedText(detail, Qt::ElideMiddle, line->width())},
        {ui_->CountText, count}};
    for (const auto& [label, text] : lines) {
        if (label->text() == text)
            continue;
        label->setText(text);
        // Only what a person can see: a line that is cleared, or shown while hidden, is not news.
        if (!text.isEmpty() && isVisible())
            AnnounceTextChange(label);
    }
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit StopRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgressWindow::setVisible(bool visible) {
    if (visible && CentreOverMainWindow && MainForm) {
        move(CentredProgressPosition(MainForm->frameGeometry()));
        CentreOverMainWindow = false;
    }
    if (!visible)
        ShowProgress({}, {}); // the next work starts with empty lines
    QWidget::setVisible(visible);
}

} // namespace sweepora
