/*
 * Simulates a USB audio driver's API over the devices listed in the bench file, as one
 * process-wide instance. enumerate rebuilds the device list from the bench. It keeps each device's
 * uid and the settings made through the API when the same product stays at the same position. open
 * maps handles to uids, so a handle whose device left at a later enumerate reports it as not
 * present. The ASIO calls act on one device: the preferred one while it is attached, else the
 * first. A loaded firmware image feeds a simulated DFU download that moves one step per dfuStatus
 * call and may write the flashed software version back into the bench.
 */
#include "SimulatedDriver.h"

#include "platform/BenchFile.h"

#include <QFile>
#include <QJsonArray>
#include <algorithm>
#include <cstring>

namespace {

// Defaults used when the bench gives no list, or no usable entry in it.
const QVector<uint32_t> kDefaultRates = {44100, 48000, 88200, 96000, 176400, 192000};
const QVector<uint32_t> kDefaultBufferSizes = {32, 64, 128, 256, 512, 1024, 2048};
const uint32_t kDefaultBufferSize = 256;

// Keeps only entries above zero that fit in uint32_t; non-numbers read as -1 and are dropped, and
// fractions are truncated, so [48000.7, -1, "x"] gives [48000]. A non-array, or an array with
// nothing usable, gives the fallback.
QVector<uint32_t> numbers(const QJsonValue &value, const QVector<uint32_t> &fallback)
{
    if (!value.isArray())
        return fallback;
    QVector<uint32_t> list;
    for (const QJsonValue &v : value.toArray()) {
        const double d = v.toDouble(-1);
        if (d > 0 && d <= 4294967295.0)
            list.append(uint32_t(d));
    }
    return list.isEmpty() ? fallback : list;
}

// A missing key or a non-number reads as -1 and gives the fallback; unlike numbers, zero is
// accepted here.
uint32_t number(const QJsonObject &object, const char *key, uint32_t fallback)
{
    const double d = object.value(QLatin1String(key)).toDouble(-1);
    return (d >= 0 && d <= 4294967295.0) ? uint32_t(d) : fallback;
}

// Copies at most capacity - 1 UTF-16 units and always writes the terminating zero, so capacity
// must be at least 1; a longer text is cut, e.g. 200 units into 128 keeps 127.
void copyText(TUsbAudioChar *target, size_t capacity, const QString &text)
{
    const size_t n = std::min<size_t>(size_t(text.size()), capacity - 1);
    for (size_t i = 0; i < n; ++i)
        target[i] = TUsbAudioChar(text.at(int(i)).unicode());
    target[n] = 0;
}

} // namespace

// A function-local static: one driver per process, built on first use.
SimulatedDriver &SimulatedDriver::instance()
{
    static SimulatedDriver driver;
    return driver;
}

// The bench* fields keep what the bench said next to the live values that setRate,
// setAsioBufferSize and DFU change, so enumerate can tell a bench change from an API change.
SimulatedDriver::Device SimulatedDriver::fromBench(const QString &productString, int revision, int sampleRate,
                                                   const QJsonObject &object)
{
    Device d;
    d.productString = productString;
    d.manufacturer = object.value(QLatin1String("manufacturer")).toString(QStringLiteral("Vexlora"));
    d.serialNumber = object.value(QLatin1String("serialNumber")).toString();
    d.vendorId = number(object, "usbVendorId", 0);
    d.productId = number(object, "usbProductId", 0);
    d.openFails = object.value(QLatin1String("openFails")).toBool(false);
    d.benchRevision = d.revision = uint32_t(revision);
    d.benchRate = d.rate = uint32_t(sampleRate);
    d.rates = numbers(object.value(QLatin1String("supportedRates")), kDefaultRates);
    d.bufferSizes = numbers(object.value(QLatin1String("bufferSizes")), kDefaultBufferSizes);
    d.benchBufferSize = d.bufferSize = number(object, "bufferSize", kDefaultBufferSize);
    d.bufferFlags = number(object, "bufferFlags", 0);
    d.dfuOutcome = object.value(QLatin1String("dfuOutcome")).toString(QStringLiteral("succeed"));
    d.dfuStepBytes = number(object, "dfuStepBytes", 0);
    d.dfuFailAtBytes = number(object, "dfuFailAtBytes", 0);
    d.dfuStallAtBytes = number(object, "dfuStallAtBytes", 0);
    const QJsonValue after = object.value(QLatin1String("revisionAfterDfu"));
    // -1 means the download leaves the revision as it is.
    d.revisionAfterDfu = after.isDouble() ? after.toInt(-1) : -1;
    int32_t version = 0;
    // Set only when the text parses as a version; otherwise the field keeps its default.
    if (BenchFile::parseVersion(object.value(QLatin1String("softwareVersionAfterDfu")).toString(), &version))
        d.softwareVersionAfterDfu = version;
    return d;
}

// Devices are matched by position and product string only. With the bench going from [A, B] to [A,
// C], A keeps its uid and its set rate unless the bench rate changed, C gets a fresh uid, and
// handles on B now fail with device not present. Inserting a device before A moves A to a new
// position, so A gets a fresh uid too.
TUsbAudioStatus SimulatedDriver::enumerate()
{
    BenchFile bench;
    const bool loaded = bench.load();
    QVector<Device> devices;
    if (loaded) {
        const QVector<BenchFile::Device> &list = bench.devices();
        for (int i = 0; i < list.size(); ++i) {
            const BenchFile::Device &b = list.at(i);
            Device d = fromBench(b.productString, b.revision, b.sampleRate, b.object);
            if (i < m_devices.size() && m_devices.at(i).productString == d.productString) {
                // The same device as before: keep what was set on it unless
                // the bench changed that very value.
                const Device &old = m_devices.at(i);
                d.uid = old.uid;
                if (d.benchRate == old.benchRate)
                    d.rate = old.rate;
                if (d.benchRevision == old.benchRevision)
                    d.revision = old.revision;
                // The buffer size and flags are kept together, and only when neither the bench
                // size nor the size list changed, so a kept size is still in the list.
                if (d.benchBufferSize == old.benchBufferSize && d.bufferSizes == old.bufferSizes) {
                    d.bufferSize = old.bufferSize;
                    d.bufferFlags = old.bufferFlags;
                }
            } else {
                d.uid = m_nextUid++;
            }
            devices.append(d);
        }
    }
    // Replaced even when loading failed, so an unreadable bench detaches every device.
    m_devices = devices;
    // With no bench path in the environment a failed load is no error, only an empty device list.
    if (!loaded && !BenchFile::pathFromEnvironment().isEmpty())
        return TSTATUS_FILE_ERROR;   // a bench that cannot be read: nothing attached
    return TSTATUS_SUCCESS;
}

// *handle is zeroed first so every failure leaves 0 there. Handles map to the uid, not the index,
// so a reordered bench does not turn a handle onto another device.
TUsbAudioStatus SimulatedDriver::open(uint32_t index, TUsbAudioHandle *handle)
{
    if (!handle)
        return TSTATUS_INVALID_PARAMETER;
    *handle = 0;
    if (index >= uint32_t(m_devices.size()))
        return TSTATUS_INVALID_INDEX;
    const Device &d = m_devices.at(int(index));
    if (d.openFails)
        return TSTATUS_OPEN_FAILED;
    const TUsbAudioHandle h = m_nextHandle++;
    m_handles.insert(h, d.uid);
    *handle = h;
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus SimulatedDriver::close(TUsbAudioHandle handle)
{
    return m_handles.remove(handle) ? TSTATUS_SUCCESS : TSTATUS_INVALID_HANDLE;
}

SimulatedDriver::Device *SimulatedDriver::deviceByUid(uint32_t uid)
{
    for (Device &d : m_devices) {
        if (d.uid == uid)
            return &d;
    }
    return nullptr;
}

// Tells an unknown handle apart from a handle whose device is no longer attached.
SimulatedDriver::Device *SimulatedDriver::deviceByHandle(TUsbAudioHandle handle, TUsbAudioStatus *status)
{
    const auto it = m_handles.constFind(handle);
    if (it == m_handles.constEnd()) {
        *status = TSTATUS_INVALID_HANDLE;
        return nullptr;
    }
    Device *d = deviceByUid(it.value());
    *status = d ? TSTATUS_SUCCESS : TSTATUS_DEVICE_NOT_PRESENT;
    return d;
}

// The handle is checked before the pointer, so a bad handle reports its own status even with a
// null properties.
TUsbAudioStatus SimulatedDriver::properties(TUsbAudioHandle handle, TUsbAudioDeviceProperties *properties)
{
    TUsbAudioStatus status;
    const Device *d = deviceByHandle(handle, &status);
    if (!d)
        return status;
    if (!properties)
        return TSTATUS_INVALID_PARAMETER;
    std::memset(properties, 0, sizeof *properties);
    properties->usbVendorId = d->vendorId;
    properties->usbProductId = d->productId;
    properties->usbRevisionId = d->revision;
    copyText(properties->serialNumberString, 128, d->serialNumber);
    copyText(properties->manufacturerString, 128, d->manufacturer);
    copyText(properties->productString, 128, d->productString);
    return TSTATUS_SUCCESS;
}

// count receives the number copied, not the total. A maxCount of 0 with null rates is allowed and
// yields count 0, so the call cannot report the full list size.
TUsbAudioStatus SimulatedDriver::supportedRates(TUsbAudioHandle handle, uint32_t maxCount, uint32_t *rates,
                                                uint32_t *count)
{
    TUsbAudioStatus status;
    const Device *d = deviceByHandle(handle, &status);
    if (!d)
        return status;
    if (!count || (maxCount > 0 && !rates))
        return TSTATUS_INVALID_PARAMETER;
    const uint32_t n = std::min<uint32_t>(maxCount, uint32_t(d->rates.size()));
    for (uint32_t i = 0; i < n; ++i)
        rates[i] = d->rates.at(int(i));
    *count = n;
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus SimulatedDriver::currentRate(TUsbAudioHandle handle, uint32_t *rate)
{
    TUsbAudioStatus status;
    const Device *d = deviceByHandle(handle, &status);
    if (!d)
        return status;
    if (!rate)
        return TSTATUS_INVALID_PARAMETER;
    *rate = d->rate;
    return TSTATUS_SUCCESS;
}

// Only a rate from the device's list is accepted; it stays until the bench's own rate for that
// device changes.
TUsbAudioStatus SimulatedDriver::setRate(TUsbAudioHandle handle, uint32_t rate)
{
    TUsbAudioStatus status;
    Device *d = deviceByHandle(handle, &status);
    if (!d)
        return status;
    if (!d->rates.contains(rate))
        return TSTATUS_INVALID_PARAMETER;
    d->rate = rate;
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus SimulatedDriver::setPreferredAsioDevice(TUsbAudioHandle handle)
{
    TUsbAudioStatus status;
    const Device *d = deviceByHandle(handle, &status);
    if (!d)
        return status;
    m_preferredUid = d->uid;
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus SimulatedDriver::clearPreferredAsioDevice()
{
    m_preferredUid = 0;
    return TSTATUS_SUCCESS;
}

// A preferred device that vanished at an enumerate is simply not found, and the first device
// stands in without the preference being cleared.
SimulatedDriver::Device *SimulatedDriver::asioDevice()
{
    if (Device *preferred = deviceByUid(m_preferredUid))
        return preferred;
    return m_devices.isEmpty() ? nullptr : &m_devices.first();
}

// Only instance 0 exists, and only while a device is attached.
TUsbAudioStatus SimulatedDriver::asioInstanceDetails(uint32_t instanceIndex, TUsbAudioAsioInstanceDetails *details)
{
    if (!details)
        return TSTATUS_INVALID_PARAMETER;
    const Device *d = asioDevice();
    if (!d || instanceIndex != 0)
        return TSTATUS_INVALID_INDEX;
    std::memset(details, 0, sizeof *details);
    copyText(details->driverName, 64, QStringLiteral("%1 ASIO").arg(d->productString));
    details->instanceId = instanceIdOf(*d);
    return TSTATUS_SUCCESS;
}

// The size list is cut to TUSBAUDIO_ASIO_MAX_BUFFER_SIZES, while min and max come from the whole
// list; with the defaults they are 32 and 2048.
TUsbAudioStatus SimulatedDriver::asioInstanceInfo(uint32_t instanceId, TUsbAudioAsioInstanceInfo *info)
{
    if (!info)
        return TSTATUS_INVALID_PARAMETER;
    const Device *d = asioDevice();
    if (!d || instanceIdOf(*d) != instanceId)
        return TSTATUS_INVALID_PARAMETER;
    std::memset(info, 0, sizeof *info);
    info->instanceId = instanceId;
    info->requestToken = requestTokenOf(*d);
    info->sampleRate = d->rate;
    info->bufferFlags = d->bufferFlags;
    info->currentBufferSize = d->bufferSize;
    const uint32_t n = std::min<uint32_t>(uint32_t(d->bufferSizes.size()), TUSBAUDIO_ASIO_MAX_BUFFER_SIZES);
    info->bufferSizeCount = n;
    for (uint32_t i = 0; i < n; ++i)
        info->bufferSizes[i] = d->bufferSizes.at(int(i));
    if (n > 0) {
        info->minBufferSize = *std::min_element(d->bufferSizes.cbegin(), d->bufferSizes.cend());
        info->maxBufferSize = *std::max_element(d->bufferSizes.cbegin(), d->bufferSizes.cend());
    }
    return TSTATUS_SUCCESS;
}

// The token must match the current ASIO device's, and the size must be in its list; the flags are
// stored as given.
TUsbAudioStatus SimulatedDriver::setAsioBufferSize(uint32_t instanceId, uint32_t token, uint32_t size,
                                                   uint32_t flags)
{
    Device *d = asioDevice();
    if (!d || instanceIdOf(*d) != instanceId || requestTokenOf(*d) != token)
        return TSTATUS_INVALID_PARAMETER;
    if (!d->bufferSizes.contains(size))
        return TSTATUS_INVALID_PARAMETER;
    d->bufferSize = size;
    d->bufferFlags = flags;
    return TSTATUS_SUCCESS;
}

// A device that is open but is not the ASIO device gets NOT_SUPPORTED.
TUsbAudioStatus SimulatedDriver::asioRelation(TUsbAudioHandle handle, uint32_t *instanceId)
{
    TUsbAudioStatus status;
    const Device *d = deviceByHandle(handle, &status);
    if (!d)
        return status;
    if (!instanceId)
        return TSTATUS_INVALID_PARAMETER;
    const Device *asio = asioDevice();
    if (asio != d)
        return TSTATUS_NOT_SUPPORTED;
    *instanceId = instanceIdOf(*d);
    return TSTATUS_SUCCESS;
}

// An empty path, an unreadable file or an empty file leaves any earlier image in place.
TUsbAudioStatus SimulatedDriver::loadFirmwareImage(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return TSTATUS_FILE_ERROR;
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return TSTATUS_FILE_ERROR;
    m_image = data;
    m_imageLoaded = true;
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus SimulatedDriver::loadFirmwareImage(const uint8_t *data, uint32_t size)
{
    if (!data || size == 0)
        return TSTATUS_INVALID_PARAMETER;
    m_image = QByteArray(reinterpret_cast<const char *>(data), int(size));
    m_imageLoaded = true;
    return TSTATUS_SUCCESS;
}

// Without an image, size is 0 and the status says so.
TUsbAudioStatus SimulatedDriver::firmwareImageSize(uint32_t *size) const
{
    if (!size)
        return TSTATUS_INVALID_PARAMETER;
    *size = m_imageLoaded ? uint32_t(m_image.size()) : 0;
    return m_imageLoaded ? TSTATUS_SUCCESS : TSTATUS_NO_FIRMWARE_IMAGE;
}

// A short buffer gets the first bufferSize bytes; nothing reports that the image was cut.
TUsbAudioStatus SimulatedDriver::firmwareImage(uint8_t *buffer, uint32_t bufferSize, uint32_t *bytesReturned) const
{
    if (!m_imageLoaded)
        return TSTATUS_NO_FIRMWARE_IMAGE;
    if (!buffer || !bytesReturned)
        return TSTATUS_INVALID_PARAMETER;
    const uint32_t n = std::min<uint32_t>(bufferSize, uint32_t(m_image.size()));
    std::memcpy(buffer, m_image.constData(), n);
    *bytesReturned = n;
    return TSTATUS_SUCCESS;
}

TUsbAudioStatus SimulatedDriver::unloadFirmwareImage()
{
    m_image.clear();
    m_imageLoaded = false;
    return TSTATUS_SUCCESS;
}

// Only one download at a time across all devices. "reject" fails at once and starts nothing.
TUsbAudioStatus SimulatedDriver::startDfuDownload(uint32_t deviceIndex)
{
    if (m_dfu.running)
        return TSTATUS_BUSY;
    if (!m_imageLoaded)
        return TSTATUS_NO_FIRMWARE_IMAGE;
    if (deviceIndex >= uint32_t(m_devices.size()))
        return TSTATUS_INVALID_INDEX;
    const Device &d = m_devices.at(int(deviceIndex));
    if (d.dfuOutcome == QLatin1String("reject"))
        return TSTATUS_DFU_FAILED;

    Dfu dfu;
    dfu.running = true;
    dfu.deviceUid = d.uid;
    dfu.state = DfuProcState_Initializing;
    dfu.total = uint32_t(m_image.size());
    dfu.completion = TSTATUS_IN_PROGRESS;
    dfu.outcome = d.dfuOutcome;
    // By default a quarter of the image, rounded up, at least 1: a 10-byte image steps 3, 6, 9,
    // 10.
    dfu.step = d.dfuStepBytes ? d.dfuStepBytes : std::max<uint32_t>(1, (dfu.total + 3) / 4);
    // By default half the image: 5 for 10 bytes.
    dfu.failAt = d.dfuFailAtBytes ? d.dfuFailAtBytes : std::max<uint32_t>(1, dfu.total / 2);
    // Capped at the total; 0 when the bench gives none.
    dfu.stallAt = std::min(d.dfuStallAtBytes, dfu.total);
    dfu.revisionAfter = d.revisionAfterDfu;
    dfu.softwareVersionAfter = d.softwareVersionAfterDfu;
    m_dfu = dfu;
    return TSTATUS_SUCCESS;
}

// A 10-byte "succeed" download reports InProgress at 3, 6, 9 and 10, then EnteringAppMode, then
// Finished, one call each. Under "stall" done never passes stallAt and the state stays InProgress,
// even once done reaches total.
TUsbAudioStatus SimulatedDriver::dfuStatus(uint32_t *state, uint32_t *done, uint32_t *total,
                                           TUsbAudioStatus *completion)
{
    if (!state || !done || !total || !completion)
        return TSTATUS_INVALID_PARAMETER;

    // Every status query moves the simulated download one step on.
    Dfu &dfu = m_dfu;
    const bool stalls = dfu.outcome == QLatin1String("stall");
    switch (dfu.state) {
    case DfuProcState_Initializing:
    case DfuProcState_EnteringDfuMode:
        dfu.state = DfuProcState_InProgress;
        dfu.done = std::min(dfu.step, dfu.total);
        break;
    case DfuProcState_InProgress:
        if (dfu.done < dfu.total)
            dfu.done = std::min<uint64_t>(uint64_t(dfu.done) + dfu.step, dfu.total);
        else if (!stalls)
            dfu.state = DfuProcState_EnteringAppMode;
        break;
    case DfuProcState_EnteringAppMode:
        dfu.state = DfuProcState_Finished;
        dfu.completion = TSTATUS_SUCCESS;
        // The revision changes only when the bench gave revisionAfterDfu.
        if (Device *d = deviceByUid(dfu.deviceUid); d && dfu.revisionAfter >= 0)
            d->revision = uint32_t(dfu.revisionAfter);
        if (dfu.softwareVersionAfter != -1)
            recordFlashedVersion(dfu.deviceUid, dfu.softwareVersionAfter);
        break;
    default:
        break;
    }
    // Checked after the step, so with default settings a "fail" download of 10 bytes fails at the
    // second report, when done reaches 6.
    if (dfu.state == DfuProcState_InProgress) {
        if (stalls)
            dfu.done = std::min(dfu.done, dfu.stallAt);
        else if (dfu.outcome == QLatin1String("fail") && dfu.done >= dfu.failAt) {
            dfu.state = DfuProcState_Failed;
            dfu.completion = TSTATUS_DFU_FAILED;
        }
    }

    *state = dfu.state;
    *done = dfu.done;
    *total = dfu.total;
    *completion = dfu.running ? dfu.completion : TSTATUS_SUCCESS;
    return TSTATUS_SUCCESS;
}

// Writes the version into the bench entry at the device's position, and only while the bench still
// lists the same product there; the file saved is the one the environment names.
void SimulatedDriver::recordFlashedVersion(uint32_t uid, int32_t softwareVersion)
{
    int position = -1;
    for (int i = 0; i < m_devices.size(); ++i)
        if (m_devices.at(i).uid == uid)
            position = i;
    BenchFile bench;
    if (position < 0 || !bench.load())
        return;
    QVector<BenchFile::Device> devices = bench.devices();
    if (position >= devices.size() || devices.at(position).productString != m_devices.at(position).productString)
        return;   // the bench changed under the download: leave it alone
    devices[position].softwareVersion = softwareVersion;
    bench.setDevices(devices);
    bench.save(BenchFile::pathFromEnvironment());
}

// Resets to a fresh Dfu, so running is false and a new download may start.
TUsbAudioStatus SimulatedDriver::endDfu()
{
    m_dfu = Dfu();
    return TSTATUS_SUCCESS;
}
