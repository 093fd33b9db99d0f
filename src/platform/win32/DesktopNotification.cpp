#include "platform/DesktopNotification.h"

namespace sweepora {

// Windows has no notification service this program speaks to; the next window start reports.
bool ShowDesktopNotification(const std::string&, const std::string&) {
    return false;
}

} // namespace sweepora
