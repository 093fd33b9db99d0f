#pragma once
// Moves to another file system that a power cut cannot lose, many files at a time. A file that
// leaves its file system is copied first; the copies of a batch are then made durable together
// (their data and the folder entries that name them: one flush per file system, not one per
// file), and only then do their sources go. Until its source has gone, a file is whole in its old
// place, and from then on whole in its new one. A rename within one file system is atomic by
// itself: it is done at once and nothing is flushed for it.
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sweepora {

class MoveBatch {
public:
    // A batch is completed when it holds this many copies or bytes: a few flushes for a pass of
    // many small files, and no more unflushed data at a time than the system writes out quickly.
    static constexpr std::size_t DefaultFiles = 2000;
    static constexpr std::uint64_t DefaultBytes = std::uint64_t{128} << 20;

    // A batch of the default size (or the one SetLimitsForTests set).
    MoveBatch();
    explicit MoveBatch(std::size_t maxFiles, std::uint64_t maxBytes = DefaultBytes);
    // Copies still waiting are removed again; their sources stay where they are.
    ~MoveBatch();
    MoveBatch(const MoveBatch&) = delete;
    MoveBatch& operator=(const MoveBatch&) = delete;

    enum class Step {
        Moved,   // renamed: done
        Waiting, // copied to another file system: its source goes when the batch completes
        Failed,  // nothing changed: the source stays, no copy is left
    };
    // Moves the file or link source, of the kind just found (GetFileKind), into the open folder
    // under name, or the first free numbered name (NumberedName), as MoveFileInto does; folderPath
    // is the folder's full path ending in a separator. *movedName, when given, receives the name
    // taken (Moved, Waiting). tag is the caller's number for the file, given back by Complete.
    Step Move(std::size_t tag, const std::string& source, FileKind kind, const FolderHandle& folder,
              const std::string& name, const std::string& folderPath,
              std::string* movedName = nullptr);

    // True when the batch should be completed before the next Move.
    bool Full() const { return waiting_.size() >= maxFiles_ || bytes_ >= maxBytes_; }
    bool Empty() const { return waiting_.empty(); }

    // A copy on the disk whose source has not gone yet.
    struct Copied {
        std::size_t tag;
        std::string destination; // its full path
    };
    // What became of a waiting copy: moved (the source gone), or not (the copy removed again,
    // the source where it was).
    struct Outcome {
        std::size_t tag;
        bool moved;
        std::string destination; // the copy's full path
        std::string name;        // its name in its folder
    };
    // Makes every waiting copy durable, tells durable of them (a journal notes them there), and
    // then removes their sources, in the order of the moves. When the flush fails, no source is
    // removed and the copies are taken back.
    std::vector<Outcome>
    Complete(const std::function<void(const std::vector<Copied>&)>& durable = {});

    // Tests and benchmarks only: copies are not made durable before their sources go (as moves
    // across file systems were once made), to show what a power cut does then and what the
    // flush costs. Process-wide.
    static void SkipFlushForTests(bool skip);
    // Benchmarks only: the size of batches made by MoveBatch(); 0 files goes back to the
    // defaults. Process-wide.
    static void SetLimitsForTests(std::size_t files, std::uint64_t bytes);

private:
    struct Entry {
        std::size_t tag;
        std::string source;
        std::string destination;
        std::string name;
        std::size_t folder; // index into folders_
        FileStamp stamp;    // the source as it was copied
    };
    // The folder of a copy, held by the batch itself (the caller's may close first).
    bool Hold(const FolderHandle& folder, const std::string& folderPath, std::size_t& index);

    std::vector<Entry> waiting_;
    std::vector<std::pair<std::string, std::unique_ptr<FolderHandle>>> folders_;
    FileSystemFlush flush_;
    std::size_t maxFiles_;
    std::uint64_t maxBytes_;
    std::uint64_t bytes_ = 0;
};

} // namespace sweepora
