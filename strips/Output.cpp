/*
 * Linked output strip: one fader with its value edit drives both sides of OutputSideStrip, and the
 * HP, LINEOUT and AUX buttons are handed to OutputStripBase. The form is built first, because the
 * buttons, the fader and the side setup all take its widgets.
 */
#include "strips/Output.h"
#include "ui_Output.h"

#include "strips/TypedFader.h"

Output::Output(QWidget *parent)
    : OutputStripBase(parent)
    , ui(new Ui::Output)
{
    ui->setupUi(this);
    initOutputButtons(ui->pushButton_HP, ui->pushButton_LINEOUT, ui->pushButton_AUX);
    m_fader = new TypedFader(ui->verticalSliderLR, ui->lablevolume_LR, 90, this);
    initOutputSide(ui->lineEdit, ui->toolButton, SourceMenu::Look{3, 38}, MenuNotes{true, true},
                   {ui->progressBar_L, ui->VUBar_gain_L, ui->overload_IN_L, ui->overload_OUT_L},
                   {ui->progressBar_R, ui->VUBar_gain_R, ui->overload_IN_R, ui->overload_OUT_R},
                   m_fader, m_fader);
    connect(ui->lablevolume_LR, &QLineEdit::editingFinished, this, &Output::VolumeEditinfo);
}

Output::~Output()
{
    delete ui;
}

void Output::setVolume(int position)
{
    m_fader->setPosition(position);
}

void Output::on_verticalSliderLR_valueChanged(int value)
{
    // Reported as Slider_LR, so there is one change for both sides.
    faderMoved(Pusgbar_ID::Slider_LR, m_fader, value);
}

void Output::VolumeEditinfo()
{
    m_fader->commit();
}
