#pragma once
// Operating-system error descriptions as they appear inside error messages.
#include <string>

namespace sweepora {

// text without its trailing blanks, control characters and periods.
std::string TrimErrorTail(std::string text);

// The system's description of LastError(), trimmed as above.
std::string LastErrorDescription();

} // namespace sweepora
