/*
 * Builds the five volume information lines from one GetVolumeInformation query. It also gives a
 * plain form of the tick commands over its own CheckList, with no held rows and no gathering of
 * notifications.
 */
#include "targets/Dops.h"

#include "platform/Volumes.h"

#include <cstdio>

namespace sweepora {

void GetVolumeInfoLines(const std::string& root, std::vector<std::string>& lines) {
    VolumeInformation info;
    GetVolumeInformation(root, info); // a failed query leaves empty texts and zeros
    char serial[16];
    // The serial is zero-padded to eight digits and the flags to at least four, so a failed query
    // reads "00000000" and "0000".
    std::snprintf(serial, sizeof serial, "%08X", info.serial);
    char flags[16];
    std::snprintf(flags, sizeof flags, "%04X", info.flags);
    lines.push_back(info.label);
    lines.push_back(serial);
    lines.push_back("CompLen = " + std::to_string(info.maxComponentLength));
    lines.push_back(std::string("Flags = $") + flags);
    lines.push_back(info.fileSystemName);
}

namespace {

template <typename NewTick> void SetEveryTick(CheckList& list, NewTick newTick) {
    // The count is read once before the loop, so rows added during it are not visited.
    const int count = list.Count();
    for (int row = 0; row < count; ++row) {
        const bool was = list.Checked(row);
        const bool wanted = newTick(was);
        if (wanted != was)
            list.SetChecked(row, wanted);
    }
}

} // namespace

void CheckAllItems(CheckList& list) {
    SetEveryTick(list, [](bool) { return true; });
}

void UncheckAllItems(CheckList& list) {
    SetEveryTick(list, [](bool) { return false; });
}

void InvertChecks(CheckList& list) {
    SetEveryTick(list, [](bool was) { return !was; });
}

} // namespace sweepora
