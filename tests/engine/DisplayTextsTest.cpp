/*
 * Tests the text helpers behind the result list: size texts, attribute letters, date patterns and
 * local dates, disk size texts, and splitting a text on a separator. On POSIX, a TimeZone object
 * sets TZ for one scope and calls tzset so the C library rereads it. On destruction it restores or
 * unsets TZ, so later tests see the zone they started with.
 */
#include "engine/DisplayTexts.h"
#include "engine/JunkSearch.h"
#include "platform/TimeLocale.h"
#include "support/Sandbox.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace sweepora;

namespace {

// 2004-12-31 23:30:00 UTC as a FileTime.
constexpr FileTime NewYearsEveLate = (1104535800ULL + 11644473600ULL) * 10000000ULL;

#ifndef _WIN32 // Windows takes the system's time zone: TZ does not reach it
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        // The pointer from getenv may not survive the setenv below, so the old value is copied
        // into a string first.
        saved_ = old ? old : "";
        // Whether TZ existed is kept separately, so a missing TZ is unset again rather than left
        // set to an empty value.
        hadOld_ = old != nullptr;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (hadOld_)
            ::setenv("TZ", saved_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string saved_;
    bool hadOld_;
};

#endif

} // namespace

TEST(FormatSizeText, SizeTable) {
    // Sizes up to 1024 bytes print in whole bytes. Above that, a size stays in a unit until it
    // exceeds 1024 of that unit, dividing by 1000 per step: 1024000 is 1024.00 Kb, but 1024001
    // becomes 1.02 Mb. Gb is the largest unit, so the top int64 prints as 9223372036.85 Gb.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 b"},
        {1, "1 b"},
        {1024, "1024 b"},
        {1025, "1.02 Kb"},
        {1125, "1.13 Kb"},
        {1536, "1.54 Kb"},
        {999999, "1000.00 Kb"},
        {1024000, "1024.00 Kb"},
        {1024001, "1.02 Mb"},
        {1048576, "1.05 Mb"},
        {1024000000, "1024.00 Mb"},
        {1024000001, "1.02 Gb"},
        {1073741824, "1.07 Gb"},
        {1500000000, "1.50 Gb"},
        {4294967295, "4.29 Gb"},
        {80026361856, "80.03 Gb"},
        {5368709120, "5.37 Gb"},
        {9223372036854775807, "9223372036.85 Gb"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatSizeText(bytes), text) << bytes;
}

TEST(FormatSizeText, PointWhateverTheLocale) {
    // Tries a locale whose decimal mark is a comma. If it is missing, only the numeric category of
    // another such locale is tried; if neither exists, the check runs under the current locale.
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!set)
        set = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(FormatSizeText(1500000000), "1.50 Gb");
    // Resets the locale so later tests are unaffected.
    std::setlocale(LC_ALL, "C");
}

TEST(AttributeText, LettersInRashOrder) {
    EXPECT_EQ(AttributeText(0), " ");
    // Letters always come in the order R, A, S, H after a leading space, and the directory and
    // volume bits add no letter.
    EXPECT_EQ(AttributeText(faReadOnly | faHidden | faArchive), " RAH");
    EXPECT_EQ(AttributeText(faReadOnly | faHidden | faSystem | faArchive), " RASH");
    EXPECT_EQ(AttributeText(faHidden | faSystem), " SH");
    EXPECT_EQ(AttributeText(faDirectory | faVolumeId), " ");
}

TEST(FileTimeText, DatePatterns) {
    EXPECT_EQ(FormatDate("dd.MM.yyyy", 2004, 12, 5), "05.12.2004");
    EXPECT_EQ(FormatDate("M/d/yyyy", 2004, 2, 5), "2/5/2004");
    EXPECT_EQ(FormatDate("yy-MM-dd", 2004, 2, 5), "04-02-05");
    // Quoted text is copied literally, and single d or M gives no leading zero.
    EXPECT_EQ(FormatDate("d'.'M", 2004, 2, 5), "5.2");
}

#ifndef _WIN32
TEST(FileTimeText, LocalDateWithTodaysOffset) {
    SetShortDatePattern("dd.MM.yyyy");
    {
        TimeZone utc("UTC0");
        // 23:30 UTC on 31 December is still that date in UTC.
        EXPECT_EQ(FileTimeText(NewYearsEveLate), "31.12.2004");
        // Only the date counts: earlier the same day gives the same text.
        EXPECT_EQ(FileTimeText(NewYearsEveLate - 20 * 3600 * 10000000ULL), "31.12.2004");
    }
    {
        TimeZone east("EET-2");
        // Two hours east, the same instant is 01:30 on 1 January 2005.
        EXPECT_EQ(FileTimeText(NewYearsEveLate), "01.01.2005");
    }
    {
        TimeZone west("EST5");
        // FileTime 0 is midnight UTC at the start of 1601; five hours west, that is still the
        // evening before.
        EXPECT_EQ(FileTimeText(0), ""); // before 1601 locally: no date
    }
    // Clears the pattern so later tests use the default.
    SetShortDatePattern("");
}

#endif

TEST(DiskTexts, SizesOfAVolumeAndAnUnknownOne) {
    test::Sandbox box;
    // An existing folder reports a non-zero total.
    EXPECT_NE(DiskTotalText(box.Caption()), "0 b");
#ifdef _WIN32
    const std::string unknown = "Q:"; // a letter without a drive
#else
    const std::string unknown = box.Path("missing");
#endif
    // An unknown place gives 0 b for both texts rather than an error.
    EXPECT_EQ(DiskTotalText(unknown), "0 b");
    EXPECT_EQ(DiskFreeText(unknown), "0 b");
}

TEST(SplitText, Segments) {
    std::vector<std::string> list{"stale"};
    // The list is cleared before filling, so stale is gone. A trailing separator gives a final
    // empty piece.
    SplitText("*.tmp;*.bak;", ";", list);
    EXPECT_EQ(list, (std::vector<std::string>{"*.tmp", "*.bak", ""}));
    SplitText("", ";", list);
    EXPECT_EQ(list, (std::vector<std::string>{""}));
    SplitText("a;;b", ";", list);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
    // Pieces are not trimmed.
    SplitText(" a ;b", ";", list);
    EXPECT_EQ(list, (std::vector<std::string>{" a ", "b"}));
    // The separator is matched as a whole string and by case, so xy does not split.
    SplitText("aXYbxyc", "XY", list);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "bxyc"}));
}
