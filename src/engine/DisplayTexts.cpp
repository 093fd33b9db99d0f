/*
 * Turns file values into the texts shown in the result list: sizes in b, Kb, Mb or Gb with two
 * decimals, dates by the locale's short pattern, and attributes as letters. MakeShownTexts fills a
 * row's texts from its values once, then clears the flag that asked for it.
 */
#include "engine/DisplayTexts.h"

#include "platform/TimeLocale.h"
#include "platform/Volumes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace sweepora {

namespace {

// Fixed-point text of a positive double with two decimals, an exact half rounding up. The
// double's exact decimal expansion decides, so 1.125 gives 1.13 and 1.02499.. gives 1.02.
std::string TwoDecimals(double value) {
    // Room for any double in fixed form with 60 decimals: at most 309 integer digits, the point
    // and the decimals.
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 60);
    const std::string_view text(digits, static_cast<size_t>(result.ptr - digits));
    const size_t point = text.find('.');
    // The integer digits and two decimals, without the point, as a number we can round up.
    std::string kept(text.substr(0, point));
    kept += text.substr(point + 1, 2);
    // Only the third decimal is read, which is enough to tell whether the rest reaches one half.
    // Example: 1.125 keeps "112" and sees '5', giving "113" and then 1.13; 9.996 keeps "999", the
    // carry clears it to "000", and a leading '1' gives 10.00.
    if (text[point + 3] >= '5') { // the rest is at least one half of the last kept digit
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    // The last two kept digits become the decimals; the rest, one digit longer after a full carry,
    // is the integer part.
    std::string out(kept, 0, kept.size() - 2);
    out += '.';
    out += kept[kept.size() - 2];
    out += kept[kept.size() - 1];
    return out;
}

} // namespace

std::string FormatSizeText(std::int64_t bytes) {
    struct Unit {
        std::int64_t above;
        double factor;
        const char* text;
    };
    // Thresholds are in bytes but the factors are powers of 1000. Example: 2,000,000 bytes is
    // above 1,024,000, so it reads "2.00 Mb", while 1024 bytes is not above 1024 and reads "1024
    // b".
    static constexpr Unit units[] = {
        {1024000000, 0.000000001, "Gb"}, {1024000, 0.000001, "Mb"}, {1024, 0.001, "Kb"}};
    for (const Unit& unit : units) {
        if (bytes > unit.above)
            return TwoDecimals(static_cast<double>(bytes) * unit.factor) + " " + unit.text;
    }
    return std::to_string(bytes) + " b";
}

std::string DiskTotalText(const std::string& path) {
    DiskSpace space;
    GetDiskFreeSpaceEx(path, space);
    return FormatSizeText(static_cast<std::int64_t>(space.total));
}

std::string DiskFreeText(const std::string& path) {
    DiskSpace space;
    GetDiskFreeSpaceEx(path, space);
    return FormatSizeText(static_cast<std::int64_t>(space.totalFree));
}

std::string FormatDate(const std::string& pattern, int year, int month, int day) {
    auto padded = [](int value, size_t width) {
        std::string s = std::to_string(value);
        return s.size() < width ? std::string(width - s.size(), '0') + s : s;
    };
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Quoted text is copied as is; an unclosed quote copies the rest of the pattern.
        if (c == '\'' || c == '"') { // quoted literal text
            const size_t end = pattern.find(c, i + 1);
            out += pattern.substr(i + 1, (end == std::string::npos ? pattern.size() : end) - i - 1);
            i = end == std::string::npos ? pattern.size() : end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // A run of one letter is one field. d and M pad to two digits from a run of two, y gives
        // the year mod 100 for runs of one or two and four digits for longer runs, and any other
        // run is copied. Example: "dd/M/yy" with year 123, month 3, day 5 gives "05/3/23".
        if (c == 'd')
            out += padded(day, run >= 2 ? 2 : 1);
        else if (c == 'M')
            out += padded(month, run >= 2 ? 2 : 1);
        else if (c == 'y')
            out += run <= 2 ? padded(year % 100, run) : padded(year, 4);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

std::string FileTimeText(FileTime time) {
    const auto date = FileTimeToLocalDate(time);
    // A time that cannot be converted gives empty text.
    if (!date)
        return {};
    return FormatDate(ShortDatePattern(), date->year, date->month, date->day);
}

std::string_view AttributeTextView(std::uint16_t attributes) {
    // Every combination of the four letters, made once.
    static const auto texts = [] {
        std::array<std::string, 16> all;
        for (unsigned bits = 0; bits < all.size(); ++bits) {
            std::string& text = all[bits] = " ";
            if (bits & 1)
                text += 'R';
            if (bits & 2)
                text += 'A';
            if (bits & 4)
                text += 'S';
            if (bits & 8)
                text += 'H';
        }
        return all;
    }();
    // Read-only, archive, system and hidden pick the table index, and every other flag is ignored.
    // The view returned points into the static table.
    const unsigned index = ((attributes & faReadOnly) ? 1 : 0) |
                           ((attributes & faArchive) ? 2 : 0) | ((attributes & faSystem) ? 4 : 0) |
                           ((attributes & faHidden) ? 8 : 0);
    return texts[index];
}

std::string AttributeText(std::uint16_t attributes) {
    return std::string(AttributeTextView(attributes));
}

void MakeShownTexts(ResultEntry& row) {
    // Only rows flagged TextsFromValues are filled, and clearing the flag makes a second call do
    // nothing.
    if (!row.TextsFromValues)
        return;
    row.Size = FormatSizeText(row.SizeBytes);
    row.Creation = FileTimeText(row.CreationTime);
    row.Modified = FileTimeText(row.ModifiedTime);
    row.Attributes = AttributeText(row.AttributeBits);
    row.TextsFromValues = false;
}

} // namespace sweepora
