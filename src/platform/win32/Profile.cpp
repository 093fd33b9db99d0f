// Profile files through the system's private-profile functions. The rules of Profile.h that the
// system does not keep by itself (refused texts, quoting of values that reading would change,
// the default's trailing blanks and length) are kept here around the calls.
#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/win32/Win32.h"

#include <vector>

namespace sweepora {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool HoldsLineBreak(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string Encode(const std::string& value) {
    if (value.empty())
        return value;
    const char first = value.front();
    const char last = value.back();
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    if (IsBlank(first) || IsBlank(last) || quoted)
        return '"' + value + '"';
    return value;
}

std::string Fitted(std::string s) {
    const size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    while (!s.empty() && IsBlank(s.back()))
        s.pop_back();
    if (s.size() > MaxProfileValue)
        s.resize(MaxProfileValue);
    return s;
}

// The native path of a profile file: a relative name goes against the current folder (the
// system would look for it in the Windows folder instead).
std::string NativeFile(const std::string& fileName) {
    return win32::NativeOrEmpty(GetFullPathName(fileName));
}

} // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
    const std::string fallback = Fitted(defaultValue);
    const std::string file = NativeFile(fileName);
    if (section.empty() || key.empty() || file.empty())
        return fallback;
    std::vector<char> buffer(MaxProfileValue + 1);
    const DWORD n =
        ::GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(),
                                   static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), n);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName) {
    if (section.empty() || key.empty() || HoldsLineBreak(section) || HoldsLineBreak(key) ||
        HoldsLineBreak(value) || section.find(']') != std::string::npos ||
        key.find('=') != std::string::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::string file = NativeFile(fileName);
    if (file.empty())
        return false;
    const std::string encoded = Encode(value);
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), encoded.c_str(),
                                        file.c_str()) != 0;
}

void FlushPrivateProfile() {
    // All arguments NULL: the system writes out what it keeps in its cache.
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr);
}

} // namespace sweepora
