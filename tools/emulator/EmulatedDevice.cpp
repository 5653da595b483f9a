#include "EmulatedDevice.h"

#include "device/HidPort.h"
#include "device/vx_hid.h"

namespace {

// n codes from `first`, one channel apart (0x2104, 0x2204, ...).
QVector<uint16_t> channels(uint16_t first, int n)
{
    QVector<uint16_t> codes;
    for (int c = 0; c < n; ++c)
        codes.append(uint16_t(first + (c << 8)));
    return codes;
}

// The meter reports each model sends, in the order the device cycles over
// them: one row per model.
struct MeterRow
{
    DeviceModel model;
    QVector<uint16_t> codes;
};

const QVector<MeterRow> &meterRows()
{
    static const QVector<MeterRow> rows = {
        // Input meters 0x2105, 0x2205; playback pairs 1 to 3, left (parameter 1)
        // and right (parameter 2); output 1+2, loopback 1+2 and 3+4, left
        // (parameter 3) and right (parameter 4).
        {DeviceModel::Dalvo, channels(0x2105, 2) + QVector<uint16_t>{0x4101, 0x4102, 0x4201, 0x4202, 0x4301, 0x4302,
                                                                     0x3103, 0x3104, 0x3203, 0x3204, 0x3303, 0x3304}},
        // Input meters; playback channels 1 to 8; output channels 1 to 4;
        // loopback channels 1 to 6.
        {DeviceModel::Gorvan, channels(0x2104, 4) + channels(0x4101, 8) + channels(0x3102, 4) + channels(0x5102, 6)},
        // One analog input, then the mobile input's left and right as channels 2 and 3.
        {DeviceModel::Bravik, channels(0x2104, 3) + channels(0x4101, 8) + channels(0x3102, 4) + channels(0x5102, 6)},
        // Fennic: inputs 1 and 3 analog, the mobile input's left and right as
        // channels 2 and 4; then the S/PDIF output meters.
        {DeviceModel::Fennic, channels(0x2104, 4) + channels(0x4101, 8) + channels(0x3102, 4) + channels(0x5102, 6)
                                  + channels(0x5A02, 2)},
        // Input meters 1 to 8; playback channels 1 to 8; output channels 1 to
        // 8; S/PDIF left and right; ADAT channels 1 to 8; the mix-bus levels of
        // group 11 (Mix A left and right as channels 1 and 2, up to Mix D as 7 and 8).
        {DeviceModel::Halcor, channels(0x2104, 8) + channels(0x4101, 8) + channels(0x3102, 8)
                                  + channels(0x8102, 2) + channels(0x9102, 8) + channels(0xB101, 8)},
    };
    return rows;
}

} // namespace

EmulatedDevice::EmulatedDevice(const QString &productString)
{
    m_productId = HidPort::productId(productString);
    m_model = HidPort::modelForProductId(m_productId);
    const auto model = deviceModelFromProductId(m_productId);
    if (!model)
        return;
    const DeviceModelInfo &info = deviceModelInfo(*model);
    m_deviceModel = *model;
    m_set = info.commandSet;
    m_connectCode = info.connectCode;
    for (const MeterRow &row : meterRows()) {
        if (row.model == *model)
            m_meterCodes = row.codes;
    }
}

QVector<QByteArray> EmulatedDevice::handleFrame(const QByteArray &outputReport, bool answerConnect)
{
    // Past the report id, an output report has the input report's layout
    // (the decoder looks at bytes 0-14 of it, i.e. output bytes 1-15).
    vx_hid::Report frame;
    if (outputReport.size() != vx_hid::FrameSize || outputReport.at(0) != 0
        || !vx_hid::decodeReport(reinterpret_cast<const uint8_t *>(outputReport.constData()) + 1,
                                 vx_hid::FrameSize, &frame))
        return {};
    m_state.insert(frame.code, frame.value);
    if (frame.code == m_connectCode && frame.value == 1) {
        if (!answerConnect)
            return {};
        const bool dalvo = m_set == CommandSet::Dalvo;
        return {inputReport(m_connectCode, 1), inputReport(dalvo ? 0x1003 : 0x1201, m_hardwareVersion),
                inputReport(dalvo ? 0x1004 : 0x1202, m_softwareVersion)};
    }
    if (m_set == CommandSet::Dalvo && frame.code == DumpRequestCode) {
        QVector<QByteArray> dump;
        dump.reserve(DumpItems);
        for (int i = 0; i < DumpItems; ++i)
            dump.append(inputReport(0x1A01, i, uint8_t(DumpItems - 1), uint8_t(i)));
        return dump;
    }
    return {};
}

void EmulatedDevice::setVersions(int32_t hardware, int32_t software)
{
    m_hardwareVersion = hardware;
    m_softwareVersion = software;
}

QByteArray EmulatedDevice::nextMeterReport()
{
    if (m_meterCodes.isEmpty())
        return QByteArray();
    const int channel = int(m_meterStep % quint32(m_meterCodes.size()));
    const quint32 round = m_meterStep / quint32(m_meterCodes.size());
    ++m_meterStep;
    // A triangle wave between -60.0 and -3.0 dB, shifted per channel.
    const int span = 570;
    const int pos = int((round * 3 + quint32(channel) * 97) % quint32(2 * span));
    const int level = -30 - (pos < span ? pos : 2 * span - pos);
    return inputReport(m_meterCodes.at(channel), level);
}

QByteArray EmulatedDevice::inputReport(uint16_t code, int32_t value, uint8_t lastIndex,
                                       uint8_t index, uint8_t type)
{
    uint8_t out[vx_hid::FrameSize];
    vx_hid::encodeFrame(out, type, lastIndex, index, code, value);
    // Drop the report id: an input report starts at the first marker.
    QByteArray report(reinterpret_cast<const char *>(out) + 1, vx_hid::FrameSize - 1);
    report.append('\0');
    return report;
}
