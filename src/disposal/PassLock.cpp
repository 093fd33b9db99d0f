/*
 * Makes the journal folder when it is missing, then tries once, without waiting, to take
 * "pass.lock" inside it.
 */
#include "disposal/PassLock.h"

#include "platform/Files.h"
#include "platform/PathRules.h"

namespace sweepora {

FileLock::Result TakePassLock(FileLock& lock, const std::string& journalFolder) {
    if (journalFolder.empty() || !CreateFolderPath(journalFolder))
        return FileLock::Result::Failed;
    return lock.TryLock(WithFinalSeparator(journalFolder) + "pass.lock");
}

} // namespace sweepora
