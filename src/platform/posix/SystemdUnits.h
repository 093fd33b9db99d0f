#pragma once
// The scheduled clean's systemd user units as text, made from the template in docs/systemd/.
#include "platform/UserTimer.h"

#include <string>
#include <string_view>

namespace sweepora::posix {

inline constexpr const char* ServiceUnitName = "sweepora-clean.service";
inline constexpr const char* TimerUnitName = "sweepora-clean.timer";

// One word of a unit setting in double quotes, passed on by systemd byte for byte: "\" and
// '"' escaped, bytes below 0x20 and 0x7F (and every byte above 0x7F when the word is not
// UTF-8) as \xHH, "%" as "%%" (no specifier), and in a command's argument "$" as "$$" (no
// variable; systemd expands none in the program's own path, nor in Environment=).
std::string QuoteUnitWord(std::string_view word, bool commandArgument);

// The OnCalendar value: "*-*-* 07:05:00", or "Tue *-*-* 07:05:00" weekly.
std::string OnCalendarText(const TimerWhen& when);

struct UnitTexts {
    std::string service;
    std::string timer;
};
// Both units from the template. dataHome: the XDG_DATA_HOME the service gets ("" for none).
UnitTexts MakeUnitTexts(const TimerWhen& when, const TimerCommand& command,
                        const std::string& dataHome);

// $XDG_CONFIG_HOME/systemd/user (when absolute), else <home>/.config/systemd/user; "" when no
// home folder can be named.
std::string UserUnitFolder();

} // namespace sweepora::posix
