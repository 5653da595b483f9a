/*
 * Output-kind buttons of the output strips: initOutputButtons stores the HP, LINEOUT and AUX
 * buttons and hides AUX, the Enable calls swap their style sheets, and their clicks are reported
 * with PButtonClicked. initOutputButtons must run before any other call, because every method uses
 * the stored buttons.
 */
#include "strips/OutputStripBase.h"

#include "strips/StyleSheets.h"

#include <QPushButton>

OutputStripBase::OutputStripBase(QWidget *parent)
    : OutputSideStrip(parent)
{
}

void OutputStripBase::initOutputButtons(QPushButton *hp, QPushButton *lineOut, QPushButton *aux)
{
    m_hp = hp;
    m_lineOut = lineOut;
    m_aux = aux;
    m_aux->hide();
}

void OutputStripBase::setHPEnable(bool on)
{
    m_hp->setStyleSheet(on ? StyleSheet_HP_on : StyleSheet_HP_off);
}

void OutputStripBase::setLINEOUTEnable(bool on)
{
    m_lineOut->setStyleSheet(on ? StyleSheet_LINEOUT_on : StyleSheet_LINEOUT_off);
}

void OutputStripBase::setLINEOUTEnable_TRS(bool on)
{
    m_lineOut->setStyleSheet(on ? StyleSheet_AUX_on : StyleSheet_AUX_off);
}

void OutputStripBase::setAUXEnable(bool on)
{
    m_aux->setStyleSheet(on ? StyleSheet_AUX_on : StyleSheet_AUX_off);
}

void OutputStripBase::buildOutChannelMenu_Fennic()
{
    // The buttons keep HP's current vertical position. Three 25 by 20 buttons are placed at x 7,
    // 38 and 69, leaving 6 pixels between each pair.
    const int y = m_hp->y();
    m_aux->show();
    m_hp->setGeometry(7, y, 25, 20);
    m_lineOut->setGeometry(38, y, 25, 20);
    m_aux->setGeometry(69, y, 25, 20);
    m_lineOut->setText(QStringLiteral("TRS"));
    m_aux->setText(QStringLiteral("AUX"));
    OutputSideStrip::buildOutChannelMenu_Fennic();
}

void OutputStripBase::on_pushButton_HP_clicked()
{
    emit PButtonClicked(PButtonID_HP);
}

void OutputStripBase::on_pushButton_LINEOUT_clicked()
{
    emit PButtonClicked(PButtonID_LINEOUT);
}

void OutputStripBase::on_pushButton_AUX_clicked()
{
    emit PButtonClicked(PButtonID_AUX);
}
