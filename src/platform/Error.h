#pragma once
// The error type that every layer raises: an exception carrying the text the user sees.
#include <stdexcept>
#include <string>

namespace sweepora {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Where a text shown to the user comes from, for a translator to tell the two apart.
enum class MessageSource {
    Program, // the program's own patterns and texts ("Cannot open file %s")
    System,  // the system's error descriptions ("No such file or directory")
};
// Gives an English text in the user's language, or the English text itself when it has none.
// Called from any thread that formats a message.
using MessageTranslator = std::string (*)(MessageSource source, const std::string& english);
// Installs the translator that Format and TranslateMessage consult; nullptr (the start) keeps
// every text English, byte for byte. The core never links a toolkit: the UI installs one.
void SetMessageTranslator(MessageTranslator translator);
// english through the installed translator; english itself when none is installed.
std::string TranslateMessage(MessageSource source, const std::string& english);

// printf-style formatting of an error text ("Cannot open file \"%s\". %s"). The pattern is
// translated first (see SetMessageTranslator): a translation keeps the %s and %d in their order.
std::string Format(const char* pattern, const std::string& a);
std::string Format(const char* pattern, const std::string& a, const std::string& b);
std::string Format(const char* pattern, const std::string& a, long long n);

} // namespace sweepora
