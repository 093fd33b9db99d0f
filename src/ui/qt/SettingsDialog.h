#pragma once
// The settings dialog: on its first page the mask list of config\ext.ini and the disposal method,
// move target and options of config.ini; on its second the user's protected folders of
// config\protect.ini; on its third the scheduled clean. It reads the files once, when it is
// created, and writes them only on Ok. A view of the session's SettingsModel, which holds what it
// shows and decides what is loaded, what the commands do and what Ok writes.
#include "session/SettingsModel.h"

#include <QDialog>
#include <memory>

class QButtonGroup;

namespace Ui {
class SettingsDialog;
}

namespace sweepora {

class BrowseFolderDialog;
class SchedulePage;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog hidden and runs FormCreate; an error there is shown in the error box and
    // leaves the rest of the controls in their designed state (empty, nothing chosen or ticked).
    explicit SettingsDialog(QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // SettingsClick: runs the dialog modally. The first time it is centred over the main window's
    // outer bounds (never at a negative coordinate); later it opens where it was last.
    // `mainWindow` must not be null.
    void ShowOver(QWidget* mainWindow);

    // The dialog's controls as the layout file names them.
    Ui::SettingsDialog& Controls() { return *ui_; }

    // The third page: the scheduled clean (SchedulePage.h), loaded with the others and saved
    // last by Ok.
    SchedulePage* Schedule = nullptr;

    // The method chosen in DisposalMethod: 0 move, 1 recycle, 2 delete, -1 none.
    int ChosenMethod() const;

    // What the dialog shows, as the session holds it.
    SettingsModel& Form() { return form_; }

    // Loads the form (SettingsModel::Load: ext.ini, config.ini with the schedule, protect.ini,
    // each on its own), shows it, and shows each error in the error box. A list that cannot be
    // read is shown empty with its list and buttons off, and Ok leaves its file alone.
    void FormCreate();

public slots:
    void AddMaskClick();
    void RemoveMaskClick();
    void BrowseHoldingFolderClick();
    // Adds the folder chosen with the picker at the end of ProtectedList and selects it; nothing
    // when the picker is cancelled, the folder's row selected when it is listed already. A path
    // holding a line break or NUL is refused with an error box.
    void AddProtectedClick();
    void RemoveProtectedClick();
    // Saves ext.ini and protect.ini (each unless it could not be read), then config.ini key by key,
    // then closes. An error is shown in the error box
    // and the dialog stays open; what was written before the error stays written.
    void OkButtonClick();
    void CancelButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseMethod(int index);
    // The form's fields into the controls, and the controls' values back into the form.
    void ShowFields();
    void ShowMasks();
    void ShowProtectedFolders();
    void TakeControls();
    void Save();

    std::unique_ptr<Ui::SettingsDialog> ui_;
    QButtonGroup* methods_;
    BrowseFolderDialog* HoldingFolderPicker;
    bool shownBefore_ = false;
    SettingsModel form_;
};

} // namespace sweepora
