/*
 * Runs the emulated device side in-process for tests. An EmulatorServer lives on a private thread
 * and listens on a socket inside a temporary directory, and the HidPort environment variable
 * points at that socket for the object's lifetime, so the program's own HidPort opens reach it.
 * Every server call goes through a blocking queued invocation, so it runs on the server thread
 * while the caller waits. Frames the code under test writes are recorded on the server thread into
 * a mutex-guarded list, and each reader drains the server first. The destructor undoes everything
 * in reverse: it closes the global handle, closes the server, stops the thread and restores the
 * variable.
 */
#include "EmulatedHidDevice.h"

#include "EmulatorServer.h"

#include "device/HidDeviceHolder.h"
#include "device/HidPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

EmulatedHidDevice::EmulatedHidDevice(const QStringList &models)
{
    init(models);
}

EmulatedHidDevice::EmulatedHidDevice(const QString &model)
{
    init(QStringList{model});
}

void EmulatedHidDevice::init(const QStringList &models)
{
    m_models = models;
    // The socket sits inside m_dir, so it is removed together with the temporary directory when
    // the object goes away.
    m_socketPath = m_dir.filePath(QStringLiteral("hid.sock"));
    // Both the presence and the old value are kept, so the destructor can tell an unset variable
    // from one that was set to an empty value.
    m_hadEnv = qEnvironmentVariableIsSet(HidPort::EnvironmentVariable);
    m_previousEnv = qgetenv(HidPort::EnvironmentVariable);
    qputenv(HidPort::EnvironmentVariable, m_socketPath.toLocal8Bit());

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("EmulatedHidDevice"));
    m_server = new EmulatorServer;
    // After the move, the server's socket work and slots run on m_thread. The finished connection
    // then deletes the server on that thread once quit() has stopped it.
    m_server->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    // A direct connection runs the lambda on the server thread that emits frameReceived, which is
    // why appending to m_frames takes m_mutex.
    QObject::connect(
        m_server, &EmulatorServer::frameReceived, m_server,
        [this](const QString &model, const QByteArray &bytes) {
            if (!m_recording)
                return;
            Frame f;
            f.model = model;
            f.bytes = bytes;
            // Bytes 6–7 hold the code big-endian and bytes 8–11 hold a big-endian signed value.
            // For example, 21 05 gives code 0x2105, and 02 00 00 00 gives 33554432.
            f.code = uint16_t(uint8_t(bytes.at(6)) << 8 | uint8_t(bytes.at(7)));
            f.value = int32_t(uint32_t(uint8_t(bytes.at(8))) << 24 | uint32_t(uint8_t(bytes.at(9))) << 16
                              | uint32_t(uint8_t(bytes.at(10))) << 8 | uint32_t(uint8_t(bytes.at(11))));
            std::lock_guard<std::mutex> lock(m_mutex);
            m_frames.append(f);
        },
        Qt::DirectConnection);
    m_thread->start();

    // The devices are set before the server listens, so an open that arrives right after
    // construction already finds them.
    QMetaObject::invokeMethod(m_server, [this] { m_server->setDevices(m_models); },
                              Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        m_server, [this] { m_listening = m_server->listen(m_socketPath); },
        Qt::BlockingQueuedConnection);
    // A failure to listen is only warned about; callers can check isListening().
    if (!m_listening)
        qWarning("EmulatedHidDevice: cannot listen on %s", qPrintable(m_socketPath));
}

EmulatedHidDevice::~EmulatedHidDevice()
{
    // A device left open on this link would outlive the server it talks to.
    if (gHidHandle && gHidHandle->dev)
        closeGlobalHandle();
    // The server is closed on its own thread before the thread is asked to quit.
    QMetaObject::invokeMethod(m_server, [this] { m_server->close(); },
                              Qt::BlockingQueuedConnection);
    m_thread->quit();
    // The wait ensures the thread has finished, and with it the queued deleteLater of the server,
    // before the QThread is deleted.
    m_thread->wait();
    delete m_thread;
    if (m_hadEnv)
        qputenv(HidPort::EnvironmentVariable, m_previousEnv);
    else
        qunsetenv(HidPort::EnvironmentVariable);
}

hid_device *EmulatedHidDevice::open(const QString &model)
{
    // An empty name picks the first attached model. QStringList::value(0) yields an empty string
    // when no model was given.
    const QString name = model.isEmpty() ? m_models.value(0) : model;
    return HidPort::open(HidPort::VendorId, HidPort::productId(name));
}

bool EmulatedHidDevice::openIntoGlobalHandle(const QString &model)
{
    hid_device *dev = open(model);
    if (!dev)
        return false;
    HidDeviceHolder::store(dev);
    return true;
}

void EmulatedHidDevice::closeGlobalHandle()
{
    HidDeviceHolder::closeCurrent();
}

void EmulatedHidDevice::drain()
{
    // A blocking round trip makes the server finish whatever is already queued on its thread, such
    // as received writes and pending opens, before the caller continues.
    QMetaObject::invokeMethod(m_server, [this] { m_server->drain(); },
                              Qt::BlockingQueuedConnection);
}

QVector<EmulatedHidDevice::Frame> EmulatedHidDevice::frames()
{
    // Draining first makes a write issued just before this call visible without an event loop.
    drain();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list is returned as a copy taken under the lock, so later appends on the server thread
    // don't touch it.
    return m_frames;
}

QVector<EmulatedHidDevice::CodeValue> EmulatedHidDevice::codeValues()
{
    QVector<CodeValue> out;
    for (const Frame &f : frames())
        out.append(CodeValue{f.code, f.value});
    return out;
}

void EmulatedHidDevice::clearFrames()
{
    drain();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.clear();
}

bool EmulatedHidDevice::waitForFrames(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // This polls roughly every 2 ms plus event processing, and returns true immediately when count
    // is already reached (also for count ≤ 0). With timeoutMs 2000 and no frames, it gives up
    // after about two seconds.
    for (;;) {
        if (frames().size() >= count)
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

void EmulatedHidDevice::injectReport(uint16_t code, int32_t value, uint8_t lastIndex, uint8_t index)
{
    injectRaw(EmulatedDevice::inputReport(code, value, lastIndex, index));
}

void EmulatedHidDevice::injectRaw(const QByteArray &bytes)
{
    drain();   // opens still being accepted must see this too
    // The bytes are captured by value, since the lambda runs on the server thread.
    QMetaObject::invokeMethod(m_server, [this, bytes] { m_server->sendToAll(bytes); },
                              Qt::BlockingQueuedConnection);
}

void EmulatedHidDevice::unplug()
{
    // Pending opens are drained first, so they are closed by the unplug instead of slipping in
    // after it. The device list is emptied before unplug() so new opens are refused until
    // plugIn().
    drain();
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            m_server->setDevices({});
            m_server->unplug();
        },
        Qt::BlockingQueuedConnection);
}

void EmulatedHidDevice::plugIn()
{
    // This reattaches the models given at construction.
    QMetaObject::invokeMethod(m_server, [this] { m_server->setDevices(m_models); },
                              Qt::BlockingQueuedConnection);
}

int EmulatedHidDevice::openLinkCount()
{
    drain();
    int n = 0;
    // Capturing n by reference is only valid because the blocking connection keeps this frame
    // alive until the lambda has run.
    QMetaObject::invokeMethod(m_server, [this, &n] { n = m_server->openLinkCount(); },
                              Qt::BlockingQueuedConnection);
    return n;
}

void EmulatedHidDevice::setAnswerConnect(bool answer)
{
    QMetaObject::invokeMethod(m_server, [this, answer] { m_server->setAnswerConnect(answer); },
                              Qt::BlockingQueuedConnection);
}

void EmulatedHidDevice::setMeterRate(int reportsPerSecond)
{
    QMetaObject::invokeMethod(m_server,
                              [this, reportsPerSecond] { m_server->setMeterRate(reportsPerSecond); },
                              Qt::BlockingQueuedConnection);
}
