#pragma once

// Device side of one emulated interface: what the firmware would do with the
// frames it receives, without any I/O. Shared by pultrane-emulator and the
// in-process test device.
//
// It keeps the last value written to every command code and answers:
// - the connect request of its command set (0x1101 = 1 on Bravik, Fennic,
//   Gorvan and Halcor; 0x1006 = 1 on Dalvo) with the same code and value 1,
//   then its hardware and software versions (0x1201 and 0x1202; Dalvo 0x1003
//   and 0x1004), each major << 16 | minor;
// - on Dalvo, the dump request 0x1A02 with its stored-parameter dump:
//   DumpItems reports 0x1A01, index 0 to DumpItems - 1, lastIndex
//   DumpItems - 1, item i carrying the value i. (The store command 0x1A03
//   is only recorded.)
// Its meter reports cycle over the input meters the consoles read (Bravik
// 0x2104-0x2304, Fennic and Gorvan 0x2104-0x2404, Halcor 0x2104-0x2804,
// Dalvo 0x2105 and 0x2205) and the playback meters (0x4101-0x4801 in the
// newer sets, 0x4101-0x4302 left and right on Dalvo).

#include "device/DeviceModel.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>

class EmulatedDevice
{
public:
    static constexpr uint16_t DumpRequestCode = 0x1A02;   // Dalvo
    static constexpr int DumpItems = 96;

    // productString as the driver reports it ("DALVO" counts as "Dalvo").
    explicit EmulatedDevice(const QString &productString = QString());

    bool isValid() const { return m_productId != 0; }
    QString model() const { return m_model; }
    // The model; meaningful only when isValid().
    DeviceModel deviceModel() const { return m_deviceModel; }
    uint16_t productId() const { return m_productId; }
    CommandSet commandSet() const { return m_set; }
    uint16_t connectCode() const { return m_connectCode; }

    // The versions reported after the connect answer (default V1.00 each).
    void setVersions(int32_t hardware, int32_t software);
    int32_t hardwareVersion() const { return m_hardwareVersion; }
    int32_t softwareVersion() const { return m_softwareVersion; }

    // Takes one 16-byte output report (report id first) and returns the
    // input reports the device answers with (often none). A report that is
    // not a well-formed frame is ignored. Without answerConnect the connect
    // request goes unanswered.
    QVector<QByteArray> handleFrame(const QByteArray &outputReport, bool answerConnect = true);

    // Last value written to a code; fallback when it was never written.
    int32_t value(uint16_t code, int32_t fallback = 0) const { return m_state.value(code, fallback); }

    // The next meter report, cycling over the device's meters with a slowly
    // moving level (tenths of a dB, never the overload marker).
    QByteArray nextMeterReport();
    QVector<uint16_t> meterCodes() const { return m_meterCodes; }

    // A 16-byte input report as hid_read returns it (no report id).
    static QByteArray inputReport(uint16_t code, int32_t value, uint8_t lastIndex = 1,
                                  uint8_t index = 1, uint8_t type = 0x20);

private:
    QString m_model;
    DeviceModel m_deviceModel = DeviceModel::Bravik;
    uint16_t m_productId = 0;
    CommandSet m_set = CommandSet::Newer;
    uint16_t m_connectCode = 0;
    int32_t m_hardwareVersion = 1 << 16;
    int32_t m_softwareVersion = 1 << 16;
    QVector<uint16_t> m_meterCodes;
    QHash<uint16_t, int32_t> m_state;
    quint32 m_meterStep = 0;
};
