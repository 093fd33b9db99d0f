#pragma once
// The program's four forms: created hidden at start-up in the order General, About, Splash,
// SetFrm, and destroyed at the end in reverse order, so General goes last and its FormDestroy
// saves the geometry and the scan targets.
class QWidget;

namespace sweepora {

void CreateForms();
void DestroyForms();

// The About box and the settings dialog come from their own units. Each hook creates its form
// hidden, sets the form's global reference (ui/Forms.h) and returns it (owned by DestroyForms);
// nullptr while the form's class is not part of the program.
QWidget* CreateAboutForm();
QWidget* CreateSetFrmForm();

} // namespace sweepora
