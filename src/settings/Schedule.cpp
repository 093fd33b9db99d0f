/*
 * Loads and saves the [Schedule] section of config.ini, opening the file afresh in each call.
 * LoadSchedule passes every integer through InRange, which falls back to the key's own default.
 * SaveSchedule writes the values as given, with no range check, so the next load replaces any
 * out-of-range value.
 */
#include "settings/Schedule.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace sweepora {
namespace {

int InRange(const IniFile& ini, const IntKey& key, int low, int high) {
    const int value = ini.ReadInteger(key);
    // Both bounds are inclusive: an Hour of 24 reads as 12, and a Days of 0 reads as 7.
    return value >= low && value <= high ? value : key.defaultValue;
}

} // namespace

ScheduleSettings LoadSchedule() {
    const IniFile ini(ConfigIniPath());
    ScheduleSettings schedule;
    schedule.frequency = static_cast<ScheduleFrequency>(InRange(ini, keys::ScheduleWhen, 0, 2));
    schedule.weekday = InRange(ini, keys::ScheduleDay, 0, 6);
    schedule.hour = InRange(ini, keys::ScheduleHour, 0, 23);
    schedule.minute = InRange(ini, keys::ScheduleMinute, 0, 59);
    schedule.method = InRange(ini, keys::ScheduleMethod, 0, 1);
    // Days uses the shared limits MinScheduleDays and MaxScheduleDays (1 to 3650).
    schedule.days = InRange(ini, keys::ScheduleDays, MinScheduleDays, MaxScheduleDays);
    return schedule;
}

void SaveSchedule(const ScheduleSettings& schedule) {
    IniFile ini(ConfigIniPath());
    ini.WriteInteger(keys::ScheduleWhen, static_cast<int>(schedule.frequency));
    ini.WriteInteger(keys::ScheduleDay, schedule.weekday);
    ini.WriteInteger(keys::ScheduleHour, schedule.hour);
    ini.WriteInteger(keys::ScheduleMinute, schedule.minute);
    ini.WriteInteger(keys::ScheduleMethod, schedule.method);
    ini.WriteInteger(keys::ScheduleDays, schedule.days);
}

std::string LoadToldPass() {
    return IniFile(ConfigIniPath()).ReadString(keys::ScheduleTold);
}

void SaveToldPass(const std::string& name) {
    IniFile(ConfigIniPath()).WriteString(keys::ScheduleTold, name);
}

} // namespace sweepora
