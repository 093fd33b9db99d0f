#pragma once
// The progress window shown during a scan and a disposal: a small borderless box on top of
// everything, without input.
#include "ui/FormGlobals.h"
#include "ui_ProgressWindow.h"

#include <QWidget>
#include <memory>

namespace sweepora {

class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    // Builds the window hidden and runs FormCreate.
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // The window's controls as the layout file names them.
    Ui::ProgressWindow& Controls() { return *ui_; }

    // Sets the placement rule: centred over the main window at the first showing.
    void FormCreate();
    // True until the window has been placed by the rule once.
    bool CentreOverMainWindow = false;

    // Showing applies the placement rule once: the window goes to the main window's left +
    // (its outer width - 245) div 2 and top + (its outer height - 64) div 2, each at least 0,
    // whatever position was set before. The rule is then dropped: every later showing keeps
    // the position set before it. Without a main window the rule waits for one.
    void setVisible(bool visible) override;

private:
    std::unique_ptr<Ui::ProgressWindow> ui_;
};

// Where the placement rule puts the window over a main window with the given outer bounds.
QPoint CentredProgressPosition(const QRect& mainWindowBounds);

} // namespace sweepora
