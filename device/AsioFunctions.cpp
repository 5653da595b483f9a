/*
 * Wraps the USB audio driver API for the console: each entry point that talks to the driver first
 * loads the API, then uses DriverDeviceScan to enumerate devices and pick one by the current model
 * name. The chosen index lives in gAudioDeviceIndex, and its open handle, rates and ASIO buffer
 * data live in that device's AudioDeviceRecord. closeHeldHandles and openSelectedIntoRecord keep
 * at most one handle open in the table. ASIO_setModelNameSource must be called before any
 * selection, or the model name is empty. While gDfuDownloadActive is set, the polling functions
 * answer from cached values or the caller's data.
 */
#include "device/AsioFunctions.h"

#include "device/DfuFunctions.h"
#include "device/DriverDeviceScan.h"
#include "device/TUsbAudioApiDll.h"
#include "platform/RegistryStore.h"

#include <QDebug>
#include <algorithm>
#include <cstring>

namespace {

// Not owned: the pointed-to QString must outlive every call that reads the model name.
const QString *gModelNameSource = nullptr;

// What the last real count returned, handed out again while a firmware
// download keeps the driver busy.
uint64_t gLastPackedCounts = 0;
int gLastDriverPresent = 0;

// A printf-style format, shared by every scan, that DriverDeviceScan uses to log enumeration
// failures.
const char *const kEnumerateFailed = "TUSBAUDIO_EnumerateDevices failed, st=0x%08X\n";

void loadDriverApi()
{
    gUsbAudioApi.LoadByClsid(L"" PULTRANE_DRIVER_API_CLASS_ID, true, 5, 11);
}

bool driverVersionAccepted()
{
    // A nonzero result counts as accepted; callers only log a rejection and carry on.
    return gUsbAudioApi.CheckApiVersion(5, 11) != 0;
}

void logApiVersion()
{
    // Major and minor are unpacked from one packed value, with the minor padded to two digits, so
    // 5 and 3 print as "5.03".
    qDebug("API Version: %u.%02u", TUSBAUDIO_API_VERSION_MAJOR(gUsbAudioApi.apiVersion),
           TUSBAUDIO_API_VERSION_MINOR(gUsbAudioApi.apiVersion));
}

void closeHeldHandles()
{
    // The table keeps at most one device open; whatever it holds is closed
    // before another handle is stored, so polling leaks nothing.
    for (AudioDeviceRecord &record : gAudioDevices) {
        if (record.handle != 0) {
            gUsbAudioApi.CloseDevice(record.handle);
            record.handle = 0;
        }
    }
}

// Opens the selected device into its record. False when it cannot be opened.
bool openSelectedIntoRecord()
{
    closeHeldHandles();
    TUsbAudioHandle handle = 0;
    // On a nonzero status or a zero handle the record is left untouched, and since the old handle
    // is already closed, the table then holds nothing open.
    if (gUsbAudioApi.OpenDeviceByIndex(gAudioDeviceIndex, &handle) != TSTATUS_SUCCESS || handle == 0)
        return false;
    selectedAudioDevice().handle = handle;
    return true;
}

uint32_t clampedCount(uint32_t count, uint32_t limit)
{
    // Keeps copies inside the record's arrays. For example, a count of 8 with a limit of 6 gives
    // 6, provided kAudioDeviceMaxRates is at least 6.
    return std::min<uint32_t>(std::min<uint32_t>(count, limit), kAudioDeviceMaxRates);
}

void fillBufferFields(AudioDeviceRecord &record)
{
    // Reads asioInstanceInfo, so it must already be filled; fills the size array and its count,
    // and returns the current size.
    record.currentBufferSize = ASIO_getBufferSizes(record.asioInstanceInfo, record.bufferSizes,
                                                   &record.bufferSizeCount);
    record.bufferFlags = record.asioInstanceInfo.bufferFlags;
}

QString hex(uint32_t status)
{
    return QString::asprintf("0x%08X", status);
}

} // namespace

void ASIO_setModelNameSource(const QString *modelName)
{
    gModelNameSource = modelName;
}

QString ASIO_modelName()
{
    // Returns a copy of the current value, or an empty string when no source is set.
    return gModelNameSource ? *gModelNameSource : QString();
}

uint64_t ASIO_countDevicesByModel(int *driverPresent)
{
    if (gDfuDownloadActive) {
        if (driverPresent)
            *driverPresent = gLastDriverPresent;
        return gLastPackedCounts;
    }

    loadDriverApi();
    // Presence depends only on GetApiVersion being nonzero, not on the version check that follows.
    const int present = gUsbAudioApi.GetApiVersion() != 0 ? 1 : 0;
    if (driverPresent)
        *driverPresent = present;
    if (!driverVersionAccepted())
        qDebug("CheckApiVersion failed");

    // The slot index is the shift divided by 8: Other (0) is slot 0, Halcor (8) is slot 1, and so
    // on up to Dalvo (40) in slot 5.
    uint32_t counts[6] = {};   // by count position / 8
    const uint32_t deviceCount = DriverDeviceScan::enumerate(kEnumerateFailed);
    for (uint32_t i = 0; i < deviceCount; ++i) {
        TUsbAudioDeviceProperties properties;
        // A device whose properties cannot be read is skipped, not counted as Other.
        if (!DriverDeviceScan::readProperties(i, &properties))
            continue;
        const QString product = DriverDeviceScan::productString(properties);
        // "Dalvo" and "DALVO" both count as Dalvo; anything else as other.
        const auto model = deviceModelFromName(product);
        ++counts[(model ? ASIO_countShift(*model) : AsioCountShift_Other) / 8];
    }

    uint64_t packed = 0;
    for (int i = 0; i < 6; ++i)
        packed |= uint64_t(std::min<uint32_t>(counts[i], 0xFF)) << (8 * i);

    // The cache is updated only after a real scan, so the download-time replay repeats the last
    // real answer.
    gLastPackedCounts = packed;
    gLastDriverPresent = present;
    return packed;
}

TUsbAudioDeviceProperties ASIO_DFUinitialization(TUsbAudioDeviceProperties *properties)
{
    TUsbAudioDeviceProperties local;
    std::memset(&local, 0, sizeof local);
    // With a null argument the results go to a zeroed local record, which is what gets returned by
    // value.
    TUsbAudioDeviceProperties *out = properties ? properties : &local;
    if (gDfuDownloadActive)
        return *out;

    loadDriverApi();
    logApiVersion();
    if (driverVersionAccepted())
        qDebug("ASIO_DFUinitialization   CheckApiVersion success");
    else
        qDebug("ASIO_DFUinitialization   CheckApiVersion failed");

    const QString model = ASIO_modelName();
    // This also rewrites gAudioDeviceIndex, which ASIO_initialization and ASIO_reopenDevice later
    // select again.
    DriverDeviceScan::select(&gAudioDeviceIndex, model, DriverDeviceScan::DalvoUpperAccepted,
                             kEnumerateFailed, out);

    // Only the current model's device may speak for it: a device that does
    // not open, or a selection left over from another model, gives an empty
    // record rather than someone else's revision.
    TUsbAudioDeviceProperties selected;
    // The selection is read back to confirm that its product string matches the model.
    if (DriverDeviceScan::readProperties(gAudioDeviceIndex, &selected)
        && DriverDeviceScan::nameMatches(DriverDeviceScan::productString(selected), model,
                                         DriverDeviceScan::DalvoUpperAccepted)) {
        *out = selected;
    } else {
        std::memset(out, 0, sizeof *out);
    }
    return *out;
}

int ASIO_initialization()
{
    loadDriverApi();
    logApiVersion();
    if (driverVersionAccepted())
        qDebug(" ASIO_initialization  CheckApiVersion success");
    else
        qDebug(" ASIO_initialization  CheckApiVersion failed");

    // Unlike ASIO_DFUinitialization, this selection requires the exact product name.
    DriverDeviceScan::select(&gAudioDeviceIndex, ASIO_modelName(), DriverDeviceScan::ExactName,
                             kEnumerateFailed);

    TUsbAudioHandle preferred = 0;
    // This handle exists only to mark the preferred ASIO device. It is closed at once, and
    // openSelectedIntoRecord opens its own.
    if (gUsbAudioApi.OpenDeviceByIndex(gAudioDeviceIndex, &preferred) == TSTATUS_SUCCESS && preferred != 0) {
        gUsbAudioApi.SetPreferredASIODevice(preferred, 0);
        gUsbAudioApi.CloseDevice(preferred);
    }

    // On failure the record's rate and buffer fields keep their previous values.
    if (!openSelectedIntoRecord())
        return -1;
    AudioDeviceRecord &record = selectedAudioDevice();

    uint32_t rateCount = 0;
    const uint32_t askedRates = 6;
    // The list is clamped to the six entries asked for, so readers of sampleRates stay within the
    // filled part.
    if (gUsbAudioApi.GetSupportedSampleRates(record.handle, askedRates, record.sampleRates, &rateCount)
        == TSTATUS_SUCCESS)
        record.sampleRateCount = clampedCount(rateCount, askedRates);
    else {
        record.sampleRateCount = 0;   // no stale list from an earlier device
        qDebug("getSupportedSampleRate  failed");
    }

    uint32_t rate = 0;
    if (gUsbAudioApi.GetCurrentSampleRate(record.handle, &rate) == TSTATUS_SUCCESS) {
        record.currentSampleRate = rate;
    } else {
        qDebug("GetCurrentSampleRate  failed");
        record.currentSampleRate = 0;
    }

    // Instance 0 is used. It must be read before fillBufferFields, which copies its buffer sizes
    // and flags.
    ASIO_getInstanceInfo(&record.asioInstanceInfo, 0, &record.asioInstanceId);
    fillBufferFields(record);
    // Returns the count the selection left in gAudioDeviceCount, not ASIO_getDeviceCount.
    return int(gAudioDeviceCount);
}

int ASIO_reopenDevice()
{
    if (gDfuDownloadActive)
        return -1;
    DriverDeviceScan::select(&gAudioDeviceIndex, ASIO_modelName(), DriverDeviceScan::ExactName,
                             kEnumerateFailed);
    return openSelectedIntoRecord() ? 0 : -1;
}

TUsbAudioAsioInstanceInfo ASIO_getInstanceInfo(TUsbAudioAsioInstanceInfo *info, uint32_t instanceIndex,
                                               uint32_t *instanceId)
{
    TUsbAudioAsioInstanceInfo localInfo{};
    uint32_t localId = 0;
    // The local fallbacks let callers pass null for either output.
    TUsbAudioAsioInstanceInfo *outInfo = info ? info : &localInfo;
    uint32_t *outId = instanceId ? instanceId : &localId;
    if (gDfuDownloadActive)
        return *outInfo;

    TUsbAudioAsioInstanceDetails details;
    std::memset(&details, 0, sizeof details);
    // Two steps: the instance index gives an id, and the id gives the info. If either step fails,
    // *info keeps its previous contents.
    TUsbAudioStatus status = gUsbAudioApi.GetASIOInstanceDetails(instanceIndex, &details);
    if (status != TSTATUS_SUCCESS) {
        qDebug("TUSBAUDIO_GetASIOInstanceDetails failed, st=0x%08X", status);
        return *outInfo;
    }
    *outId = details.instanceId;

    TUsbAudioAsioInstanceInfo read{};
    status = gUsbAudioApi.GetASIOInstanceInfo(*outId, &read);
    if (status != TSTATUS_SUCCESS) {
        qDebug("TUSBAUDIO_GetASIOInstanceInfo failed, st=0x%08X", status);
        return *outInfo;
    }
    *outInfo = read;
    return *outInfo;
}

TUsbAudioAsioInstanceInfo ASIO_getInstanceInfo(uint32_t instanceIndex, uint32_t *instanceId)
{
    TUsbAudioAsioInstanceInfo info{};
    // Because info starts zeroed, a failure returns all-zero info.
    return ASIO_getInstanceInfo(&info, instanceIndex, instanceId);
}

uint32_t ASIO_getBufferSizes(const TUsbAudioAsioInstanceInfo &info,
                             uint32_t (&sizes)[kAudioDeviceMaxRates], uint32_t *count)
{
    // The count is capped by both the driver's maximum and the array size, so only valid entries
    // are copied.
    const uint32_t n = clampedCount(info.bufferSizeCount, TUSBAUDIO_ASIO_MAX_BUFFER_SIZES);
    for (uint32_t i = 0; i < n; ++i)
        sizes[i] = info.bufferSizes[i];
    if (count)
        *count = n;
    return info.currentBufferSize;
}

uint32_t ASIO_getDeviceCount()
{
    return gUsbAudioApi.GetDeviceCount();
}

void ASIO_setBufferSize(TUsbAudioAsioInstanceInfo info, uint32_t asioInstanceId, uint32_t bufferSize,
                        uint32_t flags)
{
    const TUsbAudioStatus status =
        gUsbAudioApi.SetASIOBufferPreferredSize(asioInstanceId, info.requestToken, bufferSize, flags);
    if (status == TSTATUS_SUCCESS)
        qDebug().noquote() << " TUSBAUDIO_SetASIOBufferSize  成功 with " << 0;
    else
        qDebug().noquote() << " TUSBAUDIO_SetASIOBufferSize 失败  with " << hex(status);
}

void ASIO_setSampleRate(uint32_t handle, uint32_t rate)
{
    if (gUsbAudioApi.SetSampleRate(handle, rate) == TSTATUS_SUCCESS)
        qDebug().noquote() << "SetCurrentSampleRate  success   " << rate;
    else
        qDebug().noquote() << "SetCurrentSampleRate   failed  " << rate;
}

uint32_t ASIO_getCurrentSampleRate(uint32_t handle)
{
    if (gDfuDownloadActive) {
        // A handle of 0 never matches, so it yields 0.
        for (const AudioDeviceRecord &record : gAudioDevices) {
            if (handle != 0 && record.handle == handle)
                return record.currentSampleRate;
        }
        return 0;
    }
    uint32_t rate = 0;
    // A failed read returns 0, the same value as a missing rate.
    if (gUsbAudioApi.GetCurrentSampleRate(handle, &rate) != TSTATUS_SUCCESS) {
        qDebug("GetCurrentSampleRate  failed");
        return 0;
    }
    return rate;
}

void ASIO_closeDevice()
{
    // A second call finds every handle already zero and closes nothing.
    closeHeldHandles();
    qDebug("关闭设备");
}
