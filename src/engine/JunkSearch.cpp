#include "engine/JunkSearch.h"

#include "engine/FileRows.h"
#include "engine/ParallelSearch.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"

#include <algorithm>
#include <thread>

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

// The search on the calling thread alone: a plain walk, each folder read when it is met.
class JunkSearch {
public:
    JunkSearch(const SearchMasks& masks, ResultSink& sink, bool includeSubfolders,
               const ProtectedFolderSet& protectedFolders)
        : sink_(sink), includeSubfolders_(includeSubfolders), protected_(protectedFolders),
          rows_(masks) {}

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
                rows_.TestFile(listing, entry, path, [this](const ResultEntry& row) {
                    sink_.AppendResult(row);
                    TotalFoundSize += row.SizeBytes;
                });
            }
        } while (listing.FindNext(entry));
    }

    ResultSink& sink_;
    const bool includeSubfolders_;
    const ProtectedFolderSet& protected_;
    bool stopped_ = false;
    FileRows rows_;
};

} // namespace

unsigned DefaultSearchThreads() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(4 * cores, 4u, MaxSearchThreads);
}

bool FindJunkFiles(const std::string& folder, const std::string& filterText, ResultSink& resultList,
                   bool includeSubfolders, const ProtectedFolderSet& protectedFolders,
                   unsigned threads) {
    const SearchMasks masks(filterText);
    if (threads == 0)
        threads = DefaultSearchThreads();
    threads = std::min(threads, MaxSearchThreads);
    // Resolved once, here: the walk below follows no link, so every folder it reaches, and every
    // comparison with a protected folder, is about a real place.
    const auto real = ResolveLinks(folder);
    if (!real) {
        resultList.ProcessMessages(); // as for any folder visited, listed or not
        return true;                  // missing, or its real place lies on no drive
    }
    // An invalid mask raises at the first file tested, which only the one-thread walk meets in
    // its own order; one folder alone gains nothing from helpers.
    if (threads > 1 && includeSubfolders && masks.AllValid())
        return SearchInParallel(*real, masks, resultList, protectedFolders, threads);
    JunkSearch search(masks, resultList, includeSubfolders, protectedFolders);
    search.Search(*real);
    return !search.Stopped();
}

} // namespace sweepora
