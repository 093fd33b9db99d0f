/*
 * Routes the shell's open action and the file manager's properties request through replaceable
 * functions. Each entry point first checks a function kept in a function-local static and
 * delegates to it when it is set; only when it is empty does it call ShellExecute or send a D-Bus
 * message. Installing a function replaces the previous one, and installing an empty one brings
 * back the real behaviour.
 */
#include "ui/ShellHelpers.h"

#include "platform/DriveMap.h"
#include "platform/Shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace sweepora {
namespace {

// A function-local static is built on first use, so installing a function never depends on static
// initialisation order.
ShellOpenFunction& Replacement() {
    static ShellOpenFunction replacement;
    return replacement;
}

ShowPropertiesFunction& PropertiesReplacement() {
    static ShowPropertiesFunction replacement;
    return replacement;
}

} // namespace

int ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
              int showCommand) {
    if (const ShellOpenFunction& replacement = Replacement())
        return replacement(file, parameters, folder, showCommand);
    return ShellExecute(file, parameters, folder, showCommand);
}

void InstallShellOpen(ShellOpenFunction replacement) {
    Replacement() = std::move(replacement);
}

void ShowProperties(const std::string& path) {
    if (const ShowPropertiesFunction& replacement = PropertiesReplacement()) {
        replacement(path);
        return;
    }
    // A path ToNativePath cannot convert ends the call here without contacting the file manager.
    const auto native = ToNativePath(path);
    if (!native)
        return;
    // Not waited for: a properties sheet is modeless, and a missing file manager is not an error.
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItemProperties");
    // ShowItemProperties takes a list of file URIs and a startup id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(QString::fromStdString(*native)).toString()}
         << QString();
    QDBusConnection::sessionBus().send(call);
}

void InstallShowProperties(ShowPropertiesFunction replacement) {
    PropertiesReplacement() = std::move(replacement);
}

} // namespace sweepora
