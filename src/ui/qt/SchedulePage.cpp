/*
 * Builds the schedule form from ScheduleTexts, fills it from the ScheduleModel's loaded settings,
 * and reads it back into ScheduleSettings for saving. Combo indexes and method button ids stand
 * directly for the settings' values, so the text lists must be in the same order as those values.
 * Which controls are enabled follows the chosen frequency through FrequencyChange. The state line
 * is refreshed from the model after each show and each save.
 */
#include "ui/qt/SchedulePage.h"

#include "platform/Error.h"

#include <QButtonGroup>
#include <QComboBox>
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

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

SchedulePage::SchedulePage(ScheduleModel& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("SchedulePage");
    const SchedulePageTexts texts = ScheduleTexts();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 40); // Ok and Cancel keep the bottom corner

    auto* when = new QGroupBox(Text(texts.whenGroup), this);
    auto* formLayout = new QFormLayout(when);
    formLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    FrequencyBox = new QComboBox(when);
    FrequencyBox->setObjectName("ScheduleFrequencyBox");
    for (const std::string& frequency : texts.frequencies)
        FrequencyBox->addItem(Text(frequency));
    formLayout->addRow(Text(texts.frequencyLabel), FrequencyBox);
    DayBox = new QComboBox(when);
    DayBox->setObjectName("ScheduleDayBox");
    // In the same way, the weekday setting is the index into these texts.
    for (const std::string& day : texts.weekdays)
        DayBox->addItem(Text(day));
    formLayout->addRow(Text(texts.dayLabel), DayBox);
    TimeEdit = new QTimeEdit(when);
    TimeEdit->setObjectName("ScheduleTimeEdit");
    // Only hours and minutes are shown and read back, so seconds never reach the setting.
    TimeEdit->setDisplayFormat("HH:mm");
    formLayout->addRow(Text(texts.timeLabel), TimeEdit);
    outer->addWidget(when);

    auto* how = new QGroupBox(Text(texts.howGroup), this);
    auto* howLayout = new QVBoxLayout(how);
    MoveButton = new QRadioButton(Text(texts.moveMethod), how);
    MoveButton->setObjectName("ScheduleMoveButton");
    TrashButton = new QRadioButton(Text(texts.trashMethod), how);
    TrashButton->setObjectName("ScheduleTrashButton");
    methods_ = new QButtonGroup(this);
    // Ids 0 and 1 are the method values. ShowSchedule checks the button whose id is the setting.
    // Chosen maps id 0 to 0 and any other id, including -1 when none is checked, to 1.
    methods_->addButton(MoveButton, 0);
    methods_->addButton(TrashButton, 1);
    howLayout->addWidget(MoveButton);
    howLayout->addWidget(TrashButton);
    auto* age = new QHBoxLayout;
    auto* ageLabel = new QLabel(Text(texts.olderThanLabel), how);
    DaysBox = new QSpinBox(how);
    DaysBox->setObjectName("ScheduleDaysBox");
    // A days value shown or typed is clamped to this range.
    DaysBox->setRange(MinScheduleDays, MaxScheduleDays);
    DaysBox->setSuffix(Text(texts.daysSuffix));
    // Focus from the label's shortcut goes to the spin box.
    ageLabel->setBuddy(DaysBox);
    age->addWidget(ageLabel);
    age->addWidget(DaysBox);
    age->addStretch();
    howLayout->addLayout(age);
    auto* scope = new QLabel(Text(texts.scope), how);
    scope->setWordWrap(true);
    howLayout->addWidget(scope);
    outer->addWidget(how);

    StateLabel = new QLabel(this);
    StateLabel->setObjectName("ScheduleStateLabel");
    StateLabel->setWordWrap(true);
    outer->addWidget(StateLabel);
    outer->addStretch();

    connect(FrequencyBox, &QComboBox::currentIndexChanged, this, [this] { FrequencyChange(); });
    ShowSchedule(form_.Loaded());
}

void SchedulePage::ShowSchedule(const ScheduleSettings& schedule) {
    FrequencyBox->setCurrentIndex(static_cast<int>(schedule.frequency));
    DayBox->setCurrentIndex(schedule.weekday);
    TimeEdit->setTime(QTime(schedule.hour, schedule.minute));
    methods_->button(schedule.method)->setChecked(true);
    DaysBox->setValue(schedule.days);
    // This is called directly because setting the index the box already has emits no
    // currentIndexChanged, and the enabling must still match the frequency shown.
    FrequencyChange();
    ShowState();
}

void SchedulePage::ShowState() {
    StateLabel->setText(Text(form_.StateText()));
}

void SchedulePage::FrequencyChange() {
    const ScheduleControls on =
        ScheduleControlsFor(static_cast<ScheduleFrequency>(FrequencyBox->currentIndex()));
    // The day box is enabled on its own; the time, method and age controls are enabled together,
    // as ScheduleControlsFor decides for the frequency.
    DayBox->setEnabled(on.day);
    for (QWidget* control :
         std::initializer_list<QWidget*>{TimeEdit, MoveButton, TrashButton, DaysBox})
        control->setEnabled(on.timeMethodAndAge);
}

void SchedulePage::Load() {
    form_.Load();
    ShowSchedule(form_.Loaded());
}

ScheduleSettings SchedulePage::Chosen() const {
    ScheduleSettings schedule;
    schedule.frequency = static_cast<ScheduleFrequency>(FrequencyBox->currentIndex());
    schedule.weekday = DayBox->currentIndex();
    schedule.hour = TimeEdit->time().hour();
    schedule.minute = TimeEdit->time().minute();
    schedule.method = methods_->checkedId() == 0 ? 0 : 1;
    schedule.days = DaysBox->value();
    return schedule;
}

void SchedulePage::Save() {
    const FormResult result = form_.Save(Chosen());
    // The state text is refreshed before a failure is thrown, so it shows the model's state after
    // the attempt either way.
    ShowState();
    if (!result.ok)
        throw Exception(result.error);
}

} // namespace sweepora
