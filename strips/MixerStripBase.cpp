/*
 * Shared logic of linked and unlinked mixer strips. It gives each side an input and an output hold
 * lamp, keeps the pan shares in step with the knobs, and turns input levels into output meter
 * positions. A level goes through updateInput() into the side's position x. computeOutput() then
 * mixes both sides' linear gains by their shares. The fader gain is applied before the mix when
 * the strip is unlinked and after it when linked.
 */
#include "strips/MixerStripBase.h"

#include "device/DbTables.h"
#include "strips/Balance.h"
#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
#include "strips/TypedFader.h"

#include <QLineEdit>
#include <algorithm>

namespace {
// Meter position of 0 dB: x minus 90 is the level in dB, and an output above it lights the output
// lamp.
constexpr int FullScale = 90;
}

MixerStripBase::MixerStripBase(bool linked, QWidget *parent)
    : PairStripBase(!linked, parent)
    , m_linked(linked)
{
}

void MixerStripBase::initMixer(QLineEdit *nameEdit, Balance *balanceL, Balance *balanceR,
                               int defaultL, int defaultR,
                               const SideWidgets &left, const SideWidgets &right,
                               TypedFader *leftFader, TypedFader *rightFader)
{
    initPair(nameEdit, left, right, leftFader, rightFader);

    Balance *balances[2] = {balanceL, balanceR};
    for (Side s : {Left, Right}) {
        SideState &side = m_side[s];
        // Both hold lamps are children of the strip. The input one is handed to the input meter,
        // and the output one is triggered in computeOutput().
        side.inputHold = new OverloadLamp(this);
        side.inputHold->addLamp(inputLamp(s));
        side.outputHold = new OverloadLamp(this);
        side.outputHold->addLamp(outputLamp(s));
        inputMeter(s)->setLamp(side.inputHold);
        side.balance = balances[s];
    }

    balanceL->setDefault_value(defaultL);
    balanceR->setDefault_value(defaultR);
    // The shares start as the knobs stand, so meters and knobs agree before
    // the console writes its pans.
    m_side[Left].share = 50 - balanceL->getValue();
    // Knob value v gives shares 50 - v on the left and v + 50 on the right. At 0 both shares are
    // 50; the left knob at -50 gives share 100, keeping all of the left signal on the left output.
    m_side[Right].share = balanceR->getValue() + 50;
    connect(balanceL, &Knob::valueChanged, this, &MixerStripBase::verticalSlider_L_balanceChanged);
    connect(balanceR, &Knob::valueChanged, this, &MixerStripBase::verticalSlider_R_balanceChanged);
}

void MixerStripBase::faderMoved(Side side, int position)
{
    if (m_linked) {
        // A linked strip moves both sides together, so the one position is reported for both.
        emit VolumeChanged(Pusgbar_ID::Slider_L, position);
        emit VolumeChanged(Pusgbar_ID::Slider_R, position);
    } else {
        emit VolumeChanged(side == Left ? Pusgbar_ID::Slider_L : Pusgbar_ID::Slider_R, position);
    }
    fader(side)->sliderChanged(position);
}

void MixerStripBase::verticalSlider_L_balanceChanged(int value)
{
    // Same mapping as initMixer(): value 20 gives share 30, so 70 % of the left signal feeds the
    // right output.
    const int share = 50 - value;
    emit VolumeChanged(Pusgbar_ID::Balance_L, share);
    m_side[Left].share = share;
}

void MixerStripBase::verticalSlider_R_balanceChanged(int value)
{
    const int share = value + 50;
    emit VolumeChanged(Pusgbar_ID::Balance_R, share);
    m_side[Right].share = share;
}

void MixerStripBase::setBalance_L(int share)
{
    // Inverse of the knob mapping: shares are clamped to 0..100, so the knob gets -50..50; share
    // 80 sets it to -30.
    m_side[Left].balance->setValue(50 - std::clamp(share, 0, 100));
}

void MixerStripBase::setBalance_R(int share)
{
    m_side[Right].balance->setValue(std::clamp(share, 0, 100) - 50);
}

void MixerStripBase::updateInput(Side s, int level)
{
    SideState &side = m_side[s];
    // -100 lights the input lamp, fills the bar at once and counts as 0 dB.
    inputMeter(s)->setLevel(level);
    side.x = level == LevelMeter::OverloadLevel ? FullScale : LevelMeter::levelToX(level);
}

void MixerStripBase::computeOutput(Side s)
{
    SideState &own = m_side[s];
    const SideState &other = m_side[s == Left ? Right : Left];

    int gain;
    if (m_linked)
        gain = dBToGain(own.x - FullScale);
    else
        gain = own.x == 0 ? 0 : dBToGain(own.x - FullScale + fader(s)->gainDb());
    if (own.muted)
        gain = 0;
    own.linear = gain;

    // Linear levels reach at most 10000000 (+20 dB), so the products stay
    // within 32 bits.
    const int sum = ((100 - other.share) * other.linear) / 100 + (own.linear * own.share) / 100;
    int c;
    if (m_linked) {
        int d = gainToDB(sum);
        // Linked, the fader gain is added after the mix, and only to a sum above -90 dB, so a sum
        // at or below it is not lifted.
        if (d > -FullScale)
            d += fader(s)->gainDb();
        c = d + FullScale;
    } else {
        c = gainToDB(sum) + FullScale;
    }

    int target;
    // Above 0 dB the output lamp holds and the bar stops at full; otherwise negative positions
    // clamp to 0 before twoPartScale() maps them to the bar.
    if (c > FullScale) {
        own.outputHold->trigger();
        target = FullScale;
    } else {
        target = LevelMeter::twoPartScale(std::max(c, 0));
    }
    outputMeter(s)->moveTo(target);
}

void MixerStripBase::setVUMeter_L(int level)
{
    updateInput(Left, level);
    // The own side goes first so its new linear value is in place when the other side's output
    // mixes it in. Both outputs change because each one mixes both sides.
    computeOutput(Left);
    computeOutput(Right);
}

void MixerStripBase::setVUMeter_R(int level)
{
    updateInput(Right, level);
    computeOutput(Right);
    computeOutput(Left);
}

void MixerStripBase::resetVUMeter()
{
    for (Side s : {Left, Right}) {
        // x and linear go to 0 so the next mix starts from silence on both sides, not from the
        // last levels.
        m_side[s].x = 0;
        m_side[s].linear = 0;
        inputMeter(s)->reset();
        outputMeter(s)->reset();
    }
}
