/*
 * Defines the four form pointers, each starting as nullptr.
 */
#include "ui/qt/FormGlobals.h"

namespace sweepora {

MainWindow* MainForm = nullptr;
AboutBox* AboutForm = nullptr;
ProgressWindow* ProgressForm = nullptr;
SettingsDialog* SettingsForm = nullptr;

} // namespace sweepora
