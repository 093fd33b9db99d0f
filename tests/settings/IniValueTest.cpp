/*
 * Checks IniTextToInt, which turns ini text into an int or gives the default, and IniIntToText,
 * which writes plain decimal.
 */
#include "settings/IniValue.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using namespace sweepora;

namespace {

struct IntCase {
    const char* text;
    // Any text that is not a whole valid number must give this 77.
    int expected; // with a default of 77
};

class IniTextToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(IniTextToIntTest, ReadsTheTextOrGivesTheDefault) {
    EXPECT_EQ(IniTextToInt(GetParam().text, 77), GetParam().expected)
        << '"' << GetParam().text << '"';
}

// Spaces may lead but a tab may not. A sign may come before the digits or before a "$", "x" or
// "0x" prefix, but not after it. Nothing may follow the digits. Hexadecimal is read as 32 bits, so
// "$80000000" gives INT_MIN and "$FFFFFFFF" gives -1. Leading zeros are allowed ("$00000000FF" is
// 255), but a value needing more than 32 bits gives the default, as does decimal outside the int
// range.
INSTANTIATE_TEST_SUITE_P(
    Forms, IniTextToIntTest,
    testing::Values(
        // decimal, signs, leading spaces and zeros
        IntCase{"0", 0}, IntCase{"7", 7}, IntCase{"-1", -1}, IntCase{"+12", 12},
        IntCase{"  42", 42}, IntCase{"007", 7}, IntCase{"2147483647", INT_MAX},
        IntCase{"-2147483648", INT_MIN},
        // hexadecimal prefixes, either case of digits
        IntCase{"$10", 16}, IntCase{"x1f", 31}, IntCase{"X1F", 31}, IntCase{"0x10", 16},
        IntCase{"0XfF", 255}, IntCase{"-$10", -16}, IntCase{"+x10", 16}, IntCase{"-0x10", -16},
        IntCase{" 0x10", 16}, IntCase{"$7FFFFFFF", INT_MAX}, IntCase{"$80000000", INT_MIN},
        IntCase{"$FFFFFFFF", -1}, IntCase{"0xffffffff", -1}, IntCase{"$00000000FF", 255},
        // everything else gives the default
        IntCase{"", 77}, IntCase{" ", 77}, IntCase{"-", 77}, IntCase{"+", 77}, IntCase{"$", 77},
        IntCase{"0x", 77}, IntCase{"x", 77}, IntCase{"12a", 77}, IntCase{"1 ", 77},
        IntCase{"1.5", 77}, IntCase{"- 1", 77}, IntCase{"--1", 77}, IntCase{"$G", 77},
        IntCase{"10h", 77}, IntCase{"true", 77}, IntCase{"false", 77}, IntCase{"no", 77},
        IntCase{"1e3", 77}, IntCase{"$-1", 77}, IntCase{"\t5", 77},
        // overflow
        IntCase{"2147483648", 77}, IntCase{"-2147483649", 77}, IntCase{"99999999999", 77},
        IntCase{"$100000000", 77}, IntCase{"0x1FFFFFFFF", 77}));

// Only negative numbers get a sign; there is no plus and no padding.
TEST(IniIntToText, DecimalWithMinusOnly) {
    EXPECT_EQ(IniIntToText(0), "0");
    EXPECT_EQ(IniIntToText(7), "7");
    EXPECT_EQ(IniIntToText(-1), "-1");
    EXPECT_EQ(IniIntToText(INT_MIN), "-2147483648");
    EXPECT_EQ(IniIntToText(INT_MAX), "2147483647");
}

} // namespace
