/*
 * Installs, checks and removes a per-user systemd timer and its service by writing unit files into
 * the user unit folder and running systemctl --user. Installing first asks the user manager to
 * reload, so nothing is written without one, then saves the old unit texts, writes the new ones
 * and runs daemon-reload, enable and restart; any failure restores the old texts or deletes the
 * new files. Removing disables the timer, deletes the enablement link by hand if it is still
 * there, then deletes both unit files. SetTimerToolProgram can replace the systemctl program.
 */
#include "platform/UserTimer.h"

#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "platform/posix/RunProgram.h"
#include "platform/posix/SystemdUnits.h"

#include <cstdlib>
#include <optional>

namespace sweepora {
namespace {

// Shared by SetTimerToolProgram and Systemctl; while it is empty, "systemctl" is run by name.
std::string& ToolProgram() {
    static std::string program;
    return program;
}

struct ToolRun {
    bool ok;
    std::string output;
};

// Each call gets --user put first; ok only when RunProgram returns 0, and the output is kept as
// error text.
ToolRun Systemctl(std::vector<std::string> args) {
    args.insert(args.begin(), "--user");
    ToolRun run{false, {}};
    const std::string& tool = ToolProgram();
    run.ok = posix::RunProgram(tool.empty() ? "systemctl" : tool, args, run.output) == 0;
    return run;
}

// Strips only trailing newlines and spaces.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::optional<std::string> ReadIfThere(const std::string& path) {
    std::string text;
    if (GetFileKind(path) == FileKind::Missing || !ReadWholeFile(path, text))
        return std::nullopt;
    return text;
}

struct UnitPaths {
    std::string folder, service, timer, wantsLink;
};

// wantsLink is the link that enabling the timer creates under timers.target.wants; an empty folder
// serves as the "no home folder" test.
UnitPaths Paths() {
    const std::string folder = posix::UserUnitFolder();
    return {folder, folder + "/" + posix::ServiceUnitName, folder + "/" + posix::TimerUnitName,
            folder + "/timers.target.wants/" + posix::TimerUnitName};
}

// Puts a unit back as it was: its old text, or no file.
void PutBack(const std::string& path, const std::optional<std::string>& old) {
    if (old)
        (void)ReplaceFileContents(path, *old);
    else
        (void)DeleteFile(path);
}

// The enablement link, when the user manager could not remove it (it does not run).
void RemoveWantsLink(const UnitPaths& paths) {
    if (GetFileKind(paths.wantsLink) == FileKind::Link)
        (void)DeleteFile(paths.wantsLink);
}

} // namespace

std::string ProgramBesideThisOne(const std::string& name) {
    return FolderOf(GetModuleFileName()) + name;
}

void SetTimerToolProgram(std::string path) {
    ToolProgram() = std::move(path);
}

// Either file is enough, so a half-written install still counts and RemoveUserTimer can clean it
// up.
bool UserTimerInstalled() {
    const UnitPaths paths = Paths();
    return !paths.folder.empty() && (GetFileKind(paths.timer) != FileKind::Missing ||
                                     GetFileKind(paths.service) != FileKind::Missing);
}

TimerResult InstallUserTimer(const TimerWhen& when, const TimerCommand& command) {
    const UnitPaths paths = Paths();
    if (paths.folder.empty())
        return {TimerStatus::Failed, "no home folder"};
    // Asked first, so that without a user manager not a file is written.
    if (const ToolRun probe = Systemctl({"daemon-reload"}); !probe.ok)
        return {TimerStatus::NoScheduler, Trimmed(probe.output)};

    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const posix::UnitTexts texts =
        posix::MakeUnitTexts(when, command, dataHome && dataHome[0] == '/' ? dataHome : "");
    // Read before anything is written, so every failure path below can restore them.
    const auto oldService = ReadIfThere(paths.service);
    const auto oldTimer = ReadIfThere(paths.timer);
    if (!CreateFolderPath(paths.folder) || !ReplaceFileContents(paths.service, texts.service) ||
        !ReplaceFileContents(paths.timer, texts.timer)) {
        const std::string why = paths.folder + ": " + LastErrorDescription();
        PutBack(paths.service, oldService);
        PutBack(paths.timer, oldTimer);
        return {TimerStatus::Failed, why};
    }
    for (const auto& step : {std::vector<std::string>{"daemon-reload"},
                             std::vector<std::string>{"enable", posix::TimerUnitName},
                             std::vector<std::string>{"restart", posix::TimerUnitName}}) {
        if (const ToolRun run = Systemctl(step); !run.ok) {
            // Back to what was there: the old units, or none at all.
            if (!oldTimer) {
                (void)Systemctl({"disable", "--now", posix::TimerUnitName});
                RemoveWantsLink(paths);
            }
            PutBack(paths.service, oldService);
            PutBack(paths.timer, oldTimer);
            (void)Systemctl({"daemon-reload"});
            return {TimerStatus::Failed, Trimmed(run.output)};
        }
    }
    return {};
}

TimerResult RemoveUserTimer() {
    const UnitPaths paths = Paths();
    if (paths.folder.empty() || !UserTimerInstalled())
        return {};
    // Without a user manager the files still go; its link is removed by hand.
    const bool managerRuns = Systemctl({"disable", "--now", posix::TimerUnitName}).ok;
    RemoveWantsLink(paths);
    // The timer goes before the service; the first deletion that fails stops the loop and reports
    // its path.
    for (const std::string& path : {paths.timer, paths.service})
        if (GetFileKind(path) != FileKind::Missing && !DeleteFile(path))
            return {TimerStatus::Failed, path + ": " + LastErrorDescription()};
    if (managerRuns)
        (void)Systemctl({"daemon-reload"});
    return {};
}

} // namespace sweepora
