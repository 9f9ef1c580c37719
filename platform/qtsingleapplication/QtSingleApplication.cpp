/*
 * Lets one instance per user and app id own a lock file and a local socket channel. Later
 * instances find the lock taken; they can send the owner a text message and wait for its
 * acknowledgement, or try to take over. The owner answers each complete frame with the ack bytes,
 * emits messageReceived and may bring its window forward.
 */
#include "QtSingleApplication.h"

#include "SingleInstanceMessage.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <memory>
#include <unistd.h>

namespace {
const char kAck[] = "ack";
} // namespace

QString QtSingleApplication::channelName(const QString &appId)
{
    // The user id is mixed in so different users get different channels. The SHA-1 hex is cut to
    // 20 characters, which keeps the socket name short and of fixed length.
    const QByteArray key = appId.toUtf8() + '\n' + QByteArray::number(qulonglong(::getuid()));
    return QStringLiteral("mirvo-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

QString QtSingleApplication::lockFilePath(const QString &appId)
{
    // Uses the runtime directory, or the temp directory when there is none.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QLatin1Char('/') + channelName(appId) + QStringLiteral(".lock");
}

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv), m_id(appId)
{
    m_lock = std::make_unique<QLockFile>(lockFilePath(appId));
    m_lock->setStaleLockTime(0);
    // With timeout 0 there is a single attempt; the instance that gets the lock serves the
    // channel.
    m_primary = m_lock->tryLock(0);
    if (m_primary)
        startServer();
}

QtSingleApplication::~QtSingleApplication()
{
    if (m_server)
        m_server->close();
}

bool QtSingleApplication::isRunning() const
{
    return !m_primary;
}

bool QtSingleApplication::takeOver(int timeout)
{
    if (m_primary)
        return true;
    // Waits up to timeout for the owner to release the lock, e.g. when it exits.
    m_primary = m_lock->tryLock(timeout);
    if (m_primary)
        startServer();
    return m_primary;
}

void QtSingleApplication::startServer()
{
    const QString name = channelName(m_id);
    QLocalServer::removeServer(name); // a crashed owner may have left its socket
    m_server = new QLocalServer(this);
    // Only the same user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        qWarning("single instance channel could not listen: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &QtSingleApplication::onNewConnection);
}

void QtSingleApplication::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // One buffer per connection, shared with the lambda, since a frame may arrive in several
        // pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            // Never more than one frame's worth is held.
            buffer->append(socket->read(qint64(4 + singleinstance::kMaxMessageBytes) - buffer->size()));
            QString message;
            const singleinstance::Frame frame = singleinstance::takeMessage(*buffer, &message);
            // An invalid frame drops the connection; an incomplete one waits for more bytes.
            if (frame == singleinstance::Frame::Invalid) {
                socket->abort();
                return;
            }
            if (frame == singleinstance::Frame::Incomplete)
                return;
            // Acknowledged and flushed before emitting, so the sender is released even if a slot
            // runs long.
            socket->write(kAck, sizeof(kAck) - 1);
            socket->flush();
            emit messageReceived(message);
            if (m_activateOnMessage)
                activateWindow();
        });
    }
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    // The owner never sends to itself.
    if (m_primary)
        return false;
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    // The owner may still be starting its channel: retry until the deadline.
    while (true) {
        socket.connectToServer(channelName(m_id));
        // Each attempt waits between 1 and 500 ms. With a 3000 ms deadline the attempts wait 500
        // ms, with 50 ms pauses between them; once 200 ms remain, the next attempt waits 200 ms.
        if (socket.waitForConnected(int(qMax<qint64>(1, qMin<qint64>(deadline.remainingTime(), 500)))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(singleinstance::encodeMessage(message));
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    // Waits until all three ack bytes have arrived; returns false on deadline or a closed socket.
    while (socket.bytesAvailable() < qint64(sizeof(kAck) - 1)) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_window = window;
    m_activateOnMessage = activateOnMessage;
}

void QtSingleApplication::activateWindow()
{
    if (!m_window)
        return;
    // Clears only the minimized bit, keeping states such as maximized.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
