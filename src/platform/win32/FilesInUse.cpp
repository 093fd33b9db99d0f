#include "platform/FilesInUse.h"

#include "platform/win32/RestartManager.h"

#include <algorithm>

namespace sweepora {
namespace {

// One session takes this many files at most; a long list is asked about in parts.
constexpr std::size_t FilesPerSession = 1000;

// Asks about the files [begin, end) of paths and, where the system names holders, about each
// half again, down to single files: a list without holders costs one session.
void Ask(win32::RestartManager& manager, const std::vector<std::string>& paths, std::size_t begin,
         std::size_t end, std::vector<FileInUse>& found) {
    const std::vector<std::string> part(paths.begin() + static_cast<std::ptrdiff_t>(begin),
                                        paths.begin() + static_cast<std::ptrdiff_t>(end));
    const auto holders = manager.Holders(part);
    if (!holders || holders->empty())
        return; // no answer claims nothing
    if (end - begin == 1) {
        found.push_back({begin, holders->front()});
        return;
    }
    const std::size_t middle = begin + (end - begin) / 2;
    Ask(manager, paths, begin, middle, found);
    Ask(manager, paths, middle, end, found);
}

} // namespace

std::vector<FileInUse> FindFilesInUse(const FilesAsked& files) {
    std::vector<std::string> paths;
    if (files.path) {
        paths.reserve(files.count);
        for (std::size_t i = 0; i < files.count; ++i)
            paths.push_back(files.path(i));
    }
    return FindFilesInUse(paths);
}

std::vector<FileInUse> FindFilesInUse(const std::vector<std::string>& paths) {
    std::vector<FileInUse> found;
    win32::RestartManager& manager = win32::CurrentRestartManager();
    for (std::size_t begin = 0; begin < paths.size(); begin += FilesPerSession)
        Ask(manager, paths, begin, std::min(paths.size(), begin + FilesPerSession), found);
    return found;
}

void UseProcessFolder(const std::string&) {}

struct InUseLook::Impl {};

InUseLook::InUseLook() = default;
InUseLook::~InUseLook() = default;

std::optional<FileHolder> InUseLook::HolderOf(const FileId&, const std::string& path) const {
    const std::vector<FileInUse> found = FindFilesInUse(std::vector<std::string>{path});
    return found.empty() ? std::nullopt : std::optional<FileHolder>(found.front().holder);
}

} // namespace sweepora
