#include "device/HidReceiveThread.h"

#include "device/HidPort.h"

#include <QDebug>

HidReceiveThread::HidReceiveThread(QObject *parent) : QThread(parent)
{
    vx_hid::registerMetaTypes();
}

HidReceiveThread::~HidReceiveThread()
{
    stopReading();
}

void HidReceiveThread::startReading(hid_device *dev)
{
    stopReading();
    m_dev = dev;
    m_stop = false;
    ++m_session;
    start();
}

void HidReceiveThread::stopReading()
{
    m_stop = true;
    // Whatever the old session still has queued is now stale.
    ++m_session;
    wait();
}

void HidReceiveThread::run()
{
    const quint32 session = m_session.load();
    hid_device *const dev = m_dev;
    qDebug().noquote() << QStringLiteral(" 线程运行 开始运行 ");

    uint8_t buffer[vx_hid::FrameSize] = {};
    bool failed = (dev == nullptr);
    while (!failed && !m_stop.load(std::memory_order_relaxed)) {
        const int n = HidPort::read_timeout(dev, buffer, sizeof buffer, ReadTimeoutMs);
        if (n < 0) {
            failed = true;
            break;
        }
        vx_hid::Report report;
        if (n == 0 || !vx_hid::decodeReport(buffer, n, &report) || report.code == 0)
            continue;
        QMetaObject::invokeMethod(
            this, [this, report, session] { deliverReport(report, session); },
            Qt::QueuedConnection);
    }
    if (failed) {
        qWarning().noquote() << QStringLiteral("[Waring] 读取不到数据卡死 ");
        QMetaObject::invokeMethod(
            this, [this, session] { deliverDisconnect(session); }, Qt::QueuedConnection);
    }
}

void HidReceiveThread::deliverReport(const vx_hid::Report &report, quint32 session)
{
    if (session == m_session.load())
        handleReport(report);
}

void HidReceiveThread::deliverDisconnect(quint32 session)
{
    if (session == m_session.load())
        handleDisconnect();
}
