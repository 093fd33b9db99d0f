#pragma once
// The running system's path rules. Paths everywhere above the platform layer are the system's
// own: "/home/ann/a.tmp" on Linux (the bytes the file system has, UTF-8 or not),
// "C:\Temp\a.tmp" on Windows. Only these rules know separators, roots and drive letters.
#include <cstddef>
#include <string>
#include <string_view>

namespace sweepora {

#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// The separator as a text of its own, for joining.
inline constexpr std::string_view PathSeparatorText{&PathSeparator, 1};

// True for a full path: "/..." on Linux; "X:\..." (or "X:") on Windows.
bool IsAbsolutePath(std::string_view path);
// True for the top of the file system's tree: "/" on Linux; "X:\" (or "X:") on Windows.
bool IsRootPath(std::string_view path);

// The path with one separator at its end (unchanged when it has one). An empty path stays empty.
std::string WithFinalSeparator(std::string path);
// The path without its final separator, but for a root, which keeps it ("/", "C:\").
std::string WithoutFinalSeparator(std::string path);
// folder + name with one separator between them.
std::string JoinPath(const std::string& folder, std::string_view name);

// Where the last name of a path starts (after its last separator; on Windows also after "X:").
std::size_t NameStart(std::string_view path);
// The last name of a path: "/a/b.tmp" -> "b.tmp"; "" for a path that ends in a separator.
std::string NameOf(std::string_view path);
// The folder part of a path with its final separator: "/a/b.tmp" -> "/a/"; "" when it has none.
std::string FolderOf(std::string_view path);
// The folder that holds a full path, without a final separator but for a root: "/a/b" -> "/a",
// "/a" -> "/", "C:\a" -> "C:\". A root is its own parent. A final separator is ignored.
std::string ParentFolder(std::string_view path);

// The flat name of a folder for a holding subfolder: every separator (and on Windows the ":\"
// after the drive letter) becomes "_": "/home/ann/x/" -> "_home_ann_x_", "C:\a\b\" -> "C_a_b_".
std::string FlatFolderName(std::string_view folderPath);

// The text shown for a name or path: valid UTF-8 as it is, every byte that is not part of a
// valid sequence as U+FFFD. The name itself (the bytes) is what the program keeps and uses.
std::string DisplayText(std::string_view bytes);
// True when the bytes are valid UTF-8 throughout (DisplayText would not change them).
bool IsValidUtf8(std::string_view bytes);

} // namespace sweepora
