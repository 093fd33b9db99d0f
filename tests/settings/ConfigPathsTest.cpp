#include "settings/ConfigPaths.h"
#include "support/ProgramSandbox.h"
#include "engine/Mask.h"
#include "platform/Files.h"
#include "settings/LineList.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace sweepora;

namespace {

TEST(ConfigPaths, ConfigIniSitsBesideTheProgramWhateverTheCurrentDirectory) {
    test::ProgramSandbox box;
    EXPECT_EQ(ProgramFolder(), "T:\\prog\\");
    EXPECT_EQ(ConfigIniPath(), "T:\\prog\\config\\config.ini");
    std::filesystem::current_path(box.Native("prog/config"));
    EXPECT_EQ(ConfigIniPath(), "T:\\prog\\config\\config.ini");
}

TEST(ConfigPaths, ProgramFolderIsCutAfterTheLastBackslashOrColon) {
    test::ProgramSandbox box;
    OverrideModuleFileName("C:\\Tools\\program.exe");
    EXPECT_EQ(ConfigIniPath(), "C:\\Tools\\config\\config.ini");
    OverrideModuleFileName("D:program.exe");
    EXPECT_EQ(ConfigIniPath(), "D:config\\config.ini");
    OverrideModuleFileName("T:\\a.b\\c d\\x");
    EXPECT_EQ(ProgramFolder(), "T:\\a.b\\c d\\");
}

TEST(ConfigPaths, RelativeNamesOfTheLists) {
    EXPECT_STREQ(ExtIniName, "config\\ext.ini");
    EXPECT_STREQ(FoldersIniName, "config\\folders.ini");
    EXPECT_STREQ(ProtectIniName, "config\\protect.ini");
}

// The build puts the shipped config folder beside the executables, this test's included.
TEST(DefaultConfig, ShipsMasksProtectedFoldersAndAnEmptyFolderListButNoSettings) {
    const std::string folder = ProgramFolder() + "config\\";
    ASSERT_NE(folder, "config\\");
    const auto masks = LoadLines(folder + "ext.ini");
    EXPECT_EQ(LoadLines(folder + "folders.ini").size(), 0u);
    EXPECT_EQ(GetFileAttributes(folder + "config.ini"), InvalidFileAttributes);
    ASSERT_GE(masks.size(), 5u);

    const char* junk[] = {"~WRL0001.tmp", "setup.TMP", "Thumbs.db",        ".DS_Store",
                          "x.temp",       "x.$$$",     "thumbcache_96.db", "help.GID"};
    // Besides documents: files that systems and programs keep on purpose (backups, editor swap
    // files with unsaved work, locks of open documents, the crypto library's signatures,
    // fragments that a disk check recovered).
    const char* documents[] = {
        "report.docx",     "notes.txt",    "photo.jpg",          "thesis.pdf",
        "budget.xlsx",     "main.cpp",     "Makefile",           "song.mp3",
        "archive.zip",     "contacts.db",  "template.dotx",      "index.html",
        "report.docx.bak", "notes.txt~",   ".notes.txt.swp",     ".notes.txt.swo",
        "libsoftokn3.chk", "FILE0000.CHK", ".~lock.report.odt#", "~$report.docx"};
    for (const std::string& line : masks) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), ';') << line;
        const CompiledMask mask(line.substr(0, line.size() - 1));
        for (const char* name : documents)
            EXPECT_FALSE(mask.Matches(name)) << line << " matches " << name;
    }
    for (const char* name : junk) {
        bool matched = false;
        for (const std::string& line : masks)
            matched = matched || CompiledMask(line.substr(0, line.size() - 1)).Matches(name);
        EXPECT_TRUE(matched) << name;
    }

    const auto protectedFolders = LoadLines(folder + "protect.ini");
    EXPECT_FALSE(protectedFolders.empty());
    for (const std::string& line : protectedFolders)
        EXPECT_EQ(line.substr(1, 2), ":\\") << line; // full Windows paths
}

} // namespace
