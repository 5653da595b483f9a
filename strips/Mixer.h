#pragma once

// Unlinked mixer strip: each side has its own fader (up to +12 dB), value
// edit, pan knob and SOLO, MUTE and ANTI (phase invert) buttons.

#include "strips/MixerStripBase.h"

namespace Ui { class Mixer; }

class Mixer : public MixerStripBase
{
    Q_OBJECT
public:
    explicit Mixer(QWidget *parent = nullptr);
    ~Mixer() override;

    // Position 0..102 (90 is 0 dB, 102 is +12 dB, 0 is "-∞"); emits
    // VolumeChanged when the fader moves.
    void setVolume_L(int position);
    void setVolume_R(int position);
    void setSOLOEnable_L(bool on);
    void setSOLOEnable_R(bool on);
    // MUTE also silences the side in the output meters from their next update.
    void setMUTEEnable_L(bool on);
    void setMUTEEnable_R(bool on);
    void setANTIEnable_L(bool on);
    void setANTIEnable_R(bool on);

private slots:
    void on_pushButton_SOLO_L_clicked();
    void on_pushButton_SOLO_R_clicked();
    void on_pushButton_MUTE_L_clicked();
    void on_pushButton_MUTE_R_clicked();
    void on_pushButton_ANTI_L_clicked();
    void on_pushButton_ANTI_R_clicked();
    void on_verticalSlider_L_valueChanged(int value);
    void on_verticalSlider_R_valueChanged(int value);
    void VolumeEditinfo_L();
    void VolumeEditinfo_R();

private:
    Ui::Mixer *ui;
    TypedFader *m_faderL;
    TypedFader *m_faderR;
};
