/*
 * Runs a test body in a forked child that first enters a new user and mount namespace, maps its
 * own user and group onto themselves and makes every mount private, so the body's mounts stay
 * inside. The child sends one marker byte and then the body's text through a pipe. The parent
 * reads to end of file, reaps the child and returns the text only when the marker says the body
 * ran.
 */
#include "support/PrivateMounts.h"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sweepora::test {
namespace {

// Writes the whole text in a single write; a short write counts as failure.
bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

constexpr char NoNamespaces = 'N';
constexpr char Result = 'R';

} // namespace

std::optional<std::string> InPrivateMounts(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    // Taken before fork and unshare so that the maps name the caller's own ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string out(1, NoNamespaces);
        // The kernel requires setgroups to be denied before an unprivileged process may write
        // gid_map, so the order of these steps matters.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
            WriteFile("/proc/self/setgroups", "deny") &&
            WriteFile("/proc/self/uid_map",
                      std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
            WriteFile("/proc/self/gid_map",
                      std::to_string(gid) + " " + std::to_string(gid) + " 1") &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
            out = Result + body();
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(pipeFds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Without the Result marker (namespaces refused, or the child ended before writing) there is
    // nothing to return.
    if (text.empty() || text[0] != Result)
        return std::nullopt;
    return text.substr(1);
}

bool MountTmpfs(const std::filesystem::path& folder) {
    return ::mount("sweepora-test", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
}

bool BindMount(const std::filesystem::path& source, const std::filesystem::path& folder) {
    return ::mount(source.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

} // namespace sweepora::test
