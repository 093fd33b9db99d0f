#pragma once
// Text rules that every layer shares: UTF-8 decoding and encoding, the check for characters
// that a line-based file cannot carry, drive letters and path expansion.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sweepora {

// Decodes one UTF-8 sequence at text[i] into cp; returns its length, or 0 when it is not valid
// UTF-8 (a stray or cut byte, an overlong form, a surrogate, a value above U+10FFFF).
inline std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Appends cp (a valid code point) to out as UTF-8.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The drive letter, in upper case, of a drive root written "X:" or "X:\"; 0 for any other text.
inline char DriveLetterOf(const std::string& rootPath) {
    if ((rootPath.size() != 2 && !(rootPath.size() == 3 && rootPath[2] == '\\')) ||
        rootPath[1] != ':')
        return 0;
    const char c = rootPath[0];
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return c >= 'A' && c <= 'Z' ? c : 0;
}

// The value of a hexadecimal digit (either case), or -1 for any other character.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// True when the text holds CR, LF or NUL: a line of a line-list or profile file cannot keep it.
inline bool HoldsLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A path by text alone: the root (a drive "C:" on Windows, nothing on Linux), a separator, then
// the parts of rest with "." and ".." resolved (never above the root) and empty parts dropped;
// rest's final separator is kept.
inline std::string NormalizePathText(const std::string& drive, const std::string& rest,
                                     char separator = '\\') {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(separator, start);
        if (end == std::string::npos)
            end = rest.size();
        std::string part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out = drive + separator;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    if (!parts.empty() && !rest.empty() && rest.back() == separator)
        out += separator;
    return out;
}

// A Windows path expanded by text alone: "X:..." on its own drive (the letter upper-cased), "\..."
// on the current directory's drive, anything else below the current directory, which
// currentDirectory() gives ("C:\cur") only when it is needed.
template <class CurrentDirectory>
std::string ExpandPathText(const std::string& path, CurrentDirectory currentDirectory) {
    if (path.size() >= 2 && path[1] == ':') {
        std::string drive = path.substr(0, 2);
        if (drive[0] >= 'a' && drive[0] <= 'z')
            drive[0] = static_cast<char>(drive[0] - 'a' + 'A');
        return NormalizePathText(drive, path.substr(2));
    }
    const std::string cwd = currentDirectory();
    const std::string drive = cwd.substr(0, 2);
    if (!path.empty() && path[0] == '\\')
        return NormalizePathText(drive, path);
    return NormalizePathText(drive, cwd.substr(2) + "\\" + path);
}

// A Linux path expanded by text alone: "/..." as it is, anything else below the current
// directory, which currentDirectory() gives ("/cur") only when it is needed.
template <class CurrentDirectory>
std::string ExpandPosixPathText(const std::string& path, CurrentDirectory currentDirectory) {
    if (!path.empty() && path[0] == '/')
        return NormalizePathText("", path, '/');
    return NormalizePathText("", currentDirectory() + "/" + path, '/');
}

} // namespace sweepora
