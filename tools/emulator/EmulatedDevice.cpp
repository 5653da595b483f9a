#include "EmulatedDevice.h"

#include "device/HidPort.h"
#include "device/vx_hid.h"

EmulatedDevice::EmulatedDevice(const QString &productString)
{
    m_productId = HidPort::productId(productString);
    m_model = HidPort::modelForProductId(m_productId);
    int inputs = 0;
    uint16_t meterParameter = 0x04;
    if (m_model == QLatin1String("Dalvo")) {
        m_set = CommandSet::Dalvo;
        m_connectCode = 0x1006;
        inputs = 2;
        meterParameter = 0x05;
    } else if (m_model == QLatin1String("Halcor")) {
        m_set = CommandSet::Halcor;
        m_connectCode = 0x1101;
        inputs = 8;
    } else if (m_model == QLatin1String("Gorvan")) {
        m_connectCode = 0x1101;
        inputs = 4;
    } else if (isValid()) {   // Bravik, Fennic: one analog input and a stereo mobile input
        m_connectCode = 0x1101;
        inputs = 3;
    }
    for (int n = 1; n <= inputs; ++n)
        m_meterCodes.append(uint16_t(0x2000 | n << 8 | meterParameter));
}

QVector<QByteArray> EmulatedDevice::handleFrame(const QByteArray &outputReport)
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
        return {inputReport(m_connectCode, 1)};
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
