#pragma once

// The read loop shared by the three receive threads (vx_hid_new_recv,
// vx_hid_Halcor_recv, vx_hid_recv). A derived thread only turns a checked
// report into its own signals.
//
// Use, on the GUI thread:
//     thread->startReading(dev);   // dev: the device just opened
//     ...
//     thread->stopReading();       // returns within ~100 ms, emits nothing
//     HidDeviceHolder::closeCurrent();
//
// The loop reads with a 100 ms time-out and tests a stop flag between reads.
// Reports are decoded on the thread and handed to the GUI thread, where the
// derived class emits its signals; everything the derived class emits is
// therefore emitted on the thread that owns this object (the GUI thread).
// Each startReading() begins a new session: reports, and the disconnect, of
// a session that has since been stopped or restarted are dropped on arrival,
// so nothing from a closed device reaches the consoles late.
// A read failure (device gone) ends the loop and delivers exactly one
// disconnect; a stop asked for by the owner delivers none.

#include "device/vx_hid.h"

#include <QThread>
#include <atomic>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HidReceiveThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int ReadTimeoutMs = 100;

    ~HidReceiveThread() override;

    // Starts a new session reading dev. A session still running is stopped
    // first. The thread never looks at gHidHandle: dev is all it reads.
    void startReading(hid_device *dev);
    // Ends the current session and waits until the thread has finished.
    // Safe to call when the thread is not running.
    void stopReading();

protected:
    explicit HidReceiveThread(QObject *parent = nullptr);

    void run() override;

    // Called on the GUI thread for every well-formed report with a non-zero
    // code of the current session.
    virtual void handleReport(const vx_hid::Report &report) = 0;
    // Called on the GUI thread once when the current session's read failed.
    virtual void handleDisconnect() = 0;

private:
    void deliverReport(const vx_hid::Report &report, quint32 session);
    void deliverDisconnect(quint32 session);

    hid_device *m_dev = nullptr;        // set before the thread starts
    std::atomic<bool> m_stop{false};
    std::atomic<quint32> m_session{0};  // changed on the GUI thread only
};
