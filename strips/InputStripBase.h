#pragma once

// What the two input strips (Input, InputMobile) share: the six channel
// buttons and their looks, the gain knob with its typed edit, and one or two
// 60-step meters with overload lamp and peak hold.
//
// A derived strip builds its form, then calls initInputStrip(meters) with the
// widgets of each meter side; buttons, knob and edits are found by their
// object names. It declares its own PButton_ID enum and PButtonClicked and
// VolumeChanged signals and implements emitButton() and emitGain().

#include "strips/StripBase.h"

#include <array>

class GainKnobControl;
class LevelMeter;
class MeterBar;
class OverloadLamp;
class QLabel;
class QPushButton;

class InputStripBase : public StripBase
{
    Q_OBJECT
public:
    // Button looks; the console keeps the states.
    void setMONIEnable(bool on);
    void setP48VEnable(bool on);
    void setINSTEnable(bool on);
    void setSOLOEnable(bool on);
    void setMUTEEnable(bool on);
    void setANTIEnable(bool on);
    // Hides the INST button for good (its look can still be set).
    void hideINST();

    // Shows the gain (0..20 dB; clamped), moves the knob; the strip emits
    // VolumeChanged when the knob really moved.
    void setGain(int gain);
    int gain() const;

    // Left (or only) meter: level in whole dB, -100 marks an overload.
    void setVUMeter(int level);
    void resetVUMeter();
    void setOverload_IN(bool lit);
    void setPeakText(int peak);

    LevelMeter *meter(int side) const { return m_meters[side].meter; }
    OverloadLamp *lamp(int side) const { return m_meters[side].lamp; }

protected:
    struct MeterWidgets
    {
        MeterBar *bar;
        MeterBar *lamp;
        QLabel *peakText;
    };

    explicit InputStripBase(QWidget *parent = nullptr);

    void initInputStrip(const QList<MeterWidgets> &meters, const QList<QLabel *> &scaleLabels);

    // Button ids are the same numbers in both strips: MONI 1 .. ANTI 6.
    enum ButtonNumber { MONI = 1, P48V, INST, SOLO, MUTE, ANTI };
    virtual void emitButton(int number) = 0;
    virtual void emitGain(int gain) = 0;

    // Second meter side (InputMobile).
    void setVUMeterSide(int side, int level);
    void resetVUMeterSide(int side);
    void setOverloadSide(int side, bool lit);
    void setPeakTextSide(int side, int peak);
    void overloadTimeoutSide(int side);
    void peakTimeoutSide(int side);

protected slots:
    // Auto-connected to the form's buttons by name.
    void on_pushButton_MONI_clicked();
    void on_pushButton_P48V_clicked();
    void on_pushButton_INST_clicked();
    void on_pushButton_SOLO_clicked();
    void on_pushButton_MUTE_clicked();
    void on_pushButton_ANTI_clicked();

    void Gain_knob_balanceChanged(int value);
    void VolumeEditinfo();
    void deal_TimerOverload_timeout();
    void deal_timer_maxVU_timeout();

private:
    QPushButton *button(const char *name) const;

    struct Meter
    {
        LevelMeter *meter = nullptr;
        OverloadLamp *lamp = nullptr;
    };
    std::array<Meter, 2> m_meters;
    GainKnobControl *m_gain = nullptr;
};
