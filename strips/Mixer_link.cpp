/*
 * Linked mixer strip: one fader drives both sides through MixerStripBase, and the SOLO, MUTE and
 * ANTI buttons report their clicks with PButtonClicked while their looks and the mute state are
 * set from outside. The constructor builds the form before it creates the fader and calls
 * initMixer, because both take widgets of the form.
 */
#include "strips/Mixer_link.h"
#include "ui_Mixer_link.h"

#include "strips/StyleSheets.h"
#include "strips/TypedFader.h"

Mixer_link::Mixer_link(QWidget *parent)
    : MixerStripBase(true, parent)
    , ui(new Ui::Mixer_link)
{
    ui->setupUi(this);
    // The 102 matches the 0..102 position range that setVolume accepts.
    m_fader = new TypedFader(ui->verticalSlider_LR, ui->lablevolume_LR, 102, this);
    // The same fader is passed for both sides, which is what makes this strip linked.
    initMixer(ui->lineEdit, ui->balanceL, ui->balanceR, -50, 50,
              {ui->progressBar_L, ui->VUBar_gain_L, ui->overload_IN_L, ui->overload_OUT_L},
              {ui->progressBar_R, ui->VUBar_gain_R, ui->overload_IN_R, ui->overload_OUT_R},
              m_fader, m_fader);
    connect(ui->lablevolume_LR, &QLineEdit::editingFinished, this, &Mixer_link::VolumeEditinfo);
}

Mixer_link::~Mixer_link()
{
    delete ui;
}

void Mixer_link::setVolume(int position)
{
    m_fader->setPosition(position);
}

void Mixer_link::setSOLOEnable(bool on)
{
    ui->pushButton_SOLO->setStyleSheet(on ? StyleSheet_SOLO_on : StyleSheet_SOLO_off);
}

void Mixer_link::setMUTEEnable(bool on)
{
    // Only the stored mute state of both sides changes here; the output meters read it when the
    // next input levels arrive.
    setSideMuted(Left, on);
    setSideMuted(Right, on);
    ui->pushButton_MUTE->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void Mixer_link::setANTIEnable(bool on)
{
    ui->pushButton_ANTI->setStyleSheet(on ? StyleSheet_ANTI_on : StyleSheet_ANTI_off);
}

void Mixer_link::on_verticalSlider_LR_valueChanged(int value)
{
    // The one fader counts as Left, and faderMoved emits the change for Slider_L and then for
    // Slider_R.
    faderMoved(Left, value);
}

void Mixer_link::VolumeEditinfo()
{
    m_fader->commit();
}

void Mixer_link::on_pushButton_ANTI_clicked()
{
    emit PButtonClicked(PButtonID_ANTI);
}

void Mixer_link::on_pushButton_MUTE_clicked()
{
    emit PButtonClicked(PButtonID_MUTE);
}

void Mixer_link::on_pushButton_SOLO_clicked()
{
    emit PButtonClicked(PButtonID_SOLO);
}
