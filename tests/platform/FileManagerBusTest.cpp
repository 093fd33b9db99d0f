// The file manager's properties request over D-Bus, against a private bus daemon started for
// the test and a stand-in file manager on it: no desktop program is ever asked.
#include "platform/qt/FileManagerBus.h"

#include "platform/Shell.h"
#include "support/Sandbox.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace sweepora;

namespace {

// Created once and never deleted; argc and argv are static because QCoreApplication requires them
// to stay valid while it lives.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "shell-tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

// A stand-in for the file manager's object: records the calls and answers as told.
class FakeFileManager : public QDBusVirtualObject {
public:
    // Late sleeps 600 ms before replying, longer than the 100 ms timeout the test gives it.
    enum class Answer { Reply, Error, Late };
    // Atomic because the main thread sets it while handleMessage runs on the worker thread.
    std::atomic<Answer> answer{Answer::Reply};

    // Records interface.member and the first argument's URIs under the lock, then answers outside
    // it; returning true marks the message handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        {
            const std::lock_guard lock(mutex_);
            calls_.push_back(message.interface() + "." + message.member());
            if (!message.arguments().isEmpty())
                uris_ = message.arguments().at(0).toStringList();
        }
        switch (answer.load()) {
        case Answer::Reply:
            connection.send(message.createReply());
            break;
        case Answer::Error:
            connection.send(message.createErrorReply(QDBusError::AccessDenied, "refused"));
            break;
        case Answer::Late:
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            connection.send(message.createReply());
            break;
        }
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<QString> Calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    QStringList Uris() const {
        const std::lock_guard lock(mutex_);
        return uris_;
    }

private:
    // Mutable so the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<QString> calls_;
    QStringList uris_;
};

// A private session bus for the test, ended with it.
class PrivateBus : public testing::Test {
protected:
    // Starts a session daemon whose socket lies in the sandbox; --print-address=1 writes the
    // address to stdout, and the loop waits up to 5 s per read for a whole line.
    void SetUp() override {
        App();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_FAIL() << "dbus-daemon is missing (scripts/setup installs it)";
        daemon_.setProgram("dbus-daemon");
        daemon_.setArguments({"--session", "--nofork", "--print-address=1",
                              "--address=unix:tmpdir=" + QString::fromStdString(box.Root())});
        daemon_.start();
        ASSERT_TRUE(daemon_.waitForStarted(5000));
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        ASSERT_FALSE(address_.isEmpty());

        // The stand-in answers on its own connection and thread, so that a caller blocked in a
        // call on the main thread is answered.
        worker_.start();
        manager_.moveToThread(&worker_);
        // Named "fm-service" so that TearDown and NoFileManagerOnTheBus can reach the same
        // connection again.
        QDBusConnection service = QDBusConnection::connectToBus(address_, "fm-service");
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerService(FileManagerService));
        ASSERT_TRUE(service.registerVirtualObject(FileManagerPath, &manager_));
    }

    // The worker stops before the object moves back, since manager_ is destroyed on this thread;
    // the daemon is killed if it has not ended within 5 s.
    void TearDown() override {
        QDBusConnection::connectToBus(address_, "fm-service").unregisterObject(FileManagerPath);
        QDBusConnection::disconnectFromBus("fm-service");
        QDBusConnection::disconnectFromBus("caller");
        worker_.quit();
        worker_.wait();
        manager_.moveToThread(QThread::currentThread());
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
    }

    // Named "caller" so that TearDown can disconnect it.
    QDBusConnection Caller() { return QDBusConnection::connectToBus(address_, "caller"); }

    // Declared first, so it is destroyed last, after the daemon that uses the folder.
    test::Sandbox box;
    QProcess daemon_;
    QString address_;
    QThread worker_;
    FakeFileManager manager_;
};

TEST_F(PrivateBus, AFileManagerThatAnswersGetsTheWholeUri) {
    // A space and a 120-character name check that the URI arrives whole.
    const QString uri = FileUri(box.Native("a folder/" + std::string(120, 'x') + ".tmp").string());
    EXPECT_TRUE(ShowItemPropertiesOnBus(Caller(), uri, 2000));
    EXPECT_EQ(manager_.Calls(),
              (std::vector<QString>{"org.freedesktop.FileManager1.ShowItemProperties"}));
    EXPECT_EQ(manager_.Uris(), QStringList{uri});
}

TEST_F(PrivateBus, AnErrorReplyOrALateOneCountsAsNoAnswer) {
    manager_.answer = FakeFileManager::Answer::Error;
    EXPECT_FALSE(ShowItemPropertiesOnBus(Caller(), "file:///x", 2000));
    manager_.answer = FakeFileManager::Answer::Late;
    // 100 ms against the 600 ms delay makes the reply late.
    EXPECT_FALSE(ShowItemPropertiesOnBus(Caller(), "file:///x", 100));
    EXPECT_EQ(manager_.Calls().size(), 2u); // both were asked
}

TEST_F(PrivateBus, NoFileManagerOnTheBus) {
    // With the service name gone, the call reaches no object and nothing is recorded.
    QDBusConnection::connectToBus(address_, "fm-service").unregisterService(FileManagerService);
    EXPECT_FALSE(ShowItemPropertiesOnBus(Caller(), "file:///x", 2000));
    EXPECT_TRUE(manager_.Calls().empty());
}

TEST(FileManagerBus, NoBusAtAll) {
    App();
    // No daemon listens there, so the connection is never connected.
    const QDBusConnection none =
        QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nowhere");
    EXPECT_FALSE(ShowItemPropertiesOnBus(none, "file:///x", 2000));
    QDBusConnection::disconnectFromBus("nowhere");
}

TEST(FileManagerBus, FileUrisCarryEveryByte) {
    // Space, #, % and ? are percent-encoded and / is kept, while each byte above 0x7F is encoded
    // alone, including the stray 0xFF.
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/a.tmp", "file:///tmp/a.tmp"},
        {"/tmp/a b/c#d%e?.tmp", "file:///tmp/a%20b/c%23d%25e%3F.tmp"},
        {"/tmp/\xC3\xBC\xFF.tmp", "file:///tmp/%C3%BC%FF.tmp"}, // UTF-8 and a stray byte
    };
    for (const auto& [path, uri] : cases)
        EXPECT_EQ(FileUri(path).toStdString(), uri) << path;
}

TEST(FileManagerBus, APathOnNoDriveIsNotSent) {
    App();
    test::Sandbox box; // drives C: and T: only
    EXPECT_FALSE(ShellShowProperties("Q:\\a.tmp", 100));
}

} // namespace
