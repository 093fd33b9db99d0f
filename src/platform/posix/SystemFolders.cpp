/*
 * Lists the folders of the running system that count as system folders. It starts from a fixed set
 * and adds every root entry whose name starts with "lib". Each entry is resolved through realpath,
 * so entries that do not exist are dropped. The resolved paths are deduplicated, so with a merged
 * /usr, /lib and /usr/lib appear once.
 */
#include "platform/SystemFolders.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>

namespace sweepora {

SystemFolderList SystemFolders() {
    std::vector<std::string> native = {"/usr",     "/etc",  "/boot", "/bin", "/sbin", "/opt",
                                       "/var/lib", "/snap", "/proc", "/sys", "/dev",  "/run"};
    if (DIR* root = ::opendir("/")) { // lib, lib32, lib64, libx32 ... as the system has them
        while (const dirent* e = ::readdir(root)) {
            const std::string name = e->d_name;
            if (name.rfind("lib", 0) == 0)
                native.push_back("/" + name);
        }
        ::closedir(root);
    }
    SystemFolderList list;
    for (const std::string& folder : native) {
        char* real = ::realpath(folder.c_str(), nullptr); // merged /usr: /lib is usr/lib
        if (!real)
            continue;
        const std::string path = real;
        std::free(real);
        // Keeps the first occurrence, in the order of native.
        if (std::find(list.folders.begin(), list.folders.end(), path) == list.folders.end())
            list.folders.push_back(path);
    }
    return list;
}

} // namespace sweepora
