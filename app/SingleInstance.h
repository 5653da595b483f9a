#pragma once

// One running copy of the program at a time.
//
// The claim "onlyOne" is a lock file in the temporary directory: the system
// releases it when the holder dies, so a crashed instance never blocks later
// starts. The running instance listens on the local socket "PULTRANESocket";
// a second start sends "Activate" there and ends. Messages are collected
// without blocking the GUI thread (at most 8 bytes, 30 s per connection).

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString claimName();      // "onlyOne"
    static QString serverName();     // "PULTRANESocket"
    static QByteArray message();     // "Activate"
    static QString lockFilePath();

    // Takes the claim; false when another live process holds it.
    bool claim();
    // Releases the claim (idempotent).
    void release();
    bool isClaimed() const;

    // In a second instance: connects to the running one and sends "Activate".
    // Returns true when the message was written.
    static bool sendActivate(int connectTimeoutMs = 30000, int writeTimeoutMs = 30000);

    // Removes a stale socket of that name and listens; false when that fails
    // (the program then runs without the activation path).
    bool listen();
    void stopListening();

    // Per-connection time-out for the message (ms).
    void setReadTimeout(int ms) { m_readTimeoutMs = ms; }

signals:
    // A connection delivered exactly "Activate".
    void activateRequested();

private slots:
    void onInstanceActivate();

private:
    void finishConnection(QLocalSocket *socket);

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    int m_readTimeoutMs = 30000;
};
