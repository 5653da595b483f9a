/*
 * Serves canned HTTP responses on a loopback port, over plain TCP or, after setTls, over TLS. Each
 * connection buffers bytes until the blank line that ends the request head, then records the
 * method, the path and the lower-cased headers. It answers from the route table by exact path, or
 * with 404 if the path has no route. A response is written whole, in 16 KiB chunks, one byte per
 * timer tick, or half written and left hanging.
 */
#include "LoopbackHttpServer.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QTcpServer(parent) {}

void LoopbackHttpServer::setTls(const QSslKey &key, const QSslCertificate &certificate)
{
    m_key = key;
    m_certificate = certificate;
    m_tls = true;
}

bool LoopbackHttpServer::start()
{
    // Port 0 lets the system choose a free port; baseUrl reads it back through serverPort().
    return listen(QHostAddress::LocalHost, 0);
}

QString LoopbackHttpServer::baseUrl() const
{
    return QStringLiteral("%1://%2:%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"),
             m_tls ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"))
        .arg(serverPort());
}

int LoopbackHttpServer::requestCount(const QByteArray &path) const
{
    int n = 0;
    for (const Request &r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

void LoopbackHttpServer::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_tls) {
        auto *ssl = new QSslSocket(this);
        ssl->setSocketDescriptor(socketDescriptor);
        ssl->setPrivateKey(m_key);
        ssl->setLocalCertificate(m_certificate);
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(socketDescriptor);
    }
    // The head may arrive over several reads, so the bytes collect in a heap buffer shared by both
    // handlers; the disconnected handler frees it.
    auto *buffer = new QByteArray;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        // Lines are split on '\n' and trimmed, which drops the '\r' of each CRLF. The path is the
        // request line's second word exactly as sent, including any query.
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        m_requests << request;
        buffer->clear();

        // An unrouted path gets status 404 with the body "not found". The reason phrase is always
        // X; only the status code varies.
        const Response response = m_routes.value(request.path, Response{404, "not found", {}, false});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
        if (!response.location.isEmpty())
            head += "Location: " + response.location + "\r\n";
        if (response.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (!response.noLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        if (response.stall) {
            socket->write(head + response.body.left(response.body.size() / 2));
            return;   // the rest never comes
        }
        // Disconnects only once nothing is left to write, so the client receives the whole reply
        // before the close.
        auto closeWhenSent = [socket] {
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            });
        };
        if (response.trickleMs > 0) {
            socket->write(head);
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<int>(0);
            // Each tick writes the next single byte. The shared counter keeps its position between
            // ticks, and the timer, parented to the socket, is destroyed with it.
            connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();   // after what is still queued
                    return;
                }
                socket->write(body.mid((*sent)++, 1));
            });
            timer->start(response.trickleMs);
            return;
        }
        if (response.chunked) {
            QByteArray chunks;
            // Each chunk is its size in hex, CRLF, the data, then CRLF. For example, a 40000-byte
            // body gives chunks of 4000, 4000 and 1c40 (hex), and the zero chunk ends the body.
            for (int at = 0; at < response.body.size(); at += 16 * 1024) {
                const QByteArray piece = response.body.mid(at, 16 * 1024);
                chunks += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            }
            socket->write(head + chunks + "0\r\n\r\n");
        } else {
            socket->write(head + response.body);
        }
        closeWhenSent();
    });
    connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
    });
}
