#include "strips/MeterRefresh.h"

#include "strips/LevelMeter.h"
#include "strips/MeterBar.h"
#include "strips/OverloadLamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace {
// One per program, owned by the application object.
QPointer<MeterRefresh> s_refresh;

struct Place
{
    LevelMeter *meter;
    QWidget *window;
    int top, height, left;   // of the bar in its window
    size_t part;
};

// The meters in the order their bars are best repainted in. Qt gathers what
// a window repaints into one region, a bar at a time in the order they
// change, and flushes it to the screen. A bar below all gathered so far, or
// right of the last one in its band (the same top and height), is added at
// the region's end. A bar whose band overlaps another band is merged through
// all of the region, and splits the rectangles of both bands where they
// overlap (a section of a row framed one pixel lower than its neighbour). So
// the bands of a window are dealt into parts in which no two overlap, each
// part repainted on its own, band by band from the top and each band from
// left to right. With the consoles' rows of strips (two parts) a frame takes
// 6 to 8 % fewer instructions than in one part in the same order (the
// region's unions a fifth of theirs, the flushes of half the rectangles two
// thirds), and about 3 % less time: each part is flushed to the screen on its
// own.
// With outOfView, the meters whose bar and peak text (if any) are out of
// view are left out and added to it instead (a hidden bar is left to
// LevelMeter::showState()). A bar is out of view while its last change is
// unpainted (MeterBar::changePainted()); a peak text is looked at only then.
std::vector<Place> inRepaintOrder(const std::vector<LevelMeter *> &meters, std::vector<LevelMeter *> *outOfView)
{
    std::vector<Place> places;
    places.reserve(meters.size());
    for (LevelMeter *meter : meters) {
        MeterBar *bar = meter->bar();
        if (outOfView && bar && !bar->changePainted() && bar->isVisible()) {
            bool cutOff = true;
            if (meter->peakLabel())
                MeterBar::placeInWindow(meter->peakLabel(), nullptr, &cutOff);
            if (cutOff) {
                outOfView->push_back(meter);
                continue;
            }
        }
        QWidget *window = nullptr;
        const QPoint at = bar ? MeterBar::placeInWindow(bar, &window) : QPoint();
        places.push_back({meter, window, at.y(), bar ? bar->height() : 0, at.x(), 0});
    }
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return std::tie(a.window, a.top, a.height, a.left) < std::tie(b.window, b.top, b.height, b.left);
    });
    // Each band, from the top, goes to the first part whose last band ends
    // above it.
    std::vector<int> partBottoms;   // of the window's last band in each part
    for (auto band = places.begin(); band != places.end();) {
        const auto end = std::find_if(band, places.end(), [&](const Place &p) {
            return p.window != band->window || p.top != band->top || p.height != band->height;
        });
        if (band == places.begin() || band[-1].window != band->window)
            partBottoms.clear();
        size_t part = 0;
        while (part < partBottoms.size() && partBottoms[part] >= band->top)
            ++part;
        if (part == partBottoms.size())
            partBottoms.push_back(0);
        partBottoms[part] = band->top + band->height - 1;
        for (auto p = band; p != end; ++p)
            p->part = part;
        band = end;
    }
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) { return a.part < b.part; });
    return places;
}
}

MeterRefresh::MeterRefresh()
    : QObject(QCoreApplication::instance())
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { frame(); });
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
    self->startFrameTimer();
}

void MeterRefresh::wake()
{
    if (s_refresh && !s_refresh->m_pending.empty())
        s_refresh->startFrameTimer();
}

void MeterRefresh::startFrameTimer()
{
    if (m_timer->isActive())
        return;
    const qint64 interval = 1000 / FramesPerSecond;
    const qint64 since = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : interval;
    m_timer->start(int(std::max<qint64>(0, interval - since)));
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
    instance()->frame(true);
}

void MeterRefresh::frame(bool inViewOrNot)
{
    m_timer->stop();
    if (m_pending.empty())
        return;
    m_sinceFrame.start();
    // Neither showState() nor repainting a window schedules or cancels a
    // meter, so the list stays as it is while we walk it.
    std::vector<LevelMeter *> pending;
    pending.swap(m_pending);
    // The meters out of view stay pending.
    const std::vector<Place> order = inRepaintOrder(pending, inViewOrNot ? nullptr : &m_pending);
    std::vector<QWidget *> windows;   // of the part being shown
    for (size_t i = 0; i < order.size(); ++i) {
        const QPoint barInWindow(order[i].left, order[i].top);
        order[i].meter->showState(&barInWindow);
        if (order[i].window && (windows.empty() || windows.back() != order[i].window))
            windows.push_back(order[i].window);
        if (i + 1 < order.size() && order[i + 1].part != order[i].part) {
            // The part is repainted before the next one is shown.
            for (QWidget *window : windows) {
                QEvent request(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(window, &request);
            }
            windows.clear();
        }
    }
    // The larger list is kept for the next frame.
    if (pending.capacity() > m_pending.capacity()) {
        pending.assign(m_pending.begin(), m_pending.end());
        m_pending.swap(pending);
    }
}
