// The words for held files: a row's mark, the question's part, counted from a given time.
#include "session/HeldTexts.h"

#include <gtest/gtest.h>

using namespace sweepora;

namespace {

constexpr FileTime Minute = 600000000ull; // 100 ns units

// The cases mark the limits: 119 minutes still reads in minutes, while 120 switches to "2 hours".
// 50 hours 59 minutes reads as 50 hours, so the hours are rounded down. A modified time later than
// now reads as 0 min and never as a negative count.
TEST(HeldTexts, AMarkSaysWhoHoldsTheFileOrHowLongAgoItChanged) {
    const FileTime now = 1000000 * Minute;
    const struct {
        LeftFor reason;
        FileHolder holder;
        FileTime modified;
        const char* text;
    } cases[] = {
        {LeftFor::InUse, {"vim", 12723}, 0, "In use by vim (12723)"},
        {LeftFor::Fresh, {}, now - 5 * Minute, "Changed 5 min ago"},
        {LeftFor::Fresh, {}, now - 119 * Minute, "Changed 119 min ago"},
        {LeftFor::Fresh, {}, now - 120 * Minute, "Changed 2 hours ago"},
        {LeftFor::Fresh, {}, now - 50 * 60 * Minute - 59 * Minute, "Changed 50 hours ago"},
        {LeftFor::Fresh, {}, now + 10 * Minute, "Changed 0 min ago"}, // a clock set back
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeldMarkText(c.reason, c.holder, c.modified, now), c.text) << c.text;
}

// Three files held by vim, bash and vim again give the count 3, and each program is named once,
// bash before vim. An empty list gives empty text, the hours argument 24 appears in the Fresh
// wording, and two reasons are joined by "; ".
TEST(HeldTexts, TheQuestionsPartCountsEachReasonAndNamesEachProgramOnce) {
    const LeftFile vim{"a", LeftFor::InUse, {"vim", 1}, 0};
    const LeftFile bash{"b", LeftFor::InUse, {"bash", 2}, 0};
    const LeftFile fresh{"c", LeftFor::Fresh, {}, 0};
    const struct {
        std::vector<LeftFile> held;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{vim}, "1 in use by vim"},
        {{vim, bash, vim}, "3 in use by bash, vim"},
        {{fresh, fresh}, "2 changed in the last 24 hour(s)"},
        {{vim, fresh}, "1 in use by vim; 1 changed in the last 24 hour(s)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeldQuestionPart(c.held, 24), c.text) << c.text;
}

} // namespace
