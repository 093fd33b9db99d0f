/*
 * Checks the two orderings the session uses to sort names. NaturalCompare is tested on hand-picked
 * pairs, where only the sign of its result matters. TextOrder is then checked against
 * std::stable_sort over 3,000 generated names, for natural and plain byte comparison, ascending
 * and descending. TextOrder returns a permutation of indices rather than sorted strings, reading
 * each name through a callback.
 */
#include "session/TextOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace sweepora;

// Digit runs compare by value, so "2024" comes after "999", and a run of 25 digits worth 123 comes
// before 124. "a1" comes before "a01". "Z" sorts after "_" only because letters are compared
// without case: the ASCII byte for 'Z' is below '_', but 'z' is above it. Bytes above 0x7F and "\"
// against "/" compare as raw bytes.
TEST(NaturalCompare, DigitRunsByValueLettersWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"a2", "a10", -1},
        {"a10", "a2", 1},
        {"File", "file", 0},
        {"B", "a", 1},
        {"x9y", "x09z", -1},
        {"a1", "a01", -1},
        {"a", "a1", -1},
        {"", "", 0},
        {"v1.10", "v1.9", 1},
        {"2024", "999", 1},
        {"Z", "_", 1},
        {"ab", "a", 1},
        {"file00000000000000000000123", "file124", -1},
        {"bad\xFF", "bad\xEF\xBF\xBD", 1}, // a name's bytes, not the text shown for them
        {"a\\b", "a/b", 1},
    };
    for (const Case& c : cases) {
        const int r = NaturalCompare(c.a, c.b);
        // Only the sign is specified, so r is reduced to -1, 0 or 1 before the comparison.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

namespace {

// Names built to tie deep: long shared starts, digit runs with leading zeros, case variants,
// bytes above 0x7F (valid UTF-8 or not), "\" and exact repeats.
std::vector<std::string> TrickyNames() {
    // A fixed seed gives the same names on every run, so a failing place can be reproduced.
    std::mt19937 random(20261213);
    const std::string starts[] = {"", "junk_file_", "JUNK_FILE_", "junk_file_junk_file_", "0", "a"};
    const std::string pieces[] = {"0",        "00",   "7",  "10", "010",
                                  "9",        "a",    "B",  "_",  ".",
                                  "\xc3\xa9", "\xff", "\\", "z",  "123456789012345678901234567890"};
    std::vector<std::string> names;
    // Each name is one start plus 0 to 6 pieces (random() % 7).
    for (int i = 0; i < 3000; ++i) {
        std::string name = starts[random() % std::size(starts)];
        const int count = static_cast<int>(random() % 7);
        for (int k = 0; k < count; ++k)
            name += pieces[random() % std::size(pieces)];
        names.push_back(name);
    }
    return names;
}

} // namespace

// The order is the one a stable sort with the plain comparison gives, in both directions.
TEST(TextOrder, MatchesAStableSortByTheComparison) {
    const std::vector<std::string> names = TrickyNames();
    for (const bool natural : {true, false}) {
        for (const bool ascending : {true, false}) {
            // The expected order starts as the identity. Because the sort is stable, equal names
            // keep their index order in both directions: descending reverses only names that
            // differ.
            std::vector<std::uint32_t> expected(names.size());
            for (std::uint32_t i = 0; i < expected.size(); ++i)
                expected[i] = i;
            std::stable_sort(expected.begin(), expected.end(), [&](auto x, auto y) {
                const int c =
                    natural ? NaturalCompare(names[x], names[y]) : names[x].compare(names[y]);
                return ascending ? c < 0 : c > 0;
            });
            const std::vector<std::uint32_t> order = TextOrder(
                static_cast<std::uint32_t>(names.size()),
                [&](std::uint32_t i) { return std::string_view(names[i]); }, natural, ascending);
            ASSERT_EQ(order.size(), expected.size());
            // ASSERT stops at the first wrong place, so one mismatch is reported, not thousands.
            for (std::size_t i = 0; i < order.size(); ++i)
                ASSERT_EQ(order[i], expected[i])
                    << "place " << i << ": " << names[order[i]] << " instead of "
                    << names[expected[i]] << (natural ? " natural" : " bytes")
                    << (ascending ? " up" : " down");
        }
    }
}

// An empty list gives no indices, and a single name gives {0} whichever direction is asked for.
TEST(TextOrder, EmptyAndSingleLists) {
    const auto text = [](std::uint32_t) { return std::string_view("x"); };
    EXPECT_TRUE(TextOrder(0, text, true, true).empty());
    EXPECT_EQ(TextOrder(1, text, true, false), std::vector<std::uint32_t>{0});
}
