// The main window's result-list commands.
#include "ui/Main.h"

namespace sweepora {

void TGeneral::SelectAllClick() {
    CheckAllItems(*Results);
}

void TGeneral::UnSelAllClick() {
    UncheckAllItems(*Results);
}

void TGeneral::InvertClick() {
    InvertChecks(*Results);
}

void TGeneral::DelBtnClick() {
    // Disposal: treats every ticked result by the configured method.
}

void TGeneral::InfBtnClick() {
    // Result-list commands: properties sheet of the selected row's file.
}

void TGeneral::OpenFolder1Click() {
    // Result-list commands: opens the selected row's folder.
}

void TGeneral::OpenFile1Click() {
    // Result-list commands: opens the selected row's file.
}

void TGeneral::Properies1Click() {
    // Result-list commands: properties sheet of the selected row's file.
}

void TGeneral::ResultViewCustomDrawItem(int /*row*/, QColor& /*background*/) {
    // Result-list commands: striped rows.
}

} // namespace sweepora
