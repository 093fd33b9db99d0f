// Drive letters on Windows. The machine's own drives are its own letters and a Windows path is
// its own native path. An installed table (tests, benchmarks) maps letters onto folders instead,
// in this process only, as the Linux layer maps them onto mount points.
#include "platform/DriveMap.h"

#include "platform/Text.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <mutex>

namespace sweepora {
namespace {

struct DriveState {
    std::mutex lock;
    std::vector<DriveInfo> installed;
};

DriveState& State() {
    static DriveState state;
    return state;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

// "X:\a/b\\c\" -> "X:\a\b\c": one "\" between names, none at the end but after "X:".
std::string Tidy(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    std::string out;
    for (const char c : path)
        if (c != '\\' || out.empty() || out.back() != '\\')
            out += c;
    while (out.size() > 3 && out.back() == '\\')
        out.pop_back();
    if (out.size() == 2 && out[1] == ':')
        out += '\\';
    if (out.size() >= 2 && out[1] == ':')
        out[0] = Upper(out[0]);
    return out;
}

// The machine's drives: letter, root and type. Volume facts are asked for when they are
// wanted (GetVolumeInformation), never here: a removable drive without a medium answers slowly.
std::vector<DriveInfo> MachineDrives() {
    std::vector<DriveInfo> drives;
    const DWORD mask = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        DriveInfo d;
        d.letter = static_cast<char>('A' + i);
        d.root = std::string(1, d.letter) + ":\\";
        d.type = win32::TypeOfDrive(::GetDriveTypeA(d.root.c_str()));
        d.label.clear();
        d.fileSystem.clear();
        d.maxComponentLength = 0;
        drives.push_back(d);
    }
    return drives;
}

// The root of an installed drive; false when no table is installed (machine: *installed is
// false) or the letter has no drive in it.
bool InstalledRoot(char letter, std::string& root, bool& installed) {
    DriveState& s = State();
    std::lock_guard guard(s.lock);
    installed = !s.installed.empty();
    for (const DriveInfo& d : s.installed)
        if (d.letter == Upper(letter)) {
            root = d.root;
            return true;
        }
    return false;
}

} // namespace

bool NameToWindows(std::string_view nativeName, std::string& windowsName) {
    // The "A" calls put "?" for a character that the code page cannot carry; "?" is never part
    // of a real name, so such a name could not be found again by its text.
    if (nativeName.find_first_of("?\\") != std::string_view::npos)
        return false;
    windowsName.assign(nativeName);
    return true;
}

std::string DriveCaption(const DriveInfo& drive) {
    return std::string(1, drive.letter) + ":";
}

std::string DriveRootPath(const DriveInfo& drive) {
    return std::string(1, drive.letter) + ":\\";
}

bool IsDriveCaption(const std::string& caption) {
    size_t characters = 0;
    for (size_t i = 0; i < caption.size() && characters < 3; ++characters) {
        char32_t cp = 0;
        i += std::max<size_t>(DecodeUtf8(caption, i, cp), 1); // a stray byte counts as one
    }
    return characters < 3;
}

std::optional<DriveInfo> FindDriveOf(const std::string& rootPath) {
    if ((rootPath.size() != 2 && !(rootPath.size() == 3 && rootPath[2] == '\\')) ||
        rootPath[1] != ':')
        return std::nullopt;
    return FindDrive(rootPath[0]);
}

std::string PathFromEarlierForm(const std::string& stored) {
    return stored;
}

std::vector<DriveInfo> Drives() {
    {
        DriveState& s = State();
        std::lock_guard guard(s.lock);
        if (!s.installed.empty())
            return s.installed;
    }
    return MachineDrives();
}

void InstallDriveTable(std::vector<DriveInfo> table) {
    for (DriveInfo& d : table) {
        d.letter = Upper(d.letter);
        d.root = Tidy(d.root);
    }
    std::sort(table.begin(), table.end(),
              [](const DriveInfo& a, const DriveInfo& b) { return a.letter < b.letter; });
    DriveState& s = State();
    std::lock_guard guard(s.lock);
    s.installed = std::move(table);
}

std::optional<DriveInfo> FindDrive(char letter) {
    const char upper = Upper(letter);
    for (const DriveInfo& d : Drives())
        if (d.letter == upper)
            return d;
    return std::nullopt;
}

std::optional<std::string> ToNativePath(const std::string& windowsPath) {
    if (windowsPath.size() < 2 || windowsPath[1] != ':')
        return std::nullopt;
    if (windowsPath.size() > 2 && windowsPath[2] != '\\')
        return std::nullopt; // "C:foo" is relative to a drive's current folder: not supported
    const char letter = Upper(windowsPath[0]);
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    std::string native;
    bool installed = false;
    if (!InstalledRoot(letter, native, installed)) {
        if (installed)
            return std::nullopt;
        native = std::string(1, letter) + ":\\";
    }
    // The root itself never loses its "\" ("C:\"); below it names join with one "\".
    const size_t rootLength = native.size();
    for (size_t start = 3; start < windowsPath.size();) {
        size_t end = windowsPath.find('\\', start);
        if (end == std::string::npos)
            end = windowsPath.size();
        const std::string_view part(windowsPath.data() + start, end - start);
        if (part == "..") { // never above the drive root, as a full-path expansion does
            const size_t cut = native.rfind('\\');
            native.resize(cut == std::string::npos || cut < rootLength ? rootLength : cut);
            if (native.size() == 2)
                native += '\\';
        } else if (!part.empty() && part != ".") {
            if (native.back() != '\\')
                native += '\\';
            native += part;
        }
        start = end + 1;
    }
    return native;
}

std::optional<std::string> ToWindowsPath(const std::string& nativePath) {
    const std::string native = Tidy(nativePath);
    if (native.size() < 3 || native[1] != ':' || native[2] != '\\')
        return std::nullopt;
    const std::vector<DriveInfo> drives = [] {
        DriveState& s = State();
        std::lock_guard guard(s.lock);
        return s.installed;
    }();
    if (drives.empty())
        return native;
    const DriveInfo* best = nullptr;
    for (const DriveInfo& d : drives) {
        const std::string& root = d.root;
        const bool holds =
            native.size() >= root.size() && SameText(native.substr(0, root.size()), root) &&
            (native.size() == root.size() || root.back() == '\\' || native[root.size()] == '\\');
        if (holds && (!best || root.size() > best->root.size()))
            best = &d;
    }
    if (!best)
        return std::nullopt;
    std::string rest = native.substr(best->root.size());
    if (!rest.empty() && rest.front() == '\\')
        rest.erase(0, 1);
    return std::string(1, best->letter) + ":\\" + rest;
}

namespace win32 {

DriveType TypeOfDrive(UINT type) {
    switch (type) {
    case DRIVE_NO_ROOT_DIR:
        return DriveType::NoRootDir;
    case DRIVE_REMOVABLE:
        return DriveType::Removable;
    case DRIVE_FIXED:
        return DriveType::Fixed;
    case DRIVE_REMOTE:
        return DriveType::Remote;
    case DRIVE_CDROM:
        return DriveType::CdRom;
    case DRIVE_RAMDISK:
        return DriveType::RamDisk;
    default:
        return DriveType::Unknown;
    }
}

bool DriveTableInstalled() {
    DriveState& s = State();
    std::lock_guard guard(s.lock);
    return !s.installed.empty();
}

std::string NativeOrEmpty(const std::string& windowsPath) {
    auto native = ToNativePath(windowsPath);
    if (!native) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    return *native;
}

std::uint32_t AttributesOf(DWORD attributes, bool isLink) {
    std::uint32_t bits =
        attributes & (faReadOnly | faHidden | faSystem | faVolumeId | faDirectory | faArchive);
    if (isLink)
        bits &= ~std::uint32_t{faDirectory};
    return bits;
}

bool IsLink(const std::string& nativePath, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return false;
    WIN32_FIND_DATAA data;
    const HANDLE find = ::FindFirstFileA(nativePath.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    return IsLinkTag(data.dwReserved0);
}

} // namespace win32
} // namespace sweepora
