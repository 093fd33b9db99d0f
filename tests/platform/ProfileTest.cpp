/*
 * Tests reading and writing INI-style profile files through GetPrivateProfileString and
 * WritePrivateProfileString, each against files made in a fresh test::Sandbox. Reads are checked
 * against one deliberately messy file for lookup, quoting, blanks and stray bytes. Writes are
 * checked byte for byte through ReadNative: they must keep every byte they do not change, add keys
 * and sections with CRLF, and read back any value unchanged. Refused writes must leave the file as
 * it was, and their cause is checked through LastError.
 */
#include "platform/Profile.h"
#include "platform/Files.h"
#include "support/Sandbox.h"
#include "support/SystemErrors.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using namespace sweepora;
using namespace std::string_literals;

namespace {

// Binary mode, so CR LF pairs and any other bytes come back exactly as stored.
std::string ReadNative(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Comments, blank lines, odd case and spacing, quotes, duplicates, mixed line ends, binary junk,
// a NUL inside a value and no line end after the last line.
const std::string MessyIni = "Orphan=1\r\n"
                             "[MethDel]\r\n"
                             "; a comment\r\n"
                             ";Sel=9\r\n"
                             "\r\n"
                             "  sel  =  5  \r\n"
                             "Sel=6\r\n"
                             "To = \"C:\\Junk\\\" \r\n"
                             "Single=\t'x y'\n"
                             "Inner=a \"b\" c\r"
                             "Mixed=\"abc'\r\n"
                             "Lonely=\"\r\n"
                             "Empty=\r\n"
                             "NoEquals\r\n"
                             "Eq=a=b\r\n"
                             "\x01\x02\xff\xfe junk \x7f\r\n"
                             "[ settings ]\r\n"
                             "RemSel=0\r\n"
                             "[Binary]\r\n"
                             "Nul=ab\0cd\r\n"
                             "[methdel]\r\n"
                             "Extra=from second\r\n"
                             "Sel=8\r\n"
                             "[Open\r\n"
                             "K=v\r\n"
                             "[Last]\r\n"
                             "Tail=end"s;

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected; // "DEF" is the default
};

// gtest picks up this overload to name a failing parameter as section/key instead of dumping the
// struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.section << "/" << c.key;
}

class MessyFileRead : public testing::TestWithParam<ReadCase> {};

// Each parameter gets its own sandbox holding MessyIni, and "DEF" is passed as the default so that
// a miss is visible in the result.
TEST_P(MessyFileRead, FindsTheValueOrTheDefault) {
    test::Sandbox box;
    // The literal uses the s suffix, so its length comes from the literal and the NUL inside
    // "ab\0cd" is kept; a char pointer would stop at that NUL and this tail check would fail.
    ASSERT_EQ(MessyIni.substr(MessyIni.size() - 8), "Tail=end"); // NUL inside kept
    box.File("c.ini", MessyIni);
    const ReadCase& c = GetParam();
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "DEF", box.Path("c.ini")), c.expected);
}

// Section and key names match without regard to case or blanks, and the first of duplicate keys
// wins ("sel" 5 over "Sel=6", and over the second [methdel]'s "Sel=8"), while keys new in a
// repeated section are found. One enclosing pair of matching quotes is stripped, and unmatched or
// inner quotes stay. A key before any section, a commented key, or one without "=" is not found.
// Only the first "=" splits. A value stops at the NUL, and "[Open" without its "]" still opens a
// section.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessyFileRead,
    testing::Values(ReadCase{"MethDel", "Sel", "5"}, // blanks, case; first of duplicates
                    ReadCase{"METHDEL", "sEL", "5"}, ReadCase{"MethDel", "To", "C:\\Junk\\"},
                    ReadCase{"MethDel", "Single", "x y"}, ReadCase{"MethDel", "Inner", "a \"b\" c"},
                    ReadCase{"MethDel", "Mixed", "\"abc'"}, ReadCase{"MethDel", "Lonely", "\""},
                    ReadCase{"MethDel", "Empty", ""}, ReadCase{"MethDel", "NoEquals", "DEF"},
                    ReadCase{"MethDel", "Eq", "a=b"}, ReadCase{"MethDel", ";Sel", "DEF"},
                    ReadCase{"MethDel", "Orphan", "DEF"}, ReadCase{"Settings", "RemSel", "0"},
                    ReadCase{"Settings", "Sel", "DEF"}, ReadCase{"Binary", "Nul", "ab"},
                    ReadCase{"MethDel", "Extra", "from second"}, ReadCase{"Open", "K", "v"},
                    ReadCase{"Last", "Tail", "end"}, ReadCase{"Missing", "Sel", "DEF"},
                    ReadCase{"MethDel", "Missing", "DEF"}));

// The byte order mark must not join the first header's name, or "[MethDel]" would no longer match.
TEST(ProfileRead, ByteOrderMarkBeforeTheFirstSection) {
    test::Sandbox box;
    box.File("bom.ini", "\xEF\xBB\xBF[MethDel]\r\nSel=3");
    EXPECT_EQ(GetPrivateProfileString("MethDel", "Sel", "", box.Path("bom.ini")), "3");
}

// A file in a folder that exists nowhere, outside the sandbox.
#ifdef _WIN32
const std::string NowhereIni = "Q:\\x.ini"; // no such drive
#else
const std::string NowhereIni = "/sweepora-no-such-folder/x.ini";
#endif

// Whether the file is missing, its folder is missing, it is a folder, or the path leads nowhere,
// the default comes back with its trailing blanks and tab stripped ("def  \t" gives "def"), and an
// empty default stays empty.
TEST(ProfileRead, MissingOrUnreadableFileGivesTheDefaultWithoutTrailingBlanks) {
    test::Sandbox box;
    box.Folder("dir.ini");
    for (const std::string& file :
         {box.Path("none.ini"), box.Path("no/folder.ini"), box.Path("dir.ini"), NowhereIni}) {
        EXPECT_EQ(GetPrivateProfileString("A", "k", "def  \t", file), "def") << file;
        EXPECT_EQ(GetPrivateProfileString("A", "k", "", file), "") << file;
    }
}

// Stored values and defaults are cut alike: a 3000-byte value returns its first 2047 bytes, a
// 2047-byte value comes back whole, and a 3000-byte default used for a missing key is cut to 2047
// too.
TEST(ProfileRead, LongValuesAndDefaultsAreCutTo2047Bytes) {
    test::Sandbox box;
    const std::string longValue(3000, 'v');
    box.File("c.ini", "[A]\r\nk=" + longValue + "\r\nexact=" + std::string(2047, 'e') + "\r\n");
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", box.Path("c.ini")), std::string(2047, 'v'));
    EXPECT_EQ(GetPrivateProfileString("A", "exact", "", box.Path("c.ini")), std::string(2047, 'e'));
    EXPECT_EQ(GetPrivateProfileString("A", "none", longValue, box.Path("c.ini")),
              std::string(2047, 'v'));
}

// The working directory is switched to the sandbox's "here" folder only for this one read, then
// put back so later tests see the old one.
TEST(ProfileRead, RelativeNameResolvesAgainstTheCurrentDirectory) {
    test::Sandbox box;
    box.File("here/c.ini", "[A]\nk=here\n");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(box.Native("here"));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", "c.ini"), "here");
    std::filesystem::current_path(old);
}

TEST(ProfileWrite, CreatesFileSectionsAndKeysWithCrLf) {
    test::Sandbox box;
    const std::string file = box.Path("c.ini");
    ASSERT_TRUE(WritePrivateProfileString("MethDel", "Sel", "0", file));
    // The first write creates the missing file with the header and the key, each ending in CRLF,
    // and the bytes are on disk once the call returns.
    EXPECT_EQ(ReadNative(box.Native("c.ini")), "[MethDel]\r\nSel=0\r\n");
    ASSERT_TRUE(WritePrivateProfileString("MethDel", "To", "C:\\x", file));
    ASSERT_TRUE(WritePrivateProfileString("Settings", "RemSel", "1", file));
    ASSERT_TRUE(WritePrivateProfileString("methdel", "SEL", "-1", file)); // replaces, keeps "Sel"
    // FlushPrivateProfile runs before the last raw read. The expected text shows the new section
    // after one blank line, and the replaced key keeping its stored spelling "Sel".
    FlushPrivateProfile();
    EXPECT_EQ(ReadNative(box.Native("c.ini")),
              "[MethDel]\r\nSel=-1\r\nTo=C:\\x\r\n\r\n[Settings]\r\nRemSel=1\r\n");
}

TEST(ProfileWrite, KeepsEveryOtherByte) {
    test::Sandbox box;
    // LF line ends, the byte order mark, the comments and the blanks around "Sel =  5  " all
    // survive. Only the 5 is replaced, new keys go right after a section's last key (before its
    // trailing comment), and "x=1", which has no line end, gets a CRLF before "y=2".
    box.File("c.ini", "\xEF\xBB\xBF; settings\n[MethDel]\n  Sel =  5  \n; trailing comment\n\n"
                      "[WPos]\nx=1");
    const std::string file = box.Path("c.ini");
    ASSERT_TRUE(WritePrivateProfileString("MethDel", "Sel", "7", file));
    ASSERT_TRUE(WritePrivateProfileString("MethDel", "To", "D:\\", file));
    ASSERT_TRUE(WritePrivateProfileString("WPos", "y", "2", file));
    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", file));
    EXPECT_EQ(ReadNative(box.Native("c.ini")),
              "\xEF\xBB\xBF; settings\n[MethDel]\n  Sel =  7  \nTo=D:\\\r\n; trailing comment\n\n"
              "[WPos]\nx=1\r\ny=2\r\n\r\n[New]\r\nk=v\r\n");
}

TEST(ProfileWrite, DuplicateSectionsAndEdgeFiles) {
    test::Sandbox box;
    // A new key goes into the first of two sections whose names differ only in case ("new" lands
    // under [A]), but an existing key is updated where it stands, here "j" under the later [a].
    box.File("dup.ini", "[A]\r\nk=1\r\n[B]\r\nb=1\r\n[a]\r\nj=2\r\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "new", "3", box.Path("dup.ini")));
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "4", box.Path("dup.ini")));
    EXPECT_EQ(ReadNative(box.Native("dup.ini")),
              "[A]\r\nk=1\r\nnew=3\r\n[B]\r\nb=1\r\n[a]\r\nj=4\r\n");

    // An empty file gets the section with no blank line in front, and a file holding only a byte
    // order mark keeps the mark first.
    box.File("empty.ini", "");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", box.Path("empty.ini")));
    EXPECT_EQ(ReadNative(box.Native("empty.ini")), "[S]\r\nk=v\r\n");

    box.File("bom.ini", "\xEF\xBB\xBF");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", box.Path("bom.ini")));
    EXPECT_EQ(ReadNative(box.Native("bom.ini")), "\xEF\xBB\xBF[S]\r\nk=v\r\n");

    // A file that already ends in a blank line gets no second one before the new section.
    box.File("blank.ini", "[A]\r\nk=1\r\n\r\n");
    ASSERT_TRUE(WritePrivateProfileString("B", "k", "2", box.Path("blank.ini")));
    EXPECT_EQ(ReadNative(box.Native("blank.ini")), "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n");

    // A header with no line end gets a CRLF before the new key is added under it.
    box.File("header.ini", "[A]");
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "1", box.Path("header.ini")));
    EXPECT_EQ(ReadNative(box.Native("header.ini")), "[A]\r\nk=1\r\n");
}

class ProfileRoundTrip : public testing::TestWithParam<std::string> {};

// Writing "old" first makes the second write replace an existing value, so it is the replacing
// path whose result must read back unchanged.
TEST_P(ProfileRoundTrip, WrittenValueReadsBackUnchanged) {
    test::Sandbox box;
    const std::string file = box.Path("c.ini");
    ASSERT_TRUE(WritePrivateProfileString("MethDel", "To", "old", file));
    ASSERT_TRUE(WritePrivateProfileString("MethDel", "To", GetParam(), file));
    EXPECT_EQ(GetPrivateProfileString("MethDel", "To", "DEF", file), GetParam());
}

// Blanks at either end and surrounding quotes would be eaten by the reader: the writer quotes
// such values (a Linux folder may well end in a blank).
INSTANTIATE_TEST_SUITE_P(Values, ProfileRoundTrip,
                         testing::Values("", "plain", "C:\\Program Files\\x\\", " lead", "trail ",
                                         "T:\\tmp\\x ", "/tmp/x ", "\"quoted\"", "'single'",
                                         "\"half", "\"", "''", "\t", "a=b;c", "[notsection]",
                                         "; not a comment", "\xC3\xBC\x6E\xC3\xAF \xE2\x9C\x93"));

// A missing folder gives PathNotFound and is not created on the way, and a folder standing in the
// file's place gives IsAFolder.
TEST(ProfileWrite, FailuresReportTheCauseAndCreateNoFolder) {
    test::Sandbox box;
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", box.Path("no/c.ini")));
    EXPECT_EQ(LastError(), test::PathNotFound);
    EXPECT_FALSE(std::filesystem::exists(box.Native("no")));

    box.Folder("dir.ini");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", box.Path("dir.ini")));
    EXPECT_EQ(LastError(), test::IsAFolder);

    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", NowhereIni));
    EXPECT_EQ(LastError(), test::PathNotFound);
}

TEST(ProfileWrite, ReadOnlyFileIsLeftAlone) {
    test::Sandbox box;
    box.File("ro.ini", "[A]\r\nk=1\r\n");
    // Only read permission is left, so the write must fail with AccessDenied and leave every byte
    // as it was.
    std::filesystem::permissions(box.Native("ro.ini"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", box.Path("ro.ini")));
    EXPECT_EQ(LastError(), test::AccessDenied);
    EXPECT_EQ(ReadNative(box.Native("ro.ini")), "[A]\r\nk=1\r\n");
}

struct UnsafeCase {
    std::string section, key, value;
};

void PrintTo(const UnsafeCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.section) << "/" << testing::PrintToString(c.key) << "="
         << testing::PrintToString(c.value);
}

class UnsafeWrite : public testing::TestWithParam<UnsafeCase> {};

// Each case is tried on an existing file, which must stay byte for byte the same, and on a missing
// one, which must not be created.
TEST_P(UnsafeWrite, IsRefusedAndWritesNothing) {
    test::Sandbox box;
    box.File("c.ini", "[A]\r\nk=1\r\n");
    const UnsafeCase& c = GetParam();
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, box.Path("c.ini")));
    EXPECT_EQ(LastError(), test::InvalidArgument);
    EXPECT_EQ(ReadNative(box.Native("c.ini")), "[A]\r\nk=1\r\n");
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, box.Path("new.ini")));
    EXPECT_FALSE(std::filesystem::exists(box.Native("new.ini")));
}

// Refused inputs are a CR, LF or NUL in a value, a line break in a key or section, a "]" in a
// section, a "=" in a key, and an empty section or key. Written out, such text could read back as
// another line, section or key.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsafeWrite,
    testing::Values(UnsafeCase{"A", "k", "T:\\a\r\nb"}, UnsafeCase{"A", "k", "T:\\a\nX=1"},
                    UnsafeCase{"A", "k", "a\rb"}, UnsafeCase{"A", "k", std::string("a\0b", 3)},
                    UnsafeCase{"A", "k\n[B]", "v"}, UnsafeCase{"A\r\n", "k", "v"},
                    UnsafeCase{"A]", "k", "v"}, UnsafeCase{"A", "k=", "v"},
                    UnsafeCase{"", "k", "v"}, UnsafeCase{"A", "", "v"}));

} // namespace
