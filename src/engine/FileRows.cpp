/*
 * Compiles each mask of a filter text once, keeping an empty slot with the error text for any mask
 * that fails.
 */
#include "engine/FileRows.h"

#include "engine/JunkSearch.h"

namespace sweepora {

SearchMasks::SearchMasks(const std::string& filterText) {
    std::vector<std::string> maskList;
    SplitText(filterText, ";", maskList);
    for (const std::string& mask : maskList) {
        try {
            masks.emplace_back(CompiledMask(mask), std::string());
        } catch (const MaskException& e) {
            // Held here and raised only at the first file name tested.
            masks.emplace_back(std::nullopt, e.what());
            allValid_ = false;
        }
    }
}

} // namespace sweepora
