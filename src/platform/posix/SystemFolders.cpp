#include "platform/SystemFolders.h"

#include "platform/DriveMap.h"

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
        const auto windows = ToWindowsPath(real);
        std::free(real);
        if (windows &&
            std::find(list.folders.begin(), list.folders.end(), *windows) == list.folders.end())
            list.folders.push_back(*windows);
    }
    return list;
}

} // namespace sweepora
