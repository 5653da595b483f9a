#pragma once

// Unlinked output strip: each side has its own fader and value edit.

#include "strips/OutputStripBase.h"

namespace Ui { class Output_un; }

class Output_un : public OutputStripBase
{
    Q_OBJECT
public:
    explicit Output_un(QWidget *parent = nullptr);
    ~Output_un() override;

    // Position 0..90 (90 is 0 dB, 0 is "-∞"); emits VolumeChanged when the fader moves.
    void setVolume_L(int position);
    void setVolume_R(int position);

private slots:
    void on_verticalSliderL_valueChanged(int value);
    void on_verticalSliderR_valueChanged(int value);
    void VolumeEditinfo_L();
    void VolumeEditinfo_R();

private:
    Ui::Output_un *ui;
    TypedFader *m_faderL;
    TypedFader *m_faderR;
};
