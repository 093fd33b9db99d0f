#pragma once
#include <cstddef>
#include <cstdint>

namespace sweepora {

// A file's identity, whatever its name: on Linux its device and inode. Both 0 when unknown
// (Windows, rows made by hand).
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool Known() const { return device != 0 || inode != 0; }
    friend bool operator==(const FileId&, const FileId&) = default;
};

struct FileIdHash {
    std::size_t operator()(const FileId& id) const {
        return static_cast<std::size_t>(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
    }
};

} // namespace sweepora
