// Developer tool: shows one dialog over a stand-in main window, for looking at it and for the
// screenshots in docs/. Usage: dialogs_demo settings|schedule|about (run beside a config/
// folder; schedule opens the settings on their Schedule page).
#include "ui/qt/AboutBox.h"
#include "ui/qt/Messages.h"
#include "ui/qt/SettingsDialog.h"
#include "ui_SettingsDialog.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(sweepora::AppTitle);
    const bool about = argc > 1 && std::strcmp(argv[1], "about") == 0;

    QWidget main;
    main.setWindowTitle("Sweepora Lite 1.0");
    main.setGeometry(10, 30, 750, 550);
    main.show();

    sweepora::AboutBox aboutBox(&main);
    sweepora::SettingsDialog settings(&main);
    if (argc > 1 && std::strcmp(argv[1], "schedule") == 0)
        settings.Controls().SettingsPages->setCurrentIndex(2);
    QTimer::singleShot(0, [&] {
        if (about)
            aboutBox.ShowOver(&main);
        else
            settings.ShowOver(&main);
        QApplication::quit();
    });
    return QApplication::exec();
}
