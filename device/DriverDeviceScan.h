#pragma once

// The part the driver functions share: enumerate the driver's devices, look
// at each one through a handle of its own, and pick the position of the
// current model's device. Nothing here keeps a device open.

#include "device/UsbAudioApiTypes.h"

#include <QString>
#include <cstdint>

class DriverDeviceScan
{
public:
    // How a product string is compared with the model name.
    enum NameRule {
        ExactName,          // case-sensitive equality only
        DalvoUpperAccepted, // also "DALVO" for the model "Dalvo"
    };

    // TUSBAUDIO_EnumerateDevices (logging failureFormat, a printf format with
    // one %08X, on failure), then the device count into gAudioDeviceCount,
    // logged when not 0. Returns the count.
    static uint32_t enumerate(const char *failureFormat);

    // Opens the device at position index, reads its properties and closes it.
    // False when it cannot be opened or its properties cannot be read.
    static bool readProperties(uint32_t index, TUsbAudioDeviceProperties *properties);

    // Enumerates and moves *selection to the last position (below the table
    // size) whose product string matches model. A device that cannot be
    // opened is skipped; without a match *selection keeps its value. Each
    // device's properties go to *lastSeen when given.
    static uint32_t select(uint32_t *selection, const QString &model, NameRule rule,
                           const char *failureFormat, TUsbAudioDeviceProperties *lastSeen = nullptr);

    static bool nameMatches(const QString &productString, const QString &model, NameRule rule);
    static QString productString(const TUsbAudioDeviceProperties &properties);
};
