#include "EmulatedDevice.h"

#include "device/HidPort.h"
#include "device/vx_hid.h"

namespace {

// What tells the models apart on the link.
struct ModelTraits
{
    const char *model;
    EmulatedDevice::CommandSet set;
    int inputMeters;          // input meter codes 0x2n00 | inputMeterParam, n = 1..inputMeters
    uint8_t inputMeterParam;
    bool spdifMeters = false;  // S/PDIF output meters 0x5A02 (left) and 0x5B02 (right)
};

const ModelTraits kModels[] = {
    // One analog input, then the mobile input's left and right as channels 2 and 3.
    {"Bravik", EmulatedDevice::CommandSet::Newer, 3, 0x04},
    {"Dalvo", EmulatedDevice::CommandSet::Dalvo, 2, 0x05},
    // Inputs 1 and 3 analog, the mobile input's left and right as channels 2 and 4.
    {"Fennic", EmulatedDevice::CommandSet::Newer, 4, 0x04, true},
    {"Gorvan", EmulatedDevice::CommandSet::Newer, 4, 0x04},
    {"Halcor", EmulatedDevice::CommandSet::Halcor, 8, 0x04},
};

} // namespace

EmulatedDevice::EmulatedDevice(const QString &productString)
{
    m_productId = HidPort::productId(productString);
    m_model = HidPort::modelForProductId(m_productId);
    for (const ModelTraits &traits : kModels) {
        if (m_model != QLatin1String(traits.model))
            continue;
        m_set = traits.set;
        m_connectCode = m_set == CommandSet::Dalvo ? 0x1006 : 0x1101;
        for (int n = 1; n <= traits.inputMeters; ++n)
            m_meterCodes.append(uint16_t(0x2000 | n << 8 | traits.inputMeterParam));
        if (m_set == CommandSet::Dalvo) {
            // Playback pairs 1 to 3, left (parameter 1) and right (parameter 2).
            for (int p = 1; p <= 3; ++p)
                m_meterCodes << uint16_t(0x4001 | p << 8) << uint16_t(0x4002 | p << 8);
        } else {
            // Playback channels 1 to 8.
            for (int c = 1; c <= 8; ++c)
                m_meterCodes.append(uint16_t(0x4001 | c << 8));
        }
        if (m_set == CommandSet::Newer) {
            // Output channels 1 to 4 and loopback channels 1 to 6 (parameter 2).
            for (int c = 1; c <= 4; ++c)
                m_meterCodes.append(uint16_t(0x3002 | c << 8));
            for (int c = 1; c <= 6; ++c)
                m_meterCodes.append(uint16_t(0x5002 | c << 8));
        }
        if (traits.spdifMeters)
            m_meterCodes << uint16_t(0x5A02) << uint16_t(0x5B02);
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
    if (frame.code == m_connectCode && frame.value == 1)
        return answerConnect ? QVector<QByteArray>{inputReport(m_connectCode, 1)} : QVector<QByteArray>{};
    if (m_set == CommandSet::Dalvo && frame.code == DumpRequestCode) {
        QVector<QByteArray> dump;
        dump.reserve(DumpItems);
        for (int i = 0; i < DumpItems; ++i)
            dump.append(inputReport(0x1A01, i, uint8_t(DumpItems - 1), uint8_t(i)));
        return dump;
    }
    return {};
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
