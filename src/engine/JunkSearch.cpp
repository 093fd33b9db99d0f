#include "engine/JunkSearch.h"

#include "engine/Mask.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace sweepora {

std::int64_t TotalFoundSize = 0;

void SplitText(const std::string& text, const std::string& separator,
               std::vector<std::string>& list) {
    list.clear();
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            list.push_back(text.substr(start));
            return;
        }
        list.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

namespace {

// One search: the masks are compiled once for the whole tree. A mask that does not compile
// keeps its error, which is raised at the first file name it is tested against.
class JunkSearch {
public:
    JunkSearch(const std::string& filterText, ResultSink& sink, bool includeSubfolders,
               const ProtectedFolderSet& protectedFolders)
        : sink_(sink), includeSubfolders_(includeSubfolders), protected_(protectedFolders) {
        row_.TextsFromValues = true;
        std::vector<std::string> maskList;
        SplitText(filterText, ";", maskList);
        for (const std::string& mask : maskList) {
            try {
                masks_.emplace_back(CompiledMask(mask), std::string());
            } catch (const MaskException& e) {
                masks_.emplace_back(std::nullopt, e.what());
            }
        }
    }

    // The root: searched on its own volume, whatever the protected folders say.
    void Search(const std::string& folder) { Search(folder, nullptr); }

    bool Stopped() const { return stopped_; }

private:
    void Search(const std::string& folder, const std::uint64_t* volume) {
        if (stopped_)
            return;
        const std::string path = WithFinalSeparator(folder);
        if (!sink_.FolderPass(path)) {
            // No further folder is listed; the folders already open finish their own files.
            stopped_ = true;
            return;
        }
        FolderListing listing;
        FindData entry;
        const bool listed = volume ? listing.FindFirstOnVolume(path + "*.*", *volume, entry)
                                   : listing.FindFirst(path + "*.*", entry);
        if (!listed) {
            sink_.FolderNotListed(path);
            return;
        }
        const std::uint64_t here = listing.Volume();
        do {
            if (entry.attributes & faDirectory) {
                if (includeSubfolders_ && entry.name != "." && entry.name != "..") {
                    std::string sub = path + entry.name;
                    // After a stop, each call returns at once.
                    if (!protected_.Contains(sub))
                        Search(sub, &here);
                    else
                        for (const std::string& reopened : protected_.ReopenedBelow(sub))
                            Search(reopened, &here);
                }
            } else {
                TestFile(listing, entry, path);
            }
        } while (listing.FindNext(entry));
    }

    void TestFile(FolderListing& listing, FindData& entry, const std::string& path) {
        const std::string& name = entry.name;
        const bool ascii = std::all_of(name.begin(), name.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii)
            DecodeName(name, name_);
        bool detailed = false;
        int maskIndex = -1;
        for (const auto& [mask, error] : masks_) {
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
                // One row object for the whole search, so its texts keep their storage.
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
            sink_.AppendResult(row_);
            TotalFoundSize += static_cast<std::int64_t>(entry.size);
        }
    }

    ResultSink& sink_;
    const bool includeSubfolders_;
    const ProtectedFolderSet& protected_;
    bool stopped_ = false;
    std::vector<std::pair<std::optional<CompiledMask>, std::string>> masks_;
    std::vector<char32_t> name_;
    ResultEntry row_;
};

} // namespace

bool FindJunkFiles(const std::string& folder, const std::string& filterText, ResultSink& resultList,
                   bool includeSubfolders, const ProtectedFolderSet& protectedFolders) {
    JunkSearch search(filterText, resultList, includeSubfolders, protectedFolders);
    // Resolved once, here: the walk below follows no link, so every folder it reaches, and every
    // comparison with a protected folder, is about a real place.
    const auto real = ResolveLinks(folder);
    if (!real) {
        resultList.ProcessMessages(); // as for any folder visited, listed or not
        return true;                  // missing, or its real place lies on no drive
    }
    search.Search(*real);
    return !search.Stopped();
}

} // namespace sweepora
