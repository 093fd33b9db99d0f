#include "engine/ParallelSearch.h"

#include "engine/JunkSearch.h"
#include "platform/FolderListing.h"
#include "platform/PathRules.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace sweepora {
namespace {

// Folders read ahead of the one the sink is at, at most. Bounds what waits in memory when the
// sink is slower than the disk; the folders still to read are a queue of paths, never a tree.
constexpr std::size_t MaxReadAhead = 2048;

// One folder of the walk: waiting in the queue, being read, or read and waiting for the sink.
struct Folder {
    enum class State { Waiting, Reading, Read };

    std::string path; // with a final separator
    // The folder's place in a one-thread walk: the walk reaches folders in the order of these
    // keys (a key that is the start of another comes first).
    std::vector<std::uint32_t> key;
    bool root = false;
    std::uint64_t volume = 0;                 // of the parent: the folder must lie on it
    std::shared_ptr<const FolderHold> parent; // the parent kept open, when it could be
    State state = State::Waiting;

    // What reading gave: the rows, and the subfolders at their places among the rows.
    bool listed = false;
    std::vector<ResultEntry> rows;
    struct Sub {
        std::size_t rowsBefore;
        std::unique_ptr<Folder> folder;
    };
    std::vector<Sub> subfolders;
    std::exception_ptr failure;
};

struct WalkOrder {
    bool operator()(const Folder* a, const Folder* b) const {
        return std::lexicographical_compare(a->key.begin(), a->key.end(), b->key.begin(),
                                            b->key.end());
    }
};

class ParallelSearch {
public:
    ParallelSearch(const SearchMasks& masks, ResultSink& sink, const ProtectedFolderSet& prot)
        : masks_(masks), sink_(sink), protected_(prot) {}

    ~ParallelSearch() { StopHelpers(); }

    bool Run(const std::string& folder, unsigned threads) {
        root_ = std::make_unique<Folder>();
        root_->path = WithFinalSeparator(folder);
        root_->root = true;
        waiting_.insert(root_.get());
        for (unsigned t = 1; t < threads; ++t) {
            try {
                helpers_.emplace_back([this] { Help(); });
            } catch (const std::system_error&) {
                break; // no more threads to be had: fewer read
            }
        }
        FileRows rows(masks_);
        Deliver(*root_, rows);
        StopHelpers();
        return !stopped_;
    }

private:
    // Reads one folder: its rows, and its subfolders as new folders of the walk (not yet queued).
    void Read(Folder& folder, FileRows& rows) {
        FolderListing listing;
        FindData entry;
        const std::string pattern = folder.path + "*.*";
        const bool listed = folder.root ? listing.FindFirst(pattern, entry)
                                        : listing.FindFirstOnVolume(pattern, folder.volume, entry,
                                                                    folder.parent.get());
        folder.parent.reset();
        if (!listed)
            return;
        folder.listed = true;
        const std::uint64_t here = listing.Volume();
        std::shared_ptr<const FolderHold> hold;
        bool held = false;
        const auto addSub = [&](const std::string& sub, bool direct) {
            if (direct && !held) {
                hold = listing.Hold();
                held = true;
            }
            auto child = std::make_unique<Folder>();
            child->path = WithFinalSeparator(sub);
            child->key.reserve(folder.key.size() + 1);
            child->key = folder.key;
            child->key.push_back(static_cast<std::uint32_t>(folder.subfolders.size()));
            child->volume = here;
            if (direct)
                child->parent = hold;
            folder.subfolders.push_back({folder.rows.size(), std::move(child)});
        };
        do {
            if (entry.attributes & faDirectory) {
                if (entry.name != "." && entry.name != "..") {
                    std::string sub = folder.path + entry.name;
                    if (!protected_.Contains(sub))
                        addSub(sub, true);
                    else
                        for (const std::string& reopened : protected_.ReopenedBelow(sub))
                            addSub(reopened, false);
                }
            } else {
                rows.TestFile(listing, entry, folder.path,
                              [&](const ResultEntry& row) { folder.rows.push_back(row); });
            }
        } while (listing.FindNext(entry));
    }

    // Reads a folder taken from the queue, then queues its subfolders (lock held on return) and
    // wakes as many helpers as there is new work for.
    void ReadTaken(Folder& folder, FileRows& rows, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        try {
            Read(folder, rows);
        } catch (...) {
            folder.failure = std::current_exception();
        }
        lock.lock();
        folder.state = Folder::State::Read;
        for (Folder::Sub& sub : folder.subfolders)
            waiting_.insert(sub.folder.get());
        if (folder.subfolders.size() == 1)
            work_.notify_one();
        else if (folder.subfolders.size() > 1)
            work_.notify_all();
    }

    // A helper thread: reads the first folder of the walk still waiting, until the search ends.
    void Help() {
        FileRows rows(masks_);
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] {
                return finished_ || (!waiting_.empty() && readAhead_ < MaxReadAhead);
            });
            if (finished_)
                return;
            Folder& folder = **waiting_.begin();
            waiting_.erase(waiting_.begin());
            folder.state = Folder::State::Reading;
            ReadTaken(folder, rows, lock);
            ++readAhead_;
            if (&folder == awaited_)
                read_.notify_one();
        }
    }

    // Waits until the folder is read; reads it here when no helper has taken it yet.
    void Obtain(Folder& folder, FileRows& rows) {
        std::unique_lock lock(mutex_);
        if (folder.state == Folder::State::Waiting) {
            waiting_.erase(&folder);
            folder.state = Folder::State::Reading;
            ReadTaken(folder, rows, lock);
            return;
        }
        awaited_ = &folder;
        read_.wait(lock, [&] { return folder.state == Folder::State::Read; });
        awaited_ = nullptr;
        if (readAhead_-- == MaxReadAhead)
            work_.notify_one();
    }

    // Hands the folder to the sink as a one-thread walk would meet it: FolderPass, then its rows
    // with each subfolder's own in between. After a stop no further folder is passed, but the
    // folders already open finish their own files, as in a one-thread walk.
    void Deliver(Folder& folder, FileRows& rows) {
        if (!sink_.FolderPass(folder.path)) {
            stopped_ = true;
            return;
        }
        Obtain(folder, rows);
        if (folder.failure)
            std::rethrow_exception(folder.failure);
        if (!folder.listed) {
            sink_.FolderNotListed(folder.path);
            return;
        }
        std::size_t next = 0;
        for (Folder::Sub& sub : folder.subfolders) {
            for (; next < sub.rowsBefore; ++next)
                Emit(folder.rows[next]);
            if (stopped_)
                continue;
            Deliver(*sub.folder, rows);
            if (!stopped_)
                sub.folder.reset(); // its whole tree is delivered; no helper holds it
        }
        for (; next < folder.rows.size(); ++next)
            Emit(folder.rows[next]);
        folder.rows = {};
    }

    void Emit(const ResultEntry& row) {
        sink_.AppendResult(row);
        TotalFoundSize += row.SizeBytes;
    }

    // Ends the helpers; each finishes the folder it is reading. Then nothing else touches the
    // folders, and the ones never delivered (after a stop or an error) go with the root.
    void StopHelpers() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
            waiting_.clear();
        }
        work_.notify_all();
        for (std::thread& helper : helpers_)
            helper.join();
        helpers_.clear();
    }

    const SearchMasks& masks_;
    ResultSink& sink_;
    const ProtectedFolderSet& protected_;
    bool stopped_ = false;

    std::mutex mutex_;
    std::condition_variable work_; // helpers wait here for folders to read
    std::condition_variable read_; // the calling thread waits here for the folder it needs
    const Folder* awaited_ = nullptr;
    std::set<Folder*, WalkOrder> waiting_; // the queue, first in walk order first
    std::size_t readAhead_ = 0;            // folders read by helpers, not yet delivered
    bool finished_ = false;
    std::vector<std::thread> helpers_;
    std::unique_ptr<Folder> root_;
};

} // namespace

bool SearchInParallel(const std::string& folder, const SearchMasks& masks, ResultSink& sink,
                      const ProtectedFolderSet& protectedFolders, unsigned threads) {
    ParallelSearch search(masks, sink, protectedFolders);
    return search.Run(folder, std::max(1u, threads));
}

} // namespace sweepora
