#pragma once

// Linked output strip: one fader and value edit act on both sides.

#include "strips/OutputStripBase.h"

namespace Ui { class Output; }

class Output : public OutputStripBase
{
    Q_OBJECT
public:
    explicit Output(QWidget *parent = nullptr);
    ~Output() override;

    // Position 0..90 (90 is 0 dB, 0 is "-∞"); emits VolumeChanged when the fader moves.
    void setVolume(int position);

private slots:
    void on_verticalSliderLR_valueChanged(int value);
    void VolumeEditinfo();

private:
    Ui::Output *ui;
    TypedFader *m_fader;
};
