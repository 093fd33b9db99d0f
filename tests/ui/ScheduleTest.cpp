// The scheduled clean end to end: the Schedule page saves, changes and removes the user's timer
// (through a stand-in systemctl that records each call); the service's command is run as the
// timer would run it, with a stand-in notification service on a private session bus; the next
// start of the window tells what the pass took and opens Restore.
#include "settings/Schedule.h"
#include "DialogTestSupport.h"
#include "app/FormLifetime.h"
#include "platform/DesktopNotification.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/UserTimer.h"
#include "platform/posix/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/UnitWords.h"
#include "ui/qt/FormGlobals.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RestoreWindow.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/SchedulePage.h"
#include "ui/qt/SettingsDialog.h"
#include "ui_SettingsDialog.h"

#include <QPushButton>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// The program sandbox with a stand-in systemctl that records its calls ("[arg][arg]" lines)
// and fails a verb when the file "fail-VERB" exists; sweepora-cli (the one built) beside the
// sandbox's program.
class ScheduleSandbox : public testing::Test {
protected:
    // Writes a shell script that appends each argument in brackets plus a newline to the file
    // calls. If a file named fail- plus the second argument exists, it prints that file and exits
    // 1. The verb is the second argument because --user comes first: "systemctl --user
    // daemon-reload" records "[--user][daemon-reload]" and looks for fail-daemon-reload.
    ScheduleSandbox() {
        box.File("systemctl", "#!/bin/sh\nfor a; do printf '[%s]' \"$a\"; done >>'" +
                                  box.Path("calls") + "'\necho >>'" + box.Path("calls") +
                                  "'\nif [ -e '" + box.Path("fail-") + "'\"$2\" ]; then cat '" +
                                  box.Path("fail-") + "'\"$2\"; exit 1; fi\n");
        // Without the owner's execute bit the script could not be run as the timer tool.
        fs::permissions(box.Native("systemctl"), fs::perms::owner_all);
        // Sends every timer operation to the recording script. The destructor resets it so later
        // tests do not keep calling into a removed sandbox.
        SetTimerToolProgram(box.Path("systemctl"));
        // The unit's ExecStart names prog/sweepora-cli, so a link there lets the saved service
        // command run the built program.
        fs::create_symlink(SWEEPORA_CLI, box.Native("prog/sweepora-cli"));
        box.ExtIni("*.tmp;\r\n");
        box.FoldersIni(box.Path("tree") + "\r\n1\r\n");
        // old.tmp holds "old junk\n", which is 9 bytes, and is dated ten days back while new.tmp
        // stays current. A scheduled pass keeping seven days therefore takes only old.tmp: "1
        // file, 9 b".
        box.File("tree/old.tmp", "old junk\n");
        box.File("tree/new.tmp", "new\n");
        fs::last_write_time(box.Native("tree/old.tmp"),
                            fs::file_time_type::clock::now() - std::chrono::hours(24 * 10));
    }
    ~ScheduleSandbox() override { SetTimerToolProgram(""); }

    // Reads the record and then deletes it, so each check sees only the calls made since the
    // previous check. box.Read gives "<missing>" when nothing was recorded, and that becomes "".
    std::string Calls() {
        const std::string calls = box.Read("calls");
        fs::remove(box.Native("calls"));
        return calls == "<missing>" ? "" : calls;
    }
    // Unit files are looked up under the sandbox HOME's systemd user folder, where the saved timer
    // and service are expected to appear.
    std::string Unit(const std::string& name) const {
        return box.Read("home/.config/systemd/user/" + name);
    }
    // Opens the dialog, lets set change the Schedule page, presses Ok.
    void SaveSchedule(const std::function<void(SchedulePage&)>& set) {
        SettingsDialog form;
        ASSERT_TRUE(box.messages.errors.empty()) << box.messages.errors.front();
        set(*form.Schedule);
        form.OkButtonClick();
    }

    // Members are built in declaration order, so the application is made before box. Moving box
    // above it would build the sandbox before HOME and XDG are redirected.
    QApplication& app = TestApp(); // first: making it points HOME and XDG elsewhere
    DialogSandbox box;
};

TEST_F(ScheduleSandbox, SavingChangingAndTurningOffTheSchedule) {
    {
        SettingsDialog form; // nothing scheduled: the page shows the defaults
        const SchedulePage& page = *form.Schedule;
        // Tab index 2 must be the Schedule page. The frequency index 0 shown here is the off
        // setting, with day and time disabled.
        EXPECT_EQ(form.Controls().SettingsPages->tabText(2), "Schedule");
        EXPECT_EQ(page.FrequencyBox->currentIndex(), 0);
        EXPECT_FALSE(page.DayBox->isEnabled());
        EXPECT_FALSE(page.TimeEdit->isEnabled());
        EXPECT_TRUE(page.TrashButton->isChecked());
        EXPECT_EQ(page.DaysBox->value(), 7);
        form.OkButtonClick(); // unchanged and off: the system is not asked
    }
    // Opening and confirming an unchanged, switched-off schedule must not run systemctl at all,
    // nor write a timer unit.
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(Unit("sweepora-clean.timer"), "<missing>");

    // Frequency 2 with day index 2 at 07:30 is expected to become the calendar "Wed *-*-*
    // 07:30:00". Move is chosen and 10 days are kept, which is saved as Method=0 and Days=10.
    SaveSchedule([](SchedulePage& page) {
        page.FrequencyBox->setCurrentIndex(2);
        page.DayBox->setCurrentIndex(2);
        page.TimeEdit->setTime(QTime(7, 30));
        page.MoveButton->setChecked(true);
        page.DaysBox->setValue(10);
    });
    EXPECT_TRUE(box.messages.errors.empty());
    // The expected order is two reloads, then enable, then restart of the timer, one recorded line
    // per call.
    EXPECT_EQ(Calls(), "[--user][daemon-reload]\n[--user][daemon-reload]\n"
                       "[--user][enable][sweepora-clean.timer]\n"
                       "[--user][restart][sweepora-clean.timer]\n");
    EXPECT_EQ(UnitSetting(Unit("sweepora-clean.timer"), "OnCalendar"), "Wed *-*-* 07:30:00");
    // The service runs the cli with --scheduled and with --config pointing at the sandbox's
    // prog/config, so a timed pass reads the same settings as the dialog.
    const std::vector<std::string> command = {box.Path("prog/sweepora-cli"), "--scheduled",
                                              "--config", box.Path("prog/config")};
    EXPECT_EQ(UnitWords(UnitSetting(Unit("sweepora-clean.service"), "ExecStart")), command);
    const std::string ini = box.Read("prog/config/config.ini");
    // config.ini keeps CRLF line ends, and the Schedule keys must appear together in this order.
    EXPECT_NE(ini.find("[Schedule]\r\nWhen=2\r\nDay=2\r\nHour=7\r\nMinute=30\r\nMethod=0\r\n"
                       "Days=10\r\n"),
              std::string::npos)
        << ini;

    {
        SettingsDialog form; // as saved, and the timer in place
        const SchedulePage& page = *form.Schedule;
        EXPECT_EQ(page.FrequencyBox->currentIndex(), 2);
        EXPECT_EQ(page.DayBox->currentIndex(), 2);
        EXPECT_EQ(page.TimeEdit->time(), QTime(7, 30));
        EXPECT_TRUE(page.MoveButton->isChecked());
        EXPECT_EQ(page.DaysBox->value(), 10);
        EXPECT_EQ(page.StateLabel->text(), "The system's timer runs this clean.");
        form.OkButtonClick(); // nothing changed: nothing asked
    }
    EXPECT_EQ(Calls(), "");

    // Frequency 1 drops the weekday: 06:05 gives "*-*-* 06:05:00", and the change restarts the
    // timer.
    SaveSchedule([](SchedulePage& page) {
        page.FrequencyBox->setCurrentIndex(1);
        page.TimeEdit->setTime(QTime(6, 5));
    });
    EXPECT_EQ(UnitSetting(Unit("sweepora-clean.timer"), "OnCalendar"), "*-*-* 06:05:00");
    EXPECT_NE(Calls().find("[restart]"), std::string::npos);

    // Frequency 0 disables and stops the timer, reloads, removes both unit files and saves the
    // schedule as off.
    SaveSchedule([](SchedulePage& page) { page.FrequencyBox->setCurrentIndex(0); });
    EXPECT_EQ(Calls(), "[--user][disable][--now][sweepora-clean.timer]\n"
                       "[--user][daemon-reload]\n");
    EXPECT_EQ(Unit("sweepora-clean.timer"), "<missing>");
    EXPECT_EQ(Unit("sweepora-clean.service"), "<missing>");
    EXPECT_EQ(LoadSchedule().frequency, ScheduleFrequency::Off);
}

TEST_F(ScheduleSandbox, WithoutAUserManagerThePageSaysSoAndNothingIsLeft) {
    // The first daemon-reload now prints this line and exits 1, so the save fails before any unit
    // file is written.
    box.File("fail-daemon-reload", "Failed to connect to bus: No medium found\n");
    SettingsDialog form;
    form.Schedule->FrequencyBox->setCurrentIndex(1);
    form.show();
    form.Controls().OkButton->click(); // its handler shows the error
    ASSERT_EQ(box.messages.errors.size(), 1u);
    const std::string said = "No service manager of yours answers (systemd --user, the Task "
                             "Scheduler): the clean cannot be scheduled here.\nFailed to connect "
                             "to bus: No medium found";
    // The error box gets the text with a final full stop. The page's state label shows the same
    // text without it.
    EXPECT_EQ(box.messages.errors[0], said + "."); // the error box ends a sentence
    EXPECT_EQ(form.Schedule->StateLabel->text().toStdString(), said);
    EXPECT_TRUE(form.isVisible()); // the dialog stays open
    // A failed save leaves no systemd folder behind and keeps the stored schedule off.
    EXPECT_FALSE(fs::exists(box.Native("home/.config/systemd")));
    EXPECT_EQ(LoadSchedule().frequency, ScheduleFrequency::Off);
    form.hide();
}

// A private session bus (dbus-daemon) and, when asked, the stand-in notification service on it.
class PrivateBus {
public:
    // dbus-daemon prints its bus address on the first line and its pid on the second. If either
    // read fails, the address stays empty or the pid stays -1, and Up() reports false.
    explicit PrivateBus(const fs::path& folder) : record_(folder / "notifications") {
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char line[512];
        if (daemon && fgets(line, sizeof line, daemon))
            address_ = std::string(line, strcspn(line, "\n"));
        if (daemon && fgets(line, sizeof line, daemon))
            daemonPid_ = std::atoi(line);
        if (daemon)
            pclose(daemon);
    }
    // Both processes get SIGTERM and a non-blocking reap. Only the service was spawned from here,
    // so only it is then waited for until it ends.
    ~PrivateBus() {
        for (const pid_t pid : {servicePid_, daemonPid_})
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, WNOHANG);
            }
        if (servicePid_ > 0)
            waitpid(servicePid_, nullptr, 0);
    }
    bool Up() const { return !address_.empty() && daemonPid_ > 0; }
    const std::string& Address() const { return address_; }

    // Starts the stand-in and waits (at most 20 s) until it owns its name.
    bool StartNotificationService() {
        const std::string script = SWEEPORA_TESTS "/support/notification_standin.py";
        const std::string record = record_.string();
        const char* argv[] = {"/usr/bin/python3", script.c_str(), address_.c_str(), record.c_str(),
                              nullptr};
        if (posix_spawn(&servicePid_, argv[0], nullptr, nullptr, const_cast<char**>(argv),
                        environ) != 0)
            return false;
        for (int i = 0; i < 200 && !fs::exists(record + ".ready"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return fs::exists(record + ".ready");
    }
    // The record holds one JSON line per notification received. An empty string means nothing
    // arrived or the service never wrote.
    std::string Notifications() const { return fs::exists(record_) ? FileContents(record_) : ""; }

private:
    fs::path record_;
    std::string address_;
    pid_t daemonPid_ = -1;
    pid_t servicePid_ = -1;
};

TEST(DesktopNotification, OnlyOnTheSessionBusItsServiceAnswersOn) {
    Sandbox box;
    {
        // With the bus address unset, the call must fail rather than start a bus of its own.
        ScopedEnv none("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        EXPECT_FALSE(ShowDesktopNotification("a", "b")); // no bus: no autolaunch either
    }
    PrivateBus bus(box.Root());
    if (!bus.Up())
        GTEST_SKIP() << "no dbus-daemon";
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    EXPECT_FALSE(ShowDesktopNotification("a", "b")); // nobody owns the name
    ASSERT_TRUE(bus.StartNotificationService());
    EXPECT_TRUE(ShowDesktopNotification("Sümmary \"q\"", "body\nline"));
    // Byte 0xff is not valid UTF-8, so this call fails and the record keeps just the one line
    // checked below.
    EXPECT_FALSE(ShowDesktopNotification("bad \xff", "b")); // not sent: D-Bus carries UTF-8
    EXPECT_EQ(bus.Notifications(), "{\"app\": \"Sweepora Lite\", \"icon\": \"sweepora\", "
                                   "\"summary\": \"S\\u00fcmmary \\\"q\\\"\", \"body\": "
                                   "\"body\\nline\"}\n");
}

TEST_F(ScheduleSandbox, TheTimersCommandCleansNotifiesAndTheNextStartTells) {
    SaveSchedule([](SchedulePage& page) {
        page.FrequencyBox->setCurrentIndex(1);
        page.TrashButton->setChecked(true);
        page.DaysBox->setValue(7);
    });
    const std::string service = Unit("sweepora-clean.service");
    const std::vector<std::string> command = UnitWords(UnitSetting(service, "ExecStart"));
    ASSERT_GE(command.size(), 1u) << service;
    // The quoted "/p" word goes in front of the Environment value, so the two expected words are
    // that prefix and one XDG_DATA_HOME assignment.
    const std::vector<std::string> environment =
        UnitWords("\"/p\" " + UnitSetting(service, "Environment"));
    ASSERT_EQ(environment.size(), 2u) << service;
    EXPECT_EQ(environment[1], "XDG_DATA_HOME=" + box.Path("home/.local/share"));

    PrivateBus bus(box.Root());
    if (!bus.Up())
        GTEST_SKIP() << "no dbus-daemon";
    ASSERT_TRUE(bus.StartNotificationService());
    {
        // As systemd starts it: the unit's environment, the session's bus, nothing else asked.
        ScopedEnv data("XDG_DATA_HOME", environment[1].substr(environment[1].find('=') + 1));
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        std::string output;
        const int status = posix::RunProgram(
            command[0], std::vector<std::string>(command.begin() + 1, command.end()), output);
        EXPECT_EQ(status, 0) << output;
        // Only old.tmp is past the seven days kept, which gives "1 file, 9 b" sent to the Trash.
        EXPECT_NE(output.find("1 file, 9 b disposed of, sending to the Trash"), std::string::npos)
            << output;
    }
    EXPECT_FALSE(box.Exists("tree/old.tmp"));
    EXPECT_TRUE(box.Exists("tree/new.tmp"));
    EXPECT_EQ(box.Read("home/.local/share/Trash/files/old.tmp"), "old junk\n");
    EXPECT_EQ(bus.Notifications(),
              "{\"app\": \"Sweepora Lite\", \"icon\": \"sweepora\", \"summary\": \"Sweepora "
              "Lite: the scheduled clean\", \"body\": \"1 file(s), 9 b, sent to the Trash. "
              "Restore puts them back.\"}\n");

    // The next start of the window tells, once, and Yes opens Restore on that pass.
    InstallDriveTable({TestDrive('T', box.Root(), DriveType::Fixed, "SANDBOX")});
    // Answers Yes to the question, so Restore is expected to open.
    box.messages.answer = true;
    CreateForms();
    MainForm->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(box.messages.questions.size(), 1u);
    const std::string& told = box.messages.questions[0];
    EXPECT_TRUE(told.starts_with("The scheduled clean took files while the window was closed:\n"))
        << told;
    EXPECT_NE(told.find(": 1 file(s), 9 b\n\nOpen Restore to see them or put them back?"),
              std::string::npos)
        << told;
    ASSERT_NE(MainForm->Restorer, nullptr);
    EXPECT_TRUE(MainForm->Restorer->isVisible());
    EXPECT_EQ(MainForm->Restorer->Passes()->topLevelItemCount(), 1);
    DestroyForms();

    CreateForms();
    MainForm->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Still a single question after a second start, so the report of that pass is shown once only.
    EXPECT_EQ(box.messages.questions.size(), 1u); // told already
    DestroyForms();
    InstallDriveTable({});
}

TEST_F(ScheduleSandbox, TheWindowsDeleteWaitsForARunningPass) {
    InstallDriveTable({TestDrive('T', box.Root(), DriveType::Fixed, "SANDBOX")});
    // Confirm=0 lets DisposeTickedClick proceed without asking first.
    box.ConfigIni("[MethDel]\r\nSel=1\r\n[Settings]\r\nConfirm=0\r\n");
    CreateForms();
    MainForm->show();
    QApplication::processEvents();
    // One result row for tree/new.tmp, flushed into the model and ticked, so the delete has
    // something to act on.
    MainForm->Results->AppendResult({"new.tmp", box.Path("tree/"), "4 b", "", "", " "});
    MainForm->Results->Flush();
    MainForm->Results->SetChecked(0, true);
    MainForm->EnableResultCommands(true);
    {
        // A scheduled pass under way, as another process would hold it.
        box.Folder("home/.local/share/sweepora/journal");
        // flock holds an exclusive lock on pass.lock while `read line` waits on the pipe. Writing
        // a newline below ends the read and releases the lock. exec replaces the shell, so pclose
        // waits on flock itself.
        FILE* holder = popen(("exec flock -x '" +
                              box.Path("home/.local/share/sweepora/journal/"
                                       "pass.lock") +
                              "' -c 'read line'")
                                 .c_str(),
                             "w");
        ASSERT_NE(holder, nullptr);
        // Polls at most 100 times, 50 ms apart, until this process's own try on the lock reports
        // Busy. Without that wait the delete could run before the other process holds the lock.
        for (int i = 0; i < 100; ++i) {
            FileLock probe;
            if (fs::exists(box.Native("home/.local/share/sweepora/journal/pass.lock")) &&
                probe.TryLock(box.Path("home/.local/share/sweepora/journal/pass.lock")) ==
                    FileLock::Result::Busy)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        MainForm->DisposeTickedClick();
        fputs("\n", holder);
        pclose(holder);
    }
    ASSERT_EQ(box.messages.messages.size(), 1u);
    EXPECT_EQ(box.messages.messages[0], "Another disposal is running now (a scheduled clean or "
                                        "sweepora-cli). Delete again when it has ended.");
    EXPECT_TRUE(box.Exists("tree/new.tmp"));
    EXPECT_EQ(MainForm->Results->RowCount(), 1);

    // The lock is released, so the same ticked row is deleted this time.
    MainForm->DisposeTickedClick(); // the pass has ended
    EXPECT_FALSE(box.Exists("tree/new.tmp"));
    DestroyForms();
    InstallDriveTable({});
}

} // namespace
