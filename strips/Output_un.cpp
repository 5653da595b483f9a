/*
 * Unlinked output strip: each side has its own fader and value edit, wired into OutputSideStrip
 * separately, while the output buttons come from OutputStripBase. The form is built first, because
 * the buttons, the faders and the side setup all take its widgets.
 */
#include "strips/Output_un.h"
#include "ui_Output_un.h"

#include "strips/TypedFader.h"

Output_un::Output_un(QWidget *parent)
    : OutputStripBase(parent)
    , ui(new Ui::Output_un)
{
    ui->setupUi(this);
    initOutputButtons(ui->pushButton_HP, ui->pushButton_LINEOUT, ui->pushButton_AUX);
    m_faderL = new TypedFader(ui->verticalSliderL, ui->lablevolume_L, 90, this);
    m_faderR = new TypedFader(ui->verticalSliderR, ui->lablevolume_R, 90, this);
    // Passing two faders keeps the sides apart, so each side's level is shifted by its own fader's
    // gain.
    initOutputSide(ui->lineEdit, ui->toolButton, SourceMenu::Look{5, 38}, MenuNotes{true, false},
                   {ui->progressBar_L, ui->VUBar_gain_L, ui->overload_IN_L, ui->overload_OUT_L},
                   {ui->progressBar_R, ui->VUBar_gain_R, ui->overload_IN_R, ui->overload_OUT_R},
                   m_faderL, m_faderR);
    connect(ui->lablevolume_L, &QLineEdit::editingFinished, this, &Output_un::VolumeEditinfo_L);
    connect(ui->lablevolume_R, &QLineEdit::editingFinished, this, &Output_un::VolumeEditinfo_R);
}

Output_un::~Output_un()
{
    delete ui;
}

void Output_un::setVolume_L(int position)
{
    m_faderL->setPosition(position);
}

void Output_un::setVolume_R(int position)
{
    m_faderR->setPosition(position);
}

void Output_un::on_verticalSliderL_valueChanged(int value)
{
    // Each slider reports under its own id, Slider_L or Slider_R.
    faderMoved(Pusgbar_ID::Slider_L, m_faderL, value);
}

void Output_un::on_verticalSliderR_valueChanged(int value)
{
    faderMoved(Pusgbar_ID::Slider_R, m_faderR, value);
}

void Output_un::VolumeEditinfo_L()
{
    m_faderL->commit();
}

void Output_un::VolumeEditinfo_R()
{
    m_faderR->commit();
}
