/*
 * Builds the text of the scheduled clean's systemd user units and names the folder where they go.
 * MakeUnitTexts quotes the program and each argument with QuoteUnitWord and adds an optional
 * Environment= line. It fills both into ServiceTemplate with Fill, and fills the OnCalendar value
 * into TimerTemplate. UserUnitFolder follows the XDG and home-folder lookup order.
 */
#include "platform/posix/SystemdUnits.h"

#include "platform/Text.h"
#include "platform/posix/SystemdTemplates.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace sweepora::posix {
namespace {

// Valid only when DecodeUtf8 accepts every sequence from start to end. A length of 0 means
// invalid. The empty string counts as valid.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Fill(std::string text, std::string_view word, const std::string& value) {
    const std::string marker = "@" + std::string(word) + "@";
    // The search resumes after the inserted value, so a value that contains the marker is not
    // filled again.
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty or relative values all give "".
    return value && value[0] == '/' ? value : "";
}

} // namespace

std::string QuoteUnitWord(std::string_view word, bool commandArgument) {
    const bool utf8 = IsUtf8(word);
    std::string out = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '%') {
            out += "%%";
        } else if (c == '$' && commandArgument) {
            out += "$$";
        } else if (byte < 0x20 || byte == 0x7F || (byte > 0x7F && !utf8)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string OnCalendarText(const TimerWhen& when) {
    static constexpr const char* Days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // For example, hour 7 and minute 5 give "*-*-* 07:05:00".
    std::string text = "*-*-* " + TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":00";
    // A weekly timer with a weekday outside 0 to 6 gets no day prefix and so runs daily. Index 0
    // is Monday.
    if (when.weekly && when.weekday >= 0 && when.weekday < 7)
        text = std::string(Days[when.weekday]) + " " + text;
    return text;
}

UnitTexts MakeUnitTexts(const TimerWhen& when, const TimerCommand& command,
                        const std::string& dataHome) {
    // The program is quoted as a non-argument, so a '$' in its path stays a single '$'.
    std::string line = QuoteUnitWord(command.program, false);
    for (const std::string& argument : command.arguments)
        line += " " + QuoteUnitWord(argument, true);
    const std::string environment =
        dataHome.empty()
            ? ""
            : "Environment=" + QuoteUnitWord("XDG_DATA_HOME=" + dataHome, false) + "\n";
    UnitTexts texts;
    // COMMAND is filled before ENVIRONMENT, so a marker-like text inside the command line can
    // still be replaced by the second Fill.
    texts.service = Fill(Fill(ServiceTemplate, "COMMAND", line), "ENVIRONMENT", environment);
    texts.timer = Fill(TimerTemplate, "ON_CALENDAR", OnCalendarText(when));
    return texts;
}

std::string UserUnitFolder() {
    std::string base = AbsoluteEnv("XDG_CONFIG_HOME");
    if (base.empty()) {
        std::string home = AbsoluteEnv("HOME");
        // Without an absolute HOME, the home folder in the password database for the real user id
        // is used, but only if it is absolute.
        if (home.empty())
            if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir[0] == '/')
                home = entry->pw_dir;
        if (home.empty())
            return {};
        base = home + "/.config";
    }
    return base + "/systemd/user";
}

} // namespace sweepora::posix
