/*
 * Tests how drives reach the target list and the drive panel: DriveRows keeps only fixed and
 * removable drives, IsDriveCaption tells a drive's caption from a folder's, and DrivePanelTextsFor
 * builds the panel's padded texts. Each test installs a drive table over sandbox folders, and
 * CaptionOf and TopOf give the caption and top path each system expects. Failed volume queries
 * must still give complete texts with empty values and zero sizes.
 */
#include "targets/DrivePanel.h"
#include "engine/DisplayTexts.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;
using sweepora::test::TestDrive;

namespace {

// A drive's caption in the target list and the path of its top folder, by the system's rule:
// "D:" and "D:\" on Windows, the mount point on Linux.
std::string CaptionOf(char letter, const std::string& root) {
#ifdef _WIN32
    (void)root;
    return std::string(1, letter) + ":";
#else
    (void)letter;
    return root;
#endif
}

std::string TopOf(char letter, const std::string& root) {
#ifdef _WIN32
    (void)root;
    return std::string(1, letter) + ":\\";
#else
    (void)letter;
    return root;
#endif
}

} // namespace

// Each row is joined as caption|type|label|top path so that one comparison checks every field in
// order.
TEST(DriveRows, OnlyFixedAndRemovableDrivesGetRows) {
    test::Sandbox box;
    const auto at = [&](const char* folder) { return box.Native(folder).string(); };
    // No folder is made for J, so its root stays missing.
    for (const char* folder : {"d", "e", "f", "g", "h", "i"})
        box.Folder(folder);
    InstallDriveTable({TestDrive('C', "/", DriveType::Fixed, "System"),
                       TestDrive('D', at("d"), DriveType::Fixed, "Data"),
                       TestDrive('E', at("e"), DriveType::Removable, ""),
                       TestDrive('F', at("f"), DriveType::CdRom, "CD"),
                       TestDrive('G', at("g"), DriveType::Remote, "Net"),
                       TestDrive('H', at("h"), DriveType::RamDisk, "Ram"),
                       TestDrive('I', at("i"), DriveType::Unknown, "?"),
                       // a removable drive whose medium is gone is still listed
                       TestDrive('J', at("nomedia"), DriveType::Removable, "Old")});
    std::vector<std::string> rows;
    for (const DriveRow& row : DriveRows())
        rows.push_back(row.caption + "|" + row.typeText + "|" + row.label + "|" + row.rootPath);
    const auto expected = [](char letter, const std::string& root, const std::string& texts) {
        return CaptionOf(letter, root) + "|" + texts + "|" + TopOf(letter, root);
    };
    // The CD-ROM, network, RAM and unknown drives are dropped; the rest keep the table's order,
    // and J is listed even though its root is missing.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        expected('C', "/", "Fixed (HDD)|System"),
                        expected('D', at("d"), "Fixed (HDD)|Data"),
                        expected('E', at("e"), "Removable|"),
                        expected('J', at("nomedia"), "Removable|"),
                    }));
}

#ifdef _WIN32
// On Windows the test depends only on length: two characters or fewer, the empty caption included,
// make a drive caption.
TEST(DrivePanel, DriveCaptionsAreTwoCharactersOrFewer) {
    EXPECT_TRUE(IsDriveCaption("C:"));
    EXPECT_TRUE(IsDriveCaption("D"));
    EXPECT_TRUE(IsDriveCaption(""));
    EXPECT_TRUE(IsDriveCaption("\xC3\x84:")); // two characters, three bytes
    EXPECT_FALSE(IsDriveCaption("D:\\"));
    EXPECT_FALSE(IsDriveCaption("D:\\Data"));
}
#else
TEST(DrivePanel, DriveCaptionsAreTheMountPointsOfListedDrives) {
    test::Sandbox box;
    // Only "/" and the sandbox's own caption count as drives; a folder inside the sandbox, an
    // unknown path, a Windows-style caption and "" do not.
    const std::pair<std::string, bool> cases[] = {
        {"/", true},         {box.Caption(), true}, {box.Path("Data"), false},
        {"/nowhere", false}, {"C:", false},         {"", false},
    };
    for (const auto& [caption, drive] : cases)
        EXPECT_EQ(IsDriveCaption(caption), drive) << caption;
}
#endif

TEST(DrivePanel, TextsWithTheirExactSpacing) {
    test::Sandbox box;
    box.SizedFile("big", 4096);
    box.Folder("e");
    const std::string e = box.Native("e").string();
    // D sits at the sandbox root so its size queries reach a real volume, while its label, serial
    // and file system come from the table.
    InstallDriveTable({TestDrive('C', "/", DriveType::Fixed, "System"),
                       TestDrive('D', box.Root(), DriveType::Fixed, "Data", 0x00C0FFEE, "vfat"),
                       TestDrive('E', e, DriveType::Removable, "")});
    const std::string caption = CaptionOf('D', box.Root().string());
    const DrivePanelTexts d = DrivePanelTextsFor(caption);
    EXPECT_EQ(d.path, caption);
    // The padding is exact: 16 spaces after "Label:", 6 after "File System:", 12 after the
    // serial's caption, 9 after "Total Size:" and 7 after "Free Space:".
    EXPECT_EQ(d.label, "Label:" + std::string(16, ' ') + "Data");
    EXPECT_EQ(d.fileSystem, "File System:" + std::string(6, ' ') + "vfat");
    EXPECT_EQ(d.serial, "Serial \xE2\x84\x96:" + std::string(12, ' ') + "00C0FFEE");
    // The expected total comes from DiskTotalText, because the size depends on the volume the
    // sandbox sits on.
    const std::string total = DiskTotalText(caption);
    EXPECT_NE(total, "0 b"); // the sandbox's real volume
    EXPECT_EQ(d.totalSize, "Total Size:" + std::string(9, ' ') + total);
    // Only the caption and its padding are compared, because the free space changes while the test
    // runs.
    EXPECT_EQ(d.freeSpace.substr(0, 18), "Free Space:" + std::string(7, ' '));
    // An empty label is shown as "[None]".
    EXPECT_EQ(DrivePanelTextsFor(CaptionOf('E', e)).label,
              "Label:" + std::string(16, ' ') + "[None]");
}

#ifndef _WIN32
// A Linux drive is named by its mount point (shown decoded) and known by its file system's
// UUID where it has one, else by its serial.
TEST(DrivePanel, ALinuxDriveShowsItsMountPointAndUuid) {
    test::Sandbox box;
    const std::string uuid = "2f6c0a1e-93b4-4d0c-8f1a-5e7d2c9b4a10";
    // The folder name holds the byte 0xFF, which is not valid UTF-8, so the displayed path differs
    // from the caption.
    const std::string odd = box.Native("m\xFF").string();
    std::filesystem::create_directory(odd);
    DriveInfo withUuid = TestDrive('D', box.Root(), DriveType::Fixed, "Data", 0x1234, "ext4");
    withUuid.uuid = uuid;
    InstallDriveTable({TestDrive('C', "/", DriveType::Fixed, "System"), withUuid,
                       TestDrive('E', odd, DriveType::Removable, "", 0xAB, "vfat")});
    const struct {
        std::string caption, path, serial;
    } cases[] = {
        {box.Caption(), box.Caption(), uuid},
        {odd, box.Path("m\xEF\xBF\xBD"), "000000AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const DrivePanelTexts d = DrivePanelTextsFor(c.caption);
        EXPECT_EQ(d.path, c.path);
        EXPECT_EQ(d.serial, "Serial \xE2\x84\x96:" + std::string(12, ' ') + c.serial);
        // Both roots lie on the sandbox's real volume, so the total size must not be zero.
        EXPECT_NE(d.totalSize, "Total Size:         0 b");
    }
}
#endif

TEST(DrivePanel, ADriveWhoseQueriesFailShowsEmptyTextsAndZeroSizes) {
    test::Sandbox box;
    const std::string nomedia = (box.Root() / "nomedia").string();
    InstallDriveTable({TestDrive('C', "/", DriveType::Fixed, "System"),
                       TestDrive('R', nomedia, DriveType::Removable, "X")});
#ifdef _WIN32
    // On Windows a drive letter that has no entry in the table.
    const std::string noDrive = "Q:"; // a letter without a drive
#else
    // On Linux a path inside the sandbox that names no listed drive.
    const std::string noDrive = box.Path("nodrive");
#endif
    for (const std::string& caption : {CaptionOf('R', nomedia), noDrive}) {
        const DrivePanelTexts d = DrivePanelTextsFor(caption);
        EXPECT_EQ(d.path, caption);
        // The table's label "X" for R is not used: once the query fails, the label shows "[None]"
        // for both captions.
        EXPECT_EQ(d.label, "Label:                [None]");
        EXPECT_EQ(d.fileSystem, "File System:      ");
        EXPECT_EQ(d.serial, "Serial \xE2\x84\x96:            00000000");
        EXPECT_EQ(d.totalSize, "Total Size:         0 b");
        EXPECT_EQ(d.freeSpace, "Free Space:       0 b");
    }
}
