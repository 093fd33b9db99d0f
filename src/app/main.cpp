// Sweepora: title, the four forms, the run loop.
#include "ui/Main.h"
#include "app/Forms.h"
#include "settings/ConfigPaths.h"
#include "ui/Messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(sweepora::AppTitle); // taskbar and message-box caption
    // The config folder is chosen (and a user's first one seeded) before any form reads it.
    sweepora::RunHandler([] { sweepora::PrepareConfigFolder(); });
    sweepora::CreateForms();
    QApplication::setWindowIcon(sweepora::General->windowIcon());
    sweepora::General->show(); // runs DiskShow, then FormShow
    const int result = QApplication::exec();
    sweepora::DestroyForms();
    return result;
}
