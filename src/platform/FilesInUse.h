#pragma once
// Which files running programs hold open or have mapped, with the program's name and process id.
// One look at the processes per call (a search's end, a Delete pass), never one per file.
#include "platform/FileId.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

// A program that holds a file: its name as the system shows it ("vim") and its process id.
struct FileHolder {
    std::string program;
    std::uint32_t pid = 0;
};

// One of the files asked about that a program holds: its index among them, and the holder.
struct FileInUse {
    std::size_t index = 0;
    FileHolder holder;
};

// The files asked about, by index from 0 to count - 1. id(i) is the file's identity when the
// caller knows it (a search's row, a stamp), else an unknown FileId; path(i) is its full path.
struct FilesAsked {
    std::size_t count = 0;
    std::function<FileId(std::size_t)> id;
    std::function<std::string(std::size_t)> path;
};

// The asked files that a running program holds, in the order of their indexes (one holder each,
// the first one met). Never fails: where the system gives no answer, nothing is claimed.
//   Linux: every process the user may inspect through /proc/PID/fd and /proc/PID/maps, looked at
//   once; a file is matched by device and inode, never by name (a path is examined only where
//   the id is unknown). Processes that cannot be inspected (another user's) are skipped; this
//   process itself is never counted as a holder.
//   Windows: the Restart Manager, asked about all files in one session and again only about
//   the parts of the list where it names holders, down to single files.
std::vector<FileInUse> FindFilesInUse(const FilesAsked& files);

// As above, for a list of full paths.
std::vector<FileInUse> FindFilesInUse(const std::vector<std::string>& paths);

// One look at the processes kept for files asked about one at a time (a listing that prints each
// row as it is found).
class InUseLook {
public:
    // Linux: looks at every process now, as FindFilesInUse does. Windows: nothing yet.
    InUseLook();
    ~InUseLook();
    InUseLook(const InUseLook&) = delete;
    InUseLook& operator=(const InUseLook&) = delete;
    // The program that holds one file, by id where known (Linux: a hash lookup), else by path
    // (Linux: the entry examined; Windows: one Restart Manager session for the file). Nothing
    // when none is known to.
    std::optional<FileHolder> HolderOf(const FileId& id, const std::string& path) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Linux: the folder the processes are read from, "/proc" unless a test installs a fixture of
// its own (pid folders with fd/ links, maps and comm); "" goes back to "/proc".
void UseProcessFolder(const std::string& folder);

} // namespace sweepora
