#pragma once
// First / next / close over the entries of one folder, as FindFirstFile/FindNextFile do.
#include "platform/FileId.h"
#include "platform/FileTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sweepora {

// A listed folder kept open after its listing, so that its subfolders can be listed relative to
// it from any thread (cheaper than by their whole path, and the way the Linux layer checks the
// file system without an extra call). Closed when the last holder lets go.
struct FolderHold;

struct FindData {
    std::string name;             // the name as the system has it (bytes on Linux)
    std::uint32_t attributes = 0; // faDirectory is always valid; the rest after Details()
    std::uint64_t size = 0;
    FileTime creationTime = 0;
    FileTime lastWriteTime = 0;
    FileId id{}; // after Details(), on Linux
    bool detailsLoaded = false;
};

// Lists the entries of one folder. "." and ".." are reported like Windows does. Links are
// reported as the entries they are and never as folders, so a walk never follows them. Only
// folders, regular files and links are reported: a pipe, device or socket is no file anyone could
// open, move or copy safely, so it is left out.
//
// Only the name and the directory bit come with each entry; size, times and the other attribute
// bits cost a stat on Linux and are loaded on request with Details(). That keeps a search that
// looks at names first as fast as a plain directory read.
class FolderListing {
public:
    FolderListing();
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Opens the listing for a pattern of the form "C:\Path\*.*" (or "...\*") and reads the first
    // entry. False when the folder cannot be listed (missing, refused, not a folder). A pattern
    // without a wildcard ("C:\Path\a.tmp") lists that one entry, when it exists.
    bool FindFirst(const std::string& pattern, FindData& entry);
    // As FindFirst with a wildcard pattern, for a walk that stays on one volume: the folder is
    // listed only when it lies on the volume `volume` (see Volume) and no file system is mounted
    // on it (a bind mount included), as the machine is at this moment. Otherwise it is not read
    // and the call returns false, as for a folder that cannot be listed.
    //   Linux: a direct subfolder of a held folder, or of the innermost listing open on this
    //   thread, is opened relative to it with openat2 and RESOLVE_NO_XDEV, which refuses any
    //   mount point with no call of its own; the folder then counts as on `volume` (a btrfs
    //   subvolume, no mount point, is entered). Where openat2 is missing or refused, and for
    //   folders opened by their whole path, the folder's device and mount flag are looked at.
    //   Windows: the volume is the folder's volume serial number (GetFileInformationByHandle);
    //   a folder with a volume mounted on it is a reparse point, which a walk never enters as it
    //   is listed as a link.
    bool FindFirstOnVolume(const std::string& pattern, std::uint64_t volume, FindData& entry);
    // As above for a direct subfolder of the folder `parent` holds (see Hold), which may have
    // been listed on another thread: the subfolder is opened relative to it.
    bool FindFirstOnVolume(const std::string& pattern, std::uint64_t volume, FindData& entry,
                           const FolderHold* parent);
    // Keeps the folder of the open listing open for its subfolders beyond this listing's life.
    // Null when the system offers no such thing or too many folders are held already (a very
    // wide or deep walk then lists its subfolders by their whole paths).
    std::shared_ptr<const FolderHold> Hold();
    // The volume of the folder listed by the last successful FindFirst or FindFirstOnVolume with
    // a wildcard pattern; 0 otherwise. (Linux: the device number; Windows: the volume serial
    // number with bit 32 set, so that it is never 0.)
    std::uint64_t Volume() const;
    // The next entry; false at the end.
    bool FindNext(FindData& entry);
    // Fills size, times and all attribute bits of the current entry. False when the entry has
    // vanished, cannot be examined, or is by now something other than it was listed as (a file
    // that became a pipe or folder); the fields then stay zero.
    bool Details(FindData& entry);
    // Releases the listing; also done by the destructor.
    void FindClose();

    struct Impl; // the platform's own state of an open listing

private:
    bool FindOne(const std::string& path, FindData& entry);
    bool Open(const std::string& pattern, const std::uint64_t* volume, const FolderHold* parent,
              FindData& entry);

    std::unique_ptr<Impl> impl_;
};

} // namespace sweepora
