/*
 * Holds a lock file as the single-instance claim, and a local server that turns incoming
 * "Activate" messages into activateRequested. sendActivate is the client side, used by a second
 * instance. Each accepted connection gets three things: a byte buffer kept as a dynamic property,
 * a single-shot timer parented to the socket, and handlers for readyRead, disconnected and the
 * time-out. Whichever handler completes first calls finishConnection. It judges the buffer once,
 * closes the socket, and emits the signal only for an exact match.
 */
#include "app/SingleInstance.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

namespace {
// Dynamic property on each accepted socket holding the bytes read so far.
const char kBufferProperty[] = "pultraneActivateBuffer";
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    stopListening();
    release();
}

QString SingleInstance::claimName() { return QStringLiteral("onlyOne"); }
QString SingleInstance::serverName() { return QStringLiteral("PULTRANESocket"); }
QByteArray SingleInstance::message() { return QByteArrayLiteral("Activate"); }

QString SingleInstance::lockFilePath()
{
    return QDir::temp().absoluteFilePath(QStringLiteral("Pultrane-%1.lock").arg(claimName()));
}

bool SingleInstance::claim()
{
    // A lock this object already holds is kept, not taken again.
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock.reset(new QLockFile(lockFilePath()));
    // A lock whose owner process no longer exists is removed by tryLock itself.
    m_lock->setStaleLockTime(0);
    // A time-out of 0 makes a single attempt without waiting.
    if (m_lock->tryLock(0))
        return true;
    m_lock.reset();
    return false;
}

void SingleInstance::release()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::isClaimed() const
{
    return m_lock && m_lock->isLocked();
}

bool SingleInstance::sendActivate(int connectTimeoutMs, int writeTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(message());
    const bool written = socket.waitForBytesWritten(writeTimeoutMs);
    socket.disconnectFromServer();
    // Waits up to 1 s so the disconnect completes before the socket is destroyed.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    // True means the bytes were written, not that the running instance accepted them.
    return written;
}

bool SingleInstance::listen()
{
    // A second call creates no new server; it reports whether the first one is listening.
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // A socket left behind by a crashed instance would make listen() fail.
    QLocalServer::removeServer(serverName());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onInstanceActivate,
            Qt::DirectConnection);
    if (!m_server->listen(serverName())) {
        qWarning() << "local server cannot listen:" << m_server->errorString();
        return false;
    }
    return true;
}

void SingleInstance::stopListening()
{
    if (!m_server)
        return;
    m_server->close();
    delete m_server;
    m_server = nullptr;
}

void SingleInstance::onInstanceActivate()
{
    // Drains every pending connection each time newConnection fires.
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        socket->setProperty(kBufferProperty, QByteArray());

        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        // The lambdas hold a QPointer, so a socket already deleted through deleteLater is never
        // touched.
        QPointer<QLocalSocket> guard(socket);
        connect(timeout, &QTimer::timeout, this, [this, guard] {
            if (guard)
                finishConnection(guard);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard)
                return;
            QByteArray buffer = guard->property(kBufferProperty).toByteArray();
            // Reads at most one byte beyond the 8 of "Activate". With 3 bytes buffered it asks for
            // 8 + 1 - 3 = 6, so a longer message ends up as 9 bytes and fails the comparison.
            buffer += guard->read(message().size() + 1 - buffer.size());
            guard->setProperty(kBufferProperty, buffer);
            // Finishes once 8 or more bytes are in, without waiting for the sender to disconnect.
            if (buffer.size() >= message().size())
                finishConnection(guard);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, guard] {
            if (guard)
                finishConnection(guard);
        });
        timeout->start(m_readTimeoutMs);
        // Bytes may already be waiting.
        if (socket->bytesAvailable() > 0)
            emit socket->readyRead();
    }
}

void SingleInstance::finishConnection(QLocalSocket *socket)
{
    // Each connection is judged once; later time-out, readyRead or disconnected calls return here.
    if (socket->property("pultraneFinished").toBool())
        return;
    socket->setProperty("pultraneFinished", true);
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    // Takes in bytes that arrived but were not read yet when the time-out or the disconnect ends
    // the connection.
    if (buffer.size() < message().size() && socket->bytesAvailable() > 0)
        buffer += socket->read(message().size() + 1 - buffer.size());
    // Judged on what arrived: eight bytes, plus one more to see any excess.
    const bool activate = (buffer == message());
    qDebug() << "onInstanceActivate" << buffer;
    // Removes this object's connections from the socket, so none of its lambdas runs for it again.
    socket->disconnect(this);
    socket->disconnectFromServer();
    socket->deleteLater();
    if (activate)
        emit activateRequested();
}
