#pragma once
// The Restart Manager behind a seam: the system's own answer to "which programs hold these
// files", which tests replace (Wine's may answer nothing).
#include "platform/FilesInUse.h"

#include <optional>
#include <string>
#include <vector>

namespace sweepora::win32 {

class RestartManager {
public:
    virtual ~RestartManager() = default;
    // The programs that hold any of the files (full paths, UTF-8), asked in one session:
    // RmStartSession, RmRegisterResources, RmGetList, RmEndSession. Nothing when the system gives
    // no answer (no session, an error); an empty list when it says that none holds them.
    virtual std::optional<std::vector<FileHolder>>
    Holders(const std::vector<std::string>& files) = 0;
};

// The one in use: the system's unless a test installed its own.
RestartManager& CurrentRestartManager();
// Installs a replacement (not owned); nullptr goes back to the system's.
void InstallRestartManager(RestartManager* manager);

} // namespace sweepora::win32
