/*
 * Holds a stereo-pair strip's per-side meters, lamps and faders, and forwards its link button and
 * overload setters. initPair must run once the form and faders exist, because the accessors and
 * the setOverload_* methods read the m_side entries that it fills.
 */
#include "strips/PairStripBase.h"

#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
#include "strips/TypedFader.h"

#include <QDebug>
#include <QLineEdit>

PairStripBase::PairStripBase(bool logLinkClick, QWidget *parent)
    : StripBase(parent)
    , m_logLinkClick(logLinkClick)
{
}

void PairStripBase::initPair(QLineEdit *nameEdit, const SideWidgets &left, const SideWidgets &right,
                             TypedFader *leftFader, TypedFader *rightFader)
{
    QList<QLineEdit *> valueEdits{leftFader->edit()};
    // A linked strip passes one fader for both sides, so its edit is added only once.
    if (rightFader != leftFader)
        valueEdits << rightFader->edit();
    applyFonts(scaleNumberLabels(), valueEdits);
    initNameEdit(nameEdit);

    // Index 0 is Left and 1 is Right, matching the Side enum, so one loop builds both sides.
    const SideWidgets *widgets[2] = {&left, &right};
    TypedFader *faders[2] = {leftFader, rightFader};
    for (int s = 0; s < 2; ++s) {
        SideParts &side = m_side[s];
        side.input = new LevelMeter(LevelMeter::TwoPart90, widgets[s]->inputBar, this);
        side.output = new LevelMeter(LevelMeter::TwoPart90, widgets[s]->outputBar, this);
        side.inputLamp = widgets[s]->inputLamp;
        side.outputLamp = widgets[s]->outputLamp;
        OverloadLamp::prepare(side.inputLamp);
        OverloadLamp::prepare(side.outputLamp);
        side.fader = faders[s];
    }
}

void PairStripBase::on_pushButton_link_clicked()
{
    // Only the logging depends on the constructor flag; the signal is emitted either way.
    if (m_logLinkClick)
        qDebug() << "按下";
    emit LinkSignal();
}

void PairStripBase::setOverload_IN_L(bool lit)
{
    OverloadLamp::setLit(m_side[Left].inputLamp, lit);
}

void PairStripBase::setOverload_IN_R(bool lit)
{
    OverloadLamp::setLit(m_side[Right].inputLamp, lit);
}

void PairStripBase::setOverload_OUT_L(bool lit)
{
    OverloadLamp::setLit(m_side[Left].outputLamp, lit);
}

void PairStripBase::setOverload_OUT_R(bool lit)
{
    OverloadLamp::setLit(m_side[Right].outputLamp, lit);
}
