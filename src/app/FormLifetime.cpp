/*
 * Keeps each form it creates in a list and deletes them newest first. It then clears the four
 * global pointers, so nothing reaches a deleted form.
 */
#include "app/FormLifetime.h"

#include "ui/qt/AboutBox.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/SettingsDialog.h"

#include <vector>

namespace sweepora {
namespace {

std::vector<QWidget*> created; // in creation order

} // namespace

void CreateForms() {
    MainForm = new MainWindow();
    created.push_back(MainForm);
    AboutForm = new AboutBox();
    created.push_back(AboutForm);
    ProgressForm = new ProgressWindow();
    created.push_back(ProgressForm);
    SettingsForm = new SettingsDialog();
    created.push_back(SettingsForm);
}

void DestroyForms() {
    while (!created.empty()) {
        // Deleting from the back of the list means the main window, created first, is deleted
        // last.
        delete created.back();
        created.pop_back();
    }
    MainForm = nullptr;
    AboutForm = nullptr;
    ProgressForm = nullptr;
    SettingsForm = nullptr;
}

} // namespace sweepora
