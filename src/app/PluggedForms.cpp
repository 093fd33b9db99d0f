// Where the About box and the settings dialog join the program. To plug a form in, include its
// header and create it here, e.g.:  About = new TAbout(); return About;
#include "app/Forms.h"
#include "ui/Forms.h"

namespace sweepora {

QWidget* CreateAboutForm() {
    return nullptr; // TAbout
}

QWidget* CreateSetFrmForm() {
    return nullptr; // TSetFrm
}

} // namespace sweepora
