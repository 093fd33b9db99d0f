#pragma once
// The settings dialog's "Schedule" page: a clean without the window, daily or weekly at a time
// of day, by Move or Trash, of files older than N days, in the ticked drives and folders with
// the masks of the same settings. Saving writes [Schedule] of config.ini and installs, changes
// or removes the system's timer (platform/UserTimer.h) that runs `sweepora-cli --scheduled`.
#include <QWidget>

#include "settings/Schedule.h"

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
    explicit SchedulePage(QWidget* parent = nullptr);

    // Shows the stored settings, and whether the timer is in place.
    void Load();
    // Saves when anything differs from what Load showed, or when the timer and the settings do
    // not agree. The timer first: when the system refuses it, nothing of the schedule is
    // written, the page says why, and sweepora::Exception carries the same text.
    void Save();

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
    void Show(const ScheduleSettings& schedule);

    QButtonGroup* methods_ = nullptr;
    ScheduleSettings loaded_;
};

} // namespace sweepora
