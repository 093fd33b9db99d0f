// The scheduled clean's systemd user units: their text from the template, checked by systemd's
// own tools, and their installation through a stand-in for systemctl that records each call.
#include "platform/UserTimer.h"
#include "platform/posix/RunProgram.h"
#include "platform/posix/SystemdUnits.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"
#include "support/UnitWords.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// systemd-analyze counts as available when RunProgram returns 0 for --version; its output is
// discarded.
bool HaveSystemdAnalyze() {
    std::string output;
    return posix::RunProgram("systemd-analyze", {"--version"}, output) == 0;
}

TEST(SystemdUnits, QuotingPassesEveryByteAndExpandsNothing) {
    // argument marks a word that is an argument rather than the program path: "$" is doubled only
    // in arguments, as the "/opt/$x" case shows.
    struct Case {
        std::string word;
        bool argument;
        std::string quoted;
    };
    // Quotes and backslashes get a backslash, "%" is doubled, and tab and newline become \x
    // escapes. Valid UTF-8 stays as it is. Once a word is not valid UTF-8, every non-ASCII byte is
    // escaped, so the valid ü before the stray byte in "Gr\xc3\xbc\xff" is escaped too.
    const Case cases[] = {
        {"/usr/bin/sweepora-cli", false, "\"/usr/bin/sweepora-cli\""},
        {"a b", true, "\"a b\""},
        {"100%", true, "\"100%%\""},
        {"$HOME", true, "\"$$HOME\""},
        {"/opt/$x", false, "\"/opt/$x\""},
        {"q\"\\", true, "\"q\\\"\\\\\""},
        {"tab\tline\n", true, "\"tab\\x09line\\x0a\""},
        {"Grüße", true, "\"Grüße\""},         // UTF-8 stays readable
        {"\xff\xfe", true, "\"\\xff\\xfe\""}, // a name that is not UTF-8: bytes
        {"Gr\xc3\xbc\xff", true, "\"Gr\\xc3\\xbc\\xff\""},
        {"", true, "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(posix::QuoteUnitWord(c.word, c.argument), c.quoted);
        // An argument is parsed after a quoted program word "/p" so that it is read in argument
        // position, and back() picks the word under test. The round trip must give back the
        // original bytes.
        EXPECT_EQ(UnitWords((c.argument ? "\"/p\" " : "") + c.quoted).back(), c.word);
    }
}

TEST(SystemdUnits, OnCalendarIsWhatSystemdReadsBack) {
    struct Case {
        TimerWhen when;
        const char* text;
    };
    const Case cases[] = {
        {{false, 0, 0, 0}, "*-*-* 00:00:00"},
        {{false, 3, 7, 5}, "*-*-* 07:05:00"}, // the day counts only weekly
        {{true, 0, 12, 0}, "Mon *-*-* 12:00:00"},
        {{true, 6, 23, 59}, "Sun *-*-* 23:59:00"},
    };
    // This is checked once; without the tool, only our own text is compared.
    const bool analyze = HaveSystemdAnalyze();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(posix::OnCalendarText(c.when), c.text);
        if (!analyze)
            continue;
        std::string output;
        ASSERT_EQ(posix::RunProgram("systemd-analyze", {"calendar", c.text}, output), 0) << output;
        // The normalized form systemd prints must equal our text exactly, and a "Next elapse" line
        // shows the expression would actually fire.
        EXPECT_NE(output.find(std::string("Normalized form: ") + c.text + "\n"), std::string::npos)
            << output;
        EXPECT_NE(output.find("Next elapse:"), std::string::npos) << output;
    }
}

TEST(SystemdUnits, UnitsFromTheTemplatePassVerifyWithOddPaths) {
    if (!HaveSystemdAnalyze())
        GTEST_SKIP() << "no systemd-analyze";
    Sandbox box;
    // A program folder with a blank, "%" and "$", and a config folder with worse.
    const std::string program = box.Path("my progs %h $USER/sweepora-cli");
    // The program file must exist and be executable, since verify checks the ExecStart binary.
    box.File("my progs %h $USER/sweepora-cli", "#!/bin/sh\n");
    fs::permissions(box.Native("my progs %h $USER/sweepora-cli"), fs::perms::owner_all);
    // The config folder name holds a quote, a backslash, "%i", "$$" and a byte that is not UTF-8.
    const std::string config = box.Path("conf \"q\" \\ %i $$ \xff");
    const TimerCommand command{program, {"--scheduled", "--config", config}};
    // {true, 2, 7, 30} means weekly on Wednesday at 07:30. The third argument is the data folder,
    // which the service receives as XDG_DATA_HOME.
    const posix::UnitTexts units =
        posix::MakeUnitTexts({true, 2, 7, 30}, command, box.Path("data home %t"));

    EXPECT_EQ(UnitSetting(units.timer, "OnCalendar"), "Wed *-*-* 07:30:00");
    EXPECT_EQ(UnitSetting(units.timer, "Persistent"), "true");
    EXPECT_EQ(UnitSetting(units.service, "Type"), "oneshot");
    // ExecStart must split back into exactly the program and its three arguments, byte for byte.
    const std::vector<std::string> words = UnitWords(UnitSetting(units.service, "ExecStart"));
    const std::vector<std::string> expected = {program, "--scheduled", "--config", config};
    EXPECT_EQ(words, expected);
    std::string environment = UnitSetting(units.service, "Environment");
    environment = UnitWords("\"/p\" " + environment).back(); // "$" means nothing here
    EXPECT_EQ(environment, "XDG_DATA_HOME=" + box.Path("data home %t"));
    // With an empty data folder the service has no Environment setting at all.
    EXPECT_EQ(UnitSetting(posix::MakeUnitTexts({}, command, "").service, "Environment"), "<none>");

    box.File("units/sweepora-clean.service", units.service);
    box.File("units/sweepora-clean.timer", units.timer);
    std::string output;
    EXPECT_EQ(posix::RunProgram("systemd-analyze",
                                {"verify", "--man=no", box.Path("units/sweepora-clean.timer"),
                                 box.Path("units/sweepora-clean.service")},
                                output),
              0)
        << output;
    // Empty output means verify printed not even a warning.
    EXPECT_EQ(output, "");
}

// A sandboxed user with a stand-in systemctl: every call is recorded as "[arg][arg]..." lines;
// a call whose verb names a file "fail-VERB" in the sandbox fails with that file's text.
class UserTimerInstall : public ::testing::Test {
protected:
    void SetUp() override {
        // The verb is $2 because every call starts with --user. The script appends the bracketed
        // arguments and a newline to the calls file, then fails with the fail file's text when one
        // exists for that verb.
        box.File("systemctl", "#!/bin/sh\n"
                              "for a; do printf '[%s]' \"$a\"; done >>'" +
                                  box.Path("calls") + "'\necho >>'" + box.Path("calls") +
                                  "'\n"
                                  "if [ -e '" +
                                  box.Path("fail-") + "'\"$2\" ]; then cat '" + box.Path("fail-") +
                                  "'\"$2\"; exit 1; fi\n");
        // The script must be executable for RunProgram to start it.
        fs::permissions(box.Native("systemctl"), fs::perms::owner_all);
        SetTimerToolProgram(box.Path("systemctl"));
    }
    // SetUp and TearDown are paired, so the configured tool program is set only while this
    // fixture's tests run.
    void TearDown() override { SetTimerToolProgram(""); }

    // This returns the calls made so far and deletes the file, so each check sees only the calls
    // since the previous one.
    std::string Calls() {
        const std::string calls = FileContents(box.Native("calls"));
        fs::remove(box.Native("calls"));
        return calls;
    }
    // Units are read from systemd/user under the sandboxed XDG_CONFIG_HOME; "<missing>" marks an
    // absent file.
    std::string Unit(const std::string& name) {
        const fs::path path = box.Native("home/.config/systemd/user") / name;
        return fs::exists(path) ? FileContents(path) : "<missing>";
    }

    Sandbox box;
    // Members are initialized in declaration order, so box must be declared before these ScopedEnv
    // members, which already call box.Path.
    ScopedEnv home_{"HOME", box.Path("home")};
    ScopedEnv config_{"XDG_CONFIG_HOME", box.Path("home/.config")};
    ScopedEnv data_{"XDG_DATA_HOME", box.Path("home/data")};
    const TimerCommand command{"/opt/s p/sweepora-cli", {"--scheduled"}};
};

TEST_F(UserTimerInstall, SavingChangingAndTurningOff) {
    EXPECT_FALSE(UserTimerInstalled());
    // The first daemon-reload comes before any file is written and serves as the check that a user
    // manager answers. The units are then reloaded, enabled and restarted.
    TimerResult result = InstallUserTimer({false, 0, 3, 15}, command);
    EXPECT_EQ(result.status, TimerStatus::Done) << result.detail;
    EXPECT_EQ(Calls(), "[--user][daemon-reload]\n[--user][daemon-reload]\n"
                       "[--user][enable][sweepora-clean.timer]\n"
                       "[--user][restart][sweepora-clean.timer]\n");
    EXPECT_TRUE(UserTimerInstalled());
    EXPECT_EQ(UnitSetting(Unit("sweepora-clean.timer"), "OnCalendar"), "*-*-* 03:15:00");
    EXPECT_EQ(UnitSetting(Unit("sweepora-clean.service"), "ExecStart"),
              "\"/opt/s p/sweepora-cli\" \"--scheduled\"");
    EXPECT_EQ(UnitSetting(Unit("sweepora-clean.service"), "Environment"),
              "\"XDG_DATA_HOME=" + box.Path("home/data") + "\"");

    // Day 4 is Friday.
    result = InstallUserTimer({true, 4, 18, 0}, command); // changed: replaced, restarted
    EXPECT_EQ(result.status, TimerStatus::Done) << result.detail;
    EXPECT_EQ(UnitSetting(Unit("sweepora-clean.timer"), "OnCalendar"), "Fri *-*-* 18:00:00");
    EXPECT_NE(Calls().find("[--user][restart][sweepora-clean.timer]"), std::string::npos);

    // The link `enable` makes, as the user manager would have made it.
    box.Folder("home/.config/systemd/user/timers.target.wants");
    fs::create_symlink("../sweepora-clean.timer",
                       box.Native("home/.config/systemd/user/timers.target.wants/"
                                  "sweepora-clean.timer"));
    // Removal disables with --now and then reloads. It deletes both unit files and the wants link.
    result = RemoveUserTimer();
    EXPECT_EQ(result.status, TimerStatus::Done) << result.detail;
    EXPECT_EQ(Calls(), "[--user][disable][--now][sweepora-clean.timer]\n"
                       "[--user][daemon-reload]\n");
    EXPECT_FALSE(UserTimerInstalled());
    EXPECT_EQ(Unit("sweepora-clean.timer"), "<missing>");
    EXPECT_EQ(Unit("sweepora-clean.service"), "<missing>");
    EXPECT_FALSE(fs::is_symlink(
        box.Native("home/.config/systemd/user/timers.target.wants/sweepora-clean.timer")));

    // With no units present, removal asks systemctl nothing and still reports Done.
    EXPECT_EQ(RemoveUserTimer().status, TimerStatus::Done); // none there: nothing asked
    EXPECT_EQ(Calls(), "");
}

TEST_F(UserTimerInstall, WithoutAUserManagerNothingIsWritten) {
    // The first daemon-reload fails, which yields NoScheduler. The detail is the script's text
    // without its final newline, and no systemd folder is created.
    box.File("fail-daemon-reload", "Failed to connect to bus: No medium found\n");
    const TimerResult result = InstallUserTimer({}, command);
    EXPECT_EQ(result.status, TimerStatus::NoScheduler);
    EXPECT_EQ(result.detail, "Failed to connect to bus: No medium found");
    EXPECT_EQ(Calls(), "[--user][daemon-reload]\n");
    EXPECT_FALSE(fs::exists(box.Native("home/.config/systemd")));
    EXPECT_FALSE(UserTimerInstalled());
}

TEST_F(UserTimerInstall, ARefusedEnableLeavesWhatWasThereBefore) {
    // With enable refused, the result is Failed and no timer unit is left behind.
    box.File("fail-enable", "Unit file is masked.\n");
    // Nothing before: nothing after.
    TimerResult result = InstallUserTimer({}, command);
    EXPECT_EQ(result.status, TimerStatus::Failed);
    EXPECT_EQ(result.detail, "Unit file is masked.");
    EXPECT_FALSE(UserTimerInstalled());
    EXPECT_EQ(Unit("sweepora-clean.timer"), "<missing>");

    // A schedule before: it stays as it was.
    fs::remove(box.Native("fail-enable"));
    ASSERT_EQ(InstallUserTimer({false, 0, 6, 0}, command).status, TimerStatus::Done);
    const std::string timer = Unit("sweepora-clean.timer");
    const std::string service = Unit("sweepora-clean.service");
    // Here the restart after a change fails. Both unit files must keep their earlier text, and the
    // old timer is not disabled.
    box.File("fail-restart", "Job failed.\n");
    // This clears the calls of the successful install, so the later check sees only the failed
    // attempt.
    Calls();
    result = InstallUserTimer({true, 1, 9, 0}, command);
    EXPECT_EQ(result.status, TimerStatus::Failed);
    EXPECT_EQ(Unit("sweepora-clean.timer"), timer);
    EXPECT_EQ(Unit("sweepora-clean.service"), service);
    EXPECT_EQ(Calls().find("[disable]"), std::string::npos); // the old timer is not turned off
}

TEST_F(UserTimerInstall, TurningOffWithoutAUserManagerStillRemovesTheFiles) {
    ASSERT_EQ(InstallUserTimer({}, command).status, TimerStatus::Done);
    // Even when disable fails, removal reports Done and deletes the unit files and the wants link.
    box.File("fail-disable", "Failed to connect to bus\n");
    box.Folder("home/.config/systemd/user/timers.target.wants");
    fs::create_symlink("../sweepora-clean.timer",
                       box.Native("home/.config/systemd/user/timers.target.wants/"
                                  "sweepora-clean.timer"));
    EXPECT_EQ(RemoveUserTimer().status, TimerStatus::Done);
    EXPECT_FALSE(UserTimerInstalled());
    EXPECT_FALSE(fs::is_symlink(
        box.Native("home/.config/systemd/user/timers.target.wants/sweepora-clean.timer")));
}

} // namespace
