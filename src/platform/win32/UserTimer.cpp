/*
 * Installs, queries and removes one per-user scheduled task by running schtasks.exe, or a program
 * set through SetTimerToolProgram, as a child without a console window and waiting for its exit
 * code. Installing builds a task definition from the time and command, writes it to a temporary
 * file as UTF-16 with a byte order mark, hands it to schtasks with /Create and /F, and deletes the
 * file. Every argument is quoted so CommandLineToArgvW reads it back unchanged. A tool that cannot
 * start yields NoScheduler; a non-zero exit yields Failed with the code.
 */
#include "platform/UserTimer.h"

#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "platform/win32/Win32.h"

#include <cstdio>

namespace sweepora {
namespace {

// Query, create and delete all use this one name, so a new install replaces the old task.
constexpr const char* TaskName = "Sweepora Clean";

std::string& ToolProgram() {
    // Empty means the system's schtasks.exe, found by the normal search.
    static std::string program;
    return program;
}

// One argument as CommandLineToArgvW reads it back.
std::string QuoteArgument(const std::string& word) {
    std::string out = "\"";
    std::size_t slashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, '\\');
    return out + "\"";
}

// Quotes need no escape, because the text only ever lands in element content.
std::string XmlText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string TaskXml(const TimerWhen& when, const TimerCommand& command) {
    static constexpr const char* Days[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
    char start[64];
    // 2024-01-01 was a Monday: the first run falls on the day chosen.
    std::snprintf(start, sizeof start, "2024-01-%02dT%02d:%02d:00",
                  1 + (when.weekly ? when.weekday : 0), when.hour, when.minute);
    std::string arguments;
    for (const std::string& argument : command.arguments)
        arguments += (arguments.empty() ? "" : " ") + QuoteArgument(argument);
    const std::string schedule =
        when.weekly ? std::string("<ScheduleByWeek><WeeksInterval>1</WeeksInterval><DaysOfWeek><") +
                          Days[when.weekday % 7] + "/></DaysOfWeek></ScheduleByWeek>"
                    : "<ScheduleByDay><DaysInterval>1</DaysInterval></ScheduleByDay>";
    // The declared UTF-16 matches the bytes Utf16File writes. InteractiveToken runs the task only
    // while the user is logged on, IgnoreNew skips a start while one is running, and
    // StartWhenAvailable catches up a missed start.
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
           "<Task version=\"1.2\" "
           "xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\r\n"
           "  <RegistrationInfo><Description>Sweepora Lite: the scheduled "
           "clean</Description></RegistrationInfo>\r\n"
           "  <Triggers><CalendarTrigger><StartBoundary>" +
           std::string(start) + "</StartBoundary><Enabled>true</Enabled>" + schedule +
           "</CalendarTrigger></Triggers>\r\n"
           "  <Principals><Principal id=\"Author\"><LogonType>InteractiveToken</LogonType>"
           "<RunLevel>LeastPrivilege</RunLevel></Principal></Principals>\r\n"
           "  <Settings><MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>"
           "<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>"
           "<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>"
           "<StartWhenAvailable>true</StartWhenAvailable><Priority>7</Priority></Settings>\r\n"
           "  <Actions Context=\"Author\"><Exec><Command>" +
           XmlText(command.program) + "</Command><Arguments>" + XmlText(arguments) +
           "</Arguments></Exec></Actions>\r\n"
           "</Task>\r\n";
}

// The task definition as schtasks reads it best: UTF-16 with its byte order mark.
std::string Utf16File(const std::string& text) {
    const int count =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), count);
    // FF FE marks little-endian, then each unit goes out low byte first: 'A' (0x41) becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

struct ToolRun {
    bool started = false;
    // Exit code 1 so that a run that never started reads as failure too.
    DWORD exitCode = 1;
};

ToolRun Schtasks(const std::vector<std::string>& args) {
    const std::string& tool = ToolProgram();
    const std::string program = tool.empty() ? "schtasks.exe" : tool;
    // The program's own quoted name starts the command line, as argv[0].
    std::string line = QuoteArgument(program);
    for (const std::string& arg : args)
        line += " " + QuoteArgument(arg);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ToolRun run;
    // The program by its own name (searched as the system searches), never through a shell.
    if (!CreateProcessA(tool.empty() ? nullptr : program.c_str(), line.data(), nullptr, nullptr,
                        FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
        return run;
    run.started = true;
    // Waits without a time limit for the tool to finish.
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

} // namespace

std::string ProgramBesideThisOne(const std::string& name) {
    // The name comes without extension; ".exe" is added here.
    return FolderOf(GetModuleFileName()) + name + ".exe";
}

void SetTimerToolProgram(std::string path) {
    ToolProgram() = std::move(path);
}

bool UserTimerInstalled() {
    const ToolRun run = Schtasks({"/Query", "/TN", TaskName});
    // A tool that failed to start counts as no task installed.
    return run.started && run.exitCode == 0;
}

TimerResult InstallUserTimer(const TimerWhen& when, const TimerCommand& command) {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // A length above MAX_PATH means the buffer was too small for the path.
    if (length == 0 || length > MAX_PATH)
        return {TimerStatus::Failed, LastErrorDescription()};
    char file[MAX_PATH + 1];
    // With a unique value of 0 the call creates an empty file whose name starts with "swp", which
    // the definition then overwrites.
    if (!GetTempFileNameA(folder, "swp", 0, file))
        return {TimerStatus::Failed, LastErrorDescription()};
    const std::string xmlPath = file;
    if (!ReplaceFileContents(xmlPath, Utf16File(TaskXml(when, command)))) {
        // The error text is taken before DeleteFile can change the last error.
        const std::string why = LastErrorDescription();
        (void)DeleteFile(xmlPath);
        return {TimerStatus::Failed, why};
    }
    // /F replaces a task of that name; a refused one leaves the old task as it was.
    const ToolRun run = Schtasks({"/Create", "/TN", TaskName, "/XML", xmlPath, "/F"});
    (void)DeleteFile(xmlPath);
    if (!run.started)
        return {TimerStatus::NoScheduler, LastErrorDescription()};
    if (run.exitCode != 0)
        return {TimerStatus::Failed, "schtasks: " + std::to_string(run.exitCode)};
    return {};
}

TimerResult RemoveUserTimer() {
    // No task, or no tool to ask, counts as nothing to remove.
    if (!UserTimerInstalled())
        return {};
    const ToolRun run = Schtasks({"/Delete", "/TN", TaskName, "/F"});
    if (!run.started)
        return {TimerStatus::NoScheduler, LastErrorDescription()};
    if (run.exitCode != 0)
        return {TimerStatus::Failed, "schtasks: " + std::to_string(run.exitCode)};
    return {};
}

} // namespace sweepora
