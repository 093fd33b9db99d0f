#pragma once
// Files: attributes, full paths, open/read/write, rename, delete, folders, the executable's path,
// and operating-system error texts. All paths are Windows paths (see DriveMap.h).
#include "platform/FileTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sweepora {

constexpr std::uint32_t InvalidFileAttributes = 0xFFFFFFFFu;

// Every call below that can fail leaves an error code for LastError(), as Windows does.
int LastError();
// Sets the code that LastError() reports (for calls that fail on their own checks).
void SetLastError(int code);
// The operating system's description of an error code ("No such file or directory").
std::string SysErrorMessage(int code);
// Whether an error code says that a path or one of its folders does not exist (as opposed to,
// say, access being refused).
bool IsNotFoundError(int code);

// Attribute bits (FileAttribute), or InvalidFileAttributes when the path cannot be examined.
// A link is examined as itself, never followed.
std::uint32_t GetFileAttributes(const std::string& path);
// Only faReadOnly can be changed here (Linux: the owner's write permission; Windows: the
// attribute itself, every other attribute of the file staying as it is); other bits are ignored.
bool SetFileAttributes(const std::string& path, std::uint32_t attributes);

// Expands a path against the current directory, resolving "." and ".." ("C:\a\..\b" -> "C:\b").
std::string GetFullPathName(const std::string& path);
// The process's current directory as a Windows path ending without "\" (except a drive root).
std::string GetCurrentDirectory();
// The running executable's full path, or the override below when one is set.
std::string GetModuleFileName();
// Makes GetModuleFileName report path instead (tests put the program folder into a sandbox);
// an empty path goes back to the running executable.
void OverrideModuleFileName(std::string path);

// Renames within or across folders; fails when the destination exists (as MoveFile does).
bool MoveFile(const std::string& from, const std::string& to);
// Deletes a file or link. Refuses a folder, and a file whose read-only attribute is set (access
// denied), as DeleteFile does.
bool DeleteFile(const std::string& path);
// Creates one folder level; fails when it exists or its parent is missing.
bool CreateDirectory(const std::string& path);
// Creates the folder and every missing folder above it ("T:\a\b\c" makes a, b and c as
// needed). true when the path is a folder afterwards (also when it already was); false, with the
// cause in LastError(), when a level cannot be made or a file stands in the way. Written once
// over CreateDirectory and GetFileAttributes for every platform (platform/CreateFolders.cpp).
bool CreateFolderPath(const std::string& path);

// Replaces the whole content of the file at path with data, atomically: data goes into a new
// temporary file in the same folder, which is flushed to the disk and then renamed over path
// (path is created when missing, never its folder). Anyone reading path sees the old content or
// the new one, never a part. The new file keeps the old one's permission bits; when path is a
// link, the file it points to is replaced and the link stays.
// Refuses, like FileHandle::Create, an existing read-only file (access denied) and a folder.
// Returns false on any failure (folder missing or not writable, disk full, flush or rename
// refused), with the cause in LastError(); the file at path is then exactly as it was and the
// temporary file is gone. FileIoHook sees the writes, the flush and the rename.
//   win32: CreateFileA(CREATE_NEW) of the temporary name, WriteFile, FlushFileBuffers, then
//   MoveFileExA(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
bool ReplaceFileContents(const std::string& path, std::string_view data);

// An open file. Read and write return the count done, -1 on failure. A file open for reading
// through a FileHandle cannot be created (truncated) through another one meanwhile, as a share
// mode that lets others read but nobody write would have it.
class FileHandle {
public:
    FileHandle();
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens an existing file for reading.
    bool OpenRead(const std::string& path);
    // Creates the file, or truncates an existing one, for reading and writing. Fails (access
    // denied) on an existing read-only file and on a file open for reading (sharing violation);
    // the file is then left as it was.
    bool Create(const std::string& path);
    long long Read(void* buffer, std::size_t count);
    long long Write(const void* buffer, std::size_t count);
    // Makes what was written so far durable on the disk (fsync, FlushFileBuffers); false when
    // the data could not be written out (a full disk may only show here).
    bool Flush();
    // Flushes and closes; false when the data could not be written out.
    bool Close();
    bool IsOpen() const { return handle_ != -1; }

private:
    void Release();

    std::intptr_t handle_ = -1; // the platform's file descriptor or handle; -1 when closed
    bool reading_ = false;      // registered as open for reading (Linux)
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

// Reads the whole file into out; false (LastError set) when it cannot be opened or read.
inline bool ReadWholeFile(const std::string& path, std::string& out) {
    FileHandle file;
    if (!file.OpenRead(path))
        return false;
    out.clear();
    char buffer[65536];
    for (;;) {
        const long long n = file.Read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// Test seam: sees every FileHandle read and write before it runs and may make it fail.
class FileIoHook {
public:
    virtual ~FileIoHook() = default;
    // 0 lets the call run; an error code makes it fail with that code (the call returns -1).
    virtual int BeforeRead(std::size_t count) {
        (void)count;
        return 0;
    }
    virtual int BeforeWrite(std::size_t count) {
        (void)count;
        return 0;
    }
    // FileHandle::Flush, and the flush inside ReplaceFileContents.
    virtual int BeforeFlush() { return 0; }
    // The rename that ends ReplaceFileContents (the temporary file over the destination).
    virtual int BeforeRename() { return 0; }
};

// Installs a hook for the whole process; nullptr removes it. Not owned. Tests only.
void SetFileIoHook(FileIoHook* hook);

} // namespace sweepora
