#include "device/ReportEvent.h"

// Reports of the older command set (Dalvo). A code is group (bits 12-15),
// channel (bits 8-11) and parameter (bits 0-7):
//   0x10pp  System: connect answer 0x1006, versions 0x1003/0x1004, brightness
//           0x100A, auto standby 0x100B, mobile mode 0x100C
//   0x1101  MonitorMix of the one monitor output (channel 1), 0..100 (input .. playback)
//   0x1102  MonitorGain of the phone out (channel 1), 1 = +17 dBu
//   0x1A01  StoredWord: one word of the stored-parameter dump (index, lastIndex)
//   0x2n01..0x2n03  InputSwitch of input n: MONI, P48V, INST (param 1..3)
//   0x2n05  InputMeter of input n, tenths of a dB
//   0x2npp  InputOther for every other parameter of input n
//   0x3p03 / 0x3p04  OutputMeter of pair p, left / right: channel 2p-1 / 2p
//   0x4p01 / 0x4p02  PlaybackMeter of playback pair p, left / right: channel 2p-1 / 2p
//   0x5xxx  MixMatrix (the device's echo of a mix coefficient)
// Everything else, and any channel 0, is Unknown.
ReportEvent decodeDalvoReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex)
{
    ReportEvent e;
    e.code = code;
    e.value = value;
    e.index = index;
    e.lastIndex = lastIndex;
    const int group = code >> 12;
    const int channel = (code >> 8) & 0xF;
    const int param = code & 0xFF;
    e.channel = channel;
    e.param = param;
    switch (group) {
    case 0x1:
        if (channel == 0) {
            e.kind = ReportKind::System;
            switch (code) {
            case 0x1003: e.system = SystemReport::HardwareVersion; break;
            case 0x1004: e.system = SystemReport::SoftwareVersion; break;
            case 0x1006: e.system = SystemReport::ConnectAnswer; break;
            case 0x100A: e.system = SystemReport::Brightness; break;
            case 0x100B: e.system = SystemReport::AutoStandby; break;
            case 0x100C: e.system = SystemReport::MobileAppMode; break;
            default: break;
            }
        } else if (code == 0x1101 || code == 0x1102) {
            e.kind = code == 0x1101 ? ReportKind::MonitorMix : ReportKind::MonitorGain;
            e.channel = 1;
        } else if (code == 0x1A01) {
            e.kind = ReportKind::StoredWord;
        }
        break;
    case 0x2:
        if (channel == 0)
            break;
        if (param >= 1 && param <= 3)
            e.kind = ReportKind::InputSwitch;
        else if (param == 5)
            e.kind = ReportKind::InputMeter;
        else
            e.kind = ReportKind::InputOther;
        break;
    case 0x3:
        if (channel != 0 && (param == 3 || param == 4)) {
            e.kind = ReportKind::OutputMeter;
            e.channel = 2 * channel - 1 + (param - 3);
        }
        break;
    case 0x4:
        if (channel != 0 && (param == 1 || param == 2)) {
            e.kind = ReportKind::PlaybackMeter;
            e.channel = 2 * channel - 1 + (param - 1);
        }
        break;
    case 0x5:
        e.kind = ReportKind::MixMatrix;
        break;
    default:
        break;
    }
    return e;
}
