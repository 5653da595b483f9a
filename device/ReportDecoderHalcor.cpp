#include "device/ReportEvent.h"

// Reports of the Halcor command set. The group nibble says what a report is;
// the channel nibble counts as the device counts (1-based), the low byte is
// the parameter:
//   0x1cpp  System          connect answer, device settings, versions (no mobile
//                           port: 0x1106 is Other)
//   0x2n01..0x2n03 InputSwitch   MONI, P48V, INST of input n (param 1..3)
//   0x2n04  InputMeter      level of input n
//   0x3n02  OutputMeter     output channel n (odd left, even right)
//   0x3902, 0x3A02  MonitorGain     monitor output 1, 2: +17 dBu switch
//   0x3903, 0x3A03  MonitorMix      monitor output 1, 2: knob position + 50
//   0x4n01  PlaybackMeter   playback channel n
//   0x8n02  SpdifMeter      S/PDIF channel n (1 left, 2 right)
//   0x9n02  AdatMeter       ADAT channel n
//   0xBn01  ExtraMeter      mix-bus level, channel n: Mix A left 1, right 2,
//                           Mix B 3 and 4, Mix C 5 and 6, Mix D 7 and 8
// Anything else (the device's own gain reports, other parameters) is Unknown.
ReportEvent decodeHalcorReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex)
{
    ReportEvent e = decodeSystemAndInputReport(code, value, index, lastIndex, false);
    switch (code & 0xF000) {
    case 0x3000:
        if ((e.channel == 9 || e.channel == 10) && (e.param == 2 || e.param == 3)) {
            e.kind = e.param == 2 ? ReportKind::MonitorGain : ReportKind::MonitorMix;
            e.channel -= 8;
        } else if (e.param == 2) {
            e.kind = ReportKind::OutputMeter;
        } else {
            e.kind = ReportKind::OutputSetting;
        }
        break;
    case 0x4000:
        if (e.param == 1)
            e.kind = ReportKind::PlaybackMeter;
        break;
    case 0x8000:
        if (e.param == 2)
            e.kind = ReportKind::SpdifMeter;
        break;
    case 0x9000:
        if (e.param == 2)
            e.kind = ReportKind::AdatMeter;
        break;
    case 0xB000:
        if (e.param == 1)
            e.kind = ReportKind::ExtraMeter;
        break;
    default:
        break;
    }
    return e;
}
