#pragma once
// The file manager's D-Bus interface (org.freedesktop.FileManager1), as far as the shell
// services use it.
#include <QDBusConnection>
#include <QString>
#include <string>

namespace sweepora {

inline constexpr const char* FileManagerService = "org.freedesktop.FileManager1";
inline constexpr const char* FileManagerPath = "/org/freedesktop/FileManager1";
inline constexpr const char* FileManagerInterface = "org.freedesktop.FileManager1";

// The file URI of a native path, byte for byte: every byte outside the unreserved set is
// percent-encoded, so names that are not UTF-8 survive.
QString FileUri(const std::string& nativePath);

// Calls ShowItemProperties([uri], "") on the bus and waits for the answer, at most timeoutMs.
// True only for a normal reply; false for a bus that is not connected, an error reply (no
// such service, refused) or a timeout.
bool ShowItemPropertiesOnBus(const QDBusConnection& bus, const QString& uri, int timeoutMs);

} // namespace sweepora
