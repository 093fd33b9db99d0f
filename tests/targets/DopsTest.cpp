/*
 * Tests GetVolumeInfoLines against drive tables installed with InstallDriveTable, whose entries
 * come from Drive. The lines follow a fixed order: label, serial as eight hex digits, component
 * length, flags in hex after "$", then file system. The check routine cases from the check list
 * tests are repeated here on a local Ticks list.
 */
#include "targets/Dops.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;

namespace {

// A drive entry whose label is "Disk " plus its letter and whose file system is always ntfs; only
// the serial, flags and component length vary.
DriveInfo Drive(char letter, const std::string& root, std::uint32_t serial, std::uint32_t flags,
                std::uint32_t compLen = 255) {
    DriveInfo d;
    d.letter = letter;
    d.root = root;
    d.label = "Disk " + std::string(1, letter);
    d.serial = serial;
    d.flags = flags;
    d.maxComponentLength = compLen;
    d.fileSystem = "ntfs";
    return d;
}

// Rows with ticks; records every change notification in order.
struct Ticks : CheckList {
    std::vector<bool> rows;
    std::vector<std::pair<int, bool>> notifications;
    mutable int countCalls = 0;
    explicit Ticks(std::vector<bool> r) : rows(std::move(r)) {}
    // Counts reads of the row count, which each routine must do once.
    int Count() const override {
        ++countCalls;
        return static_cast<int>(rows.size());
    }
    bool Checked(int row) const override { return rows.at(row); }
    void SetChecked(int row, bool checked) override {
        rows.at(row) = checked;
        notifications.emplace_back(row, checked);
    }
};

} // namespace

// The caller's own line "earlier" must stay first, with the drive's five lines appended after it.
TEST(GetVolumeInfoLines, AppendsFiveLinesAfterTheCallersOwn) {
    test::Sandbox box;
    const std::string root = box.Root().string();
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
        // The table is installed again for each case, so drive E carries that case's serial, flags
        // and length.
        InstallDriveTable({Drive('C', "/", 1, 1), Drive('E', root, c.serial, c.flags, c.compLen)});
        std::vector<std::string> lines{"earlier"};
        GetVolumeInfoLines("E:\\", lines);
        EXPECT_EQ(lines, (std::vector<std::string>{"earlier", "Disk E", c.serialLine, c.compLine,
                                                   c.flagsLine, "ntfs"}));
    }
}

TEST(GetVolumeInfoLines, AFailedQueryGivesEmptyTextsAndZeros) {
    test::Sandbox box;
    // R's root is a folder the sandbox never creates and Q has no entry at all; both queries fail.
    InstallDriveTable({Drive('C', "/", 1, 1), Drive('R', (box.Root() / "nomedia").string(), 9, 9)});
    for (const char* root : {"R:\\", "Q:\\"}) {
        std::vector<std::string> lines;
        GetVolumeInfoLines(root, lines);
        // A failed query still gives five lines: empty label and file system, serial 00000000 and
        // zero length and flags.
        EXPECT_EQ(lines,
                  (std::vector<std::string>{"", "00000000", "CompLen = 0", "Flags = $0000", ""}))
            << root;
    }
}

// Each case gives a routine, the ticks before and after it, and the notifications expected;
// unchanged rows produce none.
TEST(CheckRoutines, ChangeOnlyWhatDiffersWithOneNotificationEach) {
    using Notes = std::vector<std::pair<int, bool>>;
    const struct {
        void (*routine)(CheckList&);
        std::vector<bool> before, after;
        Notes notes;
    } cases[] = {
        {CheckAllItems,
         {false, false, false},
         {true, true, true},
         {{0, true}, {1, true}, {2, true}}},
        {CheckAllItems, {true, true}, {true, true}, {}},
        {CheckAllItems, {true, false, true}, {true, true, true}, {{1, true}}},
        {UncheckAllItems, {true, false, true}, {false, false, false}, {{0, false}, {2, false}}},
        {UncheckAllItems, {false}, {false}, {}},
        {InvertChecks,
         {true, false, true, false},
         {false, true, false, true},
         {{0, false}, {1, true}, {2, false}, {3, true}}},
        {InvertChecks, {}, {}, {}},
        {CheckAllItems, {}, {}, {}},
    };
    for (const auto& c : cases) {
        Ticks list(c.before);
        c.routine(list);
        EXPECT_EQ(list.rows, c.after);
        EXPECT_EQ(list.notifications, c.notes);
        EXPECT_EQ(list.countCalls, 1); // the row count is read once
    }
}

TEST(CheckRoutines, InvertTwiceRestoresTheTicks) {
    Ticks list({true, false, false, true, true});
    InvertChecks(list);
    InvertChecks(list);
    EXPECT_EQ(list.rows, (std::vector<bool>{true, false, false, true, true}));
    // Five rows inverted twice change every row each time: 5 × 2 = 10 notifications.
    EXPECT_EQ(list.notifications.size(), 10u);
}
