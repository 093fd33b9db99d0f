#pragma once
// A temporary folder for one test, a drive of its own in an injected drive table (Linux: listed
// by its folder; Windows: as drive T:). Removed (and the drive table reset) when the test ends.
#include "platform/DriveMap.h"

#include <filesystem>
#include <string>

namespace sweepora::test {

// The whole content of a file; empty when it cannot be read.
std::string FileContents(const std::filesystem::path& path);

// A row of an injected drive table. Volume fields that a test does not give keep these values.
DriveInfo TestDrive(char letter, const std::filesystem::path& root,
                    DriveType type = DriveType::Fixed, const std::string& label = "",
                    std::uint32_t serial = 0, const std::string& fileSystem = "ext4");

class Sandbox {
public:
    explicit Sandbox(char letter = 'T');
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // A second drive `letter` on another file system than the sandbox (a temporary folder in
    // /dev/shm), added to the drive table and removed with the sandbox. Empty when the machine
    // offers no such place (always on Windows); the caller then skips.
    std::filesystem::path AddOtherVolume(char letter);
    // Native path of a sandbox-relative path ("a/b.tmp").
    std::filesystem::path Native(const std::string& relative) const { return root_ / relative; }
    // The path the program uses for a sandbox-relative path ("a/b.tmp"): on Linux the native
    // path, on Windows "T:\a\b.tmp". "" gives the sandbox's top folder with a final separator;
    // a final "/" gives a final separator.
    std::string Path(const std::string& relative = "") const;
    // The sandbox drive's caption in the target list: its folder on Linux, "T:" on Windows.
    std::string Caption() const;

    // Creates a file (and its folders) with the given content or size in bytes.
    void File(const std::string& relative, const std::string& content = "") const;
    void SizedFile(const std::string& relative, std::uintmax_t size) const;
    void Folder(const std::string& relative) const;

private:
    std::filesystem::path root_;
    char letter_;
    std::filesystem::path other_;
};

} // namespace sweepora::test
