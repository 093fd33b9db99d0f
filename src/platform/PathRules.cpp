/*
 * Implements the running system's path rules: telling full and root paths apart, adding or
 * trimming a final separator, joining, splitting a path at its last name, flattening a folder path
 * into one name, and making raw name bytes showable. On Windows, DriveLength measures a leading
 * "X:", which the root and full-path tests need and after which a name may start. NameOf, FolderOf
 * and ParentFolder all cut where NameStart says.
 */
#include "platform/PathRules.h"

#include "platform/Text.h"

namespace sweepora {
namespace {

#ifdef _WIN32
bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Length of a leading "X:" (2), or 0.
std::size_t DriveLength(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]) ? 2 : 0;
}
#endif

} // namespace

bool IsAbsolutePath(std::string_view path) {
#ifdef _WIN32
    return DriveLength(path) == 2 && (path.size() == 2 || path[2] == '\\');
#else
    return !path.empty() && path[0] == '/';
#endif
}

bool IsRootPath(std::string_view path) {
#ifdef _WIN32
    return DriveLength(path) == 2 && (path.size() == 2 || (path.size() == 3 && path[2] == '\\'));
#else
    return path == "/";
#endif
}

std::string WithFinalSeparator(std::string path) {
    if (!path.empty() && path.back() != PathSeparator)
        path += PathSeparator;
    return path;
}

std::string WithoutFinalSeparator(std::string path) {
    // Stops at one byte and at a root, so "/" and "C:\" keep their separator while "/a//" becomes
    // "/a".
    while (path.size() > 1 && path.back() == PathSeparator && !IsRootPath(path))
        path.pop_back();
    return path;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path = WithFinalSeparator(folder);
    path.append(name.data(), name.size());
    return path;
}

std::size_t NameStart(std::string_view path) {
#ifdef _WIN32
    const std::size_t cut = path.find_last_of("\\:");
#else
    const std::size_t cut = path.find_last_of('/');
#endif
    // With no separator the whole path is the name: "a.tmp" gives 0.
    return cut == std::string_view::npos ? 0 : cut + 1;
}

std::string NameOf(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string FolderOf(std::string_view path) {
    return std::string(path.substr(0, NameStart(path)));
}

std::string ParentFolder(std::string_view path) {
    const std::string full = WithoutFinalSeparator(std::string(path));
    if (IsRootPath(full))
        return full;
    const std::size_t start = NameStart(full);
    // A bare name such as "a" has no folder part and is returned as it is.
    if (start == 0)
        return full;
    // Trims the separator the cut leaves: "/a/b" cuts to "/a/" and gives "/a"; "/a" cuts to "/",
    // which stays as a root.
    return WithoutFinalSeparator(full.substr(0, start));
}

std::string FlatFolderName(std::string_view folderPath) {
    std::string flat;
    flat.reserve(folderPath.size());
    for (std::size_t i = 0; i < folderPath.size(); ++i) {
#ifdef _WIN32
        // ":\" becomes a single "_", so "C:\a" gives "C_a" rather than "C__a".
        if (folderPath[i] == ':' && i + 1 < folderPath.size() && folderPath[i + 1] == '\\') {
            flat += '_';
            ++i;
            continue;
        }
#endif
        flat += folderPath[i] == PathSeparator ? '_' : folderPath[i];
    }
    return flat;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // ASCII bytes skip the decoder.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string DisplayText(std::string_view bytes) {
    // Valid text is returned whole, without rebuilding it byte by byte.
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        // Each byte that starts no valid sequence becomes one U+FFFD and decoding resumes at the
        // next byte, so two bad bytes give two replacement characters.
        if (len == 0) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(bytes.data() + i, len);
            i += len;
        }
    }
    return out;
}

} // namespace sweepora
