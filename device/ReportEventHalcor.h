#pragma once

// What a Halcor report of kind System or OutputSetting says, so that the
// console never reads a command code (decoder: ReportDecoderHalcor.cpp).
//
//   const ReportEvent e = decodeReport(CommandSet::Halcor, chfi.cmd, chfi.value);
//   if (e.kind == ReportKind::System)
//       switch (halcorSystemReport(e)) { case HalcorSystemReport::Brightness: ... }

#include "device/ReportEvent.h"

enum class HalcorSystemReport {
    ConnectAnswer,     // 0x1101
    AutoStandby,       // 0x1102: value 1 on
    MobileAppMode,     // 0x1103: value 1 on
    Brightness,        // 0x1104
    OtherDevice,       // any other report of system channel 1
    HardwareVersion,   // 0x1201: major in the high 16 bits, minor in the low 16
    SoftwareVersion,   // 0x1202
    OtherVersion,      // any other report of system channel 2
    Other,             // system channels 0 and 3 to 15
};

HalcorSystemReport halcorSystemReport(const ReportEvent &e);
// Whether a system report is the device's answer to the connect request
// (any report of system channel 1 or 2).
bool halcorAnswersConnect(const ReportEvent &e);

// An OutputSetting report: which monitor output (1 or 2) and whether it is
// the +17 dBu level switch (else the knob's echo). Monitor 0 for others.
struct HalcorMonitorReport
{
    int monitor = 0;
    bool levelSwitch = false;
};
HalcorMonitorReport halcorMonitorReport(const ReportEvent &e);
