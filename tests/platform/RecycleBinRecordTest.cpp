// The Recycle Bin's $I records, read from bytes made here by hand: on both systems, as the
// reader is pure.
#include "platform/RecycleBinRecord.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace sweepora;

namespace {

// Writes the low "bytes" bytes of value, least significant first: Le(0x0102, 2) gives "\x02\x01".
std::string Le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Writes each UTF-16 unit as two little-endian bytes, so a surrogate pair stays two separate
// units.
std::string Units(const std::u16string& text) {
    std::string out;
    for (const char16_t unit : text)
        out += Le(unit, 2);
    return out;
}

constexpr std::uint64_t Size = 1234;
// Every byte of this value differs from the others, so a reader that takes the deletion time from
// the wrong place or in the wrong order gets a different number.
constexpr FileTime When = 0x01DA3B2C4D5E6F70ull;

// Builds the 24-byte header: version, size and deletion time, 8 little-endian bytes each. This is
// why "substr(24)" below keeps only what follows the header.
std::string Header(std::uint64_t version) {
    return Le(version, 8) + Le(Size, 8) + Le(When, 8);
}

// Version 1: the path and its NUL, then filler up to 260 units.
std::string V1(const std::u16string& path, char16_t filler = 0) {
    std::u16string units = path + u'\0';
    // The resize pads after the NUL, or cuts a longer path along with its NUL, so a version 1
    // record is always 24 + 520 = 544 bytes.
    units.resize(260, filler);
    return Header(1) + Units(units);
}

// Version 2: the count of units (NUL included), then the units.
std::string V2(const std::u16string& path, std::int64_t countAdjust = 0) {
    const std::u16string units = path + u'\0';
    // countAdjust makes the stored count differ from the units that really follow, so a record can
    // claim more than it holds.
    return Header(2) + Le(static_cast<std::uint64_t>(units.size() + countAdjust), 4) + Units(units);
}

} // namespace

// Paths come back as UTF-8 with the surrogate pair joined into one character. A 259-unit path plus
// its NUL is read like any other.
TEST(RecycleBinRecord, ReadsBothVersions) {
    const std::u16string plain = u"C:\\Temp\\a.tmp";
    // café, 日本 and an emoji (a surrogate pair), as UTF-8
    const std::u16string wide = u"D:\\caf\u00e9\\\u65e5\u672c\\\U0001F600.tmp";
    const std::string wideUtf8 = "D:\\caf\xC3\xA9\\\xE6\x97\xA5\xE6\x9C\xAC\\\xF0\x9F\x98\x80.tmp";
    const struct {
        const char* what;
        std::string bytes;
        std::string original;
    } cases[] = {
        {"v1", V1(plain), "C:\\Temp\\a.tmp"},
        {"v1, filler after the NUL", V1(plain, u'x'), "C:\\Temp\\a.tmp"},
        {"v1, not ASCII", V1(wide), wideUtf8},
        {"v2", V2(plain), "C:\\Temp\\a.tmp"},
        {"v2, not ASCII", V2(wide), wideUtf8},
        {"v2, a path of 259 units", V2(u"C:\\" + std::u16string(256, u'n')),
         "C:\\" + std::string(256, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RecycleBinRecord> record = ParseRecycleBinRecord(c.bytes);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->original, c.original);
        EXPECT_EQ(record->size, Size);
        EXPECT_EQ(record->deleted, When);
    }
}

// One record spelled out byte for byte, so that the builders above cannot share a mistake
// with the reader.
TEST(RecycleBinRecord, ReadsARecordSpelledOutByteForByte) {
    const unsigned char raw[] = {
        0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // version 2
        0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // 261 bytes
        0x70, 0x6F, 0x5E, 0x4D, 0x2C, 0x3B, 0xDA, 0x01,             // FILETIME 0x01DA3B2C4D5E6F70
        0x05, 0x00, 0x00, 0x00,                                     // 5 units
        0x43, 0x00, 0x3A, 0x00, 0x5C, 0x00, 0x61, 0x00, 0x00, 0x00, // C:\a and NUL
    };
    const auto record =
        ParseRecycleBinRecord(std::string_view(reinterpret_cast<const char*>(raw), sizeof raw));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->original, "C:\\a");
    EXPECT_EQ(record->size, 261u);
    EXPECT_EQ(record->deleted, When);
}

// The count must match the units that follow exactly, with the NUL last and nowhere else. The path
// must be non-empty, well-formed UTF-16. A version 1 record must be exactly 260 units holding a
// NUL. The whole 8-byte version field must read 1 or 2, so 2 shifted into the high half is
// refused.
TEST(RecycleBinRecord, AnythingElseIsNoRecord) {
    const std::u16string path = u"C:\\Temp\\a.tmp";
    const std::string v1 = V1(path);
    const std::string v2 = V2(path);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"a header cut short", Header(2).substr(0, 23)},
        {"a header without the count", Header(2)},
        {"v2 without its last unit", v2.substr(0, v2.size() - 2)},
        {"v2 without its last byte (odd)", v2.substr(0, v2.size() - 1)},
        {"v2 with a byte more (odd)", v2 + '\0'},
        {"v2 with a unit more than counted", v2 + std::string(2, '\0')},
        {"v2, a count past the end", V2(path, 1)},
        {"v2, a count of 2^32-1", Header(2) + Le(0xFFFFFFFFu, 4) + Units(path + u'\0')},
        {"v2, a count of 0", Header(2) + Le(0, 4)},
        {"v2 without its NUL", Header(2) + Le(path.size(), 4) + Units(path)},
        {"v2, only the NUL", V2(u"")},
        {"v2, a NUL inside", V2(u"C:\\a" + std::u16string(1, u'\0') + u"b")},
        {"v2, a lone high surrogate", V2(u"C:\\a\xD83D.tmp")},
        {"v2, a lone low surrogate", V2(u"C:\\a\xDE00.tmp")},
        {"v2, a high surrogate last", V2(u"C:\\a\xD83D")},
        {"v1 cut short", v1.substr(0, v1.size() - 2)},
        {"v1 with a byte more (odd)", v1 + 'x'},
        {"v1 without a NUL in its 260 units", Header(1) + Units(std::u16string(260, u'x'))},
        {"v1, an empty path", V1(u"")},
        {"version 0", Header(0) + v1.substr(24)},
        {"version 3", Header(3) + v2.substr(24)},
        {"version 2 in the high half", Header(std::uint64_t{2} << 32) + v2.substr(24)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseRecycleBinRecord(c.bytes)) << c.what;
}
