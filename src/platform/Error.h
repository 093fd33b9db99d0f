#pragma once
// The error type that every layer raises: an exception carrying the text the user sees.
#include <stdexcept>
#include <string>

namespace sweepora {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// printf-style formatting of an error text ("Cannot open file \"%s\". %s").
std::string Format(const char* pattern, const std::string& a);
std::string Format(const char* pattern, const std::string& a, const std::string& b);
std::string Format(const char* pattern, const std::string& a, long long n);

} // namespace sweepora
