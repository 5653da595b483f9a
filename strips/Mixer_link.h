#pragma once

// Linked mixer strip: one fader (up to +12 dB), value edit and SOLO, MUTE
// and ANTI button act on both sides; it keeps both pan knobs.

#include "strips/MixerStripBase.h"

namespace Ui { class Mixer_link; }

class Mixer_link : public MixerStripBase
{
    Q_OBJECT
public:
    explicit Mixer_link(QWidget *parent = nullptr);
    ~Mixer_link() override;

    // Position 0..102; a move emits VolumeChanged for Slider_L, then Slider_R.
    void setVolume(int position);
    void setSOLOEnable(bool on);
    void setMUTEEnable(bool on);
    void setANTIEnable(bool on);

private slots:
    void on_verticalSlider_LR_valueChanged(int value);
    void VolumeEditinfo();
    void on_pushButton_ANTI_clicked();
    void on_pushButton_MUTE_clicked();
    void on_pushButton_SOLO_clicked();

private:
    Ui::Mixer_link *ui;
    TypedFader *m_fader;
};
