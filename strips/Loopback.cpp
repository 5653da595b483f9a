/*
 * Builds the linked loopback strip from its form: one TypedFader stands for both sides, MUTE mutes
 * both sides and restyles its button, and the slider, value edit and button pass their input on
 * through faderMoved, the fader's commit and PButtonClicked.
 */
#include "strips/Loopback.h"
#include "ui_Loopback.h"

#include "strips/StyleSheets.h"
#include "strips/TypedFader.h"

Loopback::Loopback(QWidget *parent)
    : OutputSideStrip(parent)
    , ui(new Ui::Loopback)
{
    ui->setupUi(this);
    m_fader = new TypedFader(ui->verticalSliderLR, ui->lablevolume_LR, 90, this);
    // The same fader is given for the left and the right side, which is what links them; each side
    // still gets its own bar, gain bar and two lamps.
    initOutputSide(ui->lineEdit, ui->toolButton, SourceMenu::Look{3, 38}, MenuNotes{true, false},
                   {ui->progressBar_L, ui->VUBar_gain_L, ui->overload_IN_L, ui->overload_OUT_L},
                   {ui->progressBar_R, ui->VUBar_gain_R, ui->overload_IN_R, ui->overload_OUT_R},
                   m_fader, m_fader);
    connect(ui->lablevolume_LR, &QLineEdit::editingFinished, this, &Loopback::VolumeEditinfo);
}

Loopback::~Loopback()
{
    delete ui;
}

void Loopback::setVolume(int position)
{
    m_fader->setPosition(position);
}

void Loopback::setMUTEEnable(bool on)
{
    setSideMuted(Left, on);
    setSideMuted(Right, on);
    ui->pushButton_MUTE->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void Loopback::on_pushButton_MUTE_clicked()
{
    emit PButtonClicked(PButtonID_MUTE);
}

void Loopback::on_verticalSliderLR_valueChanged(int value)
{
    faderMoved(Pusgbar_ID::Slider_LR, m_fader, value);
}

void Loopback::VolumeEditinfo()
{
    m_fader->commit();
}
