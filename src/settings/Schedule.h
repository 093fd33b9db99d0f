#pragma once
// The scheduled clean's settings ([Schedule] of config.ini; keys in SettingsKeys.h): written by
// the settings dialog's Schedule page, read by `sweepora-cli --scheduled`, which the system's
// timer starts.
#include <string>

namespace sweepora {

enum class ScheduleFrequency { Off = 0, Daily = 1, Weekly = 2 };

struct ScheduleSettings {
    ScheduleFrequency frequency = ScheduleFrequency::Off;
    int weekday = 0; // 0 Monday ... 6 Sunday
    int hour = 12;
    int minute = 0;
    int method = 1; // 0 move, 1 trash: the methods that can be taken back
    int days = 7;   // only files last changed at least this many days ago
};

inline constexpr int MinScheduleDays = 1;
inline constexpr int MaxScheduleDays = 3650;

// Reads the section from ConfigIniPath(); a value out of its range reads as its default, so a
// hand-edited file never schedules a delete for good or an age of nothing.
ScheduleSettings LoadSchedule();
// Writes every key (sweepora::Exception when the file cannot be written).
void SaveSchedule(const ScheduleSettings& schedule);

// The journal file name of the last unattended pass the window told of ("" for none), and its
// update.
std::string LoadToldPass();
void SaveToldPass(const std::string& name);

} // namespace sweepora
