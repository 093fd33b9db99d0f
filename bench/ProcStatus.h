#pragma once
// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"), for the benchmarks' memory figures.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace sweepora::bench {

// -1 when the line is not there.
inline double StatusMiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtod(line.c_str() + std::strlen(key) + 1, nullptr) / 1024.0;
    return -1;
}

} // namespace sweepora::bench
