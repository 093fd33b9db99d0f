#pragma once
// The result list's columns as every window shows them: caption, first width, and the key under
// which config.ini keeps the width a user gave it.
#include "session/ResultTable.h"
#include "settings/SettingsKeys.h"

#include <string>

namespace sweepora {

struct ResultColumnSpec {
    const char* caption; // English source text, translated in context ResultColumnsContext
    int width;           // pixels at 96 dots per inch
    IntKey widthKey;     // [Columns]; 0: the user never sized it
};

inline constexpr const char* ResultColumnsContext = "ResultColumns";

// One per ResultColumn, in its order: "File" 120, "Path" 280, "Size" 70, "Creation" 70,
// "Modiefied" 70, "Attributes" 60, "Mask" 60.
inline constexpr ResultColumnSpec ResultColumnSpecs[ResultFieldCount] = {
    {"File", 120, keys::ColumnFile},         {"Path", 280, keys::ColumnPath},
    {"Size", 70, keys::ColumnSize},          {"Creation", 70, keys::ColumnCreation},
    {"Modiefied", 70, keys::ColumnModified}, {"Attributes", 60, keys::ColumnAttributes},
    {"Mask", 60, keys::ColumnMask}};

// The column's caption in the language in force (column in 0..ResultFieldCount-1).
std::string ResultColumnCaption(int column);

} // namespace sweepora
