#pragma once

#include <cstdint>

// The device words the parameter models send, computed from control values.
// Every control value is first held to its range (they may come from a
// workspace file), and products are formed in 64 bits and saturated, so no
// value can overflow or yield a word the gain tables cannot produce. Inside
// the ranges the words are the plain table words.
class ParmeterWords
{
public:
    static constexpr int32_t InputGainMax = 20;     // input gain in dB, 0 to 20
    static constexpr int32_t OutFaderMax = 90;      // output and ADAT faders, 90 = 0 dB
    static constexpr int32_t MixFaderMax = 102;     // mixer faders, 102 = +12 dB
    static constexpr int32_t PanMax = 100;          // pan share in percent

    // Input gain word of a gain in whole dB: 0 dB = 33554432.
    static int32_t inputGainWord(int32_t dB);
    // Level word of an output or ADAT fader: 90 = 33554432, 0 = 0 (off).
    static int32_t levelWord(int32_t fader);
    // Gain number of a mixer fader: 90 = 335544, 0 = 0 (off).
    static int32_t mixGainNumber(int32_t fader);
    // One mix coefficient: state (+1, -1 or 0) x pan share x gain number.
    static int32_t mixWord(int32_t state, int32_t share, int32_t gainNumber);

    // A held word limited to what its derivation can produce.
    static int32_t inputWordLimited(int32_t word);   // +-(the +20 dB input word)
    static int32_t levelWordLimited(int32_t word);   // +-(the 0 dB level word)

    // Clamp a 64-bit value to the 32-bit word.
    static int32_t saturate(int64_t value);
    static int32_t clamp(int32_t value, int32_t lo, int32_t hi);
};
