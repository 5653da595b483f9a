/*
 * Builds the four-channel ADAT strip: four meters and lamps, and four source blocks all offered in
 * the menu, each with its own label so a chosen entry maps back to exactly one code. Menu items
 * get a padding of 39 here, against 64 on Digital.
 */
#include "strips/Digital_L.h"
#include "ui_Digital_L.h"

Digital_L::Digital_L(QWidget *parent)
    : AdatStrip(parent)
    , ui(new Ui::Digital_L)
{
    ui->setupUi(this);
    initAdat(QStringLiteral("Digital_L"), ui->lineEdit, ui->toolButton,
             ui->verticalSliderADAT, ui->lablevolume_ADAT,
             {ui->progressBar_ADAT1, ui->progressBar_ADAT2, ui->progressBar_ADAT3, ui->progressBar_ADAT4},
             {ui->overload_ADAT1, ui->overload_ADAT2, ui->overload_ADAT3, ui->overload_ADAT4},
             {{OUTmode_Halcor_IN12, QStringLiteral("Input 1-4"), QStringLiteral("输入 1-4"), true},
              {OUTmode_Halcor_IN56, QStringLiteral("Input 5-8"), QStringLiteral("输入 5-8"), true},
              {OUTmode_Halcor_Playback12, QStringLiteral("Playback 1-4"), QStringLiteral("播放 1-4"), true},
              {OUTmode_Halcor_Playback56, QStringLiteral("Playback 5-8"), QStringLiteral("播放 5-8"), true}},
             39);
}

Digital_L::~Digital_L()
{
    delete ui;
}
