#pragma once

// Linked loopback strip: one fader, value edit and MUTE act on both sides.

#include "strips/OutputSideStrip.h"

namespace Ui { class Loopback; }

class Loopback : public OutputSideStrip
{
    Q_OBJECT
public:
    explicit Loopback(QWidget *parent = nullptr);
    ~Loopback() override;

    // Position 0..90 (90 is 0 dB, 0 is "-∞"); emits VolumeChanged when the fader moves.
    void setVolume(int position);
    void setMUTEEnable(bool on);

private slots:
    void on_pushButton_MUTE_clicked();
    void on_verticalSliderLR_valueChanged(int value);
    void VolumeEditinfo();

private:
    Ui::Loopback *ui;
    TypedFader *m_fader;
};
