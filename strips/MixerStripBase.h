#pragma once

// What the two mixer strips (Mixer, Mixer_link) share on top of the pair
// strip: the pan knobs, and per side an input lamp and an output lamp with
// a hold timer each. The output meters show what the source contributes to
// the left and right outputs of the mix bus, computed from the input levels,
// the fader(s), the pan shares and MUTE.
//
// A derived strip builds its form, creates its TypedFader(s) and calls
// initMixer(); a linked strip passes the same fader for both sides.

#include "strips/PairStripBase.h"

class Balance;
class OverloadLamp;

class MixerStripBase : public PairStripBase
{
    Q_OBJECT
public:
    // Pan share 0..100 (100: fully on its own side, 50: centred).
    void setBalance_L(int share);
    void setBalance_R(int share);

    // Input level in whole dB (-100 marks an overload); updates the side's
    // input meter, then both output meters.
    void setVUMeter_L(int level);
    void setVUMeter_R(int level);
    // Empties the four meters and forgets the levels; lamps and timers stay.
    void resetVUMeter();

    int panShare(Side side) const { return m_side[side].share; }

protected:
    MixerStripBase(bool linked, QWidget *parent);

    void initMixer(QLineEdit *nameEdit, Balance *balanceL, Balance *balanceR,
                   int defaultL, int defaultR,
                   const SideWidgets &left, const SideWidgets &right,
                   TypedFader *leftFader, TypedFader *rightFader);

    // The fader slots: emit the change (the linked fader as Slider_L, then
    // Slider_R), then update text, position and fader gain.
    void faderMoved(Side side, int position);
    void setSideMuted(Side side, bool muted) { m_side[side].muted = muted; }

private slots:
    void verticalSlider_L_balanceChanged(int value);
    void verticalSlider_R_balanceChanged(int value);

private:
    struct SideState
    {
        OverloadLamp *inputHold = nullptr;    // input lamp and its timer
        OverloadLamp *outputHold = nullptr;   // output lamp and its timer
        Balance *balance = nullptr;
        bool muted = false;
        int x = 0;          // input level + 90, at least 0
        int linear = 0;     // post-fader linear level, 1000000 = 0 dB
        int share = 50;     // pan share 0..100
    };

    void updateInput(Side side, int level);
    void computeOutput(Side side);

    bool m_linked;
    SideState m_side[2];
};
