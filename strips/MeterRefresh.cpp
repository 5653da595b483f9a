#include "strips/MeterRefresh.h"

#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
// One per program, owned by the application object.
QPointer<MeterRefresh> s_refresh;
}

MeterRefresh::MeterRefresh()
    : QObject(QCoreApplication::instance())
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &MeterRefresh::frame);
}

MeterRefresh *MeterRefresh::instance()
{
    if (!s_refresh)
        s_refresh = new MeterRefresh;
    return s_refresh;
}

void MeterRefresh::schedule(LevelMeter *meter)
{
    MeterRefresh *self = instance();
    self->m_pending.push_back(meter);
    if (!self->m_timer->isActive()) {
        const qint64 interval = 1000 / FramesPerSecond;
        const qint64 since = self->m_sinceFrame.isValid() ? self->m_sinceFrame.elapsed() : interval;
        self->m_timer->start(int(std::max<qint64>(0, interval - since)));
    }
}

void MeterRefresh::cancel(LevelMeter *meter)
{
    if (!s_refresh)
        return;
    auto &v = s_refresh->m_pending;
    v.erase(std::remove(v.begin(), v.end(), meter), v.end());
}

void MeterRefresh::showNow()
{
    instance()->frame();
}

void MeterRefresh::frame()
{
    m_timer->stop();
    if (m_pending.empty())
        return;
    m_sinceFrame.start();
    // showState() never schedules, so the list stays as it is while we walk it.
    std::vector<LevelMeter *> pending;
    pending.swap(m_pending);
    for (LevelMeter *meter : pending)
        meter->showState();
    pending.clear();
    if (m_pending.empty())
        m_pending.swap(pending);   // keep the capacity
}
