/*
 * Builds per-test sandboxes. Each one makes a fresh temporary folder and installs a drive table
 * that lists the real root as C and the sandbox folder as its own fixed drive. The destructor
 * deletes the folder and any extra volume, then resets the table to empty. Path and Caption turn
 * relative names into the form the program uses, while File, SizedFile and Folder create content
 * through the native path.
 */
#include "support/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace sweepora::test {

std::string FileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable path leaves the stream failed, so the range is empty and so is the result.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

DriveInfo TestDrive(char letter, const std::filesystem::path& root, DriveType type,
                    const std::string& label, std::uint32_t serial, const std::string& fileSystem) {
    DriveInfo d;
    d.letter = letter;
    d.root = root.string();
    d.type = type;
    d.label = label;
    d.serial = serial;
    d.fileSystem = fileSystem;
    return d;
}

namespace {

// A new folder of our own in the temporary folder (on Windows the one GetTempPathA names).
std::filesystem::path MakeTempFolder() {
#ifdef _WIN32
    std::random_device random;
    // create_directory returns false when the random name already exists, so up to 100 names are
    // tried before giving up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("sweepora-" + std::to_string(random() % 100000000u));
        std::error_code ec;
        if (std::filesystem::create_directory(path, ec))
            return path;
    }
    throw std::runtime_error("cannot create a sandbox folder");
#else
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // template.
    std::string templ = (std::filesystem::temp_directory_path() / "sweepora-XXXXXX").string();
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a sandbox folder");
    return buffer.data();
#endif
}

} // namespace

Sandbox::Sandbox(char letter) : letter_(letter) {
    root_ = MakeTempFolder();
    DriveInfo drive;
    drive.letter = letter;
    drive.root = root_.string();
    drive.type = DriveType::Fixed;
    drive.label = "SANDBOX";
    drive.serial = 0x1234ABCD;
    drive.fileSystem = "ext4";
    // C: stays the real root so that the machine's own paths still resolve.
    DriveInfo c;
    c.letter = 'C';
#ifdef _WIN32
    c.root = "C:\\";
#else
    c.root = "/";
#endif
    // AddOtherVolume reads this table back through Drives() and extends it.
    InstallDriveTable({c, drive});
}

Sandbox::~Sandbox() {
    std::error_code ec;
    // Give back write rights first so that read-only leftovers can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Symlinks are skipped so that the permissions of their targets, which may lie outside the
        // sandbox, are left alone; errors go to ec and are ignored.
        if (!it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
    if (!other_.empty())
        std::filesystem::remove_all(other_, ec);
    InstallDriveTable({});
}

std::filesystem::path Sandbox::AddOtherVolume(char letter) {
#ifdef _WIN32
    (void)letter; // a Wine prefix or test machine has no second volume of its own to spare
    return {};
#else
    struct stat here, there;
    // A stat failure, or /dev/shm on the same device as the sandbox, means there is no second file
    // system, so the result is empty.
    if (::stat(root_.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev)
        return {};
    std::string templ = "/dev/shm/sweepora-other-XXXXXX";
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        return {};
    other_ = buffer.data();
    std::vector<DriveInfo> table = Drives();
    DriveInfo drive;
    drive.letter = letter;
    drive.root = other_.string();
    drive.type = DriveType::RamDisk;
    drive.fileSystem = "tmpfs";
    table.push_back(drive);
    InstallDriveTable(table);
    return other_;
#endif
}

std::string Sandbox::Path(const std::string& relative) const {
#ifdef _WIN32
    std::string out = std::string(1, letter_) + ":\\";
    for (char c : relative)
        out += c == '/' ? '\\' : c;
    return out;
#else
    // Plain concatenation: "" gives the root with a final "/", and "a/b" gives root/a/b.
    return root_.string() + "/" + relative;
#endif
}

std::string Sandbox::Caption() const {
#ifdef _WIN32
    return std::string(1, letter_) + ":";
#else
    return root_.string();
#endif
}

void Sandbox::File(const std::string& relative, const std::string& content) const {
    const auto path = Native(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void Sandbox::SizedFile(const std::string& relative, std::uintmax_t size) const {
    File(relative);
    // The file is created empty first, then resize_file extends it with zero bytes to size.
    std::filesystem::resize_file(Native(relative), size);
}

void Sandbox::Folder(const std::string& relative) const {
    std::filesystem::create_directories(Native(relative));
}

} // namespace sweepora::test
