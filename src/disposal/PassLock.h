#pragma once
// One disposal at a time for a user: the window's Delete and every sweepora-cli disposal (the
// scheduled one among them) hold the lock file "pass.lock" in the journal folder while they
// run. The system releases it when a holder dies, so a crash never leaves it stuck.
#include "platform/FileLock.h"

#include <string>

namespace sweepora {

// Takes the lock of the journal folder (made when missing) without waiting: Taken, Busy when
// another pass holds it, Failed when the folder or file cannot be made (LastError says why).
FileLock::Result TakePassLock(FileLock& lock, const std::string& journalFolder);

} // namespace sweepora
