/*
 * Defines the driver device table and its selection, clamping a stray index to record 0.
 */
#include "device/AudioDeviceRecord.h"

AudioDeviceRecord gAudioDevices[kAudioDeviceSlots];
uint32_t gAudioDeviceIndex = 0;
uint32_t gAudioDeviceCount = 0;

AudioDeviceRecord &selectedAudioDevice()
{
    return gAudioDevices[gAudioDeviceIndex < kAudioDeviceSlots ? gAudioDeviceIndex : 0];
}
