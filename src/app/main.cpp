// Sweepora: title, the four forms, the run loop.
#include "app/CommandLine.h"
#include "app/FormLifetime.h"
#include "settings/ConfigPaths.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/Messages.h"
#include "ui/qt/Translations.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Before QApplication, which needs a display: --help and --version work without one.
    const sweepora::WindowCommandLine line =
        sweepora::ReadWindowCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.exit) {
        std::fputs(line.out.c_str(), stdout);
        std::fputs(line.err.c_str(), stderr);
        return line.status;
    }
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
