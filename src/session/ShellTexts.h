#pragma once
// What a window says when the shell does not do what it was asked for a path.
#include <string>

namespace sweepora {

// The error box's text when the shell shows no properties for the path.
std::string PropertiesFailedText(const std::string& path);

} // namespace sweepora
