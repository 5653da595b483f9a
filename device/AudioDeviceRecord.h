#pragma once

// The driver device table: what the program keeps of the driver's devices,
// one record per position in the driver's enumeration (the first five).
// Written by the ASIO_* driver functions and the consoles; GUI thread only.

#include "device/UsbAudioApiTypes.h"

#include <cstdint>

enum : uint32_t {
    kAudioDeviceSlots = 5,       // records in gAudioDevices
    kAudioDeviceMaxRates = 20,   // slots for sample rates and for buffer sizes
};

struct AudioDeviceRecord
{
    uint32_t handle = 0;                          // driver handle while open, else 0
    uint32_t asioInstanceId = 0;                  // id of ASIO instance 0
    TUsbAudioAsioInstanceInfo asioInstanceInfo{}; // the driver's ASIO instance information
    uint32_t sampleRateCount = 0;
    uint32_t sampleRates[kAudioDeviceMaxRates] = {};
    uint32_t bufferSizeCount = 0;
    uint32_t bufferSizes[kAudioDeviceMaxRates] = {};
    uint32_t currentSampleRate = 0;               // Hz, 0 when not known
    // The rate a console last showed / filled its buffer-size list for.
    uint32_t shownSampleRate = 0;
    uint32_t currentBufferSize = 0;
    uint32_t bufferFlags = 0;                     // TUSBAUDIO_ASIO_BUFFER_SAFE_MODE = safe mode
};

extern AudioDeviceRecord gAudioDevices[kAudioDeviceSlots];
extern uint32_t gAudioDeviceIndex;   // position of the current model's device
extern uint32_t gAudioDeviceCount;   // the driver's device count at the last enumeration

// The record at gAudioDeviceIndex (the first one if the index is out of range).
AudioDeviceRecord &selectedAudioDevice();
