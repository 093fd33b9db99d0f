#pragma once
// The settings' Schedule page without a toolkit: what it shows of [Schedule] and of the system's
// timer, which controls the frequency leaves available, and what Ok does: the timer first
// (installed, changed or removed), and the keys only once the system has taken it, so that a
// refused timer (no user service manager) leaves nothing half-made.
#include "session/FormResult.h"
#include "settings/Schedule.h"

#include <string>
#include <vector>

namespace sweepora {

// The page's captions in the user's language.
struct SchedulePageTexts {
    std::string tab;                      // "Schedule"
    std::string whenGroup;                // "Clean without the window"
    std::vector<std::string> frequencies; // Never, Every day, Every week
    std::string frequencyLabel;           // "&Clean:"
    std::vector<std::string> weekdays;    // Monday ... Sunday
    std::string dayLabel;                 // "On &day:"
    std::string timeLabel;                // "At &time:"
    std::string howGroup;                 // "What it does"
    std::string moveMethod;               // "Move to the &holding folder"
    std::string trashMethod;              // the trash as this system calls it
    std::string olderThanLabel;           // "Only files &older than"
    std::string daysSuffix;               // " days"
    std::string scope;                    // what it cleans, and that Restore undoes it
};
SchedulePageTexts ScheduleTexts();

// Which of the page's controls a frequency leaves on: the day for a weekly clean only; the time,
// the method and the age for any clean.
struct ScheduleControls {
    bool day = false;
    bool timeMethodAndAge = false;
};
ScheduleControls ScheduleControlsFor(ScheduleFrequency frequency);

// A chosen schedule brought into the ranges the page offers (a hand-made record from a view).
ScheduleSettings WithinScheduleRanges(ScheduleSettings schedule);

class ScheduleModel {
public:
    // Reads [Schedule] and looks whether the timer is in place: StateText says what it found.
    void Load();
    const ScheduleSettings& Loaded() const { return loaded_; }
    // The line under the page: the timer runs the clean; it is missing and Ok sets it again; or
    // why the system refused it at the last Ok. Empty when nothing is scheduled.
    const std::string& StateText() const { return state_; }

    // Ok's first step: when the chosen schedule differs from the loaded one, or the timer and
    // the settings disagree, installs (or replaces) the timer, or removes it when the clean is
    // off. Nothing of config.ini is written. A refusal sets StateText to its reason and fails
    // with the same text.
    FormResult SetTimer(const ScheduleSettings& chosen);
    // Ok's last step: writes the keys of the schedule SetTimer set (nothing when it had nothing
    // to do); the loaded schedule is then the chosen one.
    FormResult SaveKeys();
    // Both steps.
    FormResult Save(const ScheduleSettings& chosen);

private:
    ScheduleSettings loaded_;
    std::string state_;
    bool keysPending_ = false;
    ScheduleSettings pending_;
};

} // namespace sweepora
