#include "disposal/FileOperations.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

#include <vector>

namespace sweepora {
namespace {

// A copy that broke off midway must not look like a whole file.
[[noreturn]] void Abandon(FileHandle& destination, const std::string& message) {
    destination.Discard();
    throw Exception(message);
}

enum class CopyOutcome { Done, NameTaken };

// Copies the regular file source into the open folder under name. NameTaken when the name is
// taken; throws as CopyFileContents does (shown is the destination's full path for messages).
CopyOutcome CopyInto(const std::string& source, const FolderHandle& folder, const std::string& name,
                     const std::string& shown) {
    std::vector<char> buffer(CopyChunkSize);
    FileHandle in;
    if (!in.OpenRegularFile(source))
        throw Exception(Format("Cannot open file %s", source));
    FileHandle out;
    if (!out.CreateNew(folder, name)) {
        if (IsAlreadyExistsError(LastError()))
            return CopyOutcome::NameTaken;
        throw Exception(Format("Cannot create file %s", shown));
    }
    long long count;
    do {
        count = in.Read(buffer.data(), buffer.size());
        if (count < 0)
            Abandon(out, Format("Cannot read file %s", source));
        if (count > 0 && out.Write(buffer.data(), static_cast<std::size_t>(count)) != count)
            Abandon(out, Format("Cannot write file %s", shown));
    } while (count == static_cast<long long>(CopyChunkSize));
    // A copy that cannot get the source's permission bits would be left wider or narrower
    // than the file was: it is no faithful copy.
    if (!out.CopyAttributesFrom(in))
        Abandon(out, Format("Cannot write file %s", shown));
    if (!out.Close()) // the data may only reach the disk here
        Abandon(out, Format("Cannot write file %s", shown));
    return CopyOutcome::Done;
}

// Names tried before a move gives up: far more than any holding folder sees of one name.
constexpr int MaxNumberedNames = 10000;

// Deletes a source that has been copied; a read-only bit is cleared for it and set again when
// the delete fails.
bool DeleteCopiedSource(const std::string& source) {
    const std::uint32_t attributes = GetFileAttributes(source);
    const bool clearedReadOnly = attributes != InvalidFileAttributes &&
                                 (attributes & faReadOnly) != 0 &&
                                 SetFileAttributes(source, attributes & ~faReadOnly);
    if (DeleteFile(source))
        return true;
    if (clearedReadOnly)
        SetFileAttributes(source, attributes);
    return false;
}

} // namespace

std::string NumberedName(const std::string& name, int n) {
    if (n <= 1)
        return name;
    const size_t dot = name.find_last_of('.');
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
    if (HasAttributes(target, faDirectory)) {
        target = JoinPath(target, NameOf(source));
    }
    FileHandle probe; // the source is checked before anything is made
    if (!probe.OpenRegularFile(source))
        throw Exception(Format("Cannot open file %s", source));
    probe.Close();
    FolderHandle folder;
    if (!folder.Open(FolderOf(target)))
        throw Exception(Format("Cannot create file %s", target));
    if (CopyInto(source, folder, NameOf(target), target) == CopyOutcome::NameTaken)
        throw Exception(Format("Cannot create file %s", target));
}

bool MoveFileInto(const std::string& source, FileKind kind, const FolderHandle& folder,
                  const std::string& name, const std::string& folderPath, std::string* movedName) {
    if ((kind != FileKind::RegularFile && kind != FileKind::Link) || name.empty())
        return false;
    try {
        for (int n = 1; n <= MaxNumberedNames; ++n) {
            const std::string candidate = NumberedName(name, n);
            if (MoveInto(source, folder, candidate)) {
                if (movedName)
                    *movedName = candidate;
                return true;
            }
            const int error = LastError();
            if (IsAlreadyExistsError(error))
                continue;
            if (!IsCrossVolumeError(error))
                return false;
            if (kind == FileKind::Link) {
                if (!CopyLinkInto(source, folder, candidate)) {
                    if (IsAlreadyExistsError(LastError()))
                        continue;
                    return false;
                }
            } else {
                try {
                    if (CopyInto(source, folder, candidate, folderPath + candidate) ==
                        CopyOutcome::NameTaken)
                        continue;
                } catch (const Exception&) {
                    return false;
                }
            }
            // Copied: the source goes, else the copy does, so that the file stays once.
            if (DeleteCopiedSource(source)) {
                if (movedName)
                    *movedName = candidate;
                return true;
            }
            RemoveFrom(folder, candidate);
            return false;
        }
    } catch (...) {
    }
    return false;
}

bool MoveFileTo(const std::string& source, const std::string& destination) {
    try {
        const std::string target = GetFullPathName(destination);
        FolderHandle folder;
        if (NameOf(target).empty() || !folder.Open(FolderOf(target)))
            return false;
        return MoveFileInto(source, GetFileKind(source), folder, NameOf(target), FolderOf(target));
    } catch (...) {
        return false;
    }
}

} // namespace sweepora
