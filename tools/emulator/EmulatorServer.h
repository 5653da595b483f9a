#pragma once

// The socket side of the emulated HID link (see device/HidPort.h for the
// protocol). Listens on a Unix-domain socket, accepts an open for each
// attached device, hands every frame to that device's EmulatedDevice, writes
// the answers back, streams meter reports and can unplug everything.
//
// Threading: a plain QObject; it lives on whichever thread it was moved to
// and every call must be made on that thread (the in-process test device
// drives it with blocking queued calls from the test thread).

#include "EmulatedDevice.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QFileSystemWatcher;
class QLocalServer;
class QLocalSocket;
class QTimer;

class EmulatorServer : public QObject
{
    Q_OBJECT

public:
    explicit EmulatorServer(QObject *parent = nullptr);
    ~EmulatorServer() override;

    // The attached devices, by product string. With a bench path set, the
    // bench is re-read at every open so a test can plug and unplug, and a
    // device whose versions the bench changes meanwhile restarts at once (its
    // links close, as a flashed interface's do). Links open on a device that
    // is no longer attached, or that restarted, are closed.
    Q_INVOKABLE void setDevices(const QStringList &productStrings);
    Q_INVOKABLE void setBenchPath(const QString &path);
    // Whether connect requests are answered (on by default).
    Q_INVOKABLE void setAnswerConnect(bool answer);
    // Meter reports per second to each open link (at most MaxMeterRate); 0
    // stops them. A link whose host does not keep up loses meter reports
    // instead of queueing them without end.
    static constexpr int MaxMeterRate = 100000;
    Q_INVOKABLE void setMeterRate(int reportsPerSecond);

    Q_INVOKABLE bool listen(const QString &socketPath);
    Q_INVOKABLE QString errorString() const { return m_error; }
    Q_INVOKABLE void close();

    // Sends raw bytes to every open link (tests: any report, well-formed or not).
    Q_INVOKABLE void sendToAll(const QByteArray &bytes);
    // Closes every open link: the device is unplugged.
    Q_INVOKABLE void unplug();
    Q_INVOKABLE int openLinkCount() const;
    // Reads whatever the clients have written so far, handling it at once.
    Q_INVOKABLE void drain();

signals:
    // One 16-byte output report received from a link opened on model.
    void frameReceived(const QString &model, const QByteArray &frame);
    void linkOpened(const QString &model);
    void linkClosed(const QString &model);
    void message(const QString &text);

private:
    struct Link
    {
        QLocalSocket *socket = nullptr;
        uint16_t productId = 0;   // the device it opened; 0 before the open
        QByteArray pending;
    };

    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    void onDisconnected(QLocalSocket *socket);
    void handleHello(QLocalSocket *socket, const QByteArray &hello);
    // Writes bytes to a link's socket at once. A host that has gone makes
    // the write fail, and the socket reports its disconnect from inside it:
    // the link is then gone when this returns false.
    bool send(QLocalSocket *socket, const QByteArray &bytes);
    EmulatedDevice *deviceFor(uint16_t productId);
    void closeLink(Link *link);
    void sendMeters();
    void reloadBench();
    bool readBench(QVector<EmulatedDevice> *devices);
    void onBenchChanged();
    // Makes devices the attached ones (see setDevices).
    void attach(const QVector<EmulatedDevice> &devices);
    Link *findLink(QLocalSocket *socket);
    // The sockets of the links, or of those that have opened a device: a
    // list to walk while writes and reads may close links.
    enum Links { AnyLink, OpenLinks };
    QVector<QLocalSocket *> linkSockets(Links which) const;

    QLocalServer *m_server = nullptr;
    QTimer *m_meterTimer = nullptr;
    QFileSystemWatcher *m_benchWatcher = nullptr;
    QString m_error;
    QString m_socketPath;
    QString m_benchPath;
    QByteArray m_benchContent;   // the bench as last looked at after a change
    QVector<EmulatedDevice> m_devices;
    QVector<Link *> m_links;
    bool m_answerConnect = true;
    int m_meterRate = 0;
    qint64 m_meterStartMs = 0;
    qint64 m_metersSent = 0;
};
