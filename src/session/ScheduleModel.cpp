/*
 * Turns a schedule chosen in a window into the system's user timer and the saved schedule keys,
 * and supplies the schedule page's translated texts. Load fills loaded_ from the saved settings
 * and picks the state line from the timer's presence. Save calls SetTimer, which clamps the choice
 * into range, installs or removes the timer only when something differs, and keeps the accepted
 * choice in pending_. SaveKeys then writes pending_ and adopts it as loaded_. Because keysPending_
 * is cleared at the start of SetTimer and set only after the timer step succeeds, a failed or
 * skipped timer step never writes keys.
 */
#include "session/ScheduleModel.h"

#include "platform/Error.h"
#include "platform/PathRules.h"
#include "platform/Trash.h"
#include "platform/UserTimer.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"

#include <algorithm>

namespace sweepora {
namespace {

bool SameSchedule(const ScheduleSettings& a, const ScheduleSettings& b) {
    return a.frequency == b.frequency && a.weekday == b.weekday && a.hour == b.hour &&
           a.minute == b.minute && a.method == b.method && a.days == b.days;
}

// sweepora-cli beside this program, told the config folder this window uses.
TimerCommand CleanCommand() {
    // The timer runs the command-line program with --scheduled and this window's config folder,
    // its final separator removed.
    return {ProgramBesideThisOne("sweepora-cli"),
            {"--scheduled", "--config", WithoutFinalSeparator(ConfigFolder().folder)}};
}

std::string TimerRunsText() {
    return Tr("sweepora::SchedulePage", "The system's timer runs this clean.");
}

} // namespace

SchedulePageTexts ScheduleTexts() {
    SchedulePageTexts t;
    t.tab = Tr("sweepora::SettingsDialog", "Schedule");
    t.whenGroup = Tr("sweepora::SchedulePage", "Clean without the window");
    t.frequencies = {Tr("sweepora::SchedulePage", "Never"),
                     Tr("sweepora::SchedulePage", "Every day"),
                     Tr("sweepora::SchedulePage", "Every week")};
    t.frequencyLabel = Tr("sweepora::SchedulePage", "&Clean:");
    t.weekdays = {
        Tr("sweepora::SchedulePage", "Monday"),    Tr("sweepora::SchedulePage", "Tuesday"),
        Tr("sweepora::SchedulePage", "Wednesday"), Tr("sweepora::SchedulePage", "Thursday"),
        Tr("sweepora::SchedulePage", "Friday"),    Tr("sweepora::SchedulePage", "Saturday"),
        Tr("sweepora::SchedulePage", "Sunday")};
    t.dayLabel = Tr("sweepora::SchedulePage", "On &day:");
    t.timeLabel = Tr("sweepora::SchedulePage", "At &time:");
    t.howGroup = Tr("sweepora::SchedulePage", "What it does");
    t.moveMethod = Tr("sweepora::SchedulePage", "Move to the &holding folder");
    t.trashMethod = Tr("SettingsDialog", TrashMethodText);
    t.olderThanLabel = Tr("sweepora::SchedulePage", "Only files &older than");
    t.daysSuffix = Tr("sweepora::SchedulePage", " days");
    t.scope = Tr("sweepora::SchedulePage",
                 "It cleans the ticked drives and folders with the masks of these settings, "
                 "without asking. Restore puts its files back.");
    return t;
}

ScheduleControls ScheduleControlsFor(ScheduleFrequency frequency) {
    // The first flag holds only for Weekly, the second for every frequency but Off.
    return {frequency == ScheduleFrequency::Weekly, frequency != ScheduleFrequency::Off};
}

ScheduleSettings WithinScheduleRanges(ScheduleSettings s) {
    // Clamps the enum through its integer value, so a stray value such as 7 becomes 2; days stay
    // within MinScheduleDays..MaxScheduleDays.
    s.frequency = static_cast<ScheduleFrequency>(std::clamp(static_cast<int>(s.frequency), 0, 2));
    s.weekday = std::clamp(s.weekday, 0, 6);
    s.hour = std::clamp(s.hour, 0, 23);
    s.minute = std::clamp(s.minute, 0, 59);
    s.method = s.method == 0 ? 0 : 1;
    s.days = std::clamp(s.days, MinScheduleDays, MaxScheduleDays);
    return s;
}

void ScheduleModel::Load() {
    loaded_ = LoadSchedule();
    keysPending_ = false;
    const bool installed = UserTimerInstalled();
    if (loaded_.frequency != ScheduleFrequency::Off && !installed)
        state_ = Tr("sweepora::SchedulePage",
                    "The system's timer for this clean is missing: Ok sets it again.");
    else if (installed)
        state_ = TimerRunsText();
    else
        state_.clear();
}

FormResult ScheduleModel::SetTimer(const ScheduleSettings& wanted) {
    const ScheduleSettings chosen = WithinScheduleRanges(wanted);
    const bool on = chosen.frequency != ScheduleFrequency::Off;
    keysPending_ = false;
    // Skips the system when the clamped choice equals loaded_ and the timer's presence matches on.
    // A change of method or days alone, which the timer ignores, still reinstalls it so that the
    // keys get saved.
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
    if (result.status != TimerStatus::Done) {
        std::string text =
            result.status == TimerStatus::NoScheduler
                ? Tr("sweepora::SchedulePage",
                     "No service manager of yours answers (systemd --user, the Task "
                     "Scheduler): the clean cannot be scheduled here.")
                : Tr("sweepora::SchedulePage", "The system's timer could not be set.");
        if (!result.detail.empty())
            text += "\n" + result.detail;
        state_ = text;
        return FormResult::Failed(std::move(text));
    }
    // Turning the schedule off leaves an empty state line.
    state_ = on ? TimerRunsText() : std::string();
    keysPending_ = true;
    pending_ = chosen;
    return {};
}

FormResult ScheduleModel::SaveKeys() {
    if (!keysPending_)
        return {};
    try {
        SaveSchedule(pending_);
    } catch (const Exception& e) {
        // Only Exception is caught here; keysPending_ stays true so the write can be tried again.
        return FormResult::Failed(e.what());
    }
    keysPending_ = false;
    loaded_ = pending_;
    return {};
}

FormResult ScheduleModel::Save(const ScheduleSettings& chosen) {
    FormResult timer = SetTimer(chosen);
    // Keys are written only after the timer step succeeded; otherwise its failure is returned
    // unchanged.
    return timer.ok ? SaveKeys() : timer;
}

} // namespace sweepora
