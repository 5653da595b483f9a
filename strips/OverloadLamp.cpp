#include "strips/OverloadLamp.h"

#include "strips/MeterBar.h"
#include "strips/StyleSheets.h"

#include <QProgressBar>
#include <QTimer>

OverloadLamp::OverloadLamp(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &OverloadLamp::expire);
}

OverloadLamp::~OverloadLamp() = default;

void OverloadLamp::addLamp(QProgressBar *lamp)
{
    if (!lamp || m_lamps.contains(lamp))
        return;
    prepare(lamp);
    m_lamps.append(lamp);
}

void OverloadLamp::prepare(QProgressBar *lamp)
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

void OverloadLamp::trigger(QProgressBar *lamp)
{
    setLit(lamp, true);
    m_timer->start(HoldMs);
}

void OverloadLamp::setLit(bool lit)
{
    for (QProgressBar *lamp : qAsConst(m_lamps))
        setLit(lamp, lit);
}

void OverloadLamp::setLit(QProgressBar *lamp, bool lit)
{
    if (!lamp)
        return;
    // A lamp already in that state is left alone (an overload stream keeps
    // a lit lamp lit without repainting it). The strips' lamps are meter
    // bars: repainted opaquely from their pictures with the window's next
    // paint, not on the spot over everything beneath them.
    const int value = lit ? 1 : 0;
    if (lamp->value() == value)
        return;
    if (auto *bar = qobject_cast<MeterBar *>(lamp))
        bar->showValue(value);
    else
        lamp->setValue(value);
}

bool OverloadLamp::isLit() const
{
    for (QProgressBar *lamp : m_lamps) {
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
