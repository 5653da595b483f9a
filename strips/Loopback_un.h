#pragma once

// Unlinked loopback strip: each side has its own fader, value edit and MUTE.

#include "strips/OutputSideStrip.h"

namespace Ui { class Loopback_un; }

class Loopback_un : public OutputSideStrip
{
    Q_OBJECT
public:
    explicit Loopback_un(QWidget *parent = nullptr);
    ~Loopback_un() override;

    // Position 0..90 (90 is 0 dB, 0 is "-∞"); emits VolumeChanged when the fader moves.
    void setVolume_L(int position);
    void setVolume_R(int position);
    void setMUTEEnable_L(bool on);
    void setMUTEEnable_R(bool on);

private slots:
    void on_pushButton_MUTE_L_clicked();
    void on_pushButton_MUTE_R_clicked();
    void on_verticalSliderL_valueChanged(int value);
    void on_verticalSliderR_valueChanged(int value);
    void VolumeEditinfo_L();
    void VolumeEditinfo_R();

private:
    Ui::Loopback_un *ui;
    TypedFader *m_faderL;
    TypedFader *m_faderR;
};
