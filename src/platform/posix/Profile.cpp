#include "platform/Profile.h"

#include "platform/ProfileText.h"

#include <cerrno>

namespace sweepora {

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
    return profile::ReadValue(section, key, defaultValue, fileName);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName) {
    return profile::WriteValue(section, key, value, fileName, EINVAL);
}

void FlushPrivateProfile() {}

} // namespace sweepora
