#pragma once

// The frame clock of the level meters. A meter takes every level it is given
// at once (its state: position, peak, lamps), but what it shows is brought
// up to date here, at most FramesPerSecond times a second and only for the
// meters whose state changed since the last frame. Meters of a window that
// has never been on screen show their state at once (nothing is painted for
// them either way).
//
// A frame runs as soon as levels arrive once the last frame is a frame
// interval old: a report batch that wakes the GUI thread no sooner than that
// (HidReceiveThread::BatchMs) is shown in the same wake-up, without one of
// the frame clock's own.
//
// A pending meter whose bar (and peak text) lies out of view, scrolled out
// of a scroll area's view or in a window not on screen, is left pending and
// not shown: setting a bar's value costs about what painting it does, for
// nothing seen. Qt paints only what can be seen, so a bar whose last change
// a frame ago is still unpainted counts as out of view; a peak text counts
// when it lies wholly outside a widget it sits in. A frame looks at the
// meter again with the next meter scheduled, or once its bar or text is
// painted (it came into view: the meter asks for a frame with wake()), and
// shows it when it is in view again.
//
// A frame shows its meters in parts whose bars' rows of pixels do not
// overlap, and has their window repainted at the end of each part but the
// last; Qt repaints the last part once the frame has returned, as after any
// update() (see inRepaintOrder() in MeterRefresh.cpp).
//
// Usage (LevelMeter does this itself):
//     MeterRefresh::schedule(meter);     // meter->showState() at the next frame
//     MeterRefresh::cancel(meter);       // meter is going away
// Tests and tools may call MeterRefresh::showNow() to bring every pending
// meter up to date without waiting for the frame, in view or not.

#include <QElapsedTimer>
#include <QObject>
#include <vector>

class LevelMeter;
class QTimer;

class MeterRefresh : public QObject
{
    Q_OBJECT
public:
    static constexpr int FramesPerSecond = 30;

    static void schedule(LevelMeter *meter);
    static void cancel(LevelMeter *meter);
    static void showNow();
    // A frame soon, for the meters pending.
    static void wake();

private:
    MeterRefresh();
    static MeterRefresh *instance();
    void startFrameTimer();
    void frame(bool inViewOrNot = false);

    QTimer *m_timer;
    QElapsedTimer m_sinceFrame;   // since the last frame began
    std::vector<LevelMeter *> m_pending;
};
