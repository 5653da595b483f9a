#pragma once

// The state behind the stand-in driver library: the devices of the bench
// file as the driver would see them, their open handles, the one ASIO
// instance and the firmware download. Every TUSBAUDIO_* export of the
// library is a thin call into the one instance of this class; each call
// takes the lock, so the exports may be called from any thread.
//
// The bench file is read again at every enumeration. A device keeps what the
// program set on it (sample rate, buffer size, flags, a revision after a
// flash) for as long as the bench entry at its position keeps its product
// string and the bench value that was overridden stays the same; a changed
// bench value wins. The optional bench fields are described in README.md.
// A successful download may write the device's new software version back
// into the bench ("softwareVersionAfterDfu"), which the HID emulator reports.

#include "device/UsbAudioApiTypes.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVector>
#include <cstdint>
#include <mutex>

class SimulatedDriver
{
public:
    static SimulatedDriver &instance();

    // Locks the driver for one export call.
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    TUsbAudioStatus enumerate();
    uint32_t deviceCount() const { return uint32_t(m_devices.size()); }
    TUsbAudioStatus open(uint32_t index, TUsbAudioHandle *handle);
    TUsbAudioStatus close(TUsbAudioHandle handle);
    uint32_t openHandleCount() const { return uint32_t(m_handles.size()); }
    TUsbAudioStatus properties(TUsbAudioHandle handle, TUsbAudioDeviceProperties *properties);

    TUsbAudioStatus supportedRates(TUsbAudioHandle handle, uint32_t maxCount, uint32_t *rates, uint32_t *count);
    TUsbAudioStatus currentRate(TUsbAudioHandle handle, uint32_t *rate);
    TUsbAudioStatus setRate(TUsbAudioHandle handle, uint32_t rate);

    TUsbAudioStatus setPreferredAsioDevice(TUsbAudioHandle handle);
    TUsbAudioStatus clearPreferredAsioDevice();
    uint32_t asioInstanceCount() const { return m_devices.isEmpty() ? 0 : 1; }
    TUsbAudioStatus asioInstanceDetails(uint32_t instanceIndex, TUsbAudioAsioInstanceDetails *details);
    TUsbAudioStatus asioInstanceInfo(uint32_t instanceId, TUsbAudioAsioInstanceInfo *info);
    TUsbAudioStatus setAsioBufferSize(uint32_t instanceId, uint32_t token, uint32_t size, uint32_t flags);
    TUsbAudioStatus asioRelation(TUsbAudioHandle handle, uint32_t *instanceId);

    TUsbAudioStatus loadFirmwareImage(const QString &path);
    TUsbAudioStatus loadFirmwareImage(const uint8_t *data, uint32_t size);
    TUsbAudioStatus firmwareImageSize(uint32_t *size) const;
    TUsbAudioStatus firmwareImage(uint8_t *buffer, uint32_t bufferSize, uint32_t *bytesReturned) const;
    TUsbAudioStatus unloadFirmwareImage();
    TUsbAudioStatus startDfuDownload(uint32_t deviceIndex);
    TUsbAudioStatus dfuStatus(uint32_t *state, uint32_t *done, uint32_t *total, TUsbAudioStatus *completion);
    TUsbAudioStatus endDfu();

private:
    struct Device
    {
        uint32_t uid = 0;
        QString productString;
        QString manufacturer;
        QString serialNumber;
        uint32_t vendorId = 0;
        uint32_t productId = 0;
        bool openFails = false;

        uint32_t benchRevision = 0;
        uint32_t revision = 0;
        uint32_t benchRate = 0;
        uint32_t rate = 0;
        QVector<uint32_t> rates;
        uint32_t benchBufferSize = 0;
        uint32_t bufferSize = 0;
        QVector<uint32_t> bufferSizes;
        uint32_t bufferFlags = 0;

        QString dfuOutcome;          // "succeed", "fail", "stall", "reject"
        uint32_t dfuStepBytes = 0;   // 0: a quarter of the image
        uint32_t dfuFailAtBytes = 0; // 0: half of the image
        uint32_t dfuStallAtBytes = 0;
        int32_t revisionAfterDfu = -1;
        int32_t softwareVersionAfterDfu = -1;   // report value; -1: unchanged
    };

    struct Dfu
    {
        bool running = false;
        uint32_t deviceUid = 0;
        uint32_t state = DfuProcState_Idle;
        uint32_t done = 0;
        uint32_t total = 0;
        TUsbAudioStatus completion = TSTATUS_SUCCESS;
        QString outcome;
        uint32_t step = 0;
        uint32_t failAt = 0;
        uint32_t stallAt = 0;
        int32_t revisionAfter = -1;
        int32_t softwareVersionAfter = -1;
    };

    SimulatedDriver() = default;
    Device fromBench(const QString &productString, int revision, int sampleRate, const QJsonObject &object);
    Device *deviceByHandle(TUsbAudioHandle handle, TUsbAudioStatus *status);
    Device *deviceByUid(uint32_t uid);
    // Writes the new software version of a flashed device into its bench
    // entry, where the HID emulator finds it.
    void recordFlashedVersion(uint32_t uid, int32_t softwareVersion);
    Device *asioDevice();
    static uint32_t instanceIdOf(const Device &device) { return 0x5A000000u | device.uid; }
    static uint32_t requestTokenOf(const Device &device) { return 0xA5C30000u ^ (device.uid * 7919u); }

    std::mutex m_mutex;
    QVector<Device> m_devices;
    QMap<TUsbAudioHandle, uint32_t> m_handles;   // handle -> device uid
    uint32_t m_nextHandle = 0x100;
    uint32_t m_nextUid = 1;
    uint32_t m_preferredUid = 0;
    QByteArray m_image;
    bool m_imageLoaded = false;
    Dfu m_dfu;
};
