#pragma once
// The progress window shown during a scan and a disposal: a small borderless box on top of
// everything with the work's caption, how far it has got, and a Stop button.
#include "ui/qt/FormGlobals.h"
#include "ui_ProgressWindow.h"

#include <QString>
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

    // Shows how far the work has got: detail (a folder or file, elided in the middle to fit)
    // and count (rows found, files done). Empty texts clear the lines.
    void ShowProgress(const QString& detail, const QString& count);

signals:
    // The Stop button was clicked, or Esc pressed while the window has the focus.
    void StopRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::ProgressWindow> ui_;
};

// Where the placement rule puts the window over a main window with the given outer bounds.
QPoint CentredProgressPosition(const QRect& mainWindowBounds);

} // namespace sweepora
