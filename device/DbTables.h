#pragma once

#include <cstdint>

// Linear gain tables, 1000000 = 0 dB: whole dB from 0 down to -110, and 0 up to +20.
extern const int32_t gainTable_neg[111];
extern const int32_t gainTable_pos[21];

int dBToGain(int dB);
int gainToDB(int gain);
// Table gain scaled to the device unit (0 dB = 335544.3125), single precision.
float dBToDeviceGain(int dB);
// Meter value in tenths of a dB to whole dB; -100 is the overload marker.
int levelToDB(int value);      // Dalvo: -1000 is overload
int levelToDB_new(int value);  // newer sets: 1 is overload
