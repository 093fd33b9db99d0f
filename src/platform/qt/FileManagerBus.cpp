/*
 * Asks the desktop's file manager, over the session D-Bus, to show the properties of a native
 * path, first turning that path into a file URI.
 */
#include "platform/qt/FileManagerBus.h"

#include "platform/Shell.h"

#include <QByteArray>
#include <QDBusMessage>
#include <QStringList>

namespace sweepora {

QString FileUri(const std::string& nativePath) {
    const QByteArray encoded =
        QByteArray::fromStdString(nativePath).toPercentEncoding(QByteArrayLiteral("/"));
    return QStringLiteral("file://") + QString::fromLatin1(encoded);
}

bool ShowItemPropertiesOnBus(const QDBusConnection& bus, const QString& uri, int timeoutMs) {
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(FileManagerService), QString::fromLatin1(FileManagerPath),
        QString::fromLatin1(FileManagerInterface), QStringLiteral("ShowItemProperties"));
    call << QStringList{uri} << QString(); // no start-up notification id
    // Blocks for at most timeoutMs; error replies and timeouts arrive as error messages, so only
    // ReplyMessage counts as success.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool ShellShowProperties(const std::string& path, int timeoutMs) {
    // Only absolute paths can form a file URI.
    if (path.empty() || path[0] != '/')
        return false;
    return ShowItemPropertiesOnBus(QDBusConnection::sessionBus(), FileUri(path), timeoutMs);
}

} // namespace sweepora
