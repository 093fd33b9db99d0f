#include "app/Forms.h"

#include "ui/Main.h"
#include "ui/Spl.h"

#include <vector>

namespace sweepora {
namespace {

std::vector<QWidget*> created; // in creation order

} // namespace

void CreateForms() {
    General = new TGeneral();
    created.push_back(General);
    if (QWidget* about = CreateAboutForm())
        created.push_back(about);
    Splash = new TSplash();
    created.push_back(Splash);
    if (QWidget* settings = CreateSetFrmForm())
        created.push_back(settings);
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
