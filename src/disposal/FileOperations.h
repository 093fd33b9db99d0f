#pragma once
// File helpers beneath disposal: folder and attribute tests, a chunked copy, and a move that
// falls back to copy-and-delete. Paths are the system's own.
#include "platform/Files.h"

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

// Copies a regular file into the destination: a file path, or an existing folder that then
// receives a file of the source's name. Nothing is ever replaced and no link is followed: the
// source must be a regular file itself (a link, pipe, device or folder is refused without being
// opened for reading), every folder level of the destination is entered without following a
// link, and the destination is created new. The copy keeps the source's permission bits (until
// they are set it is private to its owner), its times, and its owner where the system allows.
// Throws sweepora::Exception:
//   "Cannot open file %s" (the source as passed) when the source cannot be opened or is no
//   regular file; nothing is created then;
//   "Cannot create file %s" (the expanded destination) when the destination exists (whatever it
//   is), its folder cannot be reached without a link, or it cannot be created;
//   "Cannot read file %s" (the source as passed) or "Cannot write file %s" (the expanded
//   destination) when a read, a write or setting the permission bits fails midway; the partial
//   destination is removed then.
void CopyFileContents(const std::string& source, const std::string& destination);

// Moves a regular file or a link (as the link itself) into the destination's folder: a rename,
// else (another volume) a copy followed by deleting the source; a link is made again there,
// pointing where it pointed. The copy is on the disk, data and name, before the source goes (see
// MoveBatch, which does the same for many files with one flush). Nothing is ever replaced: when the
// destination's name is taken, the file gets the first free name "name (2).ext", "name (3).ext" ...
// No link is followed on the way to the destination (see CopyFileContents). A folder, pipe, device
// or socket is left alone. Never throws. True when the file has left its place (moved, or copied
// and deleted); when the move fails the source stays as it was (a read-only bit cleared for the
// delete is set again); when the source cannot be deleted after a copy, the copy is removed again.
bool MoveFileTo(const std::string& source, const std::string& destination);
// MoveFileTo into a folder already open, for many files in a row: kind is what the source was
// found to be just before (GetFileKind), name the destination's name, folderPath the folder's
// full path ending in a separator (for messages of a copy). When it succeeds and movedName is
// given, *movedName is the name the file has in the folder now (name, or a numbered one).
bool MoveFileInto(const std::string& source, FileKind kind, const FolderHandle& folder,
                  const std::string& name, const std::string& folderPath,
                  std::string* movedName = nullptr);
// What CopyFileInto did.
enum class CopyOutcome { Done, NameTaken };
// CopyFileContents into an open folder under name, without a look at the destination first:
// NameTaken when the name is taken (nothing is made then), else throws as CopyFileContents does
// (shown is the destination's full path for messages). With flush the copy is on the disk when
// it returns. *bytes, when given, receives the count of bytes copied.
CopyOutcome CopyFileInto(const std::string& source, const FolderHandle& folder,
                         const std::string& name, const std::string& shown, bool flush,
                         std::uint64_t* bytes = nullptr);
// Deletes the source of a finished copy; a read-only bit is cleared for it and set again when
// the delete fails.
bool RemoveCopiedSource(const std::string& source);

// The n-th name that MoveFileTo tries for a file name: the name itself for n = 1, else
// "stem (n).ext" with the extension after the last "." (none for a name that starts with its
// only ".": ".profile (2)").
std::string NumberedName(const std::string& name, int n);

} // namespace sweepora
