#pragma once
// The program's four forms: created hidden at start-up in the order General, About, Splash,
// SetFrm, and destroyed at the end in reverse order, so General goes last and its FormDestroy
// saves the geometry and the scan targets.
namespace sweepora {

void CreateForms();
void DestroyForms();

} // namespace sweepora
