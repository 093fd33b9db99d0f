/*
 * Works out the user's folders for config, holding and journal data from the XDG base-directory
 * variables, falling back to folders under the home folder, plus the config folder shipped beside
 * the program and a check that a folder can be written. The home folder comes from $HOME first and
 * from the password database otherwise, and each folder built by Under has no final slash, or is
 * empty when no base is known.
 */
#include "platform/UserFolders.h"

#include "platform/DriveMap.h"
#include "platform/Files.h"
#include "platform/posix/PosixUtil.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sweepora {
namespace {

// An environment variable that holds an absolute path; relative values are ignored, as the XDG
// base directory rules ask.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Uses $HOME when it is absolute, else the password entry of the real user id (getuid), and gives
// "" when neither yields an absolute folder.
std::string HomeFolder() {
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty())
        return home;
    // Room for the entry's strings; if they do not fit, getpwuid_r fails and the result is "".
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// base/rest without a final "/"; "" when base is unknown.
std::string Under(const std::string& base, const char* rest) {
    if (base.empty())
        return {};
    std::string native = base;
    // Example: Under("/home/u//", "sweepora") gives "/home/u/sweepora", and Under("/", "x") gives
    // "/x" because the lone slash is kept and no second one is added.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    if (native != "/")
        native += '/';
    native += rest;
    return native;
}

std::string XdgFolder(const char* variable, const char* fallbackUnderHome, const char* rest) {
    const std::string base = AbsoluteVariable(variable);
    if (!base.empty())
        return Under(base, rest);
    // Example: with XDG_DATA_HOME unset and HOME=/home/u, ("XDG_DATA_HOME", ".local/share",
    // "sweepora/journal") gives "/home/u/.local/share/sweepora/journal".
    return Under(HomeFolder(), (std::string(fallbackUnderHome) + "/" + rest).c_str());
}

} // namespace

std::string UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config", "sweepora");
}

std::string UserHoldingFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share", "sweepora/holding");
}

std::string UserJournalFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share", "sweepora/journal");
}

std::string ShippedConfigFolder() {
    const std::string module = GetModuleFileName();
    const size_t cut = module.find_last_of('/');
    if (cut == std::string::npos)
        return {};
    // Example: a module at /usr/bin/sweepora gives /usr/bin/../share/sweepora/config, passed
    // through GetFullPathName.
    return GetFullPathName(module.substr(0, cut) + "/../share/sweepora/config");
}

// stat follows links, so a link to a folder counts as a folder; every failure leaves its errno
// value in SetLastError, and access needs both write and search permission, as making entries in a
// folder needs both.
bool FolderIsWritable(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty()) {
        SetLastError(ENOENT);
        return false;
    }
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        SetLastError(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ENOTDIR);
        return false;
    }
    if (::access(native.c_str(), W_OK | X_OK) != 0) {
        SetLastError(errno);
        return false;
    }
    return true;
}

} // namespace sweepora
