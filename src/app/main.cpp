// Sweepora: title, the four forms, the run loop.
#include "app/FormLifetime.h"
#include "ui/MainWindow.h"
#include "ui/Messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(sweepora::AppTitle); // taskbar and message-box caption
    sweepora::CreateForms();
    QApplication::setWindowIcon(sweepora::MainForm->windowIcon());
    sweepora::MainForm->show(); // runs DiskPageShow, then FormShow
    const int result = QApplication::exec();
    sweepora::DestroyForms();
    return result;
}
