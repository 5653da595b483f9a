/*
 * Runs one firmware download through the driver's DFU calls, keeping the run's state in a
 * file-wide session that the start, progress and end functions share. DFU_startDownload selects
 * the device, loads the image and starts the transfer. DFU_getProgress polls the driver status,
 * watches for stalls and turns byte counts into percent still to go. DFU_end stops the process and
 * clears the flags. A start refused because a download is already running is counted, and those
 * counts steer the later progress and end calls.
 */
#include "device/DfuFunctions.h"

#include "device/AsioFunctions.h"
#include "device/DriverDeviceScan.h"
#include "device/TUsbAudioApiDll.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

bool gDfuDownloadActive = false;
int gDfuStallTimeoutMs = 30000;

namespace {

// Failed is latched, so every later poll reports failure without asking the driver until DFU_end
// resets the outcome to None.
enum class Outcome { None, Running, Finished, Failed };

struct DfuSession
{
    Outcome outcome = Outcome::None;
    int refusedStarts = 0;       // refused second starts whose callers have not ended yet
    // These hold all-ones before the first poll, so a first poll reporting any other state or byte
    // count restarts the stall timer.
    uint32_t lastState = 0xFFFFFFFFu;
    uint32_t lastDone = 0xFFFFFFFFu;
    QElapsedTimer sinceChange;
};

DfuSession gSession;

// Logs why when it is given, then latches the session as Failed so that later polls return failure
// at once.
int failed(const char *why)
{
    if (why)
        qDebug("%s", why);
    gSession.outcome = Outcome::Failed;
    return DfuProgressFailed;
}

// Without a QCoreApplication there is no event loop to run, so it just sleeps. Otherwise a local
// loop, quit by a single-shot timer, keeps GUI events flowing during the wait.
void waitProcessingEvents(int ms)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

const char *DFU_stateName(uint32_t state)
{
    switch (state) {
    case DfuProcState_Idle: return "Idle";
    case DfuProcState_Initializing: return "Initializing";
    case DfuProcState_EnteringDfuMode: return "EnteringDfuMode";
    case DfuProcState_InProgress: return "InProgress";
    case DfuProcState_EnteringAppMode: return "EnteringAppMode";
    case DfuProcState_Finished: return "Finished";
    case DfuProcState_Failed: return "Failed";
    default: return "unknown";
    }
}

// The busy check comes before any session change, so a refused start leaves the running session's
// outcome, timer and counters alone and only raises refusedStarts.
TUsbAudioStatus DFU_startDownload(const QString &firmwarePath, uint32_t position)
{
    if (gDfuDownloadActive) {
        ++gSession.refusedStarts;
        qDebug("firmware download already running: second download refused");
        return TSTATUS_BUSY;
    }
    gDfuDownloadActive = true;
    gSession.outcome = Outcome::Running;
    gSession.lastState = 0xFFFFFFFFu;
    gSession.lastDone = 0xFFFFFFFFu;
    gSession.sinceChange.start();

    // Moves position to the last matching device among the first five; it keeps the passed value
    // when nothing matches.
    DriverDeviceScan::select(&position, ASIO_modelName(), DriverDeviceScan::DalvoUpperAccepted,
                             "TUSBAUDIO_EnumerateDevices failed, st=0x%08X");

    // This local 8-bit copy serves only the log line; the driver gets the UTF-16 path.
    const QByteArray pathText = firmwarePath.toLocal8Bit();
    TUsbAudioStatus status = gUsbAudioApi.LoadFirmwareImageFromFile(
        reinterpret_cast<const TUsbAudioChar *>(firmwarePath.utf16()), position);
    qDebug("TUSBAUDIO_LoadFirmwareImageFromFile(%s), st=0x%08X", pathText.constData(), status);
    // A failed load is only logged here; the start call's status below decides the run's outcome.
    if (status != TSTATUS_SUCCESS)
        qDebug("TUSBAUDIO_LoadFirmwareImageFromFile failed, st=0x%08X", status);

    uint32_t imageSize = 0;
    // The size is read only for the log line.
    gUsbAudioApi.GetFirmwareImageSize(&imageSize, 0);
    qDebug().noquote() << " ImageSize  " << imageSize;

    qDebug().noquote() << " StartDfuDownload  " << position;
    status = gUsbAudioApi.StartDfuDownload(position, 0, 0);
    // On a failed start the image is unloaded and both flags are cleared, so polls report failure
    // at once and a new start is accepted; the caller still ends with DFU_end as usual.
    if (status != TSTATUS_SUCCESS) {
        qDebug("TUSBAUDIO_StartDfuUpload failed, st=0x%08X", status);
        gUsbAudioApi.UnloadFirmwareImage();
        // Nothing runs: the polls may go on, and the progress reports failure.
        gSession.outcome = Outcome::Failed;
        gDfuDownloadActive = false;
    }
    qDebug("Firmware download started ...");
    return status;
}

int DFU_getProgress()
{
    // While any refused start has not been ended, each poll reports failure without asking the
    // driver.
    if (gSession.refusedStarts > 0)
        return DfuProgressFailed;   // the caller of a refused start
    if (gSession.outcome == Outcome::Failed)
        return DfuProgressFailed;

    uint32_t state = 0;
    uint32_t done = 0;
    uint32_t total = 0;
    TUsbAudioStatus completion = TSTATUS_IN_PROGRESS;
    const TUsbAudioStatus status = gUsbAudioApi.GetDfuStatus(&state, &done, &total, &completion);
    if (status != TSTATUS_SUCCESS) {
        qDebug("TUSBAUDIO_GetDfuStatus failed, st=0x%08X", status);
        return failed(nullptr);
    }

    qDebug().noquote() << " State " << DFU_stateName(state) << done << " of " << total
                       << "bytes uploaded ...";

    // Finished returns 0. Failed and Idle latch failure, since Idle means no DFU process is
    // running.
    switch (state) {
    case DfuProcState_Finished:
        qDebug("Firmware download finished.");
        gSession.outcome = Outcome::Finished;
        return 0;
    case DfuProcState_Failed:
        qDebug("download failed, completionStatus=0x%08X ", completion);
        return failed(nullptr);
    case DfuProcState_Idle:
        return failed("firmware download is not running");
    default:
        break;
    }

    // Any change in state or byte count restarts the timer. Only an unchanged pair held for
    // gDfuStallTimeoutMs gives up; at the 30000 ms default that is about 150 polls of 200 ms each.
    if (state != gSession.lastState || done != gSession.lastDone || !gSession.sinceChange.isValid()) {
        gSession.lastState = state;
        gSession.lastDone = done;
        gSession.sinceChange.start();
    } else if (gSession.sinceChange.elapsed() >= gDfuStallTimeoutMs) {
        qDebug("firmware download made no progress for %d ms: given up", gDfuStallTimeoutMs);
        return failed(nullptr);
    }

    // Paces the caller's loop at about five polls a second while events keep being processed.
    waitProcessingEvents(200);

    // A total of 0 would divide by zero, so it is reported as 100 percent to go.
    if (total == 0)
        return 100;
    // done is clamped to total so the subtraction cannot wrap. For example, 300 of 1200 bytes
    // gives (1200-300)*100/1200 = 75. The result is kept in 1..100, so a fully sent image that is
    // not yet Finished reports 1, never the 0 kept for finished.
    const uint64_t doneBytes = std::min<uint64_t>(done, total);
    const uint64_t percent = (uint64_t(total) - doneBytes) * 100u / total;
    return int(std::max<uint64_t>(1, std::min<uint64_t>(100, percent)));
}

void DFU_end()
{
    // While refused starts are pending, a call only lowers their count and returns, leaving the
    // driver process and the flags untouched.
    if (gSession.refusedStarts > 0) {
        --gSession.refusedStarts;
        return;
    }
    const TUsbAudioStatus status = gUsbAudioApi.EndDfuProc();
    if (status != TSTATUS_SUCCESS)
        qDebug("TUSBAUDIO_EndDfuProc failed, st=0x%08X", status);
    // The image is unloaded whatever EndDfuProc returned, and the flags clear last, so a new start
    // is accepted only after cleanup.
    gUsbAudioApi.UnloadFirmwareImage();
    qDebug("TUSBAUDIO_UnloadFirmwareImage");
    gSession.outcome = Outcome::None;
    gDfuDownloadActive = false;
}
