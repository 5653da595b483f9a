#pragma once

// The read loop shared by the three receive threads (vx_hid_new_recv,
// vx_hid_Halcor_recv, vx_hid_recv). A derived thread names its command set
// (which codes are meter levels follows from the set's decoder,
// isMeterReport) and turns a checked report into its own signals.
//
// Use, on the GUI thread:
//     thread->startReading(dev);   // dev: the device just opened
//     ...
//     thread->stopReading();       // returns within ~100 ms, emits nothing
//     HidDeviceHolder::closeCurrent();
//
// The loop reads with a 100 ms time-out and tests a stop flag between reads.
// Reports cross to the GUI thread in batches: the thread appends each report
// to a mutex-guarded queue and posts one queued drain call whenever none is
// pending, for a meter level no sooner than BatchMs after the last one (so a
// meter stream wakes the GUI thread at most 1000 / BatchMs times a second;
// any other report is posted at once). The drain hands every report read
// since the last drain, in order, to the derived class, which emits its
// signals on the thread that owns this object (the GUI thread).
//
// The queue is bounded. Once it holds CoalesceFrom reports (the GUI thread
// has fallen behind), a meter level replaces the queued level of the same
// code instead of queueing behind it; every other report (system, switch,
// stored-parameter words) is always queued, in order. Should the queue still
// reach QueueBound, the thread waits for the GUI thread before it reads on,
// so nothing but superseded meter levels is ever dropped and memory stays
// flat at any report rate.
//
// Each startReading() begins a new session: reports, and the disconnect, of
// a session that has since been stopped or restarted are dropped on arrival,
// so nothing from a closed device reaches the consoles late.
// A read failure (device gone) ends the loop and delivers exactly one
// disconnect, after every report read before it; a stop asked for by the
// owner delivers none.

#include "device/DeviceModel.h"
#include "device/vx_hid.h"

#include <QHash>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HidReceiveThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int ReadTimeoutMs = 100;
    // Meter levels alone wake the GUI thread at most once per this many ms:
    // a little over one meter frame (at most 30 a second), so that each
    // batch finds the frame due and is shown in the wake-up that brings it.
    static constexpr int BatchMs = 34;
    // From this many queued reports on, meter levels coalesce per code.
    static constexpr int CoalesceFrom = 1024;
    // The queue never holds more than this many reports.
    static constexpr int QueueBound = 4096;

    ~HidReceiveThread() override;

    // Starts a new session reading dev. A session still running is stopped
    // first. The thread never looks at gHidHandle: dev is all it reads.
    void startReading(hid_device *dev);
    // Ends the current session and waits until the thread has finished.
    // Safe to call when the thread is not running.
    void stopReading();

    // Hand-off figures (any thread): reports queued now, the most ever
    // queued at once, and meter levels replaced by a newer one of their code.
    int queuedReports() const;
    int queueHighWater() const;
    long long coalescedReports() const;

protected:
    explicit HidReceiveThread(CommandSet set, QObject *parent = nullptr);

    void run() override;

    // Called on the GUI thread for every well-formed report with a non-zero
    // code of the current session.
    virtual void handleReport(const vx_hid::Report &report) = 0;
    // Called on the GUI thread once when the current session's read failed.
    virtual void handleDisconnect() = 0;

private:
    struct Entry
    {
        vx_hid::Report report;
        quint32 session = 0;
        bool disconnect = false;
    };

    // Receive thread: queue one report (or the disconnect) of `session`;
    // false when the stop flag was raised while waiting for room.
    bool enqueue(const Entry &entry, bool meter);
    // Receive thread: post the drain a meter level left due, once it is due.
    // Returns how long to read before it is (ReadTimeoutMs when none is due).
    int postDueDrain();
    void postDrainLocked();
    // GUI thread: deliver everything queued so far, in order.
    void drain();

    const CommandSet m_set;
    hid_device *m_dev = nullptr;        // set before the thread starts
    std::atomic<bool> m_stop{false};
    std::atomic<quint32> m_session{0};  // changed on the GUI thread only

    mutable std::mutex m_mutex;         // guards the members down to m_coalesced
    std::condition_variable m_room;     // signalled when a drain empties the queue
    std::vector<Entry> m_queue;
    QHash<quint16, int> m_meterSlot;    // code -> queue index, while coalescing
    bool m_drainPosted = false;
    std::atomic<bool> m_drainDue{false}; // a meter level waits for BatchMs to pass
    std::chrono::steady_clock::time_point m_lastPost;
    int m_highWater = 0;
    long long m_coalesced = 0;

    // GUI thread only: the batch being delivered and the next entry of it.
    std::vector<Entry> m_batch;
    size_t m_next = 0;
};
