// The exports of the stand-in driver library: every TUSBAUDIO_* entry point
// of the driver API (version 5.11), each a thin call into SimulatedDriver.
// The prototypes come from the one entry-point table, so a definition whose
// signature differs from the table does not compile.

#include "SimulatedDriver.h"

#include "device/UsbAudioApiTypes.h"

#include <QString>
#include <cstring>

// Default visibility keeps each of these functions in the library's dynamic symbol table, so a
// loader that looks up TUSBAUDIO_* by name finds it whatever the build's default visibility is.
#define STANDIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// Turns one row of the entry-point table into an exported C-linkage prototype built from its
// return type, name and parameter list. The version, unbound and Args columns are not used here.
// The definitions further down redeclare these functions and so keep their C linkage, which leaves
// the exported names unmangled.
#define STANDIN_DECLARE(version, Ret, Name, unbound, Params, Args) STANDIN_EXPORT Ret TUSBAUDIO_##Name Params;
// One prototype for each row of TUSBAUDIO_ENTRY_POINTS. The many one-line stubs below that only
// return TSTATUS_NOT_SUPPORTED give these declared entry points a body that the library can
// export.
TUSBAUDIO_ENTRY_POINTS(STANDIN_DECLARE)
#undef STANDIN_DECLARE

// Not part of the driver API: lets tests see that nothing is left open.
STANDIN_EXPORT uint32_t PultraneStandin_OpenHandleCount(void);
}

namespace {

// The single version this library reports: GetApiVersion returns it as is, and CheckApiVersion
// splits it back into major and minor.
const uint32_t kApiVersion = TUSBAUDIO_API_VERSION(5, 11);

// Each export that reads or changes driver state opens with this. It fetches the singleton and
// holds its std::mutex in guard until the function returns. The mutex is not recursive, so an
// export must never call another locking export while guard is alive, or the thread deadlocks on
// itself.
#define LOCKED_DRIVER \
    SimulatedDriver &driver = SimulatedDriver::instance(); \
    const auto guard = driver.lock()

// Counts code units up to the zero terminator and reads exactly that many as UTF-16. For example,
// "ab" followed by 0 gives n = 2 and a two-character QString. A null pointer gives an empty
// QString, and loadFirmwareImage then receives that empty path.
QString fromWide(const TUsbAudioChar *text)
{
    if (!text)
        return QString();
    int n = 0;
    while (text[n] != 0)
        ++n;
    return QString::fromUtf16(text, n);
}

// Pairs a status code with its narrow and wide text. Both pointers refer to string literals, so
// the pointers handed out by the StatusCodeString exports stay valid while the library is loaded,
// and callers must not free them.
struct StatusText
{
    TUsbAudioStatus status;
    const char *text;
    const char16_t *wide;
};

// Placing u"" before the same narrow literal joins the two into a char16_t literal, so each text
// is written only once. For example, STATUS_TEXT(TSTATUS_BUSY, "busy") becomes {TSTATUS_BUSY,
// "busy", u"busy"}.
#define STATUS_TEXT(code, text) {code, text, u"" text}
// Searched in order by statusText. A status that is missing from this table gets the fallback text
// rather than an error.
const StatusText kStatusTexts[] = {
    STATUS_TEXT(TSTATUS_SUCCESS, "success"),
    STATUS_TEXT(TSTATUS_INVALID_HANDLE, "invalid handle"),
    STATUS_TEXT(TSTATUS_INVALID_PARAMETER, "invalid parameter"),
    STATUS_TEXT(TSTATUS_INVALID_INDEX, "invalid index"),
    STATUS_TEXT(TSTATUS_DEVICE_NOT_PRESENT, "device not present"),
    STATUS_TEXT(TSTATUS_OPEN_FAILED, "device cannot be opened"),
    STATUS_TEXT(TSTATUS_IN_PROGRESS, "in progress"),
    STATUS_TEXT(TSTATUS_NOT_SUPPORTED, "not supported"),
    STATUS_TEXT(TSTATUS_BUSY, "busy"),
    STATUS_TEXT(TSTATUS_TIMEOUT, "timeout"),
    STATUS_TEXT(TSTATUS_ENTRY_POINT_NOT_BOUND, "entry point not bound"),
    STATUS_TEXT(TSTATUS_FILE_ERROR, "file error"),
    STATUS_TEXT(TSTATUS_NO_FIRMWARE_IMAGE, "no firmware image loaded"),
    STATUS_TEXT(TSTATUS_DFU_FAILED, "firmware download failed"),
    STATUS_TEXT(TSTATUS_VERSION_MISMATCH, "API version mismatch"),
};
#undef STATUS_TEXT

// Linear search that returns the first entry whose code equals status, so if two rows shared a
// code, the earlier row would win.
const StatusText &statusText(TUsbAudioStatus status)
{
    // Function-local static, so the returned reference stays valid after the call. Its status
    // field of 0 is never compared; callers read only the two texts.
    static const StatusText unknown = {0, "unknown status", u"unknown status"};
    for (const StatusText &entry : kStatusTexts) {
        if (entry.status == status)
            return entry;
    }
    return unknown;
}

} // namespace

// Counts the entries in the handle map under the lock. A test that closes every device it opened
// can expect 0 here.
uint32_t PultraneStandin_OpenHandleCount(void) { LOCKED_DRIVER; return driver.openHandleCount(); }

// Needs no lock, because it only returns a constant.
uint32_t TUSBAUDIO_GetApiVersion(void) { return kApiVersion; }

// Returns nonzero when compatible. With 5.11, a request for (5, 3) gives 1, (5, 12) gives 0 and
// (4, 0) gives 0.
int TUSBAUDIO_CheckApiVersion(uint32_t major, uint32_t minor)
{
    // Compatible with callers written for this major version and any minor up to ours.
    return major == TUSBAUDIO_API_VERSION_MAJOR(kApiVersion) && minor <= TUSBAUDIO_API_VERSION_MINOR(kApiVersion);
}

// Registration and unregistration succeed without storing anything, so no device-change
// notification is ever delivered through them.
TUsbAudioStatus TUSBAUDIO_RegisterPnpNotification(void *, void *, uint32_t, uint32_t) { return TSTATUS_SUCCESS; }
TUsbAudioStatus TUSBAUDIO_UnregisterPnpNotification(void) { return TSTATUS_SUCCESS; }

// Rebuilds the device list from the bench file. Device indexes passed to OpenDeviceByIndex and
// StartDfuDownload are counted against this list, so callers enumerate first and then read
// GetDeviceCount.
TUsbAudioStatus TUSBAUDIO_EnumerateDevices(void) { LOCKED_DRIVER; return driver.enumerate(); }
uint32_t TUSBAUDIO_GetDeviceCount(void) { LOCKED_DRIVER; return driver.deviceCount(); }

// The lock is taken before the index is used, so the index is checked against the device list as
// it stands under that same lock.
TUsbAudioStatus TUSBAUDIO_OpenDeviceByIndex(uint32_t deviceIndex, TUsbAudioHandle *handle)
{
    LOCKED_DRIVER;
    return driver.open(deviceIndex, handle);
}

// Opening by channel id is not simulated. The handle is still zeroed when the pointer is given, so
// a caller that ignores the status does not go on with an uninitialised handle.
TUsbAudioStatus TUSBAUDIO_OpenDeviceByChannelIdString(const TUsbAudioChar *, TUsbAudioHandle *handle)
{
    if (handle)
        *handle = 0;
    return TSTATUS_NOT_SUPPORTED;
}

// The handle is removed from the driver's handle map; the handle count above reflects this.
TUsbAudioStatus TUSBAUDIO_CloseDevice(TUsbAudioHandle handle) { LOCKED_DRIVER; return driver.close(handle); }

TUsbAudioStatus TUSBAUDIO_GetDeviceProperties(TUsbAudioHandle handle, TUsbAudioDeviceProperties *properties)
{
    LOCKED_DRIVER;
    return driver.properties(handle, properties);
}

// Per-device id strings, channel ids and device notifications are not simulated; the output
// buffers are left untouched.
TUsbAudioStatus TUSBAUDIO_GetDeviceInstanceIdString(TUsbAudioHandle, TUsbAudioChar *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetDeviceContainerIdString(TUsbAudioHandle, TUsbAudioChar *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetChannelIndexForChannelIdString(TUsbAudioHandle, const TUsbAudioChar *, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetChannelIdString(TUsbAudioHandle, uint32_t, TUsbAudioChar *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_RegisterDeviceNotification(TUsbAudioHandle, uint32_t, void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_ReadDeviceNotification(TUsbAudioHandle, uint32_t *, uint8_t *, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }

// maxCount is the capacity of rates. Filling the rates and setting count are left entirely to
// SimulatedDriver::supportedRates.
TUsbAudioStatus TUSBAUDIO_GetSupportedSampleRates(TUsbAudioHandle handle, uint32_t maxCount, uint32_t *rates,
                                                  uint32_t *count)
{
    LOCKED_DRIVER;
    return driver.supportedRates(handle, maxCount, rates, count);
}

// Reports the rate the driver holds for the device, which may be a value the program set rather
// than the bench value.
TUsbAudioStatus TUSBAUDIO_GetCurrentSampleRate(TUsbAudioHandle handle, uint32_t *rate)
{
    LOCKED_DRIVER;
    return driver.currentRate(handle, rate);
}

TUsbAudioStatus TUSBAUDIO_SetSampleRate(TUsbAudioHandle handle, uint32_t rate)
{
    LOCKED_DRIVER;
    return driver.setRate(handle, rate);
}

// Clock sources, stream formats, channel data, volume, mute, raw USB requests and driver info are
// not simulated. Each of these returns at once without locking and without writing any output.
TUsbAudioStatus TUSBAUDIO_GetSupportedClockSources(TUsbAudioHandle, uint32_t, uint32_t *, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetClockSourceStatus(TUsbAudioHandle, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetCurrentClockSource(TUsbAudioHandle, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetCurrentClockSource(TUsbAudioHandle, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetSupportedStreamFormats(TUsbAudioHandle, uint32_t, uint32_t, uint32_t *, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetCurrentStreamFormat(TUsbAudioHandle, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetCurrentStreamFormat(TUsbAudioHandle, uint32_t, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetStreamFormatSelectionMode(TUsbAudioHandle, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetChannelProperties(TUsbAudioHandle, uint32_t, uint32_t, void *, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetChannelInfo(TUsbAudioHandle, uint32_t, uint32_t, void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetVolumeMuteInfo(TUsbAudioHandle, uint32_t, uint32_t, void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetVolume(TUsbAudioHandle, uint32_t, uint32_t, int16_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetVolume(TUsbAudioHandle, uint32_t, uint32_t, int16_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetMute(TUsbAudioHandle, uint32_t, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetMute(TUsbAudioHandle, uint32_t, uint32_t, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetUsbConfigDescriptor(TUsbAudioHandle, uint8_t *, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetUsbStringDescriptorString(TUsbAudioHandle, uint8_t, uint16_t, TUsbAudioChar *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_AudioControlRequestSet(TUsbAudioHandle, uint8_t, uint8_t, uint8_t, uint8_t, const uint8_t *, uint32_t, uint32_t *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_AudioControlRequestGet(TUsbAudioHandle, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t *, uint32_t, uint32_t *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_ClassVendorRequestOut(TUsbAudioHandle, uint32_t, uint32_t, uint8_t, uint16_t, uint16_t, const uint8_t *, uint32_t, uint32_t *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_ClassVendorRequestIn(TUsbAudioHandle, uint32_t, uint32_t, uint8_t, uint16_t, uint16_t, uint8_t *, uint32_t, uint32_t *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetDriverInfo(void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }

// Looks the instance up by instance id, not by index. Ids are obtained from GetASIOInstanceDetails
// or GetASIORelation.
TUsbAudioStatus TUSBAUDIO_GetASIOInstanceInfo(uint32_t instanceId, TUsbAudioAsioInstanceInfo *info)
{
    LOCKED_DRIVER;
    return driver.asioInstanceInfo(instanceId, info);
}

// The request token and flags are passed through unchanged; SimulatedDriver decides what a
// mismatched token or size does.
TUsbAudioStatus TUSBAUDIO_SetASIOBufferPreferredSize(uint32_t instanceId, uint32_t requestToken,
                                                     uint32_t bufferSize, uint32_t flags)
{
    LOCKED_DRIVER;
    return driver.setAsioBufferSize(instanceId, requestToken, bufferSize, flags);
}

TUsbAudioStatus TUSBAUDIO_GetDeviceUsbMode(TUsbAudioHandle, uint32_t *, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
// Reports zero clients with success, so a caller listing ASIO clients sees none. The info buffer
// is never written.
TUsbAudioStatus TUSBAUDIO_GetClientInfo(uint32_t, void *, uint32_t *count)
{
    if (count)
        *count = 0;
    return TSTATUS_SUCCESS;
}
TUsbAudioStatus TUSBAUDIO_GetDeviceStreamingMode(TUsbAudioHandle, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetDeviceStreamingMode(TUsbAudioHandle, uint32_t) { return TSTATUS_NOT_SUPPORTED; }

// The trailing argument is ignored. Only the data pointer and size reach the driver.
TUsbAudioStatus TUSBAUDIO_LoadFirmwareImageFromBuffer(const uint8_t *buffer, uint32_t size, uint32_t)
{
    LOCKED_DRIVER;
    return driver.loadFirmwareImage(buffer, size);
}

// The path is converted while the lock is held; the trailing argument is ignored.
TUsbAudioStatus TUSBAUDIO_LoadFirmwareImageFromFile(const TUsbAudioChar *path, uint32_t)
{
    LOCKED_DRIVER;
    return driver.loadFirmwareImage(fromWide(path));
}

// The trailing argument is ignored.
TUsbAudioStatus TUSBAUDIO_GetFirmwareImageSize(uint32_t *size, uint32_t)
{
    LOCKED_DRIVER;
    return driver.firmwareImageSize(size);
}

TUsbAudioStatus TUSBAUDIO_UnloadFirmwareImage(void) { LOCKED_DRIVER; return driver.unloadFirmwareImage(); }

TUsbAudioStatus TUSBAUDIO_GetFirmwareImage(uint8_t *buffer, uint32_t bufferSize, uint32_t *bytesReturned)
{
    LOCKED_DRIVER;
    return driver.firmwareImage(buffer, bufferSize, bytesReturned);
}

// Only the device index reaches the driver. Progress is then polled with GetDfuStatus, and the run
// is finished with EndDfuProc.
TUsbAudioStatus TUSBAUDIO_StartDfuDownload(uint32_t deviceIndex, uint32_t, uint32_t)
{
    LOCKED_DRIVER;
    return driver.startDfuDownload(deviceIndex);
}

// Upload and factory revert are not simulated; only download is.
TUsbAudioStatus TUSBAUDIO_StartDfuUpload(uint32_t, uint32_t, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_StartDfuRevertToFactoryImage(uint32_t, uint32_t, uint32_t) { return TSTATUS_NOT_SUPPORTED; }

// The state, both byte counts and the completion status are all read in one locked call, so they
// describe the same moment of the download.
TUsbAudioStatus TUSBAUDIO_GetDfuStatus(uint32_t *state, uint32_t *bytesDone, uint32_t *bytesTotal,
                                       TUsbAudioStatus *completionStatus)
{
    LOCKED_DRIVER;
    return driver.dfuStatus(state, bytesDone, bytesTotal, completionStatus);
}

TUsbAudioStatus TUSBAUDIO_EndDfuProc(void) { LOCKED_DRIVER; return driver.endDfu(); }

TUsbAudioStatus TUSBAUDIO_GetDspProperty(TUsbAudioHandle, uint32_t, uint8_t *, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetDspProperty(TUsbAudioHandle, uint32_t, const uint8_t *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_QueryDriverStatistics(void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
// Resetting statistics succeeds because none are kept; querying them is reported as unsupported.
TUsbAudioStatus TUSBAUDIO_ResetDriverStatistics(uint32_t) { return TSTATUS_SUCCESS; }

// Both return pointers into the static table. Unknown codes get "unknown status" rather than null.
const TUsbAudioChar *TUSBAUDIO_StatusCodeStringW(TUsbAudioStatus status) { return statusText(status).wide; }
const char *TUSBAUDIO_StatusCodeStringA(TUsbAudioStatus status) { return statusText(status).text; }

// The trailing argument is ignored. The preferred device is chosen only through the handle.
TUsbAudioStatus TUSBAUDIO_SetPreferredASIODevice(TUsbAudioHandle handle, uint32_t)
{
    LOCKED_DRIVER;
    return driver.setPreferredAsioDevice(handle);
}

// The argument is ignored; the preference is simply cleared.
TUsbAudioStatus TUSBAUDIO_ClearPreferredASIODevice(uint32_t) { LOCKED_DRIVER; return driver.clearPreferredAsioDevice(); }
TUsbAudioStatus TUSBAUDIO_QueryDeviceStatistics(TUsbAudioHandle, void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetControlPanelOptions(void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetExtendedInfo(TUsbAudioHandle, void *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetSoundDeviceProfile(TUsbAudioHandle, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_SetHwChannelHiddenFlags(TUsbAudioHandle, uint32_t, const uint8_t *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetCustomString(uint32_t, TUsbAudioChar *, uint32_t) { return TSTATUS_NOT_SUPPORTED; }

// The null check comes before the lock, so a missing pointer returns INVALID_PARAMETER without
// waiting on the mutex. The count is 1 whenever at least one device is enumerated, and 0
// otherwise.
TUsbAudioStatus TUSBAUDIO_GetASIOInstanceCount(uint32_t *count)
{
    if (!count)
        return TSTATUS_INVALID_PARAMETER;
    // guard holds the lock until the return, so the count is read under the lock.
    LOCKED_DRIVER;
    *count = driver.asioInstanceCount();
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus TUSBAUDIO_GetASIOInstanceDetails(uint32_t instanceIndex, TUsbAudioAsioInstanceDetails *details)
{
    LOCKED_DRIVER;
    return driver.asioInstanceDetails(instanceIndex, details);
}

// Maps a device handle to the id of its ASIO instance.
TUsbAudioStatus TUSBAUDIO_GetASIORelation(TUsbAudioHandle handle, uint32_t *instanceId)
{
    LOCKED_DRIVER;
    return driver.asioRelation(handle, instanceId);
}

// An index is allowed exactly when it is below the instance count. With any device present, only
// index 0 is allowed; with none, no index is allowed.
TUsbAudioStatus TUSBAUDIO_GetASIOInstanceAllowed(uint32_t instanceIndex, uint32_t *allowed)
{
    if (!allowed)
        return TSTATUS_INVALID_PARAMETER;
    LOCKED_DRIVER;
    *allowed = instanceIndex < driver.asioInstanceCount() ? 1 : 0;
    return TSTATUS_SUCCESS;
}

// Stream channel data and peak meters are not simulated.
TUsbAudioStatus TUSBAUDIO_GetStreamChannelCount(TUsbAudioHandle, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetStreamChannelIds(TUsbAudioHandle, uint32_t, uint32_t, uint32_t *, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_EnablePeakMeters(TUsbAudioHandle, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_DisablePeakMeters(TUsbAudioHandle, uint32_t) { return TSTATUS_NOT_SUPPORTED; }
TUsbAudioStatus TUSBAUDIO_GetPeakMeters(TUsbAudioHandle, uint32_t, int32_t *, uint32_t, uint32_t *) { return TSTATUS_NOT_SUPPORTED; }
