// Sweepora: title, the four forms, the run loop.
#include "ui/Main.h"
#include "app/Forms.h"
#include "ui/Messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(sweepora::AppTitle); // taskbar and message-box caption
    sweepora::CreateForms();
    QApplication::setWindowIcon(sweepora::General->windowIcon());
    sweepora::General->show(); // runs DiskShow, then FormShow
    const int result = QApplication::exec();
    sweepora::DestroyForms();
    return result;
}
