#pragma once
// The About box: a borderless, always-on-top window with the picture, the maker's name and
// three links handed to the shell.
#include "session/AboutHelp.h"

#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

namespace Ui {
class AboutBox;
}

namespace sweepora {

// The box shows the session's About() (session/AboutHelp.h): its texts come from the layout in
// the same words, its links' addresses from the session.
// The picture that ships in the program's resources.
inline constexpr const char* AboutPicture = ":/dialogs/about.jpg";

// The picture drawn with two pixels per point beside a picture file: "about.jpg" ->
// "about@2x.jpg". The box shows it on screens with more than one pixel per point, when it is a
// clean JPEG of twice the size.
QString DoubleResolutionPath(const QString& path);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // `picturePath` is read and decoded once; when it is missing or not a clean JPEG the box
    // simply shows no picture. The box is hidden when closed and never destroys itself.
    explicit AboutBox(QWidget* parent = nullptr, const QString& picturePath = AboutPicture);
    ~AboutBox() override;

    // AboutClick: places the box over the main window's outer bounds and runs it modally;
    // returns when it is closed. The first opening centres it over the main window (never at a
    // negative coordinate); every later one puts its top-left corner at left + width div 2 - 170,
    // top + height div 2 - 105.
    void ShowOver(const QRect& mainWindowBounds);
    // The same with the main window's frame geometry; `mainWindow` must not be null.
    void ShowOver(QWidget* mainWindow);
    // Where ShowOver puts the box for these bounds, given whether it has been shown before.
    QPoint Placement(const QRect& mainWindowBounds) const;

    // Colour of a link label when the pointer is not over it.
    static QColor LinkColour() { return QColor(0, 0, 255); }

public slots:
    void OkButtonClick();

public:
    // The three link labels (home page, support, feedback) share these handlers: a click hands
    // the label's address to the shell; the pointer over a label shows it in the highlight
    // colour, and leaving turns it blue again.
    void LinkClick(const QLabel* link);
    void LinkMouseEnter(QLabel* link);
    void LinkMouseLeave(QLabel* link);

    Ui::AboutBox& Controls() { return *ui_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The address a link label stands for; nullptr for any other widget.
    const std::string* LinkAddress(const QLabel* link) const;
    void LoadPicture(const QString& path);
    void FitLabelsToTexts();

    std::unique_ptr<Ui::AboutBox> ui_;
    const AboutFacts facts_ = About();
    bool shownBefore_ = false;
};

} // namespace sweepora
