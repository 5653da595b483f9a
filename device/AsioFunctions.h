#pragma once

// The driver functions: what the program does with the USB audio driver
// through the bound API library (gUsbAudioApi). Devices are recognised by the
// product string the driver reports, compared with the current model name.
// GUI thread only.
//
// While a firmware download runs (gDfuDownloadActive, DfuFunctions.h) the
// functions the periodic polls call do not touch the driver:
// ASIO_countDevicesByModel answers with its previous result,
// ASIO_DFUinitialization and ASIO_getInstanceInfo return the caller's record
// unchanged, ASIO_reopenDevice returns -1 and ASIO_getCurrentSampleRate the
// rate last read for that handle.

#include "device/AudioDeviceRecord.h"
#include "device/DeviceModel.h"
#include "device/UsbAudioApiTypes.h"

#include <QString>
#include <cstdint>

// Byte positions of the per-model counts in ASIO_countDevicesByModel's result.
enum AsioModelCountShift : int {
    AsioCountShift_Dalvo = 40,    // "Dalvo" and "DALVO"
    AsioCountShift_Gorvan = 32,
    AsioCountShift_Bravik = 24,
    AsioCountShift_Fennic = 16,
    AsioCountShift_Halcor = 8,
    AsioCountShift_Other = 0,     // any other product string
};
// The count position of a model.
inline AsioModelCountShift ASIO_countShift(DeviceModel model)
{
    switch (model) {
    case DeviceModel::Dalvo: return AsioCountShift_Dalvo;
    case DeviceModel::Gorvan: return AsioCountShift_Gorvan;
    case DeviceModel::Bravik: return AsioCountShift_Bravik;
    case DeviceModel::Fennic: return AsioCountShift_Fennic;
    case DeviceModel::Halcor: return AsioCountShift_Halcor;
    }
    return AsioCountShift_Other;
}
inline uint32_t ASIO_modelCount(uint64_t packed, AsioModelCountShift shift)
{
    return uint32_t((packed >> shift) & 0xFFu);
}

// The current model name the functions compare product strings with. The
// program points this at its settings' CurrentModel once at start-up; null
// (the default) means no model.
void ASIO_setModelNameSource(const QString *modelName);
QString ASIO_modelName();

// Loads the driver API (if not yet), sets *driverPresent (may be null) to 1
// when a library reporting a version is loaded, and counts the devices that
// open, one byte per model (a count above 255 stays 255). Does not change
// the selection.
uint64_t ASIO_countDevicesByModel(int *driverPresent);

// Loads the driver API, selects the current model's device ("DALVO" counts as
// "Dalvo") and returns its properties, also written to *properties. When the
// selected device cannot be opened, or is not the current model's, the
// record is cleared (revision 0, empty product string).
TUsbAudioDeviceProperties ASIO_DFUinitialization(TUsbAudioDeviceProperties *properties);

// Loads the driver API, selects the current model's device (exact name),
// makes it the preferred ASIO device, leaves it open in its record and fills
// the record's rates, ASIO instance and buffer sizes. Returns the device
// count, or -1 when the device cannot be opened.
int ASIO_initialization();

// Enumerates, selects (exact name) and opens the selected device into its
// record, closing the handle the table held before. 0, or -1 when it cannot
// be opened.
int ASIO_reopenDevice();

// Details of ASIO instance instanceIndex: its id goes to *instanceId, its
// information to *info, which is returned.
TUsbAudioAsioInstanceInfo ASIO_getInstanceInfo(TUsbAudioAsioInstanceInfo *info, uint32_t instanceIndex,
                                               uint32_t *instanceId);
TUsbAudioAsioInstanceInfo ASIO_getInstanceInfo(uint32_t instanceIndex, uint32_t *instanceId);

// Copies the supported buffer sizes (at most 20) and their count out of info;
// returns its current buffer size.
uint32_t ASIO_getBufferSizes(const TUsbAudioAsioInstanceInfo &info,
                             uint32_t (&sizes)[kAudioDeviceMaxRates], uint32_t *count);

// TUSBAUDIO_GetDeviceCount (0 when the driver API is not bound).
uint32_t ASIO_getDeviceCount();

// Asks for a preferred ASIO buffer size (flags: TUSBAUDIO_ASIO_BUFFER_SAFE_MODE or 0).
void ASIO_setBufferSize(TUsbAudioAsioInstanceInfo info, uint32_t asioInstanceId, uint32_t bufferSize,
                        uint32_t flags);
void ASIO_setSampleRate(uint32_t handle, uint32_t rate);
// The current sample rate in Hz, 0 on failure.
uint32_t ASIO_getCurrentSampleRate(uint32_t handle);

// Closes the driver device the table holds open. Safe to call again.
void ASIO_closeDevice();
