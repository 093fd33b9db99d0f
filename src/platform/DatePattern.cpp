#include "platform/TimeLocale.h"

#include <mutex>

namespace sweepora {
namespace {

std::mutex patternLock;
std::string fixedPattern;

} // namespace

// Read once per run: the regional settings do not change under a running program here.
std::string ShortDatePattern() {
    std::lock_guard guard(patternLock);
    if (!fixedPattern.empty())
        return fixedPattern;
    static const std::string user = UserShortDatePattern();
    return user;
}

void SetShortDatePattern(const std::string& pattern) {
    std::lock_guard guard(patternLock);
    fixedPattern = pattern;
}

} // namespace sweepora
