#include "targets/DrivePanel.h"
#include "engine/DisplayTexts.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;
using sweepora::test::TestDrive;

TEST(DriveRows, OnlyFixedAndRemovableDrivesGetRows) {
    test::Sandbox box;
    const std::string r = box.Root().string();
    InstallDriveTable(
        {TestDrive('C', "/", DriveType::Fixed, "System"),
         TestDrive('D', r, DriveType::Fixed, "Data"), TestDrive('E', r, DriveType::Removable, ""),
         TestDrive('F', r, DriveType::CdRom, "CD"), TestDrive('G', r, DriveType::Remote, "Net"),
         TestDrive('H', r, DriveType::RamDisk, "Ram"), TestDrive('I', r, DriveType::Unknown, "?"),
         // a removable drive whose medium is gone is still listed
         TestDrive('J', r + "/nomedia", DriveType::Removable, "Old")});
    std::vector<std::string> rows;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (const auto row = DriveRowFor(letter))
            rows.push_back(row->caption + "|" + row->typeText + "|" + row->label);
    EXPECT_EQ(rows, (std::vector<std::string>{"C:|Fixed (HDD)|System", "D:|Fixed (HDD)|Data",
                                              "E:|Removable|", "J:|Removable|"}));
}

TEST(DrivePanel, DriveCaptionsAreTwoCharactersOrFewer) {
    EXPECT_TRUE(IsDriveCaption("C:"));
    EXPECT_TRUE(IsDriveCaption("D"));
    EXPECT_TRUE(IsDriveCaption(""));
    EXPECT_TRUE(IsDriveCaption("\xC3\x84:")); // two characters, three bytes
    EXPECT_FALSE(IsDriveCaption("D:\\"));
    EXPECT_FALSE(IsDriveCaption("D:\\Data"));
}

TEST(DrivePanel, TextsWithTheirExactSpacing) {
    test::Sandbox box;
    box.SizedFile("big", 4096);
    InstallDriveTable({TestDrive('C', "/", DriveType::Fixed, "System"),
                       TestDrive('D', box.Root(), DriveType::Fixed, "Data", 0x00C0FFEE, "vfat"),
                       TestDrive('E', box.Root().string(), DriveType::Removable, "")});
    const DrivePanelTexts d = DrivePanelTextsFor("D:");
    EXPECT_EQ(d.path, "D:");
    EXPECT_EQ(d.label, "Label:" + std::string(16, ' ') + "Data");
    EXPECT_EQ(d.fileSystem, "File System:" + std::string(6, ' ') + "vfat");
    EXPECT_EQ(d.serial, "Serial \xE2\x84\x96:" + std::string(12, ' ') + "00C0FFEE");
    const std::string total = DiskTotalText("D:");
    EXPECT_NE(total, "0 b"); // the sandbox's real volume
    EXPECT_EQ(d.totalSize, "Total Size:" + std::string(9, ' ') + total);
    EXPECT_EQ(d.freeSpace.substr(0, 18), "Free Space:" + std::string(7, ' '));
    EXPECT_EQ(DrivePanelTextsFor("E:").label, "Label:" + std::string(16, ' ') + "[None]");
}

TEST(DrivePanel, ADriveWhoseQueriesFailShowsEmptyTextsAndZeroSizes) {
    test::Sandbox box;
    InstallDriveTable(
        {TestDrive('C', "/", DriveType::Fixed, "System"),
         TestDrive('R', (box.Root() / "nomedia").string(), DriveType::Removable, "X")});
    for (const char* caption : {"R:", "Q:"}) {
        const DrivePanelTexts d = DrivePanelTextsFor(caption);
        EXPECT_EQ(d.path, caption);
        EXPECT_EQ(d.label, "Label:                [None]");
        EXPECT_EQ(d.fileSystem, "File System:      ");
        EXPECT_EQ(d.serial, "Serial \xE2\x84\x96:            00000000");
        EXPECT_EQ(d.totalSize, "Total Size:         0 b");
        EXPECT_EQ(d.freeSpace, "Free Space:       0 b");
    }
}
