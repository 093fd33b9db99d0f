#pragma once
// The program's four forms, one global reference each. The program's start-up sets them (see
// app/FormLifetime.h); each is nullptr before that and after the end.
namespace sweepora {

class MainWindow;
class AboutBox;
class ProgressWindow;
class SettingsDialog;

extern MainWindow* MainForm;
extern AboutBox* AboutForm;
extern ProgressWindow* ProgressForm;
extern SettingsDialog* SettingsForm;

} // namespace sweepora
