#include "platform/DriveMap.h"

#include "platform/Text.h"

#include "platform/posix/DriveDetect.h"

#include <algorithm>
#include <mutex>

namespace sweepora {
namespace {

constexpr char32_t EscapeBase = 0xF000; // private-use block that carries unrepresentable bytes
constexpr char32_t EscapeLast = 0xF0FF;

struct DriveState {
    std::mutex lock;
    std::vector<DriveInfo> installed;
    std::vector<DriveInfo> detected;
    bool detectedValid = false;
    std::shared_ptr<const MountSet> machineMounts;
    std::shared_ptr<const MountSet> foreignMounts; // rebuilt when a table is installed
};

DriveState& State() {
    static DriveState state;
    return state;
}

std::string UpperLetter(char c) {
    return std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
}

} // namespace

bool NameToWindows(std::string_view nativeName, std::string& out) {
    // Fast path: plain ASCII without a backslash needs no change.
    size_t plain = 0;
    for (const char c : nativeName) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\')
            break;
        ++plain;
    }
    out.assign(nativeName.data(), plain);
    if (plain == nativeName.size())
        return true;
    const std::string name(nativeName);
    for (size_t i = plain; i < name.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(name, i, cp);
        if (len == 0) {
            AppendUtf8(out, EscapeBase + static_cast<unsigned char>(name[i]));
            ++i;
            continue;
        }
        if (cp >= EscapeBase && cp <= EscapeLast)
            return false; // would be read back as an escape: not representable
        if (cp == '\\')
            AppendUtf8(out, EscapeBase + '\\');
        else
            out.append(name, i, len);
        i += len;
    }
    return true;
}

std::string NameToNative(const std::string& windowsName) {
    // Escapes (U+F000..U+F0FF) are encoded as EF 80..83 xx: without an EF byte nothing changes.
    if (windowsName.find('\xEF') == std::string::npos)
        return windowsName;
    std::string out;
    out.reserve(windowsName.size());
    for (size_t i = 0; i < windowsName.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(windowsName, i, cp);
        if (len == 0) {
            out += windowsName[i++];
            continue;
        }
        if (cp == EscapeBase + '\\' || (cp >= EscapeBase + 0x80 && cp <= EscapeLast))
            out += static_cast<char>(cp - EscapeBase);
        else
            out.append(windowsName, i, len);
        i += len;
    }
    return out;
}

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

std::optional<DriveInfo> FindDrive(char letter) {
    const char upper = UpperLetter(letter)[0];
    DriveState& s = State();
    {
        std::lock_guard guard(s.lock);
        const auto& table = !s.installed.empty() ? s.installed : s.detected;
        if (!s.installed.empty() || s.detectedValid) {
            for (const DriveInfo& d : table)
                if (d.letter == upper)
                    return d;
            return std::nullopt;
        }
    }
    for (const DriveInfo& d : Drives()) // first use: detect the machine's drives
        if (d.letter == upper)
            return d;
    return std::nullopt;
}

namespace {

// The native root of a drive, without copying the drive's other facts.
bool DriveRoot(char letter, std::string& root) {
    const char upper = UpperLetter(letter)[0];
    DriveState& s = State();
    {
        std::lock_guard guard(s.lock);
        if (!s.installed.empty() || s.detectedValid) {
            for (const DriveInfo& d : !s.installed.empty() ? s.installed : s.detected)
                if (d.letter == upper) {
                    root = d.root;
                    return true;
                }
            return false;
        }
    }
    const auto drive = FindDrive(letter); // first use: detects the machine's drives
    if (drive)
        root = drive->root;
    return drive.has_value();
}

} // namespace

std::optional<std::string> ToNativePath(const std::string& windowsPath) {
    if (windowsPath.size() < 2 || windowsPath[1] != ':')
        return std::nullopt;
    if (windowsPath.size() > 2 && windowsPath[2] != '\\')
        return std::nullopt; // "C:foo" is relative to a drive's current folder: not supported
    std::string native;
    if (!DriveRoot(windowsPath[0], native))
        return std::nullopt;
    if (native == "/")
        native.clear();
    const size_t rootLength = native.size();
    for (size_t start = 3; start < windowsPath.size();) {
        size_t end = windowsPath.find('\\', start);
        if (end == std::string::npos)
            end = windowsPath.size();
        const std::string_view part(windowsPath.data() + start, end - start);
        if (part == "..") { // never above the drive root, as a full-path expansion does
            const size_t slash = native.rfind('/');
            native.resize(slash == std::string::npos || slash < rootLength ? rootLength : slash);
        } else if (!part.empty() && part != ".") {
            native += '/';
            if (part.find('\xEF') == std::string_view::npos)
                native += part;
            else
                native += NameToNative(std::string(part));
        }
        start = end + 1;
    }
    if (native.empty())
        native = "/";
    return native;
}

std::optional<std::string> ToWindowsPath(const std::string& nativePath) {
    if (nativePath.empty() || nativePath[0] != '/')
        return std::nullopt;
    const DriveInfo* best = nullptr;
    const std::vector<DriveInfo> drives = Drives();
    for (const DriveInfo& d : drives) {
        const std::string& root = d.root;
        const bool holds =
            root == "/" || (nativePath.compare(0, root.size(), root) == 0 &&
                            (nativePath.size() == root.size() || nativePath[root.size()] == '/'));
        if (holds && (!best || root.size() > best->root.size()))
            best = &d;
    }
    if (!best)
        return std::nullopt;
    std::string out = std::string(1, best->letter) + ":\\";
    const std::string rest = best->root == "/" ? nativePath : nativePath.substr(best->root.size());
    size_t start = 0;
    bool first = true;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        if (end > start) {
            const auto name = NameToWindows(rest.substr(start, end - start));
            if (!name)
                return std::nullopt;
            if (!first)
                out += '\\';
            out += *name;
            first = false;
        }
        start = end + 1;
    }
    return out;
}

} // namespace sweepora
