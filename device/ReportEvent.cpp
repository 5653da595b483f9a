/*
 * Decodes the system and input groups that the newer and Halcor sets share, hands a raw code to
 * its set's decoder, and tells which kinds are meters. The per-set decoders start from
 * decodeSystemAndInputReport and fill in the other groups. isMeterReport decodes with value 0 only
 * to read the kind.
 */
#include "device/ReportEvent.h"

namespace {

SystemReport systemReport(uint16_t code, bool mobilePort)
{
    switch (code) {
    case 0x1101: return SystemReport::ConnectAnswer;
    case 0x1102: return SystemReport::AutoStandby;
    case 0x1103: return SystemReport::MobileAppMode;
    case 0x1104: return SystemReport::Brightness;
    // 0x1106 names a mobile device only on a set with a mobile port; the Halcor decoder passes
    // false, so there it is Other.
    case 0x1106: return mobilePort ? SystemReport::MobileConnected : SystemReport::Other;
    case 0x1201: return SystemReport::HardwareVersion;
    case 0x1202: return SystemReport::SoftwareVersion;
    default: return SystemReport::Other;
    }
}

} // namespace

ReportEvent decodeSystemAndInputReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex,
                                       bool mobilePort)
{
    ReportEvent e;
    e.code = code;
    e.channel = (code >> 8) & 0xF;
    e.param = code & 0xFF;
    e.value = value;
    e.index = index;
    e.lastIndex = lastIndex;
    switch (code & 0xF000) {
    case 0x1000:
        e.kind = ReportKind::System;
        e.system = systemReport(code, mobilePort);
        break;
    case 0x2000:
        // Param 4 is the meter and params 1 to 3 are the three switches; any other input param
        // stays Unknown.
        if (e.param == 4)
            e.kind = ReportKind::InputMeter;
        else if (e.param >= 1 && e.param <= 3)
            e.kind = ReportKind::InputSwitch;
        break;
    default:
        break;
    }
    return e;
}

ReportEvent decodeReport(CommandSet set, int code, int32_t value, uint8_t index, uint8_t lastIndex)
{
    // Only the low 16 bits of code are kept, so higher bits in the received int are dropped.
    const auto c = uint16_t(code & 0xFFFF);
    switch (set) {
    case CommandSet::Dalvo: return decodeDalvoReport(c, value, index, lastIndex);
    case CommandSet::Newer: return decodeNewSetReport(c, value, index, lastIndex);
    case CommandSet::Halcor: return decodeHalcorReport(c, value, index, lastIndex);
    }
    // Reached only for a CommandSet value outside the three cases; the default event is Unknown.
    return {};
}

bool isMeterKind(ReportKind kind)
{
    switch (kind) {
    case ReportKind::InputMeter:
    case ReportKind::OutputMeter:
    case ReportKind::MixerMeter:
    case ReportKind::LoopbackMeter:
    case ReportKind::PlaybackMeter:
    case ReportKind::SpdifMeter:
    case ReportKind::AdatMeter:
    case ReportKind::ExtraMeter:
        return true;
    default:
        return false;
    }
}

bool isMeterReport(CommandSet set, uint16_t code)
{
    return isMeterKind(decodeReport(set, code, 0).kind);
}
