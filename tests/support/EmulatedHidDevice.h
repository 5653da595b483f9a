#pragma once

// In-process emulated interface for tests.
//
// It runs the same device side as pultrane-emulator (EmulatorServer and
// EmulatedDevice) on its own thread, listening on a socket in a temporary
// directory, and points PULTRANE_HID_EMULATOR at that socket for the life of
// the object, so the program's own HidPort opens, writes and reads it.
//
// Typical use (link `testsupport` in your test's CMakeLists):
//
//     EmulatedHidDevice hid("Gorvan");        // the attached model
//     QVERIFY(hid.openIntoGlobalHandle());     // HidPort::open -> gHidHandle
//     model->sendIN1Volume();                  // code under test writes frames
//     QCOMPARE(hid.codeValues(), (QVector<EmulatedHidDevice::CodeValue>{{0x2105, 33554432}}));
//     hid.clearFrames();
//
//     thread.startReading(gHidHandle->dev);    // a receive thread on the link
//     hid.injectReport(0x2104, -120);          // the device reports a level
//     hid.unplug();                            // the device goes away
//
// frames()/codeValues() first collect everything written so far, so a check
// right after a write sees it; no event loop is needed for that. Connect
// requests (0x1101 = 1, Dalvo 0x1006 = 1) are answered like the emulator
// does unless setAnswerConnect(false). The destructor closes the device in
// gHidHandle if it is still open on this link, stops the server and restores
// PULTRANE_HID_EMULATOR. Use one instance at a time.

#include "ProcessBounds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <cstdint>
#include <atomic>
#include <mutex>

class EmulatorServer;
class QThread;
struct hid_device_;
typedef struct hid_device_ hid_device;

class EmulatedHidDevice
{
public:
    struct CodeValue
    {
        uint16_t code;
        int32_t value;
        bool operator==(const CodeValue &o) const { return code == o.code && value == o.value; }
    };
    struct Frame
    {
        QString model;        // the model whose link received it
        uint16_t code = 0;
        int32_t value = 0;
        QByteArray bytes;     // the 16-byte output report, report id first
    };

    // Attaches the given models (default: one Gorvan).
    explicit EmulatedHidDevice(const QStringList &models = {QStringLiteral("Gorvan")});
    explicit EmulatedHidDevice(const QString &model);
    ~EmulatedHidDevice();
    EmulatedHidDevice(const EmulatedHidDevice &) = delete;
    EmulatedHidDevice &operator=(const EmulatedHidDevice &) = delete;

    bool isListening() const { return m_listening; }
    QString socketPath() const { return m_socketPath; }

    // Opens a model through HidPort (the first attached model when empty).
    hid_device *open(const QString &model = QString());
    // Opens and stores the device in gHidHandle (HidDeviceHolder::store).
    bool openIntoGlobalHandle(const QString &model = QString());
    // Closes the device in gHidHandle (HidDeviceHolder::closeCurrent).
    void closeGlobalHandle();

    // Every frame written to the device so far, in order.
    QVector<Frame> frames();
    QVector<CodeValue> codeValues();
    void clearFrames();
    // Processes events until at least count frames were written; false on time-out.
    bool waitForFrames(int count, int timeoutMs = bound(2000));

    // Sends one well-formed input report to every open link.
    void injectReport(uint16_t code, int32_t value, uint8_t lastIndex = 1, uint8_t index = 1);
    // Sends raw bytes (malformed reports, partial reports, ...).
    void injectRaw(const QByteArray &bytes);
    // Closes every open link and refuses further opens until plugIn().
    void unplug();
    void plugIn();
    int openLinkCount();

    void setAnswerConnect(bool answer);
    // Frames are recorded by default; benchmarks writing millions turn it off.
    void setRecording(bool on) { m_recording = on; }
    void setMeterRate(int reportsPerSecond);

private:
    void init(const QStringList &models);
    void drain();

    QStringList m_models;
    QTemporaryDir m_dir;
    QString m_socketPath;
    QByteArray m_previousEnv;
    bool m_hadEnv = false;
    bool m_listening = false;
    std::atomic<bool> m_recording{true};
    QThread *m_thread = nullptr;
    EmulatorServer *m_server = nullptr;
    std::mutex m_mutex;
    QVector<Frame> m_frames;     // guarded by m_mutex (written on the server thread)
};
