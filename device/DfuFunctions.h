#pragma once

// Firmware download (DFU) through the driver. A run is
//     DFU_startDownload(path, position);
//     int r;
//     while ((r = DFU_getProgress()) > 0)
//         show(100 - r);              // percent done
//     DFU_end();                       // always, whatever happened
//     // r == 0: finished; r == DfuProgressFailed: the download failed
// DFU_getProgress waits about 200 ms per call while processing events, so
// the GUI stays responsive. GUI thread only.

#include "device/UsbAudioApiTypes.h"

#include <QString>
#include <cstdint>

// DFU_getProgress's result for a download that failed, stalled, was never
// started, or whose status cannot be read.
constexpr int DfuProgressFailed = -1;

// Set from a download's start until DFU_end: the driver polls skip, and a
// second DFU_startDownload is refused.
extern bool gDfuDownloadActive;

// A download that reports no progress (same state, same byte count) for this
// long is given up as failed. Milliseconds; 30 s unless changed.
extern int gDfuStallTimeoutMs;

// Selects the current model's device (starting from position; "DALVO" counts
// as "Dalvo"), loads the image and starts the download. Returns the driver's
// status of the start (TSTATUS_BUSY when a download is already running).
TUsbAudioStatus DFU_startDownload(const QString &firmwarePath, uint32_t position);

// Percent still to go (1..100) while the download runs, 0 once it has
// finished, DfuProgressFailed once it has failed.
int DFU_getProgress();

// Ends the DFU process and unloads the image. Ends a refused second start
// without touching the running download.
void DFU_end();

// DfuState: the DFU process state that TUSBAUDIO_GetDfuStatus reports.
using DfuState = TUsbAudioDfuProcState;

// The log name of a DfuState: "Idle" ... "Failed", else "unknown".
const char *DFU_stateName(uint32_t state);
