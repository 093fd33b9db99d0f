/* The reference for the scan benchmark: the least a walker can do for the same job.
   readdir with d_type, fnmatch against the masks (ASCII case folded), stat only the matches,
   links never followed. */
#define _GNU_SOURCE
#include "minwalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void walk(int dirfd, const char* const* masks, int maskCount, struct minwalk_result* out) {
    DIR* dir = fdopendir(dirfd);
    if (!dir) {
        close(dirfd);
        return;
    }
    struct dirent* e;
    while ((e = readdir(dir)) != NULL) {
        if (e->d_type == DT_DIR) {
            if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
                continue;
            int sub = openat(dirfd, e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (sub >= 0)
                walk(sub, masks, maskCount, out);
            continue;
        }
        for (int i = 0; i < maskCount; ++i) {
            if (fnmatch(masks[i], e->d_name, FNM_CASEFOLD) == 0) {
                struct stat st;
                if (fstatat(dirfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    out->rows++;
                    out->bytes += (long long)st.st_size;
                    out->mtimes += (long long)st.st_mtime;
                }
            }
        }
    }
    closedir(dir);
}

void minwalk(const char* root, const char* const* masks, int maskCount,
             struct minwalk_result* out) {
    int fd = open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        walk(fd, masks, maskCount, out);
}
