/*
 * Copies, moves and attribute tests beneath disposal. CopyFileInto streams a source through one
 * chunk buffer into a file created new inside an open folder, and discards the partial copy
 * whenever a step fails. CopyFileContents checks the source, resolves the destination's folder and
 * hands both to CopyFileInto. MoveFileTo resolves its destination into an open folder and passes
 * it to MoveFileInto, which runs a MoveBatch of one file and completes it when that step is left
 * waiting. RemoveCopiedSource and NumberedName serve the copy-then-delete path and the search for
 * a free name.
 */
#include "disposal/FileOperations.h"

#include "disposal/MoveBatch.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

#include <vector>

namespace sweepora {
namespace {

// A copy that broke off midway must not look like a whole file.
[[noreturn]] void Abandon(FileHandle& destination, const std::string& message) {
    // The partial file is discarded before the throw, so a caller never finds half a copy under
    // the destination's name.
    destination.Discard();
    throw Exception(message);
}

} // namespace

CopyOutcome CopyFileInto(const std::string& source, const FolderHandle& folder,
                         const std::string& name, const std::string& shown, bool flush,
                         std::uint64_t* bytes) {
    // One buffer serves every chunk of this copy.
    std::vector<char> buffer(CopyChunkSize);
    FileHandle in;
    if (!in.OpenRegularFile(source))
        throw Exception(Format("Cannot open file %s", source));
    FileHandle out;
    // A taken name is reported as NameTaken rather than thrown, so a caller can try the next
    // numbered name.
    if (!out.CreateNew(folder, name)) {
        if (IsAlreadyExistsError(LastError()))
            return CopyOutcome::NameTaken;
        throw Exception(Format("Cannot create file %s", shown));
    }
    std::uint64_t total = 0;
    // Signed, so that a negative count can flag a failed read.
    long long count;
    // The loop stops after the first read shorter than a chunk. A 20000-byte file reads 8192, 8192
    // and 3616 bytes. A file of exactly 16384 bytes needs a third read that returns 0.
    do {
        count = in.Read(buffer.data(), buffer.size());
        if (count < 0)
            Abandon(out, Format("Cannot read file %s", source));
        // A short write is treated as a failure, the same as an error.
        if (count > 0 && out.Write(buffer.data(), static_cast<std::size_t>(count)) != count)
            Abandon(out, Format("Cannot write file %s", shown));
        total += static_cast<std::uint64_t>(count > 0 ? count : 0);
    } while (count == static_cast<long long>(CopyChunkSize));
    // A copy that cannot get the source's permission bits would be left wider or narrower
    // than the file was: it is no faithful copy.
    if (!out.CopyAttributesFrom(in))
        Abandon(out, Format("Cannot write file %s", shown));
    if (flush && !out.Flush()) // a full disk may only show here
        Abandon(out, Format("Cannot write file %s", shown));
    if (!out.Close()) // the data may only reach the disk here
        Abandon(out, Format("Cannot write file %s", shown));
    // The byte count is stored only after the copy has closed successfully.
    if (bytes)
        *bytes = total;
    return CopyOutcome::Done;
}

bool RemoveCopiedSource(const std::string& source) {
    const std::uint32_t attributes = GetFileAttributes(source);
    // The bit is cleared only when the attributes could be read, the bit is set and clearing it
    // succeeds; clearedReadOnly records whether it must be put back.
    const bool clearedReadOnly = attributes != InvalidFileAttributes &&
                                 (attributes & faReadOnly) != 0 &&
                                 SetFileAttributes(source, attributes & ~faReadOnly);
    if (DeleteFile(source))
        return true;
    // Putting the bit back leaves the source as it was when the delete fails.
    if (clearedReadOnly)
        SetFileAttributes(source, attributes);
    return false;
}

std::string NumberedName(const std::string& name, int n) {
    if (n <= 1)
        return name;
    const size_t dot = name.find_last_of('.');
    // A dot at index 0 is no extension separator. For example, "report.txt" with n = 3 gives
    // "report (3).txt", and "a.tar.gz" with n = 2 gives "a.tar (2).gz"; any n of 1 or less returns
    // the name unchanged.
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string suffix = " (" + std::to_string(n) + ")";
    return hasExtension ? name.substr(0, dot) + suffix + name.substr(dot) : name + suffix;
}

bool FolderExists(const std::string& path) {
    const std::uint32_t attributes = GetFileAttributes(path);
    return attributes != InvalidFileAttributes && (attributes & faDirectory) != 0;
}

bool HasAttributes(const std::string& path, std::uint16_t mask) {
    std::uint32_t attributes = GetFileAttributes(path);
    if (attributes == InvalidFileAttributes)
        attributes = 0;
    return (attributes & mask) == mask;
}

void CopyFileContents(const std::string& source, const std::string& destination) {
    std::string target = GetFullPathName(destination);
    // When the destination is an existing folder, the file keeps the source's name inside it.
    if (HasAttributes(target, faDirectory)) {
        target = JoinPath(target, NameOf(source));
    }
    FileHandle probe; // the source is checked before anything is made
    if (!probe.OpenRegularFile(source))
        throw Exception(Format("Cannot open file %s", source));
    // The probe only proves the source opens as a regular file; CopyFileInto opens it again.
    probe.Close();
    FolderHandle folder;
    if (!folder.Open(FolderOf(target)))
        throw Exception(Format("Cannot create file %s", target));
    // No flush here. NameTaken becomes the same create error as an existing destination.
    if (CopyFileInto(source, folder, NameOf(target), target, false) == CopyOutcome::NameTaken)
        throw Exception(Format("Cannot create file %s", target));
}

bool MoveFileInto(const std::string& source, FileKind kind, const FolderHandle& folder,
                  const std::string& name, const std::string& folderPath, std::string* movedName) {
    try {
        MoveBatch one(1);
        switch (one.Move(0, source, kind, folder, name, folderPath, movedName)) {
        case MoveBatch::Step::Moved:
            return true;
        case MoveBatch::Step::Failed:
            return false;
        // Waiting means the move is not finished until Complete runs.
        case MoveBatch::Step::Waiting:
            break;
        }
        const std::vector<MoveBatch::Outcome> done = one.Complete();
        // Success requires exactly one outcome, and that outcome must be moved.
        return done.size() == 1 && done[0].moved;
    } catch (...) {
        return false;
    }
}

bool MoveFileTo(const std::string& source, const std::string& destination) {
    try {
        const std::string target = GetFullPathName(destination);
        FolderHandle folder;
        // A destination ending in a separator has no name and gives false before the source is
        // touched.
        if (NameOf(target).empty() || !folder.Open(FolderOf(target)))
            return false;
        return MoveFileInto(source, GetFileKind(source), folder, NameOf(target), FolderOf(target));
    } catch (...) {
        return false;
    }
}

} // namespace sweepora
