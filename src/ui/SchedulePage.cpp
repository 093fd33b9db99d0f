/*
 * Shows a ScheduleSettings in the page's controls and keeps the copy last read from storage in
 * loaded_. Show fills the controls from settings and Chosen reads them back. Load refreshes
 * loaded_ and reports in StateLabel whether the system timer exists. Save compares Chosen with
 * loaded_ and the timer's presence, installs or removes the timer first, and writes the settings
 * and updates loaded_ only after the timer call succeeds.
 */
#include "ui/SchedulePage.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/Trash.h"
#include "platform/UserTimer.h"
#include "settings/ConfigPaths.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace sweepora {
namespace {

// Compares every field the page edits, so Save can tell whether anything changed since Load.
bool SameSchedule(const ScheduleSettings& a, const ScheduleSettings& b) {
    return a.frequency == b.frequency && a.weekday == b.weekday && a.hour == b.hour &&
           a.minute == b.minute && a.method == b.method && a.days == b.days;
}

// sweepora-cli beside this program, told the config folder this window uses.
TimerCommand CleanCommand() {
    return {ProgramBesideThisOne("sweepora-cli"),
            {"--scheduled", "--config", WithoutFinalSeparator(ConfigFolder().folder)}};
}

} // namespace

SchedulePage::SchedulePage(QWidget* parent) : QWidget(parent) {
    setObjectName("SchedulePage");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 40); // Ok and Cancel keep the bottom corner

    auto* when = new QGroupBox(tr("Clean without the window"), this);
    auto* form = new QFormLayout(when);
    // Keeps the combo boxes and time edit at their natural width instead of stretching across the
    // group.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    FrequencyBox = new QComboBox(when);
    FrequencyBox->setObjectName("ScheduleFrequencyBox");
    // Show and Chosen convert between the row and ScheduleFrequency by a plain cast, so these rows
    // must stay in the enum's order.
    FrequencyBox->addItems({tr("Never"), tr("Every day"), tr("Every week")});
    form->addRow(tr("&Clean:"), FrequencyBox);
    DayBox = new QComboBox(when);
    DayBox->setObjectName("ScheduleDayBox");
    // The row index is the stored weekday: Monday is 0 and Sunday is 6.
    DayBox->addItems({tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"), tr("Friday"),
                      tr("Saturday"), tr("Sunday")});
    form->addRow(tr("On &day:"), DayBox);
    TimeEdit = new QTimeEdit(when);
    TimeEdit->setObjectName("ScheduleTimeEdit");
    TimeEdit->setDisplayFormat("HH:mm");
    form->addRow(tr("At &time:"), TimeEdit);
    outer->addWidget(when);

    auto* how = new QGroupBox(tr("What it does"), this);
    auto* howLayout = new QVBoxLayout(how);
    MoveButton = new QRadioButton(tr("Move to the &holding folder"), how);
    MoveButton->setObjectName("ScheduleMoveButton");
    TrashButton =
        new QRadioButton(QCoreApplication::translate("SettingsDialog", TrashMethodText), how);
    TrashButton->setObjectName("ScheduleTrashButton");
    methods_ = new QButtonGroup(this);
    // The ids are the stored method values: Show finds the button by id, and Chosen maps the
    // checked id back.
    methods_->addButton(MoveButton, 0);
    methods_->addButton(TrashButton, 1);
    howLayout->addWidget(MoveButton);
    howLayout->addWidget(TrashButton);
    auto* age = new QHBoxLayout;
    auto* ageLabel = new QLabel(tr("Only files &older than"), how);
    DaysBox = new QSpinBox(how);
    DaysBox->setObjectName("ScheduleDaysBox");
    // QSpinBox clamps setValue to this range, so a stored day count outside it is shown clamped
    // and then saved clamped.
    DaysBox->setRange(MinScheduleDays, MaxScheduleDays);
    DaysBox->setSuffix(tr(" days"));
    ageLabel->setBuddy(DaysBox);
    age->addWidget(ageLabel);
    age->addWidget(DaysBox);
    age->addStretch();
    howLayout->addLayout(age);
    auto* scope = new QLabel(tr("It cleans the ticked drives and folders with the masks of these "
                                "settings, without asking. Restore puts its files back."),
                             how);
    scope->setWordWrap(true);
    howLayout->addWidget(scope);
    outer->addWidget(how);

    StateLabel = new QLabel(this);
    StateLabel->setObjectName("ScheduleStateLabel");
    StateLabel->setWordWrap(true);
    outer->addWidget(StateLabel);
    outer->addStretch();

    connect(FrequencyBox, &QComboBox::currentIndexChanged, this, [this] { FrequencyChange(); });
    // Until Load runs, the page shows default-constructed settings.
    Show(loaded_);
}

void SchedulePage::Show(const ScheduleSettings& schedule) {
    FrequencyBox->setCurrentIndex(static_cast<int>(schedule.frequency));
    DayBox->setCurrentIndex(schedule.weekday);
    TimeEdit->setTime(QTime(schedule.hour, schedule.minute));
    methods_->button(schedule.method)->setChecked(true);
    DaysBox->setValue(schedule.days);
    // setCurrentIndex emits currentIndexChanged only when the index actually moves, so enabling is
    // updated here as well.
    FrequencyChange();
}

void SchedulePage::FrequencyChange() {
    const auto frequency = static_cast<ScheduleFrequency>(FrequencyBox->currentIndex());
    // Only a weekly clean uses the day. Off disables every control except the frequency box.
    DayBox->setEnabled(frequency == ScheduleFrequency::Weekly);
    for (QWidget* control :
         std::initializer_list<QWidget*>{TimeEdit, MoveButton, TrashButton, DaysBox})
        control->setEnabled(frequency != ScheduleFrequency::Off);
}

void SchedulePage::Load() {
    loaded_ = LoadSchedule();
    Show(loaded_);
    // Settings that are on but have no timer give a warning. An installed timer is reported even
    // when the settings are Off. With neither, the label is cleared.
    const bool installed = UserTimerInstalled();
    if (loaded_.frequency != ScheduleFrequency::Off && !installed)
        StateLabel->setText(tr("The system's timer for this clean is missing: Ok sets it again."));
    else if (installed)
        StateLabel->setText(tr("The system's timer runs this clean."));
    else
        StateLabel->clear();
}

ScheduleSettings SchedulePage::Chosen() const {
    ScheduleSettings schedule;
    schedule.frequency = static_cast<ScheduleFrequency>(FrequencyBox->currentIndex());
    schedule.weekday = DayBox->currentIndex();
    schedule.hour = TimeEdit->time().hour();
    schedule.minute = TimeEdit->time().minute();
    // Any id other than 0 becomes 1, including -1 when no button is checked.
    schedule.method = methods_->checkedId() == 0 ? 0 : 1;
    schedule.days = DaysBox->value();
    return schedule;
}

void SchedulePage::Save() {
    const ScheduleSettings chosen = Chosen();
    const bool on = chosen.frequency != ScheduleFrequency::Off;
    // An unchanged schedule is still applied when the timer disagrees. For example, a daily
    // schedule whose timer has gone is installed again on Ok.
    if (SameSchedule(chosen, loaded_) && on == UserTimerInstalled())
        return;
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
        QString text =
            result.status == TimerStatus::NoScheduler
                ? tr("No service manager of yours answers (systemd --user, the Task Scheduler): "
                     "the clean cannot be scheduled here.")
                : tr("The system's timer could not be set.");
        if (!result.detail.empty())
            text += "\n" + QString::fromStdString(result.detail);
        StateLabel->setText(text);
        // Thrown after the label is set and before SaveSchedule, so the stored settings and
        // loaded_ keep their old values and the next Save tries again.
        throw Exception(text.toStdString());
    }
    SaveSchedule(chosen);
    loaded_ = chosen;
    // After a removal the label is cleared, matching what Load shows when there is no timer and
    // the settings are Off.
    StateLabel->setText(on ? tr("The system's timer runs this clean.") : QString());
}

} // namespace sweepora
