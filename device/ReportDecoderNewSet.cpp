#include "device/ReportEvent.h"

// Reports of the newer command set (Bravik, Fennic, Gorvan). A code is
// 0xGCPP: group G, channel C, parameter PP.
//   0x11PP, 0x12PP   system: 0x1101 connect answer, 0x1102 auto standby,
//                    0x1103 mobile-app mode, 0x1104 brightness, 0x1106 mobile
//                    device attached, 0x1201 hardware and 0x1202 software version
//   0x2C01..03       input C switch MONI, P48V, INST (param 1..3)
//   0x2C04           input C meter
//   0x3C02, C 1..4   output meter (1+2 left/right of pair 1, 3+4 of pair 2)
//   0x3502, 0x3602   monitor output 1 and 2 level (+17 dBu / 0 dBu)
//   0x3503, 0x3603   monitor output 1 and 2 monitor-mix knob
//   0x4C01           mixer meter C (playback sources, odd left)
//   0x5C02           loopback meter C (odd left)
//   0x5A02, 0x5B02   S/PDIF output meter left, right (Fennic)
// `channel` and `param` carry C and PP for every code, the unknown ones too.

ReportEvent decodeNewSetReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex)
{
    ReportEvent e = decodeSystemAndInputReport(code, value, index, lastIndex, true);
    switch (code & 0xF000) {
    case 0x3000:
        if (e.param == 0x02 && e.channel >= 1 && e.channel <= 4) {
            e.kind = ReportKind::OutputMeter;
        } else if ((e.channel == 5 || e.channel == 6) && (e.param == 0x02 || e.param == 0x03)) {
            e.kind = e.param == 0x02 ? ReportKind::MonitorGain : ReportKind::MonitorMix;
            e.channel -= 4;
        } else {
            e.kind = ReportKind::OutputSetting;
        }
        break;
    case 0x4000:
        if (e.param == 0x01)
            e.kind = ReportKind::MixerMeter;
        break;
    case 0x5000:
        if (e.param == 0x02 && (e.channel == 0xA || e.channel == 0xB)) {
            e.kind = ReportKind::SpdifMeter;   // Fennic S/PDIF output, 1 left, 2 right
            e.channel -= 9;
        } else if (e.param == 0x02) {
            e.kind = ReportKind::LoopbackMeter;
        }
        break;
    default:
        break;
    }
    return e;
}
