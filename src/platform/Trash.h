#pragma once
// The user's trash (the Recycle Bin), for things that may have to be restored.
#include <memory>
#include <string>
#include <vector>

namespace sweepora {

// The trash as the system's users call it, for the disposal method ("Move to Trash";
// "Move to Recycle Bin" on Windows) and in sentences ("the Trash", "the Recycle Bin").
#ifdef _WIN32
inline constexpr const char* TrashMethodText = "Move to Recycle Bin";
inline constexpr const char* TrashPlaceText = "the Recycle Bin";
#else
inline constexpr const char* TrashMethodText = "Move to Trash";
inline constexpr const char* TrashPlaceText = "the Trash";
#endif

// Moves one file, link or folder, given as a path, into the trash so that it can be
// restored. True only when the item has left its path and sits in the trash, together with the
// record of where it came from. False when the path is missing or no trash can take the item;
// the item then stays where it is: it is never deleted instead.
//
// On Linux this is the freedesktop.org trash: the home trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash) for items on the volume that holds it, else the volume's own
// $topdir/.Trash/$UID (when $topdir/.Trash is a sticky folder) or $topdir/.Trash-$UID.
//
// On Windows this is the Recycle Bin through SHFileOperationA (FO_DELETE with FOF_ALLOWUNDO, no
// question, no window), for items on fixed drives only: with those flags the shell deletes
// outright what its bin cannot take, and removable and network drives have no bin.
bool MoveToTrash(const std::string& path);

// Moves many items into the trash, one call each, as MoveToTrash does; what one call learns
// serves the later ones of the same pass: on Linux the real place of an item's folder and which
// trash takes its items (per folder), and the trash folders made or checked. A folder that is
// renamed or swapped for a link during the pass is still reached where it was found.
class TrashPass {
public:
    TrashPass();
    ~TrashPass();
    TrashPass(const TrashPass&) = delete;
    TrashPass& operator=(const TrashPass&) = delete;

    // Where an item went, for a journal that may restore it: the item's path in the trash and
    // the record of where it came from. Linux: <trash>/files/<name> and
    // <trash>/info/<name>.trashinfo. Windows: X:\$Recycle.Bin\<SID>\$Rxxxxxx.ext and its
    // $Ixxxxxx.ext, found after the shell's move as the newest record in the bin of the item's
    // drive that names the item's path and was written since the call began; both empty when
    // there is none (Wine's shell keeps its bin in the host's freedesktop Trash instead).
    struct Destination {
        std::string item;
        std::string info;
    };
    // As MoveToTrash; when it succeeds and where is given, *where tells where the item went.
    bool Move(const std::string& path, Destination* where = nullptr);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// Looks in the trash for an item trashed from the path original (as TrashPass::Move records it),
// for a journal whose pass broke off before it wrote where its items went. True, with *where
// set, when an item whose record names that path is in the trash; when several are, the first
// under the names a move tries in order (name, name.2 ...). Linux: the home trash and every
// drive's $topdir/.Trash/$UID and $topdir/.Trash-$UID. Windows: the user's bin on the path's
// drive, the newest of the records that name the path (whose $R item is still there).
bool FindInTrash(const std::string& original, TrashPass::Destination& where);

// The drive ("C:") whose Recycle Bin holds a trashed item given by its path there; empty for
// any other path, and always on Linux, whose trash keeps items under their own names.
std::string RecycleBinDriveOf(const std::string& item);

// Every folder that holds trashed items, whether it exists yet or not, as paths: on
// Linux the home trash (its real place when it exists) and, on every drive, the volume's
// $topdir/.Trash and $topdir/.Trash-$UID; on Windows $Recycle.Bin on every drive.
std::vector<std::string> TrashFolders();

} // namespace sweepora
