/*
 * Runs the HID read loop and hands its reports to the thread that owns this object. run() reads on
 * the receive thread and tags each decoded report with the session number it captured at start. It
 * queues each one under m_mutex through enqueue(). drain() is posted as a queued call, swaps the
 * queue into m_batch and delivers entries in order, skipping those whose session has since
 * changed. postDueDrain() posts a meter drain left pending and also shortens the read time-out, so
 * that deferred post is not late by up to a whole read.
 */
#include "device/HidReceiveThread.h"

#include "device/HidPort.h"
#include "device/ReportEvent.h"

#include <QDebug>
#include <chrono>

HidReceiveThread::HidReceiveThread(CommandSet set, QObject *parent) : QThread(parent), m_set(set)
{
    vx_hid::registerMetaTypes();
    m_queue.reserve(CoalesceFrom);
}

HidReceiveThread::~HidReceiveThread()
{
    stopReading();
}

void HidReceiveThread::startReading(hid_device *dev)
{
    // The previous run() must have returned before m_dev is replaced, because run() copies m_dev
    // only once, at its start.
    stopReading();
    m_dev = dev;
    m_stop = false;
    // stopReading() has already incremented the session, so each restart advances it by two. The
    // new run() loads it after start().
    ++m_session;
    start();
}

void HidReceiveThread::stopReading()
{
    // The flag is raised before the notify, so an enqueue() blocked for room wakes, sees it and
    // returns false.
    m_stop = true;
    // Whatever the old session still has queued is now stale.
    ++m_session;
    m_room.notify_all();
    wait();
}

int HidReceiveThread::queuedReports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_queue.size());
}

int HidReceiveThread::queueHighWater() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_highWater;
}

long long HidReceiveThread::coalescedReports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_coalesced;
}

void HidReceiveThread::run()
{
    // Captured once. Any later change of m_session makes every entry of this run stale at
    // delivery.
    const quint32 session = m_session.load();
    hid_device *const dev = m_dev;
    qDebug().noquote() << QStringLiteral(" 线程运行 开始运行 ");

    uint8_t buffer[vx_hid::FrameSize] = {};
    // A null device skips the loop and goes straight to the single disconnect entry.
    bool failed = (dev == nullptr);
    while (!failed && !m_stop.load(std::memory_order_relaxed)) {
        // When a meter drain is due, the read returns by its due time. For example, with BatchMs
        // 34 and 20 ms since the last post, this read waits at most 14 ms.
        const int n = HidPort::read_timeout(dev, buffer, sizeof buffer, postDueDrain());
        if (n < 0) {
            failed = true;
            break;
        }
        Entry entry;
        if (n == 0 || !vx_hid::decodeReport(buffer, n, &entry.report) || entry.report.code == 0)
            continue;
        entry.session = session;
        // False only when the stop flag rose while waiting for room. The loop then ends with
        // failed still false, so no disconnect is queued.
        if (!enqueue(entry, isMeterReport(m_set, entry.report.code)))
            break;
    }
    if (failed) {
        qWarning().noquote() << QStringLiteral("[Waring] 读取不到数据卡死 ");
        Entry entry;
        entry.session = session;
        entry.disconnect = true;
        // Passed as non-meter, so it posts a drain at once instead of waiting for BatchMs.
        enqueue(entry, false);
    }
}

bool HidReceiveThread::enqueue(const Entry &entry, bool meter)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // While coalescing, m_meterSlot holds the queue index of the level last queued for each code.
    // A newer level overwrites that entry in place and keeps its queue position.
    if (meter && int(m_queue.size()) >= CoalesceFrom) {
        const auto slot = m_meterSlot.constFind(entry.report.code);
        if (slot != m_meterSlot.constEnd()) {
            m_queue[size_t(*slot)] = entry;
            ++m_coalesced;
            return true;
        }
    }
    // The disconnect is the session's last entry and always finds room.
    while (!entry.disconnect && int(m_queue.size()) >= QueueBound) {
        if (m_stop.load())
            return false;
        // The timed wait rechecks m_stop every ReadTimeoutMs even if no drain signals.
        m_room.wait_for(lock, std::chrono::milliseconds(ReadTimeoutMs));
    }
    if (meter && int(m_queue.size()) >= CoalesceFrom)
        m_meterSlot.insert(entry.report.code, int(m_queue.size()));
    m_queue.push_back(entry);
    m_highWater = std::max(m_highWater, int(m_queue.size()));
    if (!m_drainPosted) {
        if (!meter || std::chrono::steady_clock::now() - m_lastPost >= std::chrono::milliseconds(BatchMs))
            postDrainLocked();
        else
            m_drainDue = true;
    }
    return true;
}

int HidReceiveThread::postDueDrain()
{
    // This unlocked pre-check keeps the mutex off every read when nothing is due. The flag is
    // checked again under the lock below.
    if (!m_drainDue.load(std::memory_order_relaxed))
        return ReadTimeoutMs;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_drainDue)
        return ReadTimeoutMs;
    const auto waited = std::chrono::steady_clock::now() - m_lastPost;
    const auto left = std::chrono::milliseconds(BatchMs) - waited;
    if (left > std::chrono::milliseconds(0))
        return int(std::max<long long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
    // A drain may already be pending, and it will take the queue. Or a drain may have emptied the
    // queue meanwhile.
    if (!m_drainPosted && !m_queue.empty())
        postDrainLocked();
    m_drainDue = false;
    return ReadTimeoutMs;
}

void HidReceiveThread::postDrainLocked()
{
    m_drainDue = false;
    // Every post stamps m_lastPost, a non-meter one too, so BatchMs is counted from the latest
    // post of any kind.
    m_lastPost = std::chrono::steady_clock::now();
    m_drainPosted = true;
    QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

void HidReceiveThread::drain()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A drain that runs inside a slot's nested event loop first finishes
        // the batch being delivered, so the order holds.
        if (m_next >= m_batch.size()) {
            m_batch.clear();
            m_batch.swap(m_queue);
            m_next = 0;
            // The slots indexed m_queue, which is now empty.
            m_meterSlot.clear();
            m_room.notify_all();
        }
        // The flag is cleared and the drain reposted while the lock is held. A report queued
        // concurrently either finds a post pending or makes its own.
        m_drainPosted = false;
        if (!m_queue.empty())
            postDrainLocked();
    }
    while (m_next < m_batch.size()) {
        // The entry is copied and m_next advanced before the handler runs. A nested drain then
        // resumes at the next entry and does not repeat this one.
        const Entry entry = m_batch[m_next++];
        if (entry.session != m_session.load())
            continue;
        if (entry.disconnect)
            handleDisconnect();
        else
            handleReport(entry.report);
    }
}
