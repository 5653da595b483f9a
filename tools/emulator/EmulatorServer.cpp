#include "EmulatorServer.h"

#include "device/HidPort.h"
#include "platform/BenchFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {
constexpr int kFrame = 16;
constexpr int kMeterTickMs = 5;
// Meter reports a host has not read yet are dropped beyond this, as a real
// interface's reports are when nobody reads the interrupt endpoint.
constexpr qint64 kMaxUnsentMeterBytes = 64 * kFrame;
} // namespace

EmulatorServer::EmulatorServer(QObject *parent) : QObject(parent) {}

EmulatorServer::~EmulatorServer()
{
    close();
}

void EmulatorServer::setDevices(const QStringList &productStrings)
{
    QVector<EmulatedDevice> devices;
    for (const QString &product : productStrings) {
        EmulatedDevice device(product);
        if (!device.isValid()) {
            emit message(QStringLiteral("unknown model \"%1\" ignored").arg(product));
            continue;
        }
        devices.append(device);
    }
    attach(devices);
}

void EmulatorServer::attach(const QVector<EmulatedDevice> &incoming)
{
    QVector<EmulatedDevice> devices;
    QVector<uint16_t> restarted;
    for (EmulatedDevice device : incoming) {
        if (const EmulatedDevice *old = deviceFor(device.productId())) {
            // A device that stays attached keeps the state its frames set,
            // unless it now runs another firmware: then it has restarted.
            if (old->hardwareVersion() == device.hardwareVersion()
                && old->softwareVersion() == device.softwareVersion())
                device = *old;
            else
                restarted.append(device.productId());
        }
        devices.append(device);
    }
    m_devices = devices;
    const QVector<Link *> links = m_links;
    for (Link *link : links)
        if (link->productId != 0 && (!deviceFor(link->productId) || restarted.contains(link->productId)))
            closeLink(link);
}

EmulatedDevice *EmulatorServer::deviceFor(uint16_t productId)
{
    for (EmulatedDevice &device : m_devices)
        if (device.productId() == productId)
            return &device;
    return nullptr;
}

void EmulatorServer::setBenchPath(const QString &path)
{
    m_benchPath = path;
    delete m_benchWatcher;
    m_benchWatcher = nullptr;
    if (!path.isEmpty()) {
        // The bench is replaced by a rename when it is written, so watch its
        // directory as well as the file.
        m_benchWatcher = new QFileSystemWatcher(this);
        m_benchWatcher->addPath(QFileInfo(path).absolutePath());
        m_benchWatcher->addPath(path);
        connect(m_benchWatcher, &QFileSystemWatcher::fileChanged, this, &EmulatorServer::onBenchChanged);
        connect(m_benchWatcher, &QFileSystemWatcher::directoryChanged, this, &EmulatorServer::onBenchChanged);
    }
    QVector<EmulatedDevice> devices;
    if (readBench(&devices))
        attach(devices);
}

bool EmulatorServer::readBench(QVector<EmulatedDevice> *devices)
{
    if (m_benchPath.isEmpty())
        return false;
    BenchFile bench;
    if (!bench.load(m_benchPath)) {
        emit message(bench.errorString());
        return false;
    }
    for (const BenchFile::Device &d : bench.devices()) {
        EmulatedDevice device(d.productString);
        if (!device.isValid()) {
            emit message(QStringLiteral("unknown model \"%1\" ignored").arg(d.productString));
            continue;
        }
        device.setVersions(d.hardwareVersion, d.softwareVersion);
        devices->append(device);
    }
    return true;
}

void EmulatorServer::reloadBench()
{
    QVector<EmulatedDevice> devices;
    if (readBench(&devices))
        attach(devices);
}

void EmulatorServer::onBenchChanged()
{
    if (m_benchWatcher && !m_benchWatcher->files().contains(m_benchPath) && QFileInfo::exists(m_benchPath))
        m_benchWatcher->addPath(m_benchPath);
    // The directory changes for other files too: go on only when the bench
    // itself reads differently from the last time.
    QFile file(m_benchPath);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (content == m_benchContent)
        return;
    m_benchContent = content;
    // Between opens a bench change only restarts a device whose versions
    // changed (it was flashed); plugging and unplugging wait for the next open.
    QVector<EmulatedDevice> bench;
    if (!readBench(&bench))
        return;
    QVector<EmulatedDevice> devices = m_devices;
    bool changed = false;
    for (EmulatedDevice &device : devices) {
        for (const EmulatedDevice &b : qAsConst(bench)) {
            if (b.productId() == device.productId()
                && (b.hardwareVersion() != device.hardwareVersion()
                    || b.softwareVersion() != device.softwareVersion())) {
                emit message(QStringLiteral("%1 restarts with firmware %2")
                                 .arg(b.model(), BenchFile::versionText(b.softwareVersion())));
                device = b;
                changed = true;
            }
        }
    }
    if (changed)
        attach(devices);
}

void EmulatorServer::setAnswerConnect(bool answer)
{
    m_answerConnect = answer;
}

void EmulatorServer::setMeterRate(int reportsPerSecond)
{
    m_meterRate = qBound(0, reportsPerSecond, MaxMeterRate);
    m_metersSent = 0;
    m_meterStartMs = QDateTime::currentMSecsSinceEpoch();
    if (m_meterRate == 0) {
        if (m_meterTimer)
            m_meterTimer->stop();
        return;
    }
    if (!m_meterTimer) {
        m_meterTimer = new QTimer(this);
        m_meterTimer->setTimerType(Qt::PreciseTimer);
        connect(m_meterTimer, &QTimer::timeout, this, &EmulatorServer::sendMeters);
    }
    m_meterTimer->start(kMeterTickMs);
}

bool EmulatorServer::listen(const QString &path)
{
    close();
    // A name without a directory would be taken as a name in the temporary
    // directory: resolve it against the working directory, as a path.
    const QString socketPath = QFileInfo(path).absoluteFilePath();
    m_server = new QLocalServer(this);
    QLocalServer::removeServer(socketPath);
    // The socket file appears when it is bound, a moment before it accepts
    // connections; listen under another name and move it into place, so a
    // client that finds the file can connect.
    const QString staging = socketPath + QStringLiteral(".new");
    QLocalServer::removeServer(staging);
    if (!m_server->listen(staging)) {
        m_error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    if (!QFile::rename(staging, socketPath)) {
        m_error = QStringLiteral("cannot move %1 to %2").arg(staging, socketPath);
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_socketPath = socketPath;
    connect(m_server, &QLocalServer::newConnection, this, &EmulatorServer::onNewConnection);
    return true;
}

void EmulatorServer::close()
{
    unplug();
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
        QFile::remove(m_socketPath);
        m_socketPath.clear();
    }
}

void EmulatorServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto *link = new Link;
        link->socket = socket;
        m_links.append(link);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { onDisconnected(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

EmulatorServer::Link *EmulatorServer::findLink(QLocalSocket *socket)
{
    for (Link *link : qAsConst(m_links))
        if (link->socket == socket)
            return link;
    return nullptr;
}

void EmulatorServer::onReadyRead(QLocalSocket *socket)
{
    Link *link = findLink(socket);
    if (!link)
        return;
    link->pending.append(socket->readAll());
    while (link && link->pending.size() >= kFrame) {
        const QByteArray chunk = link->pending.left(kFrame);
        link->pending.remove(0, kFrame);
        if (link->productId == 0) {
            handleHello(socket, chunk);
        } else if (EmulatedDevice *device = deviceFor(link->productId)) {
            const QString model = device->model();
            const QVector<QByteArray> answers = device->handleFrame(chunk, m_answerConnect);
            emit frameReceived(model, chunk);
            // A slot may have unplugged us meanwhile.
            if (findLink(socket) && !answers.isEmpty()) {
                QByteArray bytes;
                for (const QByteArray &answer : answers)
                    bytes += answer;
                send(socket, bytes);
            }
        }
        link = findLink(socket);
    }
}

void EmulatorServer::handleHello(QLocalSocket *socket, const QByteArray &hello)
{
    reloadBench();
    const auto byte = [&hello](int i) { return uint8_t(hello.at(i)); };
    const uint16_t vid = uint16_t(byte(4) << 8 | byte(5));
    const uint16_t pid = uint16_t(byte(6) << 8 | byte(7));
    const EmulatedDevice *device =
        hello.startsWith("VXEM") && vid == HidPort::VendorId ? deviceFor(pid) : nullptr;

    QByteArray answer(kFrame, '\0');
    answer[0] = char(device ? 1 : 0);
    if (!device) {
        emit message(QStringLiteral("refused open of %1:%2")
                         .arg(vid, 4, 16, QLatin1Char('0'))
                         .arg(pid, 4, 16, QLatin1Char('0')));
        if (send(socket, answer))
            socket->disconnectFromServer();
        return;
    }
    // A host whose open timed out has closed its end before the answer.
    if (!send(socket, answer))
        return;
    findLink(socket)->productId = pid;
    emit linkOpened(device->model());
}

bool EmulatorServer::send(QLocalSocket *socket, const QByteArray &bytes)
{
    socket->write(bytes);
    socket->flush();
    return findLink(socket) != nullptr;
}

void EmulatorServer::onDisconnected(QLocalSocket *socket)
{
    Link *link = findLink(socket);
    if (!link)
        return;
    m_links.removeOne(link);
    const QString model = HidPort::modelForProductId(link->productId);
    delete link;
    socket->deleteLater();
    if (!model.isEmpty())
        emit linkClosed(model);
}

void EmulatorServer::sendToAll(const QByteArray &bytes)
{
    // A write can close a link, so walk the sockets, not the list.
    for (QLocalSocket *socket : linkSockets(OpenLinks))
        send(socket, bytes);
}

void EmulatorServer::unplug()
{
    const QVector<Link *> links = m_links;
    for (Link *link : links)
        closeLink(link);
}

void EmulatorServer::closeLink(Link *link)
{
    m_links.removeOne(link);
    QLocalSocket *socket = link->socket;
    const QString model = HidPort::modelForProductId(link->productId);
    delete link;
    socket->disconnect(this);
    // Reports written before the unplug still reach the host.
    socket->flush();
    socket->disconnectFromServer();
    socket->deleteLater();
    if (!model.isEmpty())
        emit linkClosed(model);
}

int EmulatorServer::openLinkCount() const
{
    int n = 0;
    for (const Link *link : m_links)
        n += link->productId != 0 ? 1 : 0;
    return n;
}

void EmulatorServer::drain()
{
    if (m_server)
        while (m_server->hasPendingConnections() || m_server->waitForNewConnection(0))
            onNewConnection();
    // Handling one link's bytes can close others: walk the sockets.
    for (QLocalSocket *socket : linkSockets(AnyLink)) {
        if (!findLink(socket))
            continue;
        socket->waitForReadyRead(0);
        if (findLink(socket) && socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void EmulatorServer::sendMeters()
{
    if (m_meterRate <= 0)
        return;
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_meterStartMs;
    qint64 due = elapsed * m_meterRate / 1000 - m_metersSent;
    // After a stall, do not flood the link with the whole backlog.
    due = qMin<qint64>(due, qMax(1, m_meterRate / 10));
    if (due <= 0)
        return;
    m_metersSent += due;
    for (QLocalSocket *socket : linkSockets(OpenLinks)) {
        const Link *link = findLink(socket);
        EmulatedDevice *device = link ? deviceFor(link->productId) : nullptr;
        if (!device || socket->bytesToWrite() > kMaxUnsentMeterBytes)
            continue;
        QByteArray batch;
        batch.reserve(int(due) * kFrame);
        for (qint64 i = 0; i < due; ++i)
            batch.append(device->nextMeterReport());
        send(socket, batch);
    }
}

QVector<QLocalSocket *> EmulatorServer::linkSockets(Links which) const
{
    QVector<QLocalSocket *> sockets;
    for (const Link *link : m_links) {
        if (which == AnyLink || link->productId != 0)
            sockets.append(link->socket);
    }
    return sockets;
}
