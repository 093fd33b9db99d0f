// CreateFolderPath for every platform, over the platform's own one-level calls.
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

namespace sweepora {
namespace {

bool IsFolder(const std::string& path) {
    const std::uint32_t attributes = GetFileAttributes(path);
    return attributes != InvalidFileAttributes && (attributes & faDirectory) != 0;
}

// Where the first folder below the root begins: after "/" on Linux; after "X:\" or after
// "\\server\share\" on Windows.
size_t FirstLevel(const std::string& path) {
    if (PathSeparator == '/')
        return path.rfind('/', 0) == 0 ? 1 : 0;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
        return 3;
    if (path.rfind("\\\\", 0) == 0) {
        const size_t server = path.find('\\', 2);
        const size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    return 0;
}

} // namespace

bool CreateFolderPath(const std::string& path) {
    std::string folder = path;
    while (folder.size() > FirstLevel(folder) && !folder.empty() && folder.back() == PathSeparator)
        folder.pop_back();
    size_t end = FirstLevel(folder);
    while (end < folder.size()) {
        end = folder.find(PathSeparator, end + 1);
        if (end == std::string::npos)
            end = folder.size();
        const std::string level = folder.substr(0, end);
        if (IsFolder(level))
            continue;
        if (!CreateDirectory(level)) {
            const int code = LastError();
            if (IsFolder(level))
                continue; // made meanwhile by someone else
            // A file in the way of a folder above the last: the next level's own failure says
            // so in the system's words (not a directory, path not found).
            if (end < folder.size() && GetFileAttributes(level) != InvalidFileAttributes)
                continue;
            SetLastError(code);
            return false;
        }
    }
    return IsFolder(folder);
}

} // namespace sweepora
