/*
 * Enumerates the driver's devices, reads each one's properties through a short-lived handle, and
 * matches its product string against the model name to choose a table position. select chains
 * enumerate, readProperties, productString and nameMatches in that order, and it updates
 * gAudioDeviceCount on the way.
 */
#include "device/DriverDeviceScan.h"

#include "device/AudioDeviceRecord.h"
#include "device/TUsbAudioApiDll.h"

#include <QDebug>
#include <cstring>

uint32_t DriverDeviceScan::enumerate(const char *failureFormat)
{
    const TUsbAudioStatus status = gUsbAudioApi.EnumerateDevices();
    if (status != TSTATUS_SUCCESS)
        qDebug(failureFormat, status);
    gAudioDeviceCount = gUsbAudioApi.GetDeviceCount();
    if (gAudioDeviceCount != 0)
        qDebug().noquote() << "Current number of devices  " << gAudioDeviceCount;
    return gAudioDeviceCount;
}

bool DriverDeviceScan::readProperties(uint32_t index, TUsbAudioDeviceProperties *properties)
{
    TUsbAudioHandle handle = 0;
    // A zero handle counts as a failure even when the open reports success.
    if (gUsbAudioApi.OpenDeviceByIndex(index, &handle) != TSTATUS_SUCCESS || handle == 0)
        return false;
    TUsbAudioDeviceProperties read;
    std::memset(&read, 0, sizeof read);
    const TUsbAudioStatus status = gUsbAudioApi.GetDeviceProperties(handle, &read);
    // The handle is closed before the status is checked, so no path leaves the device open.
    gUsbAudioApi.CloseDevice(handle);
    if (status != TSTATUS_SUCCESS)
        return false;
    // The last character is forced to 0 so that any reader finds a terminator inside the array.
    read.productString[sizeof read.productString / sizeof read.productString[0] - 1] = 0;
    *properties = read;
    return true;
}

uint32_t DriverDeviceScan::select(uint32_t *selection, const QString &model, NameRule rule,
                                  const char *failureFormat, TUsbAudioDeviceProperties *lastSeen)
{
    const uint32_t count = enumerate(failureFormat);
    // Every position is read, even past the first five, so *lastSeen ends with the last readable
    // device's properties.
    for (uint32_t i = 0; i < count; ++i) {
        TUsbAudioDeviceProperties properties;
        if (!readProperties(i, &properties))
            continue;
        if (lastSeen)
            *lastSeen = properties;
        // Later matches overwrite earlier ones: with matches at positions 1 and 3, the selection
        // becomes 3.
        if (i < kAudioDeviceSlots && nameMatches(productString(properties), model, rule))
            *selection = i;
    }
    return count;
}

bool DriverDeviceScan::nameMatches(const QString &productString, const QString &model, NameRule rule)
{
    // An empty model never matches, so an empty product string cannot select a device.
    if (model.isEmpty())
        return false;
    if (productString == model)
        return true;
    return rule == DalvoUpperAccepted && model == QLatin1String("Dalvo")
           && productString == QLatin1String("DALVO");
}

QString DriverDeviceScan::productString(const TUsbAudioDeviceProperties &properties)
{
    // The length is capped at the array size, so a missing terminator cannot run past the field.
    const size_t capacity = sizeof properties.productString / sizeof properties.productString[0];
    size_t length = 0;
    while (length < capacity && properties.productString[length] != 0)
        ++length;
    return QString::fromUtf16(properties.productString, int(length));
}
