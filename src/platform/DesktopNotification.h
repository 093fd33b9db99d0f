#pragma once
// A message in the desktop's notification area, for what happened without a window.
//   posix: org.freedesktop.Notifications.Notify on the session bus (libdbus), only when
//          DBUS_SESSION_BUS_ADDRESS names one (never an autolaunched bus). Waits at most a few
//          seconds for the answer.
//   win32: not offered (false).
#include <string>

namespace sweepora {

// true when the notification service took the message; false when there is no session bus,
// no service on it, or it refused (nothing else happens then).
bool ShowDesktopNotification(const std::string& summary, const std::string& body);

} // namespace sweepora
