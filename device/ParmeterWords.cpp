/*
 * Turns control values into device words. Each public function first clamps its input to the range
 * constants in ParmeterWords.h. A fader position becomes dB by subtracting 90, and dBToDeviceGain
 * gives the gain for that dB. Level and input words are that gain times 100, truncated; mix gain
 * numbers are the gain truncated without scaling.
 */
#include "device/ParmeterWords.h"

#include "device/DbTables.h"

#include <limits>

namespace {

// Device gain x 100, single precision, truncated toward zero.
int32_t hundredfoldWord(int32_t dB)
{
    const float scaled = dBToDeviceGain(dB) * 100.0f;
    return static_cast<int32_t>(scaled);
}

int32_t limitMagnitude(int32_t word, int32_t limit)
{
    return ParmeterWords::clamp(word, -limit, limit);
}

} // namespace

int32_t ParmeterWords::clamp(int32_t value, int32_t lo, int32_t hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

int32_t ParmeterWords::saturate(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t ParmeterWords::inputGainWord(int32_t dB)
{
    return hundredfoldWord(clamp(dB, 0, InputGainMax));
}

int32_t ParmeterWords::levelWord(int32_t fader)
{
    const int32_t position = clamp(fader, 0, OutFaderMax);
    // Fader 90 gives 0 dB and 60 gives -30 dB; position 0 means off and yields 0 rather than a
    // table value.
    return position == 0 ? 0 : hundredfoldWord(position - 90);
}

int32_t ParmeterWords::mixGainNumber(int32_t fader)
{
    const int32_t position = clamp(fader, 0, MixFaderMax);
    return position == 0 ? 0 : static_cast<int32_t>(dBToDeviceGain(position - 90));
}

int32_t ParmeterWords::mixWord(int32_t state, int32_t share, int32_t gainNumber)
{
    const int64_t s = clamp(state, -1, 1);
    const int64_t p = clamp(share, 0, PanMax);
    // The bound is the gain number of the top fader (102, i.e. +12 dB), so a held number above it
    // is cut back.
    const int64_t g = clamp(gainNumber, 0, mixGainNumber(MixFaderMax));
    return saturate(s * p * g);
}

int32_t ParmeterWords::inputWordLimited(int32_t word)
{
    return limitMagnitude(word, inputGainWord(InputGainMax));
}

int32_t ParmeterWords::levelWordLimited(int32_t word)
{
    return limitMagnitude(word, levelWord(OutFaderMax));
}
