#include "platform/singleinstance.h"

#include "config/log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {
QString runtime_dir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}
} // namespace

InstanceNames instance_names()
{
    const QString suffix = config_folder_tag();
    const QDir dir(runtime_dir());
    return { dir.filePath(QStringLiteral("MorkalinVoiceNative") + suffix + QStringLiteral(".lock")),
        dir.filePath(QStringLiteral("MorkalinVoiceNativeShow") + suffix) };
}

SingleInstance::SingleInstance()
    : m_names(instance_names())
    , m_lock(m_names.lock_path)
{
    // Only a lock whose process is gone counts as stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire(int wait_ms)
{
    return m_lock.tryLock(wait_ms);
}

bool SingleInstance::ask_first_to_show(const InstanceNames& names, int timeout_ms)
{
    // The running copy listens only once its state is made, which takes a
    // while on a loaded machine: while it holds the lock but does not listen
    // yet, keep asking until the time is up rather than give the show up.
    QElapsedTimer since;
    since.start();
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(names.server_path);
        if (socket.waitForConnected(int(std::max<qint64>(1, timeout_ms - since.elapsed()))))
            break;
        socket.abort();
        if (since.elapsed() >= timeout_ms)
            return false;
        QThread::msleep(100);
    }
    socket.write("show\n");
    const bool ok = socket.waitForBytesWritten(timeout_ms);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeout_ms);
    return ok;
}

void SingleInstance::hand_over()
{
    m_server.reset();
    m_lock.unlock();
}

bool SingleInstance::take_back()
{
    if (!m_lock.tryLock(0))
        return false;
    return !m_on_show || start_listener(m_on_show);
}

bool SingleInstance::start_listener(std::function<void()> on_show)
{
    m_on_show = on_show;
    // We hold the lock, so a socket file left by a crashed copy is ours to clear.
    QLocalServer::removeServer(m_names.server_path);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_names.server_path)) {
        log_line(
            QStringLiteral("single instance: cannot listen for a second copy: ") + m_server->errorString());
        m_server.reset();
        return false;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this, on_show] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, on_show] {
                // One line, and only the one word this program sends.
                if (socket->canReadLine() || socket->bytesAvailable() >= 5) {
                    const QByteArray line = socket->readLine(64).trimmed();
                    if (line == "show")
                        on_show();
                    socket->disconnectFromServer();
                }
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
