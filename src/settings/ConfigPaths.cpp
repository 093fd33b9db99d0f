#include "settings/ConfigPaths.h"

#include "platform/Files.h"

namespace sweepora {

std::string ProgramFolder() {
    const std::string module = GetModuleFileName();
    const size_t cut = module.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : module.substr(0, cut + 1);
}

std::string ConfigIniPath() {
    return ProgramFolder() + "config\\config.ini";
}

} // namespace sweepora
