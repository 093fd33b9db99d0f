// The Schedule page's rules without a window: the controls a frequency leaves on, the state line,
// and Ok's order: the system's timer before any file is written, [Schedule] after every other key.
#include "session/ScheduleModel.h"
#include "session/SettingsModel.h"

#include "FormSandbox.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

using test::CrLf;

const std::string TimerRuns = "The system's timer runs this clean.";

bool AskedToInstall(const std::string& calls) {
    return test::FormSandbox::ChangeTheTimer(calls);
}

TEST(ScheduleControls, TheDayForAWeeklyCleanOnlyTheRestForAnyClean) {
    const struct {
        ScheduleFrequency frequency;
        bool day, rest;
    } cases[] = {{ScheduleFrequency::Off, false, false},
                 {ScheduleFrequency::Daily, false, true},
                 {ScheduleFrequency::Weekly, true, true}};
    for (const auto& c : cases) {
        const ScheduleControls on = ScheduleControlsFor(c.frequency);
        EXPECT_EQ(on.day, c.day) << static_cast<int>(c.frequency);
        EXPECT_EQ(on.timeMethodAndAge, c.rest) << static_cast<int>(c.frequency);
    }
}

TEST(ScheduleControls, AChosenScheduleIsBroughtIntoThePagesRanges) {
    const struct {
        ScheduleSettings in;
        ScheduleSettings out;
    } cases[] = {
        {{ScheduleFrequency::Weekly, 6, 23, 59, 0, 3650},
         {ScheduleFrequency::Weekly, 6, 23, 59, 0, 3650}},
        {{static_cast<ScheduleFrequency>(7), 9, 24, 60, 5, 0},
         {ScheduleFrequency::Weekly, 6, 23, 59, 1, 1}},
        {{static_cast<ScheduleFrequency>(-1), -1, -1, -1, -1, 9999},
         {ScheduleFrequency::Off, 0, 0, 0, 1, 3650}},
    };
    for (const auto& c : cases) {
        const ScheduleSettings got = WithinScheduleRanges(c.in);
        EXPECT_EQ(got.frequency, c.out.frequency);
        EXPECT_EQ(got.weekday, c.out.weekday);
        EXPECT_EQ(got.hour, c.out.hour);
        EXPECT_EQ(got.minute, c.out.minute);
        EXPECT_EQ(got.method, c.out.method);
        EXPECT_EQ(got.days, c.out.days);
    }
}

TEST(ScheduleModel, AScheduleWithoutItsTimerSaysOkSetsItAgain) {
    test::FormSandbox s; // the stand-in answers 1: no timer in place
    s.box.ConfigIni("[Schedule]\r\nWhen=1\r\n");
    ScheduleModel form;
    form.Load();
    EXPECT_EQ(form.Loaded().frequency, ScheduleFrequency::Daily);
    EXPECT_EQ(form.StateText(), "The system's timer for this clean is missing: Ok sets it again.");
}

// Without a user service manager (or when the system refuses the timer) Ok writes nothing at
// all: not the masks, not a key.
TEST(ScheduleModel, ARefusedTimerLeavesEveryFileAsItWas) {
    test::FormSandbox s;
    s.box.ExtIni("*.tmp;\r\n");
    SettingsModel form;
    ASSERT_TRUE(form.Load().empty());
    form.AddMask("*.old;");
    form.Fields().method = 2;
    form.Fields().schedule.frequency = ScheduleFrequency::Daily;
    const FormResult result = form.Apply();
    EXPECT_FALSE(result.ok);
    const bool said = result.error.rfind("No service manager of yours answers (systemd --user, "
                                         "the Task Scheduler): the clean cannot be scheduled "
                                         "here.",
                                         0) == 0 ||
                      result.error.rfind("The system's timer could not be set.", 0) == 0;
    EXPECT_TRUE(said) << result.error;
    EXPECT_EQ(form.Schedule().StateText(), result.error); // the page says why
    EXPECT_NE(s.TimerCalls(), "");                        // the system was asked
    EXPECT_EQ(s.box.Read("prog/config/ext.ini"), "*.tmp;\r\n");
    EXPECT_EQ(s.box.Read("prog/config/protect.ini"), "<missing>");
    EXPECT_EQ(s.box.Read("prog/config/config.ini"), "<missing>");
}

TEST(ScheduleModel, TheTimerFirstAndItsKeysLastAndOnlyWhenTheRestWasWritten) {
    test::FormSandbox s;
    s.TimerAnswers(0);
    s.box.ExtIni("*.tmp;\r\n");
    SettingsModel form;
    ASSERT_TRUE(form.Load().empty());
    ScheduleSettings& schedule = form.Fields().schedule;
    schedule.frequency = ScheduleFrequency::Weekly;
    schedule.weekday = 2;
    schedule.hour = 7;
    schedule.minute = 30;
    schedule.method = 0;
    schedule.days = 10;
    // The mask list cannot be replaced: the timer is set, but no key is written.
    std::filesystem::remove(s.box.Native("prog/config/ext.ini"));
    s.box.Folder("prog/config/ext.ini");
    FormResult result = form.Apply();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("Cannot create file \"" + s.box.Path("prog/config/ext.ini"), 0),
              0u)
        << result.error;
    EXPECT_TRUE(AskedToInstall(s.TimerCalls()));
    EXPECT_EQ(form.Schedule().StateText(), TimerRuns);
    EXPECT_EQ(s.box.Read("prog/config/config.ini"), "<missing>");

    std::filesystem::remove(s.box.Native("prog/config/ext.ini"));
    result = form.Apply(); // the timer again (nothing was saved of it), then every key
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(AskedToInstall(s.TimerCalls()));
    EXPECT_EQ(s.IniLines(), (std::vector<std::string>{
                                "[MethDel]", "Sel=0", "To=", "[Settings]", "RemSel=1", "SinSub=1",
                                "RemFold=1", "AutoSel=1", "Confirm=1", "Fresh=0", "[Schedule]",
                                "When=2", "Day=2", "Hour=7", "Minute=30", "Method=0", "Days=10"}));

    SettingsModel again; // as saved; unchanged, it asks the system nothing new
    ASSERT_TRUE(again.Load().empty());
    EXPECT_EQ(again.Fields().schedule.frequency, ScheduleFrequency::Weekly);
    EXPECT_EQ(again.Fields().schedule.days, 10);
    EXPECT_EQ(again.Schedule().StateText(), TimerRuns);
    s.TimerCalls();
    EXPECT_TRUE(again.Apply().ok);
    EXPECT_FALSE(AskedToInstall(s.TimerCalls()));
}

} // namespace
} // namespace sweepora
