/*
 * Binds the two-sided Mobile IN form to InputStripBase: left and right meter widgets and twelve
 * scale labels. Button numbers and gains are re-emitted through its own typed signals, and each _2
 * method forwards to side 1 of the base's meter operations.
 */
#include "strips/InputMobile.h"

#include "ui_InputMobile.h"

InputMobile::InputMobile(QWidget *parent)
    : InputStripBase(parent)
    , ui(new Ui::InputMobile)
{
    ui->setupUi(this);
    initInputStrip({{ui->progressBar, ui->overload_IN, ui->lablevolume_num},
                    {ui->progressBar_2, ui->overload_IN_2, ui->lablevolume_num_2}},
                   {ui->label_keduL1, ui->label_keduL2, ui->label_keduL3, ui->label_keduL4,
                    ui->label_keduL5, ui->label_keduL7, ui->label_keduL1_2, ui->label_keduL2_2,
                    ui->label_keduL3_2, ui->label_keduL4_2, ui->label_keduL5_2, ui->label_keduL7_2});
    // The buttons are hidden after initInputStrip, not removed, so the base's look setters for
    // MONI, P48V and INST still find them.
    ui->pushButton_MONI->hide();
    ui->pushButton_P48V->hide();
    ui->pushButton_INST->hide();
}

InputMobile::~InputMobile()
{
    delete ui;
}

void InputMobile::emitButton(int number)
{
    emit PButtonClicked(PButton_ID(number));
}

void InputMobile::emitGain(int gain)
{
    emit VolumeChanged(gain);
}

void InputMobile::setVUMeter_2(int level) { setVUMeterSide(1, level); }
void InputMobile::resetVUMeter_2() { resetVUMeterSide(1); }
void InputMobile::setOverload_IN_2(bool lit) { setOverloadSide(1, lit); }
void InputMobile::setPeakText_2(int peak) { setPeakTextSide(1, peak); }
void InputMobile::deal_TimerOverload_timeout_2() { overloadTimeoutSide(1); }
void InputMobile::deal_timer_maxVU_timeout_2() { peakTimeoutSide(1); }
