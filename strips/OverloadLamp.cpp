#include "strips/OverloadLamp.h"

#include "strips/MeterBar.h"
#include "strips/StyleSheets.h"

#include <QTimer>

OverloadLamp::OverloadLamp(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &OverloadLamp::expire);
}

OverloadLamp::~OverloadLamp() = default;

void OverloadLamp::addLamp(MeterBar *lamp)
{
    if (!lamp || m_lamps.contains(lamp))
        return;
    prepare(lamp);
    // Opaque once on screen, lit or not: a peak text beneath an input
    // strip's lamp repaints alone.
    lamp->takePicturesWhenPainted();
    m_lamps.append(lamp);
}

void OverloadLamp::prepare(MeterBar *lamp)
{
    if (!lamp)
        return;
    lamp->setStyleSheet(StyleSheet_METER_lamp);
    lamp->setTextVisible(false);
    lamp->setRange(0, 1);
    lamp->setValue(0);
}

void OverloadLamp::trigger()
{
    setLit(true);
    m_timer->start(HoldMs);
}

void OverloadLamp::trigger(MeterBar *lamp)
{
    setLit(lamp, true);
    m_timer->start(HoldMs);
}

void OverloadLamp::setLit(bool lit)
{
    for (MeterBar *lamp : qAsConst(m_lamps))
        setLit(lamp, lit);
}

void OverloadLamp::setLit(MeterBar *lamp, bool lit)
{
    if (!lamp)
        return;
    // A lamp already in that state is left alone (an overload stream keeps
    // a lit lamp lit without repainting it).
    lamp->showValue(lit ? 1 : 0);
}

bool OverloadLamp::isLit() const
{
    for (MeterBar *lamp : m_lamps) {
        if (lamp->value() == 1)
            return true;
    }
    return false;
}

void OverloadLamp::expire()
{
    setLit(false);
    m_timer->stop();
}
