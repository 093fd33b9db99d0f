#pragma once
// A Recycle Bin inside the sandbox, for tests of the Windows layer: $I records made by hand, and
// a shell that moves an item into the bin of its drive as the real shell does (a $R item beside
// its $I record), so that nothing reaches the machine's own bin, nor, under Wine, the host's
// Trash. Windows only.
#include "platform/FileTime.h"
#include "platform/win32/RecycleBin.h"

#include <cstdint>
#include <string>

namespace sweepora::test {

// The bytes of a $I record of either version for a UTF-8 path.
std::string RecycleBinRecordBytes(int version, const std::string& path, std::uint64_t size,
                                  FileTime deleted);

// The time now, as the shell stamps a record.
FileTime SystemNow();

// Puts a pair into a bin (a path of the program, made when missing): "$R" + id holding content
// and "$I" + id naming nativeOriginal, deleted at the time given. The $R item's program path.
std::string AddRecycledPair(const std::string& bin, const std::string& id,
                            const std::string& nativeOriginal, const std::string& content,
                            FileTime deleted, int version = 2);

// Installed for its lifetime in place of the real shell.
class SandboxRecycleShell : public win32::RecycleShell {
public:
    SandboxRecycleShell();
    ~SandboxRecycleShell() override;
    SandboxRecycleShell(const SandboxRecycleShell&) = delete;
    SandboxRecycleShell& operator=(const SandboxRecycleShell&) = delete;

    // Moves the item into the bin of its drive (through the installed drive table) under a new
    // $R name with the name's extension, then writes its record (version 2, deleted now).
    bool Recycle(const std::string& nativePath) const override;

    mutable int calls = 0;
};

} // namespace sweepora::test
