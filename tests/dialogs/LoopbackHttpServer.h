#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for update tests: serves fixed answers
// by path, records every request with its headers, and can speak TLS with a
// given key and certificate. One request per connection.
//
//   LoopbackHttpServer server;
//   server.route("/images/software_update.json", {200, manifestBytes});
//   qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class LoopbackHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray location;   // for redirects
        bool stall = false;    // send headers and part of the body, then nothing
        bool noLength = false; // no Content-Length: the body ends when the connection closes
        bool chunked = false;  // chunked transfer coding instead of a Content-Length
        int trickleMs = 0;     // > 0: the body goes out one byte every trickleMs
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;   // lower-case names
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    // Serve TLS with this key and certificate.
    void setTls(const QSslKey &key, const QSslCertificate &certificate);
    bool start();
    QString baseUrl() const;

    void route(const QByteArray &path, const Response &response) { m_routes.insert(path, response); }
    QList<Request> requests() const { return m_requests; }
    int requestCount(const QByteArray &path) const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:

    QMap<QByteArray, Response> m_routes;
    QList<Request> m_requests;
    QSslKey m_key;
    QSslCertificate m_certificate;
    bool m_tls = false;
};
