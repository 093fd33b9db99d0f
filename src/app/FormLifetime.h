#pragma once
// The program's four forms: created hidden at start-up in the order main window, About box,
// progress window, settings dialog, and destroyed at the end in reverse order, so the main window
// goes last and its FormDestroy saves the geometry and the scan targets.
namespace sweepora {

void CreateForms();
void DestroyForms();

} // namespace sweepora
