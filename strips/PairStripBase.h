#pragma once

// What the stereo-pair strips share (the mixer strips Mixer, Mixer_link and
// the output-side strips Loopback, Loopback_un, Output, Output_un): the name
// edit, the link button, the fader(s) with their value edits, and per side a
// 90-step input meter and a second meter (output or post-fader) with one
// overload lamp each.
//
// A derived strip builds its form, creates its TypedFader(s) and calls
// initPair(); a linked strip passes the same fader for both sides. It then
// groups the lamps with their hold timers as it needs (OverloadLamp) and
// attaches the input lamp group to inputMeter(side).

#include "strips/StripBase.h"
#include "strips/StripIdentifiers.h"

class LevelMeter;
class MeterBar;
class QLineEdit;
class TypedFader;

class PairStripBase : public StripBase
{
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1 };

    // Light (true) or darken (false) one lamp; the hold timers are not touched.
    void setOverload_IN_L(bool lit);
    void setOverload_IN_R(bool lit);
    void setOverload_OUT_L(bool lit);
    void setOverload_OUT_R(bool lit);

signals:
    void LinkSignal();
    void PButtonClicked(PButton_ID PButtonID);
    void VolumeChanged(Pusgbar_ID PusgbarID, int volume);

protected:
    struct SideWidgets
    {
        MeterBar *inputBar;
        MeterBar *outputBar;    // output meter (mixer) or post-fader meter
        MeterBar *inputLamp;
        MeterBar *outputLamp;
    };

    // logLinkClick: write "按下" to the log when the link button is clicked.
    PairStripBase(bool logLinkClick, QWidget *parent);

    // Fonts of the scale numbers and value edits, the name edit, and both
    // meters of each side (empty, lamps dark).
    void initPair(QLineEdit *nameEdit, const SideWidgets &left, const SideWidgets &right,
                  TypedFader *leftFader, TypedFader *rightFader);

    LevelMeter *inputMeter(Side side) const { return m_side[side].input; }
    LevelMeter *outputMeter(Side side) const { return m_side[side].output; }
    MeterBar *inputLamp(Side side) const { return m_side[side].inputLamp; }
    MeterBar *outputLamp(Side side) const { return m_side[side].outputLamp; }
    TypedFader *fader(Side side) const { return m_side[side].fader; }

private slots:
    void on_pushButton_link_clicked();

private:
    struct SideParts
    {
        LevelMeter *input = nullptr;
        LevelMeter *output = nullptr;
        MeterBar *inputLamp = nullptr;
        MeterBar *outputLamp = nullptr;
        TypedFader *fader = nullptr;
    };

    bool m_logLinkClick;
    SideParts m_side[2];
};
