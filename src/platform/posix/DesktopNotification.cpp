#include "platform/DesktopNotification.h"

#include <cstdlib>
#include <dbus/dbus.h>

namespace sweepora {
namespace {

constexpr int ReplyTimeoutMs = 3000;

struct Connection {
    DBusConnection* bus = nullptr;
    ~Connection() {
        if (bus) {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
    }
};

struct Message {
    DBusMessage* message = nullptr;
    ~Message() {
        if (message)
            dbus_message_unref(message);
    }
};

bool ValidText(const std::string& text) {
    return dbus_validate_utf8(text.c_str(), nullptr) && text.find('\0') == std::string::npos;
}

} // namespace

bool ShowDesktopNotification(const std::string& summary, const std::string& body) {
    // Only a bus the session names; libdbus would otherwise try to start one (X11 autolaunch).
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address || !ValidText(summary) || !ValidText(body))
        return false;
    DBusError error;
    dbus_error_init(&error);
    Connection connection;
    connection.bus = dbus_connection_open_private(address, &error);
    if (!connection.bus || !dbus_bus_register(connection.bus, &error)) {
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(connection.bus, false);

    Message call;
    call.message = dbus_message_new_method_call("org.freedesktop.Notifications",
                                                "/org/freedesktop/Notifications",
                                                "org.freedesktop.Notifications", "Notify");
    if (!call.message)
        return false;
    const char* appName = "Sweepora Lite";
    const dbus_uint32_t replaces = 0;
    const char* icon = "sweepora";
    const char* summaryText = summary.c_str();
    const char* bodyText = body.c_str();
    const dbus_int32_t timeout = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call.message, &args);
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            dbus_message_iter_close_container(&args, &hints);
    built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (!built)
        return false;
    Message reply;
    reply.message = dbus_connection_send_with_reply_and_block(connection.bus, call.message,
                                                              ReplyTimeoutMs, &error);
    const bool taken = reply.message != nullptr && !dbus_error_is_set(&error);
    dbus_error_free(&error);
    return taken;
}

} // namespace sweepora
