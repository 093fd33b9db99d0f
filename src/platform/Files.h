#pragma once
// Files: attributes, full paths, open/read/write, rename, delete, folders, the executable's path,
// and operating-system error texts. All paths are the system's own (see PathRules.h).
#include "platform/FileId.h"
#include "platform/FileTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// Whether an error code says that the name is already taken (a call that never replaces).
bool IsAlreadyExistsError(int code);
// Whether an error code says that a rename would have to cross to another volume.
bool IsCrossVolumeError(int code);

// Attribute bits (FileAttribute), or InvalidFileAttributes when the path cannot be examined.
// A link is examined as itself, never followed.
std::uint32_t GetFileAttributes(const std::string& path);
// What a path names, examined as itself: a final link is never followed.
enum class FileKind { Missing, RegularFile, Link, Folder, Special, Unknown };
// Missing when the path or a folder on its way does not exist; Special for a pipe, device or
// socket; Unknown when it cannot be examined for another reason (LastError tells why).
// Windows: a link is a symbolic link or junction (a reparse point of those kinds); a folder holds
// no pipes or sockets, so Special is only what the system marks as a device.
FileKind GetFileKind(const std::string& path);

// What a journal of disposals keeps of a file to know it again: its size and last write time,
// and what the path names (a link examined as itself, never followed). readOnly is what the R
// letter of the Attributes column shows: Linux, this user may not write the file (never for a
// link); Windows, the read-only attribute.
struct FileStamp {
    FileKind kind = FileKind::Missing;
    bool readOnly = false;
    std::uint64_t size = 0;
    FileTime modified = 0;
    FileId id{}; // Linux: device and inode; unknown on Windows
};
// The stamp of a path; kind Missing (or Unknown, LastError set) when it cannot be examined.
FileStamp GetFileStamp(const std::string& path);
// The stamps of many paths, in their order, taken side by side on a few threads when there are
// enough of them. A stamp that cannot be taken reads Missing or Unknown; LastError afterwards
// tells of none of them.
std::vector<FileStamp> GetFileStamps(const std::vector<std::string>& paths);

// Only faReadOnly can be changed here (Linux: the owner's write permission; Windows: the
// attribute itself, every other attribute of the file staying as it is); other bits are ignored.
bool SetFileAttributes(const std::string& path, std::uint32_t attributes);

// Expands a path against the current directory, resolving "." and ".." ("C:\a\..\b" -> "C:\b").
std::string GetFullPathName(const std::string& path);
// The real place of an existing path: every link in it resolved and "." and ".." applied, as a
// path without a final separator (but for a root). Nothing when the path does not exist
// (or cannot be examined), or on Windows when its real place lies on no drive.
std::optional<std::string> ResolveLinks(const std::string& path);
// The form under which two spellings of one full path (as GetFullPathName gives it) compare
// equal: without a final separator (but for a root) and, on Windows, with the drive letter in
// upper case.
// Windows ignores the case of names, so there letters fold to upper case; Linux tells names
// apart by case, so they stay as they are. Links are not resolved here (see ResolveLinks).
std::string FolderKey(const std::string& path);

// The process's current directory, without a final separator (but for a root).
std::string GetCurrentDirectory();
// The running executable's full path, or the override below when one is set.
std::string GetModuleFileName();
// Makes GetModuleFileName report path instead (tests put the program folder into a sandbox);
// an empty path goes back to the running executable.
void OverrideModuleFileName(std::string path);

// Renames within or across folders; fails when the destination exists (as MoveFile does).
bool MoveFile(const std::string& from, const std::string& to);

// A folder held open for making entries in it. It is reached without following any link, so
// what is made in it lands in that very folder, wherever links elsewhere point.
//   Linux: a descriptor opened level by level with O_NOFOLLOW; entries are made relative to it.
//   Windows: every level is opened with FILE_FLAG_OPEN_REPARSE_POINT and refused when it is a
//   reparse point (symbolic link, junction, mounted folder), then held open without
//   FILE_SHARE_DELETE; entries are made by the checked path. Only paths on a drive letter
//   (not \\server\share). Wine does not hold a folder against renames this way.
class FolderHandle {
public:
    FolderHandle();
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder of a full path level by level from the top of the file system;
    // no level is followed when it is a link. False (and nothing held) when a level is missing,
    // is a link (ELOOP) or is no folder.
    bool Open(const std::string& path);
    // Opens the subfolder `name` of this open folder without following a link; when it is
    // missing and create is set, makes it first (one level). False when it is a link, no folder,
    // or cannot be made.
    bool OpenChild(const std::string& name, bool create, FolderHandle& child) const;
    bool IsOpen() const { return handle_ != -1; }
    void Close();
    // Holds the folder that other holds, as a second handle of its own (other may close first).
    bool OpenSame(const FolderHandle& other);

private:
    friend class FileHandle;
    friend bool MoveInto(const std::string&, const FolderHandle&, const std::string&);
    friend bool CopyLinkInto(const std::string&, const FolderHandle&, const std::string&);
    friend bool RemoveFrom(const FolderHandle&, const std::string&);
    friend bool DeleteFileIn(const FolderHandle&, const std::string&, const FileStamp&);
    friend class FileSystemFlush;
    std::intptr_t handle_ = -1; // Linux: the folder's descriptor; Windows: its handle
    // Windows only. Entries are made by path there (no call creates relative to a handle), so
    // the folder and every level above it stay open without delete sharing while it is held:
    // none of them can be renamed, removed or swapped for a link meanwhile.
    std::string path_;                 // the folder's native path, ending in "\"
    std::vector<std::intptr_t> above_; // the levels above it, from the drive's root down
};

// Moves the file or link at `from` into the open folder under `name`, as the entry it is (a link
// is moved as the link, never as what it points to). Never replaces anything: fails with an
// already-exists error when the name is taken, and with a cross-volume error when the folder
// lies on another file system; nothing changes on failure. Windows: MoveFileExA without
// MOVEFILE_REPLACE_EXISTING and without MOVEFILE_COPY_ALLOWED (ERROR_NOT_SAME_DEVICE).
bool MoveInto(const std::string& from, const FolderHandle& folder, const std::string& name);
// Makes a new link `name` in the open folder that points where the link `from` points (its
// target text, unchanged). Never replaces (already-exists error). False when from is no link.
// Windows: a new entry made exclusively, given the source's own reparse data
// (FSCTL_SET_REPARSE_POINT), so a junction stays a junction; symbolic links need the right to
// make them (or developer mode), else this fails and nothing is left.
bool CopyLinkInto(const std::string& from, const FolderHandle& folder, const std::string& name);
// Removes the file or link `name` from the open folder (never a folder). As unlink does, a
// read-only file goes too (Windows clears the attribute first, and sets it again on failure).
bool RemoveFrom(const FolderHandle& folder, const std::string& name);
// Deletes a regular file or link. Refuses a folder, a pipe, device or socket (nothing a scan
// lists), and a file whose read-only attribute is set (access denied), as DeleteFile does.
bool DeleteFile(const std::string& path);
// DeleteFile for the entry `name` of an open folder (many files of one folder in a row), as
// known by its stamp, taken earlier (a pass takes all its files' stamps before touching one):
// refused at once when the stamp is of anything but a regular file or link, or read-only.
// Linux: then unlinked without another look (unlink itself refuses a folder). Windows: then
// DeleteFileA, which refuses a read-only file and a folder itself.
bool DeleteFileIn(const FolderHandle& folder, const std::string& name, const FileStamp& known);
// The file systems that a batch of new files (copies from another file system) was written to,
// made durable together before the sources of those copies go: one flush per file system for the
// whole batch instead of one per file.
//   Linux: syncfs on each file system noted (a folder of it held open meanwhile); it writes out
//   the files' data and the folder entries that name them.
//   Windows: a user may not flush a whole volume (that needs an administrator), so each copy is
//   flushed itself as it is finished (FileHandle::Flush, the write-through that MoveFileEx's
//   MOVEFILE_WRITE_THROUGH gives its own copy) and Flush has nothing left to do.
class FileSystemFlush {
public:
    FileSystemFlush();
    ~FileSystemFlush();
    FileSystemFlush(const FileSystemFlush&) = delete;
    FileSystemFlush& operator=(const FileSystemFlush&) = delete;

    // Whether Flush makes the noted file systems durable whole; when false, every new file must
    // be flushed by its writer before its source may go.
    static bool CoversFiles();
    // Notes the file system of an open folder in which files were made. False when it cannot
    // be looked at (then Flush would not cover it).
    bool Add(const FolderHandle& folder);
    // Flushes every noted file system and forgets them. False (LastError set) when one of them
    // reports that its data could not be written out.
    bool Flush();

private:
    std::vector<std::pair<std::uint64_t, std::intptr_t>> held_; // device, a folder of it
};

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
//   win32: CreateFileA(CREATE_NEW) of the temporary name, the old file's access list and its
//   hidden, system and archive bits put on it, WriteFile, FlushFileBuffers, then
//   MoveFileExA(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A file that another
//   program holds open without delete sharing cannot be replaced (the rename is refused).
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

    // Opens an existing file for reading (links are followed).
    bool OpenRead(const std::string& path);
    // Opens the source of a copy for reading: the path must name a regular file itself. A link is
    // not followed (ELOOP), and a folder, pipe, device or socket is refused at once, without
    // waiting for a writer (EISDIR, EINVAL). Windows: opened with FILE_FLAG_OPEN_REPARSE_POINT;
    // a link gives ERROR_STOPPED_ON_SYMLINK, a folder access denied, a device
    // ERROR_INVALID_PARAMETER.
    bool OpenRegularFile(const std::string& path);
    // Opens an existing regular file for writing at its end (a log that only grows). A link is
    // not followed (ELOOP); a folder or special file is refused. Windows: the end is sought once,
    // so two writers at once would overwrite each other (a journal has one).
    bool OpenAppend(const std::string& path);
    // Creates the file, or truncates an existing one, for reading and writing. Fails (access
    // denied) on an existing read-only file and on a file open for reading (sharing violation);
    // the file is then left as it was.
    bool Create(const std::string& path);
    // Makes a new file `name` in the open folder for writing, at first readable and writable by
    // its owner only. Never replaces and never follows a link: fails with an already-exists
    // error when the name is taken by anything. Windows: CreateFileA(CREATE_NEW) with a
    // protected access list that names only the current user.
    bool CreateNew(const FolderHandle& folder, const std::string& name);
    // Gives this file the permission bits of the open source, its owner and group where the
    // system lets us (else they stay ours), and its access and modification times. False when
    // the permission bits could not be set; the file then keeps owner-only access.
    // Windows: the permission bits are the source's access list (DACL, with its protection);
    // the owner is set where the system allows; times and the read-only, hidden, system and
    // archive attributes come along (SetFileInformationByHandle).
    bool CopyAttributesFrom(const FileHandle& source);
    // Closes a file made by CreateNew and removes it again (a copy that broke off). Windows:
    // marked for deletion through its handle, so no other file of that name is hit.
    void Discard();
    long long Read(void* buffer, std::size_t count);
    long long Write(const void* buffer, std::size_t count);
    // Makes what was written so far durable on the disk (fsync, FlushFileBuffers); false when
    // the data could not be written out (a full disk may only show here).
    bool Flush();
    // Closes; false when the system reports that the data could not be written out. Durable
    // only after Flush.
    bool Close();
    bool IsOpen() const { return handle_ != -1; }

private:
    void Release();

    std::intptr_t handle_ = -1; // the platform's file descriptor or handle; -1 when closed
    std::intptr_t folder_ = -1; // the folder of a file made by CreateNew, for Discard (Linux)
    std::string newName_;       // its name there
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
    // FileSystemFlush::Flush, once per file system it flushes.
    virtual int BeforeFlushFileSystem() { return 0; }
    // RemoveFrom, DeleteFile and DeleteFileIn, before the entry goes.
    virtual int BeforeRemove() { return 0; }
};

// Installs a hook for the whole process; nullptr removes it. Not owned. Tests only.
void SetFileIoHook(FileIoHook* hook);

} // namespace sweepora
