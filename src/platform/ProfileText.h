#pragma once
// Our own reading and writing of profile files by the rules of Profile.h, shared by the platform
// implementations. Platform code only.
#include <string>

namespace sweepora::profile {

// GetPrivateProfileString by our own reader.
std::string ReadValue(const std::string& section, const std::string& key,
                      const std::string& defaultValue, const std::string& fileName);

// WritePrivateProfileString by our own writer; a refused text leaves `invalidArgument` (the
// platform's code for it) in LastError().
bool WriteValue(const std::string& section, const std::string& key, const std::string& value,
                const std::string& fileName, int invalidArgument);

} // namespace sweepora::profile
