/*
 * Builds the unlinked loopback strip: each side gets its own TypedFader, value edit and MUTE
 * button, wired to the base strip the way the linked strip wires its single set, with the side
 * named in every call. Slider moves go to faderMoved with Slider_L or Slider_R, finished edits
 * commit that side's fader, and MUTE clicks emit PButtonClicked with that side's id.
 */
#include "strips/Loopback_un.h"
#include "ui_Loopback_un.h"

#include "strips/StyleSheets.h"
#include "strips/TypedFader.h"

Loopback_un::Loopback_un(QWidget *parent)
    : OutputSideStrip(parent)
    , ui(new Ui::Loopback_un)
{
    ui->setupUi(this);
    m_faderL = new TypedFader(ui->verticalSliderL, ui->lablevolume_L, 90, this);
    m_faderR = new TypedFader(ui->verticalSliderR, ui->lablevolume_R, 90, this);
    // Each fader is passed for its own side only, so moving one leaves the other side alone; the
    // look and menu notes differ from the linked strip's.
    initOutputSide(ui->lineEdit, ui->toolButton, SourceMenu::Look{5, 36}, MenuNotes{false, false},
                   {ui->progressBar_L, ui->VUBar_gain_L, ui->overload_IN_L, ui->overload_OUT_L},
                   {ui->progressBar_R, ui->VUBar_gain_R, ui->overload_IN_R, ui->overload_OUT_R},
                   m_faderL, m_faderR);
    connect(ui->lablevolume_L, &QLineEdit::editingFinished, this, &Loopback_un::VolumeEditinfo_L);
    connect(ui->lablevolume_R, &QLineEdit::editingFinished, this, &Loopback_un::VolumeEditinfo_R);
}

Loopback_un::~Loopback_un()
{
    delete ui;
}

void Loopback_un::setVolume_L(int position)
{
    m_faderL->setPosition(position);
}

void Loopback_un::setVolume_R(int position)
{
    m_faderR->setPosition(position);
}

void Loopback_un::setMUTEEnable_L(bool on)
{
    // Only this side is muted and only its button restyled; the right side keeps its state.
    setSideMuted(Left, on);
    ui->pushButton_MUTE_L->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void Loopback_un::setMUTEEnable_R(bool on)
{
    setSideMuted(Right, on);
    ui->pushButton_MUTE_R->setStyleSheet(on ? StyleSheet_MUTE_on : StyleSheet_MUTE_off);
}

void Loopback_un::on_pushButton_MUTE_L_clicked()
{
    emit PButtonClicked(PButtonID_MUTE_L);
}

void Loopback_un::on_pushButton_MUTE_R_clicked()
{
    emit PButtonClicked(PButtonID_MUTE_R);
}

void Loopback_un::on_verticalSliderL_valueChanged(int value)
{
    faderMoved(Pusgbar_ID::Slider_L, m_faderL, value);
}

void Loopback_un::on_verticalSliderR_valueChanged(int value)
{
    faderMoved(Pusgbar_ID::Slider_R, m_faderR, value);
}

void Loopback_un::VolumeEditinfo_L()
{
    m_faderL->commit();
}

void Loopback_un::VolumeEditinfo_R()
{
    m_faderR->commit();
}
