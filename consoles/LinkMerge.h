#pragma once

// LinkMerge: the data side of switching a stereo strip between its unlinked
// (separate left/right) and linked (one set of controls) form. Widget-free; the
// console shows the page and the values and sends the pair afterwards.
//
// The pair is given as references into whatever record holds it, so one
// implementation serves the mixer entries and output records of every model:
//     LinkMerge::MixerSides s{m.LinkEnable, m.MUTEEnable_L, ...};
//     auto r = LinkMerge::switchMixer(s, soloOn, leftSoloed, rightSoloed);
//
// Mixer rules: linking sets both pans to 100 (each source entirely on its own
// side), both faders to the lower one, merges phase (either set sets both) and
// merges mute (either set sets both, in and out of solo, so a linked mixer is
// never half muted). During mixer solo with exactly one side soloed the other
// side has to join the solo set: the result names it, and the console runs its
// solo engine for it. Unlinking sets both pans to 50 and keeps the merged flags.
//
// Output rules: linking sets both faders to the lower one and merges mute.

#include <cstdint>

namespace LinkMerge {

struct MixerSides
{
    uint8_t &linkEnable;
    uint8_t &muteL;
    uint8_t &muteR;
    uint8_t &antiL;
    uint8_t &antiR;
    int32_t &panL;
    int32_t &panR;
    int32_t &volumeL;
    int32_t &volumeR;
};

struct OutputSides
{
    uint8_t &linkEnable;
    uint8_t &muteL;
    uint8_t &muteR;
    int32_t &volumeL;
    int32_t &volumeR;
};

enum class SoloJoin { None, Left, Right };

struct MixerSwitch
{
    bool linked = false;
    SoloJoin join = SoloJoin::None;   // side to add to the solo set
};

constexpr int32_t kLinkedPan = 100;
constexpr int32_t kUnlinkedPan = 50;

// Toggles linkEnable and brings the two sides into agreement.
MixerSwitch switchMixer(const MixerSides &s, bool soloOn, bool leftSoloed, bool rightSoloed);

// Toggles linkEnable; returns true when the pair is linked now.
bool switchOutput(const OutputSides &s);

} // namespace LinkMerge
