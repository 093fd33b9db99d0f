/*
 * Checks IniFile against config.ini in the sandbox's portable folder. Reading uses integer,
 * boolean and text readers with given defaults or the defaults of the keys table, and a missing
 * file only gives defaults. Each write goes to the file at once, in decimal and 1/0 form, with
 * sections in the order they were first written. Writing fails with an error when the folder is
 * missing, when the file's place cannot be written, or when a value holds a line break or NUL.
 */
#include "settings/IniFile.h"
#include "platform/Error.h"
#include "settings/ConfigPaths.h"
#include "support/ProgramSandbox.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace sweepora;

namespace {

// The ReadBool result expected with a default of true and with a default of false.
struct BoolCase {
    const char* value;
    bool withDefaultTrue;
    bool withDefaultFalse;
};

class IniReadBool : public testing::TestWithParam<BoolCase> {};

// Booleans follow the integer rules. A value that reads as 0 is false, any other integer is true,
// and anything else gives the default. " 0 " and "\"0\"" are false, so spaces and quotes around
// the value are removed first.
TEST_P(IniReadBool, ZeroIsFalseOtherIntegersTrueTheRestDefault) {
    test::ProgramSandbox box;
    box.File("prog/config/config.ini", std::string("[Settings]\r\nb=") + GetParam().value + "\r\n");
    const IniFile ini(ConfigIniPath());
    EXPECT_EQ(ini.ReadBool("Settings", "b", true), GetParam().withDefaultTrue);
    EXPECT_EQ(ini.ReadBool("Settings", "b", false), GetParam().withDefaultFalse);
}

// "false", "no" and "true" are not integers and give the default. "99999999999" overflows and
// gives the default too.
INSTANTIATE_TEST_SUITE_P(Values, IniReadBool,
                         testing::Values(BoolCase{"0", false, false}, BoolCase{"1", true, true},
                                         BoolCase{"2", true, true}, BoolCase{"-1", true, true},
                                         BoolCase{"$10", true, true}, BoolCase{"0x0", false, false},
                                         BoolCase{" 0 ", false, false},
                                         BoolCase{"\"0\"", false, false},
                                         BoolCase{"false", true, false},
                                         BoolCase{"no", true, false}, BoolCase{"true", true, false},
                                         BoolCase{"", true, false},
                                         BoolCase{"99999999999", true, false}));

// Sel=0x1F reads as 31. "wpos" and "X" find WPos and x, so section and key names match in either
// case. y=12a is not an integer, so it and the missing h give the default 9.
TEST(IniFile, ReadsIntegersAndTextsWithDefaults) {
    test::ProgramSandbox box;
    box.File("prog/config/config.ini",
             "[MethDel]\r\nSel=0x1F\r\nTo=" + box.Path("Junk") + "\r\n[WPos]\r\nx=-5\r\ny=12a\r\n");
    const IniFile ini(ConfigIniPath());
    // FileName gives back the path passed to the constructor.
    EXPECT_EQ(ini.FileName(), box.Path("prog/config/config.ini"));
    EXPECT_EQ(ini.ReadInteger("MethDel", "Sel", 9), 31);
    EXPECT_EQ(ini.ReadInteger("wpos", "X", 9), -5);
    EXPECT_EQ(ini.ReadInteger("WPos", "y", 9), 9);
    EXPECT_EQ(ini.ReadInteger("WPos", "h", 9), 9);
    EXPECT_EQ(ini.ReadString("MethDel", "To", "d"), box.Path("Junk"));
    EXPECT_EQ(ini.ReadString("MethDel", "From", "d"), "d");
}

// Each keys entry carries its own default, and a missing file gives all of them.
TEST(IniFile, KeyTableDefaultsApplyToAMissingFile) {
    test::ProgramSandbox box;
    const IniFile ini(ConfigIniPath());
    EXPECT_EQ(ini.ReadInteger(keys::Sel), 0);
    EXPECT_EQ(ini.ReadString(keys::To), "");
    for (const BoolKey& key : {keys::RemSel, keys::SinSub, keys::RemFold, keys::AutoSel})
        EXPECT_TRUE(ini.ReadBool(key)) << key.name;
    EXPECT_EQ(ini.ReadInteger(keys::WPosX), 10);
    EXPECT_EQ(ini.ReadInteger(keys::WPosY), 10);
    EXPECT_EQ(ini.ReadInteger(keys::WPosH), 550);
    EXPECT_EQ(ini.ReadInteger(keys::WPosW), 750);
    EXPECT_EQ(ini.ReadInteger(keys::WPosSplit), 260);
    EXPECT_FALSE(box.Exists("prog/config/config.ini")); // reading creates nothing
}

// Integers are written in decimal and booleans as 1 or 0. Each new section starts after a blank
// line, in the order the sections were first written. A value with a trailing space is put in
// quotes so that it reads back unchanged.
TEST(IniFile, WritesDecimalAndOneZeroInTheWritersOrder) {
    test::ProgramSandbox box;
    {
        IniFile ini(ConfigIniPath());
        ini.WriteInteger(keys::Sel, -1);
        ini.WriteString(keys::To, box.Path("Junk "));
        ini.WriteBool(keys::RemSel, true);
        ini.WriteBool(keys::SinSub, false);
        // INT_MIN is written out in full, "-2147483648", and reads back as INT_MIN.
        ini.WriteInteger(keys::WPosX, INT_MIN);
    }
    EXPECT_EQ(box.Read("prog/config/config.ini"),
              "[MethDel]\r\nSel=-1\r\nTo=\"" + box.Path("Junk ") +
                  "\"\r\n\r\n[Settings]\r\nRemSel=1\r\n"
                  "SinSub=0\r\n\r\n[WPos]\r\nx=-2147483648\r\n");
    const IniFile ini(ConfigIniPath());
    EXPECT_EQ(ini.ReadInteger(keys::Sel), -1);
    EXPECT_EQ(ini.ReadString(keys::To), box.Path("Junk "));
    EXPECT_TRUE(ini.ReadBool(keys::RemSel));
    EXPECT_FALSE(ini.ReadBool(keys::SinSub));
    EXPECT_EQ(ini.ReadInteger(keys::WPosX), INT_MIN);
}

// With no config folder, writing raises "Unable to write to <path>", and the folder is not
// created.
TEST(IniFile, MissingConfigFolderRaisesUnableToWrite) {
    test::ProgramSandbox box;
    std::filesystem::remove(box.Native("prog/config"));
    // Making an IniFile for a file in a missing folder raises nothing; only the write fails.
    IniFile ini(ConfigIniPath());
    try {
        ini.WriteInteger(keys::Sel, 1);
        FAIL() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), "Unable to write to " + box.Path("prog/config/config.ini"));
    }
    EXPECT_FALSE(box.Exists("prog/config")); // the folder is never created
}

// Each write reaches the file at once: the Sel written first survives in the renamed copy. A
// folder placed where config.ini was makes the next write raise.
TEST(IniFile, WriterStopsAtTheFailingKey) {
    test::ProgramSandbox box;
    IniFile ini(ConfigIniPath());
    ini.WriteInteger(keys::Sel, 2);
    // The file turns into something that cannot be written: the next key fails, earlier stay.
    std::filesystem::rename(box.Native("prog/config/config.ini"), box.Native("prog/saved.ini"));
    box.Folder("prog/config/config.ini");
    EXPECT_THROW(ini.WriteString(keys::To, box.Path()), Exception);
    EXPECT_EQ(box.Read("prog/saved.ini"), "[MethDel]\r\nSel=2\r\n");
}

// Values holding LF, CRLF or NUL are refused with an error naming the key, and the file keeps its
// old content.
TEST(IniFile, LineBreakInAValueIsRefusedAndNothingWritten) {
    test::ProgramSandbox box;
    const std::string old = "[MethDel]\r\nTo=" + box.Path("old") + "\r\n";
    box.File("prog/config/config.ini", old);
    IniFile ini(ConfigIniPath());
    for (const std::string& value :
         {box.Path("a\nb"), box.Path("a\r\n[Settings]"), std::string("a\0b", 3)}) {
        try {
            ini.WriteString(keys::To, value);
            FAIL() << "no error raised";
        } catch (const Exception& e) {
            EXPECT_EQ(e.what(), "Unable to write to " + box.Path("prog/config/config.ini") +
                                    ". The value of To holds a line break or NUL");
        }
    }
    EXPECT_EQ(box.Read("prog/config/config.ini"), old);
}

} // namespace
