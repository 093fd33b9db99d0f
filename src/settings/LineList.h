#pragma once
// Line-list files: plain text, one item per line (ext.ini, folders.ini, protect.ini).
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

// Cuts text into lines. CR LF, a lone CR and a lone LF each end a line (LF CR is two line ends,
// with an empty line between them); a line end at the very end adds no line; a NUL ends the
// text. Lines are kept as they are, blanks included.
std::vector<std::string> SplitLines(std::string_view text);

// Every item followed by CR LF, the last one included; no items give "".
std::string JoinLines(const std::vector<std::string>& lines);

// Reads a line-list file. fileName is a path; a relative one resolves against the
// current directory at this call. Raises sweepora::Exception "Cannot open file "%s". %s" (full
// path, the system's reason) when the file cannot be opened or read.
std::vector<std::string> LoadLines(const std::string& fileName);

// Replaces the file's content with the lines by JoinLines, atomically (ReplaceFileContents: a
// temporary file beside it, flushed, renamed over it); the file is created when missing, never
// its folder. Raises sweepora::Exception "Cannot create file "%s". %s" (full path, the system's
// reason) when it cannot be written for any reason (missing or unwritable folder, read-only
// file, full disk, refused rename); the old file then stays exactly as it was. An item holding CR,
// LF or NUL would not read back as one item: the whole save is then refused with "Cannot create
// file "%s". An item holds a line break or NUL", before the file is touched.
void SaveLines(const std::string& fileName, const std::vector<std::string>& lines);

} // namespace sweepora
