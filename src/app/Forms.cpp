/*
 * Records each form as it is created and deletes them newest first, so General goes last. The
 * globals are then set to null, so no form is reached after deletion.
 */
#include "app/Forms.h"

#include "ui/Main.h"
#include "ui/Sett.h"
#include "ui/Spl.h"
#include "ui/abt.h"

#include <vector>

namespace sweepora {
namespace {

std::vector<QWidget*> created; // in creation order

} // namespace

void CreateForms() {
    General = new TGeneral();
    created.push_back(General);
    About = new TAbout();
    created.push_back(About);
    Splash = new TSplash();
    created.push_back(Splash);
    SetFrm = new TSetFrm();
    created.push_back(SetFrm);
}

void DestroyForms() {
    while (!created.empty()) {
        delete created.back();
        created.pop_back();
    }
    General = nullptr;
    About = nullptr;
    Splash = nullptr;
    SetFrm = nullptr;
}

} // namespace sweepora
