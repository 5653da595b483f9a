#pragma once

// Strip of the stereo input fed by a mobile device ("Mobile IN"): as Input,
// with a second meter (the _2 operations) and only SOLO, MUTE and Ø shown.
//
// Usage (console): as Input, plus setVUMeter_2 / resetVUMeter_2 for the
// right side:
//     connect(ui->INMobile, &InputMobile::PButtonClicked, this, &Console::deal_INM_PButtonClicked);
//     ui->INMobile->setVUMeter(l); ui->INMobile->setVUMeter_2(r);

#include "strips/InputStripBase.h"

namespace Ui {
class InputMobile;
}

class InputMobile : public InputStripBase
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

    explicit InputMobile(QWidget *parent = nullptr);
    ~InputMobile() override;

    // Right meter.
    void setVUMeter_2(int level);
    void resetVUMeter_2();
    void setOverload_IN_2(bool lit);
    void setPeakText_2(int peak);

signals:
    void PButtonClicked(InputMobile::PButton_ID PButtonID);
    void VolumeChanged(int volume);

protected:
    void emitButton(int number) override;
    void emitGain(int gain) override;

private slots:
    void deal_TimerOverload_timeout_2();
    void deal_timer_maxVU_timeout_2();

private:
    Ui::InputMobile *ui;
};
