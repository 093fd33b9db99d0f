#pragma once
// What moving into the trash asks of the machine. Tests replace parts of it to treat a sandbox as
// another volume, or to make the final rename fail or lie.
#include <ctime>
#include <string>

namespace sweepora::posix {

class TrashSystem {
public:
    virtual ~TrashSystem() = default;
    // Whether the native item sits on the same volume as the home trash folder (which need not
    // exist yet).
    virtual bool OnHomeVolume(const std::string& item, const std::string& homeTrash) const;
    // The top folder (mount point) of the volume that holds the native item.
    virtual std::string TopDir(const std::string& item) const;
    // Renames without ever replacing an existing destination: 0, or an errno value.
    virtual int Rename(const std::string& from, const std::string& to) const;
};

// Installs the machine view used by MoveToTrash; nullptr goes back to the real one. Not owned.
void SetTrashSystem(const TrashSystem* system);

// The home trash folder: $XDG_DATA_HOME/Trash, or $HOME/.local/share/Trash when XDG_DATA_HOME is
// unset or not absolute; empty when neither gives an absolute folder.
std::string HomeTrashDir();

// A native path as the Path key of a .trashinfo file carries it: every byte outside
// A-Z a-z 0-9 - _ . ~ / as %XX.
std::string EncodeTrashPath(const std::string& path);

// The contents of a .trashinfo file for an item trashed at the given time (local time).
std::string TrashInfoText(const std::string& path, std::time_t deletedAt);

} // namespace sweepora::posix
