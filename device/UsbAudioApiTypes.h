/*
 * Declares, as plain types and one X-macro table, what the binder and the driver library share:
 * 32-bit status and handle types, fixed-layout records whose sizes are checked at compile time,
 * DFU states and the version word macros. Each table row carries its bind version, return type,
 * name, unbound result, parameter list and argument list. An includer expands the table with its
 * own X macro, so the binder's members, its names array, its bind and clear code and the export
 * declarations all follow one row order. Rows of one version must stay together, because Load
 * notices a group only when the version changes.
 */
#pragma once

// The interface of the USB audio driver's API library: its status codes, the
// records it fills in, and the one table of its 80 entry points. The binder
// (TUsbAudioApiDll) and the stand-in driver library are both built from this
// header, so the two cannot drift apart.
//
// Strings inside records and string arguments are UTF-16 ("wide") strings.
// A device handle is a 32-bit number; 0 is never a valid handle.

#include <cstddef>
#include <cstdint>

// The binder's Load results are plain uint32_t values that mix Windows codes with two of these, so
// the top-byte test tells them apart: Windows code 2 shifted right by 24 gives 0, while 0xEE000060
// gives 0xEE.
typedef uint32_t TUsbAudioStatus;
// Written by OpenDeviceByIndex or OpenDeviceByChannelIdString through their out pointers, then
// passed by value to CloseDevice and the per-device calls.
typedef uint32_t TUsbAudioHandle;
// 16-bit code units, so each 128-unit string field below takes 256 bytes and a 64-unit name takes
// 128; the record layouts depend on this width.
typedef char16_t TUsbAudioChar;

// Status codes. 0 is success; the driver's failures all have 0xEE in the top byte.
enum : TUsbAudioStatus {
    // Equal to the binder's StatusSuccess, so both kinds of result can be tested against 0.
    TSTATUS_SUCCESS = 0x00000000u,
    // Codes from here on come back from the library through the status-returning calls;
    // StatusCodeStringW or StatusCodeStringA turns any of them into text while those two are
    // bound.
    TSTATUS_INVALID_HANDLE = 0xEE000003u,
    TSTATUS_INVALID_PARAMETER = 0xEE000004u,
    TSTATUS_INVALID_INDEX = 0xEE000005u,
    TSTATUS_DEVICE_NOT_PRESENT = 0xEE000006u,
    TSTATUS_OPEN_FAILED = 0xEE000007u,
    TSTATUS_IN_PROGRESS = 0xEE000009u,       // an operation has not completed yet
    TSTATUS_NOT_SUPPORTED = 0xEE000011u,
    TSTATUS_BUSY = 0xEE000012u,
    TSTATUS_TIMEOUT = 0xEE000013u,
    // Equal to TUsbAudioApiDll::StatusNotBound and to the unbound result of every status-returning
    // row, so calling an entry point the loaded library's version lacks yields it without reaching
    // the library.
    TSTATUS_ENTRY_POINT_NOT_BOUND = 0xEE000030u, // returned by the binder, never by the library
    TSTATUS_FILE_ERROR = 0xEE000040u,
    TSTATUS_NO_FIRMWARE_IMAGE = 0xEE000041u,
    TSTATUS_DFU_FAILED = 0xEE000042u,
    // Equal to TUsbAudioApiDll::StatusVersionCheckFailed; Load yields it when checking is asked
    // for and CheckApiVersion is unbound or returns 0, which is also its unbound result.
    TSTATUS_VERSION_MISMATCH = 0xEE000060u,      // returned by the binder's version check
};

// API version word: major in bits 16-31, minor in bits 0-15.
#define TUSBAUDIO_API_VERSION(major, minor) ((uint32_t(major) << 16) | uint32_t(minor))
// Worked numbers: 0x5000A gives major 5 and minor 10, and TUSBAUDIO_API_VERSION(5, 10) builds
// 0x5000A back. Load binds groups past version 0 only when the major read from GetApiVersion is at
// least 5.
#define TUSBAUDIO_API_VERSION_MAJOR(v) (uint32_t(v) >> 16)
// The mask keeps the low 16 bits, so 0x50009 gives 9. With the major above the minor, plain
// unsigned comparison orders versions, which Load's apiVersion < version test relies on: 0x50008 <
// 0x50009 < 0x5000A.
#define TUSBAUDIO_API_VERSION_MINOR(v) (uint32_t(v) & 0xFFFFu)

// Device properties (TUSBAUDIO_GetDeviceProperties).
struct TUsbAudioDeviceProperties
{
    // Held in 32 bits although USB vendor and product ids are 16 bits wide.
    uint32_t usbVendorId;
    uint32_t usbProductId;
    // bcdDevice is binary-coded decimal, so 0x0102 reads as 1.02.
    uint32_t usbRevisionId;               // the USB revision number (bcdDevice)
    uint32_t flags;
    // 128 UTF-16 units, 256 bytes; with the four words above, the record is 16 + 3 × 256 = 784
    // bytes with no padding, since 784 is a multiple of the 4-byte alignment.
    TUsbAudioChar serialNumberString[128];
    TUsbAudioChar manufacturerString[128];
    // With the terminator, at most 127 characters fit.
    TUsbAudioChar productString[128];     // null-terminated
};

// ASIO instance details (TUSBAUDIO_GetASIOInstanceDetails): the 33rd word is
// the instance id.
struct TUsbAudioAsioInstanceDetails
{
    // 64 UTF-16 units are 128 bytes, i.e. 32 words, which puts instanceId on word 33.
    TUsbAudioChar driverName[64];
    uint32_t instanceId;
    uint32_t flags;
    // Fills the record out to 32 + 1 + 1 + 30 = 64 words.
    uint32_t reserved[30];
};
// Guards the 256-byte size of the record GetASIOInstanceDetails receives by pointer; adding or
// widening a field fails the build instead of shifting where the library's fields land.
static_assert(sizeof(TUsbAudioAsioInstanceDetails) == 64 * 4, "ASIO instance details: 64 words");
// Fails if driverName's length or character width changes, since both set where the id starts.
static_assert(offsetof(TUsbAudioAsioInstanceDetails, instanceId) == 32 * 4, "instance id is word 33");

// ASIO instance information (TUSBAUDIO_GetASIOInstanceInfo): 49 words.
enum : uint32_t {
    // Also fixes the record size: 9 header words plus 40 buffer sizes make the 49 words checked
    // below.
    TUSBAUDIO_ASIO_MAX_BUFFER_SIZES = 40,
    // Bit 16 of bufferFlags; test it with bufferFlags & TUSBAUDIO_ASIO_BUFFER_SAFE_MODE.
    TUSBAUDIO_ASIO_BUFFER_SAFE_MODE = 0x10000u,  // bufferFlags: the driver's safe mode
};
// Filled by GetASIOInstanceInfo for the instance id passed to it; every field is a 32-bit word, so
// the layout has no padding.
struct TUsbAudioAsioInstanceInfo
{
    uint32_t instanceId;           // word 1
    // SetASIOBufferPreferredSize takes it as its requestToken argument, next to the instance id
    // and the wanted size.
    uint32_t requestToken;         // word 2: handed back with a buffer-size request
    uint32_t sampleRate;           // word 3
    uint32_t clientCount;          // word 4
    uint32_t bufferFlags;          // word 5
    uint32_t minBufferSize;        // word 6
    uint32_t maxBufferSize;        // word 7
    uint32_t currentBufferSize;    // word 8
    // Number of sizes listed in bufferSizes, whose array ends after 40 entries.
    uint32_t bufferSizeCount;      // word 9
    // Word 10 starts at byte offset 36 (9 × 4).
    uint32_t bufferSizes[TUSBAUDIO_ASIO_MAX_BUFFER_SIZES]; // from word 10
};
// 49 × 4 = 196 bytes; this holds only while every field stays a 32-bit word.
static_assert(sizeof(TUsbAudioAsioInstanceInfo) == 49 * 4, "ASIO instance information: 49 words");

// DFU process states (TUSBAUDIO_GetDfuStatus).
enum TUsbAudioDfuProcState : uint32_t {
    // The uint32_t underlying type matches the uint32_t *state that GetDfuStatus writes, so the
    // value read compares with these directly.
    DfuProcState_Idle = 0,
    DfuProcState_Initializing = 1,
    DfuProcState_EnteringDfuMode = 2,
    // GetDfuStatus also writes bytesDone and bytesTotal; for example, 32768 of 131072 is 25 %.
    DfuProcState_InProgress = 3,
    DfuProcState_EnteringAppMode = 4,
    DfuProcState_Finished = 5,
    // GetDfuStatus writes a separate TUsbAudioStatus through completionStatus, so the state alone
    // carries no status code.
    DfuProcState_Failed = 6,
};

// The entry points, in binding order. Each row:
//   X(version from which it is bound, return type, name without "TUSBAUDIO_",
//     result of a call while it is unbound, (parameters), (arguments))
// Version 0 means always bound. The rows of one version form one group.
#define TUSBAUDIO_ENTRY_POINTS(X) \
    X(0u, uint32_t, GetApiVersion, 0u, (void), ()) \
    X(0u, int, CheckApiVersion, 0, (uint32_t major, uint32_t minor), (major, minor)) \
    \
    X(0x50000u, TUsbAudioStatus, RegisterPnpNotification, TSTATUS_ENTRY_POINT_NOT_BOUND, (void *eventHandle, void *windowHandle, uint32_t windowMessage, uint32_t flags), (eventHandle, windowHandle, windowMessage, flags)) \
    X(0x50000u, TUsbAudioStatus, UnregisterPnpNotification, TSTATUS_ENTRY_POINT_NOT_BOUND, (void), ()) \
    X(0x50000u, TUsbAudioStatus, EnumerateDevices, TSTATUS_ENTRY_POINT_NOT_BOUND, (void), ()) \
    X(0x50000u, uint32_t, GetDeviceCount, 0u, (void), ()) \
    X(0x50000u, TUsbAudioStatus, OpenDeviceByIndex, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t deviceIndex, TUsbAudioHandle *handle), (deviceIndex, handle)) \
    X(0x50000u, TUsbAudioStatus, OpenDeviceByChannelIdString, TSTATUS_ENTRY_POINT_NOT_BOUND, (const TUsbAudioChar *channelId, TUsbAudioHandle *handle), (channelId, handle)) \
    X(0x50000u, TUsbAudioStatus, CloseDevice, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle), (handle)) \
    X(0x50000u, TUsbAudioStatus, GetDeviceProperties, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, TUsbAudioDeviceProperties *properties), (handle, properties)) \
    X(0x50000u, TUsbAudioStatus, GetDeviceInstanceIdString, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, TUsbAudioChar *buffer, uint32_t capacity), (handle, buffer, capacity)) \
    X(0x50000u, TUsbAudioStatus, GetDeviceContainerIdString, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, TUsbAudioChar *buffer, uint32_t capacity), (handle, buffer, capacity)) \
    X(0x50000u, TUsbAudioStatus, GetChannelIndexForChannelIdString, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, const TUsbAudioChar *channelId, uint32_t *channelIndex), (handle, channelId, channelIndex)) \
    X(0x50000u, TUsbAudioStatus, GetChannelIdString, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t channelIndex, TUsbAudioChar *buffer, uint32_t capacity), (handle, channelIndex, buffer, capacity)) \
    X(0x50000u, TUsbAudioStatus, RegisterDeviceNotification, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t categoryFlags, void *eventHandle, uint32_t flags), (handle, categoryFlags, eventHandle, flags)) \
    X(0x50000u, TUsbAudioStatus, ReadDeviceNotification, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *eventType, uint8_t *data, uint32_t dataSize, uint32_t *bytesReturned), (handle, eventType, data, dataSize, bytesReturned)) \
    X(0x50000u, TUsbAudioStatus, GetSupportedSampleRates, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t maxCount, uint32_t *rates, uint32_t *count), (handle, maxCount, rates, count)) \
    X(0x50000u, TUsbAudioStatus, GetCurrentSampleRate, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *rate), (handle, rate)) \
    X(0x50000u, TUsbAudioStatus, SetSampleRate, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t rate), (handle, rate)) \
    X(0x50000u, TUsbAudioStatus, GetSupportedClockSources, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t maxCount, uint32_t *clockSourceIds, uint32_t *count), (handle, maxCount, clockSourceIds, count)) \
    X(0x50000u, TUsbAudioStatus, GetClockSourceStatus, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t clockSourceId, uint32_t *status), (handle, clockSourceId, status)) \
    X(0x50000u, TUsbAudioStatus, GetCurrentClockSource, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *clockSourceId), (handle, clockSourceId)) \
    X(0x50000u, TUsbAudioStatus, SetCurrentClockSource, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t clockSourceId), (handle, clockSourceId)) \
    X(0x50000u, TUsbAudioStatus, GetSupportedStreamFormats, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t maxCount, uint32_t *formatIds, uint32_t *count), (handle, isInput, maxCount, formatIds, count)) \
    X(0x50000u, TUsbAudioStatus, GetCurrentStreamFormat, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t *formatId), (handle, isInput, formatId)) \
    X(0x50000u, TUsbAudioStatus, SetCurrentStreamFormat, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t formatId), (handle, isInput, formatId)) \
    X(0x50000u, TUsbAudioStatus, GetStreamFormatSelectionMode, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *mode), (handle, mode)) \
    X(0x50000u, TUsbAudioStatus, GetChannelProperties, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t maxCount, void *properties, uint32_t *count), (handle, isInput, maxCount, properties, count)) \
    X(0x50000u, TUsbAudioStatus, GetChannelInfo, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t channelIndex, void *info, uint32_t infoSize), (handle, isInput, channelIndex, info, infoSize)) \
    X(0x50000u, TUsbAudioStatus, GetVolumeMuteInfo, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t channelIndex, void *info, uint32_t infoSize), (handle, isInput, channelIndex, info, infoSize)) \
    X(0x50000u, TUsbAudioStatus, GetVolume, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t channelIndex, int16_t *volume), (handle, isInput, channelIndex, volume)) \
    X(0x50000u, TUsbAudioStatus, SetVolume, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t channelIndex, int16_t volume), (handle, isInput, channelIndex, volume)) \
    X(0x50000u, TUsbAudioStatus, GetMute, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t channelIndex, uint32_t *mute), (handle, isInput, channelIndex, mute)) \
    X(0x50000u, TUsbAudioStatus, SetMute, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t channelIndex, uint32_t mute), (handle, isInput, channelIndex, mute)) \
    X(0x50000u, TUsbAudioStatus, GetUsbConfigDescriptor, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint8_t *buffer, uint32_t bufferSize, uint32_t *bytesReturned), (handle, buffer, bufferSize, bytesReturned)) \
    X(0x50000u, TUsbAudioStatus, GetUsbStringDescriptorString, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint8_t stringIndex, uint16_t languageId, TUsbAudioChar *buffer, uint32_t capacity), (handle, stringIndex, languageId, buffer, capacity)) \
    X(0x50000u, TUsbAudioStatus, AudioControlRequestSet, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint8_t entityId, uint8_t request, uint8_t controlSelector, uint8_t channel, const uint8_t *data, uint32_t dataLength, uint32_t *bytesTransferred, uint32_t timeoutMs), (handle, entityId, request, controlSelector, channel, data, dataLength, bytesTransferred, timeoutMs)) \
    X(0x50000u, TUsbAudioStatus, AudioControlRequestGet, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint8_t entityId, uint8_t request, uint8_t controlSelector, uint8_t channel, uint8_t *data, uint32_t dataLength, uint32_t *bytesTransferred, uint32_t timeoutMs), (handle, entityId, request, controlSelector, channel, data, dataLength, bytesTransferred, timeoutMs)) \
    X(0x50000u, TUsbAudioStatus, ClassVendorRequestOut, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t recipient, uint32_t requestType, uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint32_t dataLength, uint32_t *bytesTransferred, uint32_t timeoutMs), (handle, recipient, requestType, request, value, index, data, dataLength, bytesTransferred, timeoutMs)) \
    X(0x50000u, TUsbAudioStatus, ClassVendorRequestIn, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t recipient, uint32_t requestType, uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint32_t dataLength, uint32_t *bytesTransferred, uint32_t timeoutMs), (handle, recipient, requestType, request, value, index, data, dataLength, bytesTransferred, timeoutMs)) \
    X(0x50000u, TUsbAudioStatus, GetDriverInfo, TSTATUS_ENTRY_POINT_NOT_BOUND, (void *info, uint32_t infoSize), (info, infoSize)) \
    X(0x50000u, TUsbAudioStatus, GetASIOInstanceInfo, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t instanceId, TUsbAudioAsioInstanceInfo *info), (instanceId, info)) \
    X(0x50000u, TUsbAudioStatus, SetASIOBufferPreferredSize, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t instanceId, uint32_t requestToken, uint32_t bufferSize, uint32_t flags), (instanceId, requestToken, bufferSize, flags)) \
    X(0x50000u, TUsbAudioStatus, GetDeviceUsbMode, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *usbMode, uint32_t *flags), (handle, usbMode, flags)) \
    X(0x50000u, TUsbAudioStatus, GetClientInfo, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t maxCount, void *info, uint32_t *count), (maxCount, info, count)) \
    X(0x50000u, TUsbAudioStatus, GetDeviceStreamingMode, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *mode), (handle, mode)) \
    X(0x50000u, TUsbAudioStatus, SetDeviceStreamingMode, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t mode), (handle, mode)) \
    X(0x50000u, TUsbAudioStatus, LoadFirmwareImageFromBuffer, TSTATUS_ENTRY_POINT_NOT_BOUND, (const uint8_t *buffer, uint32_t size, uint32_t deviceIndex), (buffer, size, deviceIndex)) \
    X(0x50000u, TUsbAudioStatus, LoadFirmwareImageFromFile, TSTATUS_ENTRY_POINT_NOT_BOUND, (const TUsbAudioChar *path, uint32_t deviceIndex), (path, deviceIndex)) \
    X(0x50000u, TUsbAudioStatus, GetFirmwareImageSize, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t *size, uint32_t flags), (size, flags)) \
    X(0x50000u, TUsbAudioStatus, UnloadFirmwareImage, TSTATUS_ENTRY_POINT_NOT_BOUND, (void), ()) \
    X(0x50000u, TUsbAudioStatus, GetFirmwareImage, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint8_t *buffer, uint32_t bufferSize, uint32_t *bytesReturned), (buffer, bufferSize, bytesReturned)) \
    X(0x50000u, TUsbAudioStatus, StartDfuDownload, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t deviceIndex, uint32_t flags, uint32_t reserved), (deviceIndex, flags, reserved)) \
    X(0x50000u, TUsbAudioStatus, StartDfuUpload, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t deviceIndex, uint32_t flags, uint32_t reserved), (deviceIndex, flags, reserved)) \
    X(0x50000u, TUsbAudioStatus, StartDfuRevertToFactoryImage, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t deviceIndex, uint32_t flags, uint32_t reserved), (deviceIndex, flags, reserved)) \
    X(0x50000u, TUsbAudioStatus, GetDfuStatus, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t *state, uint32_t *bytesDone, uint32_t *bytesTotal, TUsbAudioStatus *completionStatus), (state, bytesDone, bytesTotal, completionStatus)) \
    X(0x50000u, TUsbAudioStatus, EndDfuProc, TSTATUS_ENTRY_POINT_NOT_BOUND, (void), ()) \
    X(0x50000u, TUsbAudioStatus, GetDspProperty, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t propertyId, uint8_t *value, uint32_t valueSize, uint32_t *bytesReturned), (handle, propertyId, value, valueSize, bytesReturned)) \
    X(0x50000u, TUsbAudioStatus, SetDspProperty, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t propertyId, const uint8_t *value, uint32_t valueSize), (handle, propertyId, value, valueSize)) \
    X(0x50000u, TUsbAudioStatus, QueryDriverStatistics, TSTATUS_ENTRY_POINT_NOT_BOUND, (void *statistics, uint32_t size), (statistics, size)) \
    X(0x50000u, TUsbAudioStatus, ResetDriverStatistics, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t flags), (flags)) \
    X(0x50000u, const TUsbAudioChar *, StatusCodeStringW, nullptr, (TUsbAudioStatus status), (status)) \
    X(0x50000u, const char *, StatusCodeStringA, nullptr, (TUsbAudioStatus status), (status)) \
    \
    X(0x50001u, TUsbAudioStatus, SetPreferredASIODevice, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t flags), (handle, flags)) \
    X(0x50001u, TUsbAudioStatus, ClearPreferredASIODevice, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t flags), (flags)) \
    X(0x50002u, TUsbAudioStatus, QueryDeviceStatistics, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, void *statistics, uint32_t size), (handle, statistics, size)) \
    X(0x50004u, TUsbAudioStatus, GetControlPanelOptions, TSTATUS_ENTRY_POINT_NOT_BOUND, (void *options, uint32_t size), (options, size)) \
    X(0x50005u, TUsbAudioStatus, GetExtendedInfo, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, void *info, uint32_t size), (handle, info, size)) \
    X(0x50006u, TUsbAudioStatus, SetSoundDeviceProfile, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t profileIndex), (handle, profileIndex)) \
    X(0x50007u, TUsbAudioStatus, SetHwChannelHiddenFlags, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, const uint8_t *hiddenFlags, uint32_t count), (handle, isInput, hiddenFlags, count)) \
    X(0x50008u, TUsbAudioStatus, GetCustomString, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t stringId, TUsbAudioChar *buffer, uint32_t capacity), (stringId, buffer, capacity)) \
    X(0x50009u, TUsbAudioStatus, GetASIOInstanceCount, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t *count), (count)) \
    X(0x50009u, TUsbAudioStatus, GetASIOInstanceDetails, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t instanceIndex, TUsbAudioAsioInstanceDetails *details), (instanceIndex, details)) \
    X(0x50009u, TUsbAudioStatus, GetASIORelation, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t *instanceId), (handle, instanceId)) \
    X(0x50009u, TUsbAudioStatus, GetASIOInstanceAllowed, TSTATUS_ENTRY_POINT_NOT_BOUND, (uint32_t instanceIndex, uint32_t *allowed), (instanceIndex, allowed)) \
    X(0x5000Au, TUsbAudioStatus, GetStreamChannelCount, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t *count), (handle, isInput, count)) \
    X(0x5000Au, TUsbAudioStatus, GetStreamChannelIds, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, uint32_t maxCount, uint32_t *channelIds, uint32_t *count), (handle, isInput, maxCount, channelIds, count)) \
    X(0x5000Au, TUsbAudioStatus, EnablePeakMeters, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput), (handle, isInput)) \
    X(0x5000Au, TUsbAudioStatus, DisablePeakMeters, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput), (handle, isInput)) \
    X(0x5000Au, TUsbAudioStatus, GetPeakMeters, TSTATUS_ENTRY_POINT_NOT_BOUND, (TUsbAudioHandle handle, uint32_t isInput, int32_t *levels, uint32_t maxCount, uint32_t *count), (handle, isInput, levels, maxCount, count))

// Declarations of the exports, as a library that implements them has them.
#define TUSBAUDIO_DECLARE_EXPORT(version, Ret, Name, unbound, Params, Args) \
    Ret TUSBAUDIO_##Name Params;
