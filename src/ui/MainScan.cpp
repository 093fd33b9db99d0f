// The main window's scan command.
#include "ui/Main.h"

namespace sweepora {

void TGeneral::StartClick() {
    // Scan command: searches every ticked target into ResultView.
}

void TGeneral::EnableResultCommands(bool on) {
    for (QAction* command : {DelBtn, SelectAll, InfBtn, UnSelAll, Invert})
        command->setEnabled(on);
    listMenuAutoPopup_ = on;
}

} // namespace sweepora
