#pragma once
// The Recycle Bin's own folders (Vista and later): on each drive X:\$Recycle.Bin\<user SID>\,
// every item as $Rxxxxxx.ext (the file or folder itself) beside $Ixxxxxx.ext (the record of
// where it came from, see RecycleBinRecord.h). Windows layer only; no system header here, so
// that tests can reach it.
#include "platform/FileTime.h"
#include "platform/Trash.h"

#include <string>

namespace sweepora::win32 {

// The current user's SID as text ("S-1-5-21-..."); empty when the process token does not tell.
std::string CurrentUserSid();

// The user's bin on the drive of a path, as a path of the program: "C:\a\b.tmp" ->
// "C:\$Recycle.Bin\S-1-5-21-...". Through an installed drive table (tests) it lies below the
// folder that the drive stands for. Empty when the path names no drive or the SID is unknown.
std::string RecycleBinFor(const std::string& path);

// Looks in a bin (a path of the program) for the item deleted from nativeOriginal (the native
// path, as the shell records it; compared without regard to case) at or after since: of the
// records that say so and whose $R item is there, the newest. True with where set to the $R item
// and its $I record, as paths of the program.
bool FindRecycled(const std::string& bin, const std::string& nativeOriginal, FileTime since,
                  TrashPass::Destination& where);

// What sending an item to the bin asks of the shell. Tests install their own, so that nothing
// reaches a real bin (nor, under Wine, the host's freedesktop Trash, where Wine's shell puts it).
class RecycleShell {
public:
    virtual ~RecycleShell() = default;
    // Sends the native path to the bin by SHFileOperationA (FO_DELETE with FOF_ALLOWUNDO, no
    // question, no window): true when the shell reports success with nothing aborted.
    virtual bool Recycle(const std::string& nativePath) const;
};

// Installs the shell used by MoveToTrash and TrashPass; nullptr goes back to the real one. Not
// owned.
void SetRecycleShell(const RecycleShell* shell);
// The shell installed, else the real one.
const RecycleShell& CurrentRecycleShell();

} // namespace sweepora::win32
