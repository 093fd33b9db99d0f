/*
 * Converts profile-file text to a 32-bit integer and back. IniTextToInt walks the text once: it
 * skips spaces, takes a sign and a hexadecimal marker, then adds up digits in a 64-bit value that
 * is checked against a limit after each digit. IniIntToText writes plain decimal.
 */
#include "settings/IniValue.h"

#include <cstdint>

namespace sweepora {
namespace {

// Returns the digit's value, or -1 for any character that is not a digit of the chosen base, which
// makes the caller return the default.
int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsX(char c) {
    return c == 'x' || c == 'X';
}

} // namespace

int IniTextToInt(std::string_view text, int defaultValue) {
    std::string s(text);
    // Only at the very start; a "0x" after spaces or a sign is caught by the else branch below
    // instead.
    if (s.size() > 2 && s[0] == '0' && IsX(s[1]))
        s.replace(0, 2, "$");
    const size_t n = s.size();
    size_t i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    bool hex = false;
    if (i < n && (s[i] == '$' || IsX(s[i]))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && IsX(s[i + 1])) {
        hex = true;
        i += 2;
    }
    if (i == n)
        return defaultValue;

    // Checking after every digit keeps value far from 2^64 overflow. Decimal allows up to
    // 2147483648 so that "-2147483648" passes; hex allows 0xFFFFFFFF, so "$FFFFFFFF" gives bits
    // 0xFFFFFFFF and returns -1.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : 0x80000000u;
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(s[i], hex);
        if (digit < 0)
            return defaultValue;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return defaultValue;
    }
    if (!hex && !negative && value == limit)
        return defaultValue; // 2147483648 only fits with a minus sign
    // Negation is taken modulo 2^32: "-2147483648" and "-$1" come out right.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::string IniIntToText(int value) {
    return std::to_string(value);
}

} // namespace sweepora
