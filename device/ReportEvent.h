#pragma once

// A device report, decoded into what it means. The receive threads hand the
// consoles raw frame records; a console turns each into a ReportEvent with
// decodeReport() and switches on its kind, so command codes are read only
// here in device/ and never in the consoles.
//
//   const ReportEvent e = decodeReport(CommandSet::Newer, chfi.cmd, chfi.value);
//   switch (e.kind) {
//   case ReportKind::InputMeter: showInputMeter(e.channel, levelToDB_new(e.value)); break;
//   case ReportKind::System:     handleSystemReport(e); break;
//   ...
//   }
//
// Each command set has its own decoder (ReportDecoderNewSet.cpp,
// ReportDecoderDalvo.cpp, ReportDecoderHalcor.cpp); what `channel` and
// `param` count is written beside each kind below and, per set, in the
// decoder. A code a decoder does not know comes back as ReportKind::Unknown
// and is ignored by the consoles.

#include "device/DeviceModel.h"

#include <cstdint>

enum class ReportKind {
    Unknown,
    System,         // group 1; `code` tells which (connect answer, versions, standby, ...)
    InputMeter,     // `channel` = input channel 1..N as the device counts it
    InputSwitch,    // `channel` = input, `param` = which switch, `value` 1 on / 0 off
    InputOther,     // Dalvo: an input report without a meaning of its own; `channel`, `param`
    OutputMeter,    // `channel` = output channel 1..N (odd left, even right)
    OutputSetting,  // group 3 codes that are not meters and have no kind of their own
    MixerMeter,     // `channel` = mixer-meter channel 1..N (odd left, even right)
    LoopbackMeter,  // `channel` = loopback channel 1..N (odd left, even right)
    PlaybackMeter,  // `channel` = playback channel 1..N (odd left, even right)
    SpdifMeter,     // `channel` = 1 left, 2 right
    AdatMeter,      // `channel` = ADAT channel 1..8
    ExtraMeter,     // group 11: `channel` as the device counts it
    MixMatrix,      // Dalvo group 5: `channel` and `param` as the code carries them
    StoredWord,     // one word of the stored-parameter dump: `index`, `lastIndex`, `value`
    MonitorGain,    // `channel` = monitor output 1..2, `value` 1 = +17 dBu, 0 = 0 dBu
    MonitorMix,     // `channel` = monitor output 1..2, `value` = knob position + 50 (0..100)
};

// What a System report says; Other for codes without a meaning of their own.
enum class SystemReport {
    Other,
    ConnectAnswer,      // the device answers the connect request
    AutoStandby,        // `value` 1 on / 0 off
    MobileAppMode,      // `value` 1 on / 0 off
    Brightness,         // `value` = level
    MobileConnected,    // `value` non-zero while a mobile device is attached
    HardwareVersion,    // `value` = major << 16 | minor
    SoftwareVersion,    // `value` = major << 16 | minor
};

struct ReportEvent
{
    ReportKind kind = ReportKind::Unknown;
    uint16_t code = 0;        // the 16-bit command code as received
    SystemReport system = SystemReport::Other;   // ReportKind::System only
    int channel = 0;
    int param = 0;
    int32_t value = 0;
    uint8_t index = 0;
    uint8_t lastIndex = 0;
};

// Decodes one report of a command set.
ReportEvent decodeReport(CommandSet set, int code, int32_t value, uint8_t index = 1,
                         uint8_t lastIndex = 1);

// True for the kinds that carry a meter level: the device streams these
// continuously, so they are batched and coalesced on their way to the GUI
// thread (HidReceiveThread).
bool isMeterKind(ReportKind kind);
// True when `code` carries a meter level in the command set.
bool isMeterReport(CommandSet set, uint16_t code);

// The per-set decoders behind decodeReport.
ReportEvent decodeNewSetReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex);
ReportEvent decodeDalvoReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex);
ReportEvent decodeHalcorReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex);

// What the newer and the Halcor sets decode alike: the event's code fields
// (channel nibble, parameter byte), the system group 0x1Cpp (0x1106 is
// MobileConnected only on a set with a mobile port) and the input group
// 0x2n01..0x2n03 (InputSwitch), 0x2n04 (InputMeter). Every other code comes
// back Unknown for the set's decoder to finish.
ReportEvent decodeSystemAndInputReport(uint16_t code, int32_t value, uint8_t index, uint8_t lastIndex,
                                       bool mobilePort);
