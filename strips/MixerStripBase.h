#pragma once

// What the two mixer strips (Mixer, Mixer_link) share: the pan knobs, the
// link button, and per side an input meter and an output meter with one
// overload lamp and timer each. The output meters show what the source
// contributes to the left and right outputs of the mix bus, computed from
// the input levels, the fader(s), the pan shares and MUTE.
//
// A derived strip builds its form, creates its TypedFader(s) and calls
// initMixer(); a linked strip passes the same fader for both sides.

#include "strips/StripBase.h"
#include "strips/StripIdentifiers.h"

class Balance;
class LevelMeter;
class OverloadLamp;
class QLineEdit;
class QProgressBar;
class TypedFader;

class MixerStripBase : public StripBase
{
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1 };

    // Pan share 0..100 (100: fully on its own side, 50: centred).
    void setBalance_L(int share);
    void setBalance_R(int share);

    void setOverload_IN_L(bool lit);
    void setOverload_IN_R(bool lit);
    void setOverload_OUT_L(bool lit);
    void setOverload_OUT_R(bool lit);

    // Input level in whole dB (-100 marks an overload); updates the side's
    // input meter, then both output meters.
    void setVUMeter_L(int level);
    void setVUMeter_R(int level);
    // Empties the four meters and forgets the levels; lamps and timers stay.
    void resetVUMeter();

    int panShare(Side side) const { return m_side[side].share; }
    bool isLinked() const { return m_linked; }

signals:
    void LinkSignal();
    void PButtonClicked(PButton_ID PButtonID);
    void VolumeChanged(Pusgbar_ID PusgbarID, int volume);

protected:
    struct SideWidgets
    {
        QProgressBar *inputBar;
        QProgressBar *outputBar;
        QProgressBar *inputLamp;
        QProgressBar *outputLamp;
    };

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
    void on_pushButton_link_clicked();
    void verticalSlider_L_balanceChanged(int value);
    void verticalSlider_R_balanceChanged(int value);

private:
    struct SideState
    {
        LevelMeter *input = nullptr;
        LevelMeter *output = nullptr;
        OverloadLamp *inputLamp = nullptr;
        OverloadLamp *outputLamp = nullptr;
        QProgressBar *inputLampBar = nullptr;
        QProgressBar *outputLampBar = nullptr;
        TypedFader *fader = nullptr;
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
