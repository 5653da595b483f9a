/*
 * Toggles the link flag of a mixer pair or an output pair through its reference struct. On
 * linking, both faders drop to the smaller value, and mute (and, for mixers, phase) becomes 1 on
 * both sides when either side is 1, otherwise 0. Unlinking changes only a mixer's pans.
 */
#include "consoles/LinkMerge.h"

namespace LinkMerge {

namespace {

uint8_t toggled(uint8_t flag)
{
    // Any value other than 0 becomes 0, so a stored 2 is treated as set.
    return flag == 0 ? 1 : 0;
}

void lowerOfTwo(int32_t &left, int32_t &right)
{
    if (left < right)
        right = left;
    else
        left = right;
}

void mergeFlags(uint8_t &left, uint8_t &right)
{
    const uint8_t merged = (left == 1 || right == 1) ? 1 : 0;
    left = merged;
    right = merged;
}

} // namespace

MixerSwitch switchMixer(const MixerSides &s, bool soloOn, bool leftSoloed, bool rightSoloed)
{
    MixerSwitch result;
    s.linkEnable = toggled(s.linkEnable);
    result.linked = s.linkEnable == 1;
    if (result.linked) {
        s.panL = kLinkedPan;
        s.panR = kLinkedPan;
        lowerOfTwo(s.volumeL, s.volumeR);
        mergeFlags(s.antiL, s.antiR);
        mergeFlags(s.muteL, s.muteR);
        // Example: with the left side soloed and the right not, the result is join Right; with
        // both or neither soloed it stays None.
        if (soloOn && leftSoloed != rightSoloed)
            result.join = leftSoloed ? SoloJoin::Right : SoloJoin::Left;
    } else {
        s.panL = kUnlinkedPan;
        s.panR = kUnlinkedPan;
    }
    return result;
}

bool switchOutput(const OutputSides &s)
{
    s.linkEnable = toggled(s.linkEnable);
    if (s.linkEnable == 1) {
        lowerOfTwo(s.volumeL, s.volumeR);
        mergeFlags(s.muteL, s.muteR);
        return true;
    }
    return false;
}

} // namespace LinkMerge
