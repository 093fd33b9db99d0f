// Profile files by our own reader and writer (ProfileText.cpp), as on Linux. The system's
// private-profile functions do not keep the rules of Profile.h everywhere: Wine's reader takes
// ";" lines as keys, looks only into the first of duplicate sections and skips a header without
// "]", and its writer rewrites the whole file. With one implementation both layers agree byte
// for byte.
#include "platform/Profile.h"

#include "platform/ProfileText.h"
#include "platform/win32/Win32.h"

namespace sweepora {

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
    return profile::ReadValue(section, key, defaultValue, fileName);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName) {
    return profile::WriteValue(section, key, value, fileName, ERROR_INVALID_PARAMETER);
}

void FlushPrivateProfile() {}

} // namespace sweepora
