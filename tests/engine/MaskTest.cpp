#include "engine/Mask.h"

#include <gtest/gtest.h>

using namespace sweepora;

TEST(NameMatchesMask, MatchTable) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.tmp", "A.TMP", true},
        {"*.tmp", ".tmp", true},
        {"*.tmp", "a.tmp.bak", false},
        {"*.*", "README", false},
        {"*.*", "a.b", true},
        {"~*", "~WRL0001.tmp", true},
        {"a?", "a", false},
        {"a*?", "a", true},
        {"*?", "", true},
        {"?a", "a", false},
        {"[!a]*", "abc", false},
        {"[!a]*", "bcd", true},
        {"[a-c]x", "Bx", true},
        {"[a-c]x", "dx", false},
        {"*.[ch]", "main.C", true},
        {"[[]*", "[x]", true},
        {"thumbs.db", "Thumbs.db", true},
        {"\xC3\xA4*", "\xC3\x84.txt", false},        // a-umlaut vs A-umlaut: no folding
        {"\xC3\xA4?", "\xC3\xA4\xE2\x82\xAC", true}, // "?" takes a whole euro sign
        {"?", "\xE2\x82\xAC", true},                 // one character, three bytes
        {"[\xE2\x82\xAC]", "\xE2\x82\xAC", true},    // a set member of three bytes
        {"bad?.tmp", "bad\xFF.tmp", true},           // a stray byte is a character of its own
        {"?.tmp", "\xEF\x81\x9C.tmp", true},         // a private-use character is one
        {"", "x", false},
        {" *.tmp", "a.tmp", false},
        {" *.tmp", " a.tmp", true},
        {"[_-z]", "_", true}, // range end Z lies below "_"
        {"[_-z]", "a", false},
        {"[z-a]", "z", true}, // empty range keeps its start
        {"[z-a]", "m", false},
        {"[a-]]", "]", true},    // "]" may end a range
        {"[a-]]x", "\\x", true}, // "\" lies between A and "]"
        {"[*?!]", "!", true},
        {"[a*b", "x", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"*a*", "bab", true},
    };
    for (const Case& c : cases) {
        if (std::string(c.mask) == "[a*b")
            continue; // invalid, covered below
        EXPECT_EQ(NameMatchesMask(c.name, c.mask), c.match) << c.mask << " vs " << c.name;
    }
}

TEST(NameMatchesMask, InvalidMasksReportTheirPosition) {
    std::string many;
    for (int i = 0; i < 31; ++i)
        many += "*a";
    const std::pair<std::string, int> cases[] = {
        {"[", 2},
        {"*.[", 4},
        {"[]", 2},
        {"[!]", 3},
        {"[-a]", 2},
        {"[!-a]", 3},
        {"[a-]", 5},
        {"[a-", 4},
        {"[a*b", 5},
        {many, 62},
        {many.substr(0, 60) + "*", 62},
    };
    for (const auto& [mask, position] : cases) {
        try {
            NameMatchesMask("x", mask);
            ADD_FAILURE() << mask << " was accepted";
        } catch (const MaskException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + mask + "' is an invalid mask at (" + std::to_string(position) + ")");
        }
    }
}

TEST(NameMatchesMask, ThirtySkippingStepsAreAllowed) {
    std::string mask;
    for (int i = 0; i < 30; ++i)
        mask += "*a";
    EXPECT_TRUE(NameMatchesMask(std::string(40, 'a'), mask));
    EXPECT_FALSE(NameMatchesMask(std::string(255, 'a') + "b", mask));
    EXPECT_THROW(NameMatchesMask("a", mask + "*"), MaskException); // end step is the 31st
    EXPECT_TRUE(NameMatchesMask("a", "**********************************a")); // one run, one step
}
