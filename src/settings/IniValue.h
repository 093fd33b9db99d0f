#pragma once
// Text forms of integer and boolean values in profile files.
#include <string>
#include <string_view>

namespace sweepora {

// Reads an integer: optional leading spaces, an optional "-" or "+", then decimal digits, or
// hexadecimal digits (either case) after "$", "x", "X", "0x" or "0X". A text longer than two
// characters that begins with "0x" / "0X" is read as if it began with "$". The digits must run to
// the end. Decimal must fit a signed 32-bit integer; hexadecimal may use all 32 bits
// ("$FFFFFFFF" is -1). Anything else (empty, no digits, another character, overflow) gives
// defaultValue.
int IniTextToInt(std::string_view text, int defaultValue);

// Decimal, with a leading "-" when negative.
std::string IniIntToText(int value);

} // namespace sweepora
