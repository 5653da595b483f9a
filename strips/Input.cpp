/*
 * Binds the single-channel input form to InputStripBase with one meter side and six scale labels.
 * It re-emits the base's button numbers and gains through Input's own typed signals.
 */
#include "strips/Input.h"

#include "ui_Input.h"

Input::Input(QWidget *parent)
    : InputStripBase(parent)
    , ui(new Ui::Input)
{
    ui->setupUi(this);
    initInputStrip({{ui->progressBar, ui->overload_IN, ui->lablevolume_num}},
                   {ui->label_keduL1, ui->label_keduL2, ui->label_keduL3, ui->label_keduL4,
                    ui->label_keduL5, ui->label_keduL7});
}

Input::~Input()
{
    delete ui;
}

void Input::emitButton(int number)
{
    // The base numbers MONI 1 to ANTI 6 equal the PButton_ID values, so the cast keeps the
    // meaning.
    emit PButtonClicked(PButton_ID(number));
}

void Input::emitGain(int gain)
{
    emit VolumeChanged(gain);
}
