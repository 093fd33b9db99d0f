#pragma once
// The keys of config.ini: section, name and default of each, defined once here and used by
// every reader and writer (run-time settings, settings dialog, window geometry).
//
//   section   key      type     default  meaning
//   MethDel   Sel      integer  0        disposal method: 0 move, 1 recycle, 2 delete, -1 none
//   MethDel   To       text     ""       folder that "move" puts the files under
//   Settings  RemSel   boolean  true     restore the saved ticks of the drive rows at start
//   Settings  SinSub   boolean  true     search subfolders too
//   Settings  RemFold  boolean  true     restore the saved My Folders at start
//   Settings  AutoSel  boolean  true     tick every result when a scan ends
//   Settings  Confirm  boolean  true     ask before Delete disposes of the ticked files
//   Settings  Fresh    integer  0        leave files changed in the last N hours (0: off);
//                                        negative values read as 0
//   Schedule  When     integer  0        the scheduled clean: 0 off, 1 daily, 2 weekly
//   Schedule  Day      integer  0        its day when weekly: 0 Monday ... 6 Sunday
//   Schedule  Hour     integer  12       its time of day, local: hour 0-23
//   Schedule  Minute   integer  0        and minute 0-59
//   Schedule  Method   integer  1        what it does with the files: 0 move, 1 trash
//   Schedule  Days     integer  7        it takes only files last changed that many days
//                                        ago or longer (1-3650)
//   Schedule  Told     text     ""       the last unattended pass the window has reported
//                                        (its journal file's name)
//   WPos      x        integer  10       main window left, screen pixels
//   WPos      y        integer  10       main window top
//   WPos      h        integer  550      main window height
//   WPos      w        integer  750      main window width
//   WPos      split    integer  260      height of the drive list area (splitter position)
//   Columns   File     integer  0        result column widths the user set, pixels; 0 or
//             Path, Size, Creation,       absent: the program's own width (File and Path
//             Modified, Attributes,       then fit their contents after a scan)
//             Mask
//
// Integers are written in decimal, booleans as "1" or "0" (see IniFile.h for reading).

namespace sweepora {

struct IntKey {
    const char* section;
    const char* name;
    int defaultValue;
};

struct BoolKey {
    const char* section;
    const char* name;
    bool defaultValue;
};

struct TextKey {
    const char* section;
    const char* name;
    const char* defaultValue;
};

namespace keys {

inline constexpr IntKey Sel{"MethDel", "Sel", 0};
inline constexpr TextKey To{"MethDel", "To", ""};

inline constexpr BoolKey RemSel{"Settings", "RemSel", true};
inline constexpr BoolKey SinSub{"Settings", "SinSub", true};
inline constexpr BoolKey RemFold{"Settings", "RemFold", true};
inline constexpr BoolKey AutoSel{"Settings", "AutoSel", true};
inline constexpr BoolKey Confirm{"Settings", "Confirm", true};
inline constexpr IntKey Fresh{"Settings", "Fresh", 0};

inline constexpr IntKey ScheduleWhen{"Schedule", "When", 0};
inline constexpr IntKey ScheduleDay{"Schedule", "Day", 0};
inline constexpr IntKey ScheduleHour{"Schedule", "Hour", 12};
inline constexpr IntKey ScheduleMinute{"Schedule", "Minute", 0};
inline constexpr IntKey ScheduleMethod{"Schedule", "Method", 1};
inline constexpr IntKey ScheduleDays{"Schedule", "Days", 7};
inline constexpr TextKey ScheduleTold{"Schedule", "Told", ""};

inline constexpr IntKey WPosX{"WPos", "x", 10};
inline constexpr IntKey WPosY{"WPos", "y", 10};
inline constexpr IntKey WPosH{"WPos", "h", 550};
inline constexpr IntKey WPosW{"WPos", "w", 750};
inline constexpr IntKey WPosSplit{"WPos", "split", 260};

inline constexpr IntKey ColumnFile{"Columns", "File", 0};
inline constexpr IntKey ColumnPath{"Columns", "Path", 0};
inline constexpr IntKey ColumnSize{"Columns", "Size", 0};
inline constexpr IntKey ColumnCreation{"Columns", "Creation", 0};
inline constexpr IntKey ColumnModified{"Columns", "Modified", 0};
inline constexpr IntKey ColumnAttributes{"Columns", "Attributes", 0};
inline constexpr IntKey ColumnMask{"Columns", "Mask", 0};

} // namespace keys
} // namespace sweepora
