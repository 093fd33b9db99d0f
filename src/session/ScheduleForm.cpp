/*
 * Keeps the system's user timer and the saved schedule keys in step with what the schedule page
 * chose, and builds that page's translated texts. Load reads the saved settings into loaded_ and
 * sets the state line from whether the timer is installed. Save first runs SetTimer, which clamps
 * the choice, installs or removes the timer when needed and leaves the choice in pending_. Only
 * after that succeeds does SaveKeys write pending_ and make it loaded_. keysPending_ ties the two
 * steps: it is true only between a successful timer step and the write.
 */
#include "session/ScheduleForm.h"

#include "platform/Error.h"
#include "platform/PathRules.h"
#include "platform/Trash.h"
#include "platform/UserTimer.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"

#include <algorithm>

namespace sweepora {
namespace {

constexpr const char* Page = "sweepora::SchedulePage";

// Compares method and days as well, though the timer does not use them: changing only those still
// takes SetTimer's full path, the only one that sets keysPending_ and so gets the keys saved.
bool SameSchedule(const ScheduleSettings& a, const ScheduleSettings& b) {
    return a.frequency == b.frequency && a.weekday == b.weekday && a.hour == b.hour &&
           a.minute == b.minute && a.method == b.method && a.days == b.days;
}

// sweepora-cli beside this program, told the config folder this window uses.
TimerCommand CleanCommand() {
    return {ProgramBesideThisOne("sweepora-cli"),
            {"--scheduled", "--config", WithoutFinalSeparator(ConfigFolder().folder)}};
}

std::string TimerRunsText() {
    return Tr(Page, "The system's timer runs this clean.");
}

} // namespace

SchedulePageTexts ScheduleTexts() {
    SchedulePageTexts t;
    t.tab = Tr("sweepora::SettingsDialog", "Schedule");
    t.whenGroup = Tr(Page, "Clean without the window");
    for (const char* frequency : {"Never", "Every day", "Every week"})
        t.frequencies.emplace_back(Tr(Page, frequency));
    t.frequencyLabel = Tr(Page, "&Clean:");
    for (const char* day :
         {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        t.weekdays.emplace_back(Tr(Page, day));
    t.dayLabel = Tr(Page, "On &day:");
    t.timeLabel = Tr(Page, "At &time:");
    t.howGroup = Tr(Page, "What it does");
    t.moveMethod = Tr(Page, "Move to the &holding folder");
    t.trashMethod = Tr("SettingsDialog", TrashMethodText);
    t.olderThanLabel = Tr(Page, "Only files &older than");
    t.daysSuffix = Tr(Page, " days");
    t.scope = Tr(Page, "It cleans the ticked drives and folders with the masks of these settings, "
                       "without asking. Restore puts its files back.");
    return t;
}

ScheduleControls ScheduleControlsFor(ScheduleFrequency frequency) {
    return {frequency == ScheduleFrequency::Weekly, frequency != ScheduleFrequency::Off};
}

ScheduleSettings WithinScheduleRanges(ScheduleSettings s) {
    // Out-of-range values move to the nearest bound, e.g. hour 25 becomes 23 and minute -4 becomes
    // 0; any nonzero method becomes 1.
    s.frequency = static_cast<ScheduleFrequency>(std::clamp(static_cast<int>(s.frequency), 0, 2));
    s.weekday = std::clamp(s.weekday, 0, 6);
    s.hour = std::clamp(s.hour, 0, 23);
    s.minute = std::clamp(s.minute, 0, 59);
    s.method = s.method == 0 ? 0 : 1;
    s.days = std::clamp(s.days, MinScheduleDays, MaxScheduleDays);
    return s;
}

void ScheduleForm::Load() {
    loaded_ = LoadSchedule();
    keysPending_ = false;
    const bool installed = UserTimerInstalled();
    // A schedule that is on but has no timer gets the warning; an installed timer shows the
    // running text even when the saved frequency is Off.
    if (loaded_.frequency != ScheduleFrequency::Off && !installed)
        state_ = Tr(Page, "The system's timer for this clean is missing: Ok sets it again.");
    else if (installed)
        state_ = TimerRunsText();
    else
        state_.clear();
}

FormResult ScheduleForm::SetTimer(const ScheduleSettings& wanted) {
    const ScheduleSettings chosen = WithinScheduleRanges(wanted);
    const bool on = chosen.frequency != ScheduleFrequency::Off;
    keysPending_ = false;
    // Nothing changed: keysPending_ stays false, so Save writes no keys.
    if (SameSchedule(chosen, loaded_) && on == UserTimerInstalled())
        return {};
    TimerResult result;
    if (on) {
        TimerWhen when;
        when.weekly = chosen.frequency == ScheduleFrequency::Weekly;
        when.weekday = chosen.weekday;
        when.hour = chosen.hour;
        when.minute = chosen.minute;
        result = InstallUserTimer(when, CleanCommand());
    } else {
        result = RemoveUserTimer();
    }
    // The state line and the returned error carry the same text, with the timer's detail on its
    // second line; pending_ keeps its old value.
    if (result.status != TimerStatus::Done) {
        std::string text =
            result.status == TimerStatus::NoScheduler
                ? Tr(Page, "No service manager of yours answers (systemd --user, the Task "
                           "Scheduler): the clean cannot be scheduled here.")
                : Tr(Page, "The system's timer could not be set.");
        if (!result.detail.empty())
            text += "\n" + result.detail;
        state_ = text;
        return FormResult::Failed(std::move(text));
    }
    state_ = on ? TimerRunsText() : std::string();
    keysPending_ = true;
    pending_ = chosen;
    return {};
}

FormResult ScheduleForm::SaveKeys() {
    if (!keysPending_)
        return {};
    try {
        SaveSchedule(pending_);
    } catch (const Exception& e) {
        // keysPending_ stays true, so a later SaveKeys call tries the write again.
        return FormResult::Failed(e.what());
    }
    keysPending_ = false;
    loaded_ = pending_;
    return {};
}

FormResult ScheduleForm::Save(const ScheduleSettings& chosen) {
    FormResult timer = SetTimer(chosen);
    return timer.ok ? SaveKeys() : timer;
}

} // namespace sweepora
