#pragma once
// Operating-system error descriptions as they appear inside error messages.
#include <string>

namespace sweepora {

// text without its trailing blanks, control characters and periods.
std::string TrimErrorTail(std::string text);

// The system's description of an error code, trimmed as above and in the user's language when
// a message translator knows it (see SetMessageTranslator).
std::string ErrorDescription(int code);

// ErrorDescription(LastError()).
std::string LastErrorDescription();

} // namespace sweepora
