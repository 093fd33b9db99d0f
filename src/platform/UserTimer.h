#pragma once
// The user's own timer that starts the scheduled clean without the window: systemd user units
// on Linux, a Task Scheduler task on Windows. There is one such timer per user; installing it
// again replaces it, and removing it leaves nothing of it behind.
//
// Implementations:
// - posix: sweepora-clean.service and sweepora-clean.timer in $XDG_CONFIG_HOME/systemd/user
//   (default ~/.config/systemd/user), made from the template in docs/systemd/ (UnitTexts), then
//   `systemctl --user daemon-reload`, `enable` and `restart` of the timer. The service runs with
//   the installing process's XDG_DATA_HOME when it is set, so that its journal is the one the
//   window reads.
// - win32: the task "Sweepora Clean" of the current user, made from an XML definition through
//   schtasks.exe (/Create /XML /F, /Delete /F, /Query).
#include <string>
#include <vector>

namespace sweepora {

struct TimerWhen {
    bool weekly = false; // else daily
    int weekday = 0;     // weekly: 0 Monday ... 6 Sunday
    int hour = 12;
    int minute = 0;
};

// What the timer starts: a program by its full path and its arguments, each passed to it as it
// is (never through a shell).
struct TimerCommand {
    std::string program;
    std::vector<std::string> arguments;
};

enum class TimerStatus {
    Done,
    NoScheduler, // no user service manager / task service answers: nothing was changed
    Failed,      // the system refused; what was there before is back (or nothing is left)
};

struct TimerResult {
    TimerStatus status = TimerStatus::Done;
    std::string detail; // the system's own words on a failure (may be empty)
};

// Installs or replaces the timer. Runs the timer tool with argument vectors only.
TimerResult InstallUserTimer(const TimerWhen& when, const TimerCommand& command);
// Stops and removes the timer; Done also when there was none.
TimerResult RemoveUserTimer();
// Whether this program's timer is installed for the user (its files or task exist).
bool UserTimerInstalled();

// The full path of another program of this package beside the running one ("sweepora-cli":
// posix <folder>/sweepora-cli, win32 <folder>\sweepora-cli.exe).
std::string ProgramBesideThisOne(const std::string& name);

// Tests: the program run in place of systemctl (posix) or schtasks.exe (win32); "" for the
// system's own.
void SetTimerToolProgram(std::string path);

} // namespace sweepora
