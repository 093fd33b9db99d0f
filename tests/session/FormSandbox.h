#pragma once
// The program sandbox for the forms' tests, with the timer tool replaced by the stand-in that
// records its calls (support/timer_tool_standin.cpp): every call is a line "[arg][arg]" in
// calls, and the stand-in answers with the exit status the test sets (1 by default: no timer
// is in place, and one asked for is refused).
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/UserTimer.h"
#include "support/ProgramSandbox.h"
#include "support/ScopedEnv.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sweepora::test {

// The stand-in beside the test program, named before the sandbox moves the program's folder.
inline std::string TimerStandIn() {
#ifdef _WIN32
    return FolderOf(GetModuleFileName()) + "timer_tool_standin.exe";
#else
    return FolderOf(GetModuleFileName()) + "timer_tool_standin";
#endif
}

class FormSandbox {
public:
    FormSandbox() { SetTimerToolProgram(standIn_); }
    ~FormSandbox() { SetTimerToolProgram(""); }
    FormSandbox(const FormSandbox&) = delete;
    FormSandbox& operator=(const FormSandbox&) = delete;

    // The timer tool's answer from now on: 0 done, anything else refused.
    void TimerAnswers(int status) {
        exit_.reset();
        exit_.emplace("SWEEPORA_STANDIN_EXIT", std::to_string(status));
    }
    // The stand-in's calls since the last look, one line each.
    std::string TimerCalls() {
        const std::string calls = box.Read("calls");
        std::filesystem::remove(box.Native("calls"));
        return calls == "<missing>" ? "" : calls;
    }
    // Whether calls install, replace or remove the timer (systemctl's enable, restart or
    // disable; schtasks.exe's /Create or /Delete), not only look at it.
    static bool ChangeTheTimer(const std::string& calls) {
        for (const char* verb : {"[enable]", "[restart]", "[disable]", "[/Create]", "[/Delete]"})
            if (calls.find(verb) != std::string::npos)
                return true;
        return false;
    }
    // config.ini as the sequence of its non-empty lines.
    std::vector<std::string> IniLines() const {
        const std::string text = box.Read("prog/config/config.ini");
        std::vector<std::string> lines;
        if (text == "<missing>")
            return lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

private:
    const std::string standIn_ = TimerStandIn();

public:
    ProgramSandbox box;

private:
    ScopedEnv record_{"SWEEPORA_STANDIN_RECORD", box.Native("calls").string()};
    std::optional<ScopedEnv> exit_{std::in_place, "SWEEPORA_STANDIN_EXIT", "1"};
};

// Each line followed by CR LF, as the line-list files hold them.
inline std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace sweepora::test
