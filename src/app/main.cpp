// Sweepora: title, the four forms, the run loop.
#include "app/FormLifetime.h"
#include "settings/ConfigPaths.h"
#include "ui/MainWindow.h"
#include "ui/Messages.h"
#include "ui/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(sweepora::AppTitle); // taskbar and message-box caption
    sweepora::InstallTranslations(); // the system's language, before any form shows a text
    // The config folder is chosen (and a user's first one seeded) before any form reads it.
    sweepora::RunHandler([] { sweepora::PrepareConfigFolder(); });
    sweepora::CreateForms();
    QApplication::setWindowIcon(sweepora::MainForm->windowIcon());
    sweepora::MainForm->show(); // runs DiskPageShow, then FormShow
    const int result = QApplication::exec();
    sweepora::DestroyForms();
    return result;
}
