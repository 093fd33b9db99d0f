#pragma once
// The settings dialog's "Schedule" page: a clean without the window, daily or weekly at a time
// of day, by Move or Trash, of files older than N days, in the ticked drives and folders with
// the masks of the same settings. Saving writes [Schedule] of config.ini and installs, changes
// or removes the system's timer (platform/UserTimer.h) that runs `sweepora-cli --scheduled`.
// A view of the session's ScheduleModel, which decides all of that.
#include <QWidget>

#include "session/ScheduleModel.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace sweepora {

class SchedulePage : public QWidget {
    Q_OBJECT
public:
    // A view of form, which must outlive the page.
    explicit SchedulePage(ScheduleModel& form, QWidget* parent = nullptr);

    // Loads the form: shows the stored settings, and whether the timer is in place.
    void Load();
    // Saves when anything differs from what Load showed, or when the timer and the settings do
    // not agree. The timer first: when the system refuses it, nothing of the schedule is
    // written, the page says why, and sweepora::Exception carries the same text.
    void Save();
    // Shows a schedule in the controls, and the form's state line.
    void ShowSchedule(const ScheduleSettings& schedule);
    // Shows the form's state line.
    void ShowState();

    ScheduleSettings Chosen() const;

    QComboBox* FrequencyBox = nullptr;
    QComboBox* DayBox = nullptr;
    QTimeEdit* TimeEdit = nullptr;
    QRadioButton* MoveButton = nullptr;
    QRadioButton* TrashButton = nullptr;
    QSpinBox* DaysBox = nullptr;
    QLabel* StateLabel = nullptr;

private:
    void FrequencyChange();

    ScheduleModel& form_;
    QButtonGroup* methods_ = nullptr;
};

} // namespace sweepora
