#pragma once

// Strip of one analog input channel: name edit, gain knob with typed gain
// edit, buttons MON, 48V, INST, SOLO, MUTE, Ø, and a 60-step meter with
// overload lamp and peak text.
//
// Usage (console):
//     connect(ui->IN1, &Input::PButtonClicked, this, &Console::deal_IN1_PButtonClicked);
//     connect(ui->IN1, &Input::VolumeChanged, this, &Console::deal_IN1_VolumeChanged);
//     connect(ui->IN1, &Input::savelineEdit, this, &Console::deal_IN1_TextClicked);
//     ui->IN1->setGain(12); ui->IN1->setMUTEEnable(true); ui->IN1->setVUMeter(-20);
// A click never changes a button's look: the console calls the setter.

#include "strips/InputStripBase.h"

namespace Ui {
class Input;
}

class Input : public InputStripBase
{
    Q_OBJECT
public:
    enum PButton_ID {
        PButtonID_MONI = 1,
        PButtonID_P48V = 2,
        PButtonID_INST = 3,
        PButtonID_SOLO = 4,
        PButtonID_MUTE = 5,
        PButtonID_ANTI = 6,
    };
    Q_ENUM(PButton_ID)

    explicit Input(QWidget *parent = nullptr);
    ~Input() override;

signals:
    void PButtonClicked(Input::PButton_ID PButtonID);
    void VolumeChanged(int volume);

protected:
    void emitButton(int number) override;
    void emitGain(int gain) override;

private:
    Ui::Input *ui;
};
