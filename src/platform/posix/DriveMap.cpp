/*
 * Holds the process-wide drive table behind one mutex. Drives answers from an installed table when
 * one is set, otherwise from a detection that runs once and is cached. ForeignMountPoints lazily
 * builds the folders a walk must not enter from the machine's mount table plus the installed
 * roots, and InstallDriveTable drops that set so the next call rebuilds it. PathFromEarlierForm
 * maps stored drive-letter paths onto the current roots, undoing the escapes inside names with
 * NameToNative.
 */
#include "platform/DriveMap.h"

#include "platform/Text.h"

#include "platform/posix/DriveDetect.h"

#include <algorithm>
#include <mutex>

namespace sweepora {
namespace {

constexpr char32_t EscapeBase = 0xF000; // private-use block that carries unrepresentable bytes
constexpr char32_t EscapeLast = 0xF0FF;

// Every field is read and written only while lock is held.
struct DriveState {
    std::mutex lock;
    std::vector<DriveInfo> installed;
    std::vector<DriveInfo> detected;
    bool detectedValid = false;
    std::shared_ptr<const MountSet> machineMounts;
    std::shared_ptr<const MountSet> foreignMounts; // rebuilt when a table is installed
};

// A function-local static, created on first use.
DriveState& State() {
    static DriveState state;
    return state;
}

// Only ASCII a to z change; any other char comes back as it is.
std::string UpperLetter(char c) {
    return std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
}

} // namespace

namespace {

// Earlier builds escaped a "\" or a byte that is not UTF-8 inside a name into U+F000..U+F0FF.
std::string NameToNative(const std::string& windowsName) {
    // Escapes (U+F000..U+F0FF) are encoded as EF 80..83 xx: without an EF byte nothing changes.
    if (windowsName.find('\xEF') == std::string::npos)
        return windowsName;
    std::string out;
    out.reserve(windowsName.size());
    for (size_t i = 0; i < windowsName.size();) {
        char32_t cp;
        // DecodeUtf8 returns the length of the sequence at i, 0 when it is invalid, in which case
        // the single byte is copied.
        const size_t len = DecodeUtf8(windowsName, i, cp);
        if (len == 0) {
            out += windowsName[i++];
            continue;
        }
        // Only U+F05C, the escaped backslash, and U+F080..U+F0FF turn back into single bytes, so
        // U+F0E9 becomes byte 0xE9; other code points, the rest of the escape range included, are
        // copied as encoded.
        if (cp == EscapeBase + '\\' || (cp >= EscapeBase + 0x80 && cp <= EscapeLast))
            out += static_cast<char>(cp - EscapeBase);
        else
            out.append(windowsName, i, len);
        i += len;
    }
    return out;
}

} // namespace

// Returns a copy. Detection runs at most once per process and its result is not refreshed, and an
// installed table that is empty counts as none.
std::vector<DriveInfo> Drives() {
    DriveState& s = State();
    std::lock_guard guard(s.lock);
    if (!s.installed.empty())
        return s.installed;
    if (!s.detectedValid) {
        s.detected = DetectDrives();
        s.detectedValid = true;
    }
    return s.detected;
}

// Letters are upper-cased and trailing slashes dropped, "/" itself kept, so roots compare equal to
// the trimmed paths FindDriveOf looks up; the table is then sorted by letter.
void InstallDriveTable(std::vector<DriveInfo> table) {
    for (DriveInfo& d : table) {
        d.letter = UpperLetter(d.letter)[0];
        while (d.root.size() > 1 && d.root.back() == '/')
            d.root.pop_back();
    }
    std::sort(table.begin(), table.end(),
              [](const DriveInfo& a, const DriveInfo& b) { return a.letter < b.letter; });
    DriveState& s = State();
    std::lock_guard guard(s.lock);
    s.installed = std::move(table);
    s.foreignMounts.reset();
}

// The machine's set is read once, and with no installed table that same shared object is returned;
// otherwise a copy gets each installed root other than "/" and its parent, so "/srv/data" adds
// "/srv".
std::shared_ptr<const MountSet> ForeignMountPoints() {
    DriveState& s = State();
    std::lock_guard guard(s.lock);
    if (s.foreignMounts)
        return s.foreignMounts;
    if (!s.machineMounts)
        s.machineMounts = DetectMountSet();
    if (s.installed.empty()) {
        s.foreignMounts = s.machineMounts;
        return s.foreignMounts;
    }
    auto set = std::make_shared<MountSet>(*s.machineMounts);
    for (const DriveInfo& d : s.installed) {
        if (d.root == "/" || d.root.empty())
            continue;
        set->points.insert(d.root);
        const size_t slash = d.root.rfind('/');
        set->parents.insert(slash == 0 ? "/" : d.root.substr(0, slash));
    }
    s.foreignMounts = std::move(set);
    return s.foreignMounts;
}

std::string DriveCaption(const DriveInfo& drive) {
    return drive.root;
}

std::string DriveRootPath(const DriveInfo& drive) {
    return drive.root;
}

// Only absolute paths match; "/mnt/usb//" is trimmed to "/mnt/usb" and compared exactly with each
// drive root.
std::optional<DriveInfo> FindDriveOf(const std::string& rootPath) {
    if (rootPath.empty() || rootPath[0] != '/')
        return std::nullopt;
    std::string root = rootPath;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    for (DriveInfo& d : Drives())
        if (d.root == root)
            return std::move(d);
    return std::nullopt;
}

// Captions are roots, so a caption belongs to a drive when it is an absolute path equal to one.
bool IsDriveCaption(const std::string& caption) {
    return !caption.empty() && caption[0] == '/' && FindDriveOf(caption).has_value();
}

// Accepts "X:" or "X:\..." with a letter of either case; anything else, such as "C:foo" or a
// native path, comes back unchanged.
std::string PathFromEarlierForm(const std::string& stored) {
    const auto upper = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    if (stored.size() < 2 || stored[1] != ':' || upper(stored[0]) < 'A' || upper(stored[0]) > 'Z' ||
        (stored.size() > 2 && stored[2] != '\\'))
        return stored;
    const std::vector<DriveInfo> drives = Drives();
    const auto drive = std::find_if(drives.begin(), drives.end(), [&](const DriveInfo& d) {
        return d.letter == upper(stored[0]);
    });
    if (drive == drives.end())
        return stored; // a letter no mount has now: kept as it was written
    // A "/" root starts empty so that components join as "/a" rather than "//a"; rootLength marks
    // how far ".." may go back.
    std::string native = drive->root == "/" ? std::string() : drive->root;
    const size_t rootLength = native.size();
    for (size_t start = 3; start < stored.size();) {
        size_t end = stored.find('\\', start);
        if (end == std::string::npos)
            end = stored.size();
        const std::string part = stored.substr(start, end - start);
        if (part == "..") { // never above the drive root, as a full-path expansion did
            const size_t slash = native.rfind('/');
            // With root "/mnt/data" (length 9), "D:\a\..\..\x\" gives "/mnt/data/a", goes back to
            // "/mnt/data", stays there on the second "..", then gives "/mnt/data/x" and a trailing
            // "/".
            native.resize(slash == std::string::npos || slash < rootLength ? rootLength : slash);
        } else if (!part.empty() && part != ".") {
            native += '/';
            native += NameToNative(part);
        }
        start = end + 1;
    }
    // Only a "/" root with no components leaves native empty, so "C:" and "C:\" both give "/".
    if (native.empty())
        native = "/";
    if (stored.size() > 3 && stored.back() == '\\' && native != "/")
        native += '/';
    return native;
}

} // namespace sweepora
