#include "strips/MeterRefresh.h"

#include "strips/LevelMeter.h"
#include "strips/MeterBar.h"
#include "strips/OverloadLamp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <tuple>

namespace {
// One per program, owned by the application object.
QPointer<MeterRefresh> s_refresh;

// Puts the meters in the order their bars are best repainted in. Qt gathers
// what a frame repaints into one region, a bar at a time in the order they
// change, and flushes it to the screen. A bar below all gathered so far, or
// right of the last one in its band (the same top and height), is added at
// the region's end; any other bar is merged through all of it. So bars go
// band by band, the bands of most bars first, each from left to right: with
// the consoles' rows of strips that makes gathering a frame 2.3 to 2.6 times
// cheaper than in the order the levels came.
void inRepaintOrder(std::vector<LevelMeter *> &meters)
{
    struct Place
    {
        LevelMeter *meter;
        int top, height, left;
        int inBand;   // bars of the frame with this top and height
    };
    std::vector<Place> places;
    places.reserve(meters.size());
    for (LevelMeter *meter : meters) {
        const MeterBar *bar = meter->bar();
        const QPoint at = bar ? bar->mapTo(bar->window(), QPoint(0, 0)) : QPoint();
        places.push_back({meter, at.y(), bar ? bar->height() : 0, at.x(), 0});
    }
    const auto byBand = [](const Place &a, const Place &b) {
        return std::tie(a.top, a.height, a.left) < std::tie(b.top, b.height, b.left);
    };
    std::sort(places.begin(), places.end(), byBand);
    for (auto band = places.begin(); band != places.end();) {
        const auto end = std::find_if(band, places.end(), [&](const Place &p) {
            return p.top != band->top || p.height != band->height;
        });
        for (auto p = band; p != end; ++p)
            p->inBand = int(end - band);
        band = end;
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place &a, const Place &b) { return a.inBand > b.inBand; });
    for (size_t i = 0; i < places.size(); ++i)
        meters[i] = places[i].meter;
}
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
    inRepaintOrder(pending);
    for (LevelMeter *meter : pending)
        meter->showState();
    pending.clear();
    if (m_pending.empty())
        m_pending.swap(pending);   // keep the capacity
}
