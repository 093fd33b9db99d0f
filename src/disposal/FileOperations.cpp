#include "disposal/FileOperations.h"

#include "platform/Error.h"
#include "platform/Files.h"

#include <vector>

namespace sweepora {
namespace {

std::string FileNameOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A copy that broke off midway must not look like a whole file.
[[noreturn]] void Abandon(FileHandle& destination, const std::string& path,
                          const std::string& message) {
    destination.Close();
    DeleteFile(path);
    throw Exception(message);
}

} // namespace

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
        if (target.empty() || target.back() != '\\')
            target += '\\';
        target += FileNameOf(source);
    }
    std::vector<char> buffer(CopyChunkSize);
    FileHandle in;
    if (!in.OpenRead(source))
        throw Exception(Format("Cannot open file %s", source));
    FileHandle out;
    if (!out.Create(target))
        throw Exception(Format("Cannot create file %s", target));
    long long count;
    do {
        count = in.Read(buffer.data(), buffer.size());
        if (count < 0)
            Abandon(out, target, Format("Cannot read file %s", source));
        if (count > 0 && out.Write(buffer.data(), static_cast<std::size_t>(count)) != count)
            Abandon(out, target, Format("Cannot write file %s", target));
    } while (count == static_cast<long long>(CopyChunkSize));
    if (!out.Close()) // the data may only reach the disk here
        Abandon(out, target, Format("Cannot write file %s", target));
}

void MoveFileTo(const std::string& source, const std::string& destination) {
    try {
        const std::string target = GetFullPathName(destination);
        if (MoveFile(source, target))
            return;
        const std::uint32_t attributes = GetFileAttributes(source);
        if (attributes == InvalidFileAttributes)
            return;
        const bool clearedReadOnly =
            (attributes & faReadOnly) != 0 && SetFileAttributes(source, attributes & ~faReadOnly);
        bool copied = false;
        try {
            CopyFileContents(source, target);
            copied = true;
        } catch (const Exception&) {
        }
        // A source that stays keeps its read-only bit.
        if ((!copied || !DeleteFile(source)) && clearedReadOnly)
            SetFileAttributes(source, attributes);
    } catch (...) {
    }
}

} // namespace sweepora
