// Developer tool: runs the junk search on a native folder and prints its rows.
//   scanrows [--no-subfolders] ROOT MASKTEXT
// One line per row (File, Path, Size, Creation, Modiefied, Attributes separated by tabs; File
// and Path are the file system's own bytes, a native path), then "total <bytes>". An invalid
// mask is reported on stderr with exit code 1. It searches as the window does: the same
// protected folders (the system's, the Trash folders, the holding folder of config.ini and the
// user's protect.ini, from the config folder the program would use).
#include "engine/JunkSearch.h"
#include "platform/Error.h"
#include "settings/ScanSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace sweepora;

namespace {

struct PrintRows : ResultSink {
    void AppendResult(const ResultEntry& r) override {
        std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", r.File.c_str(), r.Path.c_str(), r.Size.c_str(),
                    r.Creation.c_str(), r.Modified.c_str(), r.Attributes.c_str());
    }
};

std::string Absolute(const std::string& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string out = real;
        std::free(real);
        return out;
    }
    return path;
}

} // namespace

int main(int argc, char** argv) {
    bool subfolders = true;
    int arg = 1;
    if (arg < argc && std::string(argv[arg]) == "--no-subfolders") {
        subfolders = false;
        ++arg;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: scanrows [--no-subfolders] ROOT MASKTEXT\n");
        return 2;
    }
    const std::string root = Absolute(argv[arg]);
    PrintRows rows;
    TotalFoundSize = 0;
    try {
        const ScanSettingsRecord settings = LoadProtectionSettings();
        const ProtectedFolderSet protectedFolders =
            ScanProtectedFolders(settings.MoveTarget, settings.ProtectedFolders);
        FindJunkFiles(root, argv[arg + 1], rows, subfolders, protectedFolders);
    } catch (const Exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("total %lld\n", static_cast<long long>(TotalFoundSize));
    return 0;
}
