/*
 * Builds an unlinked stereo strip on MixerStripBase. The form's two sliders and value edits become
 * TypedFaders of positions 0..102. The meters, lamps, pan knobs and faders are handed to
 * initMixer(), which then drives the metering and pans. Button clicks only emit PButtonClicked,
 * and a button's look changes only through the set...Enable_ calls. Slider moves go on to
 * faderMoved().
 */
#include "strips/Mixer.h"
#include "ui_Mixer.h"

#include "strips/StyleSheets.h"
#include "strips/TypedFader.h"

Mixer::Mixer(QWidget *parent)
    : MixerStripBase(false, parent)
    , ui(new Ui::Mixer)
{
    ui->setupUi(this);
    // 102 is the highest fader position, +12 dB by the header's scale.
    m_faderL = new TypedFader(ui->verticalSlider_L, ui->lablevolume_L, 102, this);
    m_faderR = new TypedFader(ui->verticalSlider_R, ui->lablevolume_R, 102, this);
    // Both knobs default to 0, and a knob standing at 0 gives a share of 50 in initMixer(). Each
    // list hands the side's bars and lamps in the order SideWidgets takes them.
    initMixer(ui->lineEdit, ui->balanceL, ui->balanceR, 0, 0,
              {ui->progressBar_L, ui->VUBar_gain_L, ui->overload_IN_L, ui->overload_OUT_L},
              {ui->progressBar_R, ui->VUBar_gain_R, ui->overload_IN_R, ui->overload_OUT_R},
              m_faderL, m_faderR);
    // A typed value is applied only when editing ends (Return pressed or focus lost), through the
    // fader's commit().
    connect(ui->lablevolume_L, &QLineEdit::editingFinished, this, &Mixer::VolumeEditinfo_L);
    connect(ui->lablevolume_R, &QLineEdit::editingFinished, this, &Mixer::VolumeEditinfo_R);
}

Mixer::~Mixer()
{
    delete ui;
}

void Mixer::setVolume_L(int position)
{
    m_faderL->setPosition(position);
}

void Mixer::setVolume_R(int position)
{
    m_faderR->setPosition(position);
}

// SOLO only restyles the button; nothing here changes the meters.
void Mixer::setSOLOEnable_L(bool on)
{
    ui->pushButton_SOLO_L->setStyleSheet(on ? StyleSheet_SOLO_on : StyleSheet_SOLO_off);
}

void Mixer::setSOLOEnable_R(bool on)
{
    ui->pushButton_SOLO_R->setStyleSheet(on ? StyleSheet_SOLO_on : StyleSheet_SOLO_off);
}

void Mixer::setMUTEEnable_L(bool on)
{
    // setSideMuted() makes the output meters count this side as silent from their next update; the
    // style only shows it.
    setSideMuted(Left, on);
    ui->pushButton_MUTE_L->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void Mixer::setMUTEEnable_R(bool on)
{
    setSideMuted(Right, on);
    ui->pushButton_MUTE_R->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void Mixer::setANTIEnable_L(bool on)
{
    ui->pushButton_ANTI_L->setStyleSheet(on ? StyleSheet_ANTI_on : StyleSheet_ANTI_off);
}

void Mixer::setANTIEnable_R(bool on)
{
    ui->pushButton_ANTI_R->setStyleSheet(on ? StyleSheet_ANTI_on : StyleSheet_ANTI_off);
}

// A click only reports the button; its look stays until setSOLOEnable_L() is called.
void Mixer::on_pushButton_SOLO_L_clicked()
{
    emit PButtonClicked(PButtonID_SOLO_L);
}

void Mixer::on_pushButton_SOLO_R_clicked()
{
    emit PButtonClicked(PButtonID_SOLO_R);
}

void Mixer::on_pushButton_MUTE_L_clicked()
{
    emit PButtonClicked(PButtonID_MUTE_L);
}

void Mixer::on_pushButton_MUTE_R_clicked()
{
    emit PButtonClicked(PButtonID_MUTE_R);
}

void Mixer::on_pushButton_ANTI_L_clicked()
{
    emit PButtonClicked(PButtonID_ANTI_L);
}

void Mixer::on_pushButton_ANTI_R_clicked()
{
    emit PButtonClicked(PButtonID_ANTI_R);
}

// The strip is unlinked, so faderMoved() emits VolumeChanged for this side alone and passes the
// position to its TypedFader.
void Mixer::on_verticalSlider_L_valueChanged(int value)
{
    faderMoved(Left, value);
}

void Mixer::on_verticalSlider_R_valueChanged(int value)
{
    faderMoved(Right, value);
}

void Mixer::VolumeEditinfo_L()
{
    m_faderL->commit();
}

void Mixer::VolumeEditinfo_R()
{
    m_faderR->commit();
}
