#pragma once
// File helpers beneath disposal: folder and attribute tests, a chunked copy, and a move that
// falls back to copy-and-delete. Paths are Windows paths.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sweepora {

// The copy buffer: allocated once per copy; the data moves through it in chunks of this size.
inline constexpr std::size_t CopyChunkSize = 8192;

// True when the path names an existing folder (a drive root included); false for a file or a
// path that cannot be examined.
bool FolderExists(const std::string& path);

// True when the path's attribute bits (FileAttribute) hold every bit of the mask. A path that
// cannot be examined has no bits, so only an empty mask yields true for it.
bool HasAttributes(const std::string& path, std::uint16_t mask);

// Copies the source's contents into the destination: a file path, or an existing folder that
// then receives a file of the source's name. An existing destination file is replaced. The copy
// gets fresh times and normal attributes.
// Throws sweepora::Exception:
//   "Cannot open file %s" (the source as passed) when the source cannot be opened; nothing is
//   created then;
//   "Cannot create file %s" (the expanded destination) when the destination cannot be created;
//   "Cannot read file %s" (the source as passed) or "Cannot write file %s" (the expanded
//   destination) when a read or write fails midway; the partial destination is removed then.
void CopyFileContents(const std::string& source, const std::string& destination);

// Moves a file: a rename, else a copy followed by deleting the source. Never throws and reports
// nothing; the caller checks the disk when it needs to know. When the copy fails the source
// stays as it was (a read-only bit cleared for the copy is set again).
void MoveFileTo(const std::string& source, const std::string& destination);

} // namespace sweepora
