#pragma once
// The settings dialog: the mask list of config\ext.ini and the disposal method, move target and
// options of config.ini. It reads both files once, when it is created, and writes them only on Ok.
#include <QDialog>
#include <memory>

class QButtonGroup;

namespace Ui {
class TSetFrm;
}

namespace sweepora {

class TBrowseFolderDlg;

class TSetFrm : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog hidden and runs FormCreate; an error there is shown in the error box and
    // leaves the rest of the controls in their designed state (empty, nothing chosen or ticked).
    explicit TSetFrm(QWidget* parent = nullptr);
    ~TSetFrm() override;

    // SetBtnClick: runs the dialog modally. The first time it is centred over the main window's
    // outer bounds (never at a negative coordinate); later it opens where it was last.
    // `mainWindow` must not be null.
    void ShowOver(QWidget* mainWindow);

    // The method chosen in DMSel: 0 move, 1 recycle, 2 delete, -1 none.
    int ChosenMethod() const;

    // Loads the controls from ext.ini and config.ini; throws sweepora::Exception when ext.ini
    // cannot be read, before anything of config.ini is loaded.
    void FormCreate();

public slots:
    void AddFlBtnClick();
    void RmvBtnClick();
    void FoldBtnClick();
    // Saves ext.ini, then config.ini key by key, then closes. An error is shown in the error box
    // and the dialog stays open; what was written before the error stays written.
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseMethod(int index);
    void Save();

    std::unique_ptr<Ui::TSetFrm> ui_;
    QButtonGroup* methods_;
    TBrowseFolderDlg* FoldDlg;
    bool shownBefore_ = false;
};

} // namespace sweepora
