#include "support/HoldingProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sweepora::test {

HoldingProcess::HoldingProcess(const std::filesystem::path& file, How how,
                               const std::string& name) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    const std::string path = file.string();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only calls that are safe after fork in a threaded process.
        ::close(ready[0]);
        ::prctl(PR_SET_NAME, name.c_str(), 0, 0, 0);
        // Inspectable by its own user also after a drop of privileges (which clears it).
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        const int fd = ::open(path.c_str(), O_RDWR);
        char ok = fd >= 0 ? '1' : '0';
        if (fd >= 0 && how == How::Map) {
            void* map = ::mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0);
            ::close(fd); // the mapping alone holds it
            if (map == MAP_FAILED)
                ok = '0';
        }
        (void)!::write(ready[1], &ok, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = '0';
    if (pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1')
        holding_ = true;
    ::close(ready[0]);
    if (!holding_)
        ADD_FAILURE() << "the child could not hold " << path;
}

HoldingProcess::~HoldingProcess() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

} // namespace sweepora::test
