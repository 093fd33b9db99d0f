#pragma once
// A real child process that holds a file, as an editor or a downloader does: open, or mapped with
// its descriptor closed. Linux only. Killed and reaped when the object goes.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace sweepora::test {

class HoldingProcess {
public:
    enum class How { Open, Map };
    // Starts the child, named name (as /proc/PID/comm shows it, at most 15 bytes), and returns
    // once it holds the file. Fails the test (ADD_FAILURE) when it cannot.
    HoldingProcess(const std::filesystem::path& file, How how, const std::string& name);
    ~HoldingProcess();
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Holding() const { return holding_; }

private:
    pid_t pid_ = -1;
    bool holding_ = false;
};

} // namespace sweepora::test
