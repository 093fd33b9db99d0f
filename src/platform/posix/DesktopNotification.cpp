/*
 * Sends a desktop notification as a Notify call on the session bus, through libdbus loaded at run
 * time on first use. Bus resolves the library's functions once per run; Connection and Message
 * release what the send opens on every return path. Only an answer from the notification server
 * within the timeout counts as success.
 */
#include "platform/DesktopNotification.h"

#include <cstdlib>
#include <dbus/dbus.h>
#include <dlfcn.h>

namespace sweepora {
namespace {

constexpr int ReplyTimeoutMs = 3000;

// libdbus is loaded when a notification is sent, not linked: the command line stays free of
// desktop libraries on a server, where a missing libdbus only means no notification.
struct DBusCalls {
// Each listed function becomes a member of its own pointer type, null until loaded; one list
// serves both the members and their loading.
#define SWEEPORA_DBUS_CALL(name) decltype(&::name) name = nullptr;
#define SWEEPORA_DBUS_CALLS(X)                                                                     \
    X(dbus_error_init)                                                                             \
    X(dbus_error_free)                                                                             \
    X(dbus_error_is_set)                                                                           \
    X(dbus_validate_utf8)                                                                          \
    X(dbus_connection_open_private)                                                                \
    X(dbus_bus_register)                                                                           \
    X(dbus_connection_set_exit_on_disconnect)                                                      \
    X(dbus_connection_close)                                                                       \
    X(dbus_connection_unref)                                                                       \
    X(dbus_connection_send_with_reply_and_block)                                                   \
    X(dbus_message_new_method_call)                                                                \
    X(dbus_message_unref)                                                                          \
    X(dbus_message_iter_init_append)                                                               \
    X(dbus_message_iter_append_basic)                                                              \
    X(dbus_message_iter_open_container)                                                            \
    X(dbus_message_iter_close_container)
    SWEEPORA_DBUS_CALLS(SWEEPORA_DBUS_CALL)
    bool loaded = false;

    DBusCalls() {
        // RTLD_NOW resolves every symbol at once; a missing library leaves loaded false and every
        // pointer null.
        void* library = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        bool all = true;
#define SWEEPORA_DBUS_LOAD(name)                                                                   \
    name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                           \
    all = all && name != nullptr;
        // loaded turns true only when every symbol resolved, so one missing function disables
        // notifications.
        SWEEPORA_DBUS_CALLS(SWEEPORA_DBUS_LOAD)
        loaded = all; // the library stays loaded for the rest of the run
    }
};

// The function-local static loads the library once, on first use, even from several threads.
const DBusCalls& Bus() {
    static const DBusCalls calls;
    return calls;
}

// A private connection must be closed before its last reference is dropped, hence both calls.
struct Connection {
    DBusConnection* bus = nullptr;
    ~Connection() {
        if (bus) {
            Bus().dbus_connection_close(bus);
            Bus().dbus_connection_unref(bus);
        }
    }
};

struct Message {
    DBusMessage* message = nullptr;
    ~Message() {
        if (message)
            Bus().dbus_message_unref(message);
    }
};

// dbus_validate_utf8 sees the text only up to its first NUL, so an embedded NUL is checked for
// separately.
bool ValidText(const std::string& text) {
    return Bus().dbus_validate_utf8(text.c_str(), nullptr) && text.find('\0') == std::string::npos;
}

} // namespace

bool ShowDesktopNotification(const std::string& summary, const std::string& body) {
    // Only a bus the session names; libdbus would otherwise try to start one (X11 autolaunch).
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // loaded is tested before ValidText, which already calls into libdbus.
    if (!address || !*address || !Bus().loaded || !ValidText(summary) || !ValidText(body))
        return false;
    DBusError error;
    Bus().dbus_error_init(&error);
    Connection connection;
    connection.bus = Bus().dbus_connection_open_private(address, &error);
    // A private connection must register with the bus (Hello) before it can send calls; on failure
    // the Connection destructor still closes it.
    if (!connection.bus || !Bus().dbus_bus_register(connection.bus, &error)) {
        Bus().dbus_error_free(&error);
        return false;
    }
    // A disconnect from the bus must not end the whole process.
    Bus().dbus_connection_set_exit_on_disconnect(connection.bus, false);

    Message call;
    call.message = Bus().dbus_message_new_method_call("org.freedesktop.Notifications",
                                                      "/org/freedesktop/Notifications",
                                                      "org.freedesktop.Notifications", "Notify");
    if (!call.message)
        return false;
    // Notify's arguments in the specification's order: application name, replaces id 0 for a new
    // notification, icon name, summary, body, empty actions, empty hints, and an expiry of -1 for
    // the server's default.
    const char* appName = "Sweepora Lite";
    const dbus_uint32_t replaces = 0;
    const char* icon = "sweepora";
    const char* summaryText = summary.c_str();
    const char* bodyText = body.c_str();
    const dbus_int32_t timeout = -1;
    DBusMessageIter args, actions, hints;
    Bus().dbus_message_iter_init_append(call.message, &args);
    // append_basic takes the address of each value, hence the locals above; the && chain stops at
    // the first append that fails.
    bool built = Bus().dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
                 Bus().dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 Bus().dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 Bus().dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
                 Bus().dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    // An empty array of strings: the notification offers no actions.
    built = built &&
            Bus().dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            Bus().dbus_message_iter_close_container(&args, &actions);
    // An empty dictionary of hints, string to variant.
    built = built &&
            Bus().dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            Bus().dbus_message_iter_close_container(&args, &hints);
    built = built && Bus().dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (!built)
        return false;
    Message reply;
    // Blocks for the answer, at most ReplyTimeoutMs; the notification id it carries is not read.
    reply.message = Bus().dbus_connection_send_with_reply_and_block(connection.bus, call.message,
                                                                    ReplyTimeoutMs, &error);
    // An error reply or a timeout yields no message and sets error, so the result is false.
    const bool taken = reply.message != nullptr && !Bus().dbus_error_is_set(&error);
    Bus().dbus_error_free(&error);
    return taken;
}

} // namespace sweepora
