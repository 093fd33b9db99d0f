#pragma once
// The progress window shown during a scan and a disposal: a small borderless box on top of
// everything, without input.
#include "ui/Forms.h"
#include "ui_Spl.h"

#include <QWidget>

namespace sweepora {

class TSplash : public QWidget, public Ui::TSplash {
    Q_OBJECT

public:
    // Builds the window hidden and runs FormCreate.
    explicit TSplash(QWidget* parent = nullptr);

    // Sets the placement rule: centred over the main window at the first showing.
    void FormCreate();
    // True until the window has been placed by the rule once.
    bool CentreOverMainWindow = false;
};

} // namespace sweepora
