// FileLock: one holder at a time, released when its holder goes, however it goes.
#include "platform/FileLock.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace sweepora;
using namespace sweepora::test;

namespace {

// A second FileLock in the same process gets Busy, so the lock belongs to the object and not the
// process.
TEST(FileLock, OneHolderAtATime) {
    Sandbox box;
    const std::string path = box.Path("pass.lock");
    FileLock first, second;
    EXPECT_EQ(first.TryLock(path), FileLock::Result::Taken);
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(second.TryLock(path), FileLock::Result::Busy); // in the same process too
    EXPECT_FALSE(second.Held());
    first.Unlock();
    EXPECT_EQ(second.TryLock(path), FileLock::Result::Taken);
    {
        FileLock third;
        EXPECT_EQ(third.TryLock(box.Path("other.lock")), FileLock::Result::Taken);
    }
    second.Unlock();
    {
        // Leaving the block releases the lock without Unlock.
        FileLock scoped;
        EXPECT_EQ(scoped.TryLock(path), FileLock::Result::Taken);
    } // released with the object
    // An object that unlocked can take the lock again.
    EXPECT_EQ(first.TryLock(path), FileLock::Result::Taken);
}

TEST(FileLock, AFolderThatIsMissingFails) {
    Sandbox box;
    FileLock lock;
    // The lock file is not made with its parent folder, so a missing folder gives Failed.
    EXPECT_EQ(lock.TryLock(box.Path("none/pass.lock")), FileLock::Result::Failed);
    EXPECT_FALSE(lock.Held());
}

#ifndef _WIN32
// The child takes the lock and reports through the pipe before the parent tries. SIGKILL runs no
// destructor, yet after waitpid the lock is free.
TEST(FileLock, AKilledHolderLeavesNothingStuck) {
    Sandbox box;
    const std::string path = box.Path("pass.lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        const char answer = held.TryLock(path) == FileLock::Result::Taken ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause(); // until killed
        _exit(0);
    }
    // With the parent's write end closed, a child that dies without writing makes read return 0
    // instead of blocking.
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y');
    FileLock mine;
    EXPECT_EQ(mine.TryLock(path), FileLock::Result::Busy);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine.TryLock(path), FileLock::Result::Taken);
}
#endif

} // namespace
