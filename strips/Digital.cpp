/*
 * Builds the eight-channel ADAT strip from its form and hands eight meters, eight lamps and a
 * four-entry source table to initAdat, which holds all behaviour. The IN56 and Playback56 entries
 * stay out of the menu but carry the same 1-8 labels, so when setOutChannel_Halcor gets those
 * codes, the button still shows a block name.
 */
#include "strips/Digital.h"
#include "ui_Digital.h"

Digital::Digital(QWidget *parent)
    : AdatStrip(parent)
    , ui(new Ui::Digital)
{
    ui->setupUi(this);
    initAdat(QStringLiteral("Digital"), ui->lineEdit, ui->toolButton,
             ui->verticalSliderADAT, ui->lablevolume_ADAT,
             {ui->progressBar_ADAT1, ui->progressBar_ADAT2, ui->progressBar_ADAT3, ui->progressBar_ADAT4,
              ui->progressBar_ADAT5, ui->progressBar_ADAT6, ui->progressBar_ADAT7, ui->progressBar_ADAT8},
             {ui->overload_ADAT1, ui->overload_ADAT2, ui->overload_ADAT3, ui->overload_ADAT4,
              ui->overload_ADAT5, ui->overload_ADAT6, ui->overload_ADAT7, ui->overload_ADAT8},
             {{OUTmode_Halcor_IN12, QStringLiteral("Input 1-8"), QStringLiteral("输入 1-8"), true},
              {OUTmode_Halcor_IN56, QStringLiteral("Input 1-8"), QStringLiteral("输入 1-8"), false},
              {OUTmode_Halcor_Playback12, QStringLiteral("Playback 1-8"), QStringLiteral("播放 1-8"), true},
              {OUTmode_Halcor_Playback56, QStringLiteral("Playback 1-8"), QStringLiteral("播放 1-8"), false}},
             64);
}

Digital::~Digital()
{
    delete ui;
}
