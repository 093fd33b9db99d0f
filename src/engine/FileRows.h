#pragma once
// The part of a search that turns a listed file into result rows: the masks, compiled once, and
// the test of one name against them. Shared by the one-thread and the parallel search.
#include "engine/Mask.h"
#include "engine/ResultEntry.h"
#include "platform/FolderListing.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sweepora {

// The masks of a filter text (separated by ";"). A mask that does not compile keeps its error,
// which is raised at the first file name it is tested against. Read-only once made, so the
// threads of one search share it.
class SearchMasks {
public:
    explicit SearchMasks(const std::string& filterText);
    // False when some mask did not compile.
    bool AllValid() const { return allValid_; }

    std::vector<std::pair<std::optional<CompiledMask>, std::string>> masks;

private:
    bool allValid_ = true;
};

// Tests files against the masks and makes their rows; one per thread, since it keeps its row and
// the decoded name between files so that their texts keep their storage.
class FileRows {
public:
    explicit FileRows(const SearchMasks& masks) : masks_(masks) { row_.TextsFromValues = true; }

    // Calls emit(row) for the file the listing has just returned, once per mask its name matches.
    // Its details are read at the first match; a file gone by then gives no row.
    template <typename Emit>
    void TestFile(FolderListing& listing, FindData& entry, const std::string& path, Emit&& emit) {
        const std::string& name = entry.name;
        const bool ascii = IsAscii(name);
        if (!ascii)
            DecodeName(name, name_);
        bool detailed = false;
        int maskIndex = -1;
        for (const auto& [mask, error] : masks_.masks) {
            ++maskIndex;
            if (!mask)
                throw MaskException(error);
            const bool match = ascii ? mask->MatchesAscii(name.data(), name.size())
                                     : mask->Matches(name_.data(), name_.size());
            if (!match)
                continue;
            if (!detailed) {
                if (!listing.Details(entry))
                    return; // gone since the folder was read: nothing to list
                row_.File = entry.name;
                row_.Path = path;
                row_.SizeBytes = static_cast<std::int64_t>(entry.size);
                row_.CreationTime = entry.creationTime;
                row_.ModifiedTime = entry.lastWriteTime;
                row_.AttributeBits = static_cast<std::uint16_t>(entry.attributes);
                row_.Id = entry.id;
                detailed = true;
            }
            row_.MaskIndex = maskIndex;
            emit(row_);
        }
    }

private:
    static bool IsAscii(const std::string& name) {
        for (const char c : name)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }

    const SearchMasks& masks_;
    std::vector<char32_t> name_;
    ResultEntry row_;
};

} // namespace sweepora
