/*
 * Tests GetVolumeInfoLines against a drive table installed by the test. Each case checks the order
 * and text of the five lines it appends: caption, serial, component length, flags and file system.
 * It also checks that a root whose query fails still yields five lines, with empty texts and
 * zeros.
 */
#include "targets/VolumeInfo.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;

namespace {

// Builds a fixed drive with the caption "Disk " plus its letter and the file system "ntfs", then
// overrides the flags and the component length (255 unless given).
DriveInfo Drive(char letter, const std::string& root, std::uint32_t serial, std::uint32_t flags,
                std::uint32_t compLen = 255) {
    DriveInfo d = test::TestDrive(letter, root, DriveType::Fixed, "Disk " + std::string(1, letter),
                                  serial, "ntfs");
    d.flags = flags;
    d.maxComponentLength = compLen;
    return d;
}

// The path the program uses for a drive's top folder: "E:\" on Windows, the mount point on Linux.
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

TEST(GetVolumeInfoLines, AppendsFiveLinesAfterTheCallersOwn) {
    test::Sandbox box;
    const std::string root = box.Root().string();
    // Serials print as eight zero-padded uppercase hex digits (0xAB gives "000000AB"). Flags print
    // as "$" and at least four hex digits, growing when needed (6 gives "$0006", 0x10000 gives
    // "$10000").
    const struct {
        std::uint32_t serial, flags, compLen;
        const char *serialLine, *flagsLine, *compLine;
    } cases[] = {
        {0x1234ABCD, 0x3E40FF, 255, "1234ABCD", "Flags = $3E40FF", "CompLen = 255"},
        {0xAB, 6, 12, "000000AB", "Flags = $0006", "CompLen = 12"},
        {0xFFFFFFFF, 0, 0, "FFFFFFFF", "Flags = $0000", "CompLen = 0"},
        {0, 0x10000, 255, "00000000", "Flags = $10000", "CompLen = 255"},
    };
    for (const auto& c : cases) {
        // The table is installed again on each pass so that E carries this case's values, while C
        // at "/" stays present and the lookup must go by root.
        InstallDriveTable({Drive('C', "/", 1, 1), Drive('E', root, c.serial, c.flags, c.compLen)});
        // The line already in the vector must survive, which shows the function appends rather
        // than replaces.
        std::vector<std::string> lines{"earlier"};
        GetVolumeInfoLines(TopOf('E', root), lines);
        EXPECT_EQ(lines, (std::vector<std::string>{"earlier", "Disk E", c.serialLine, c.compLine,
                                                   c.flagsLine, "ntfs"}));
    }
}

TEST(GetVolumeInfoLines, AFailedQueryGivesEmptyTextsAndZeros) {
    test::Sandbox box;
    const std::string nomedia = (box.Root() / "nomedia").string();
    // R is listed at a path the test does not create, and on Windows Q is absent from the table.
    // Both roots must give the same zeroed lines.
    InstallDriveTable({Drive('C', "/", 1, 1), Drive('R', nomedia, 9, 9)});
#ifdef _WIN32
    const std::string noDrive = "Q:\\"; // a letter without a drive
#else
    const std::string noDrive = box.Path("nodrive");
#endif
    for (const std::string& root : {TopOf('R', nomedia), noDrive}) {
        std::vector<std::string> lines;
        GetVolumeInfoLines(root, lines);
        EXPECT_EQ(lines,
                  (std::vector<std::string>{"", "00000000", "CompLen = 0", "Flags = $0000", ""}))
            << root;
    }
}
