#pragma once
// The window speaks UTF-16 to the system (the "W" calls); the program's texts are UTF-8.
#include <string>
#include <string_view>

namespace sweepora::win32ui {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace sweepora::win32ui
