#pragma once

// The level meter of every strip: one vertical bar drawn inverted, its scale,
// the fall limit, the overload lamp and (input strips) the peak hold text.
//
// Scales:
//   Linear60  - input strips: 60 steps, one per dB (level L shows L + 60).
//   TwoPart90 - mixer, loopback, output and ADAT strips: 90 steps; the 66 dB
//               below -24 dB take the lower 36 steps, the top 24 dB the
//               upper 54 (see twoPartScale()).
// A bar rises at once and falls by at most 4 steps per update. Positions
// above full scale (levels above 0 dB) are shown and stored as full scale;
// lamp decisions are made by the caller on the unclamped value.
//
// Usage (input strip):
//     m_meter = new LevelMeter(LevelMeter::Linear60, ui->progressBar, this);
//     m_lamp = new OverloadLamp(this); m_lamp->addLamp(ui->overload_IN);
//     m_meter->setLamp(m_lamp);
//     m_meter->setPeakLabel(ui->lablevolume_num);   // 2000 ms peak hold
//     m_meter->setLevel(level);                       // -100 = overload
// Usage (output-side strip, post-fader bar computed by the strip):
//     int x = LevelMeter::levelToX(level);            // level + 90, >= 0, unclamped
//     m_post->moveTo(LevelMeter::twoPartScale(x + attenuation));
//
// The bar is addressed by "position": the lit amount 0..full. The progress
// bar itself gets full - position (its chunk is the dark cover).
//
// State and looks are apart: every call changes the state at once (position,
// peak, peak timer, lamp), while the bar, the peak text and their repaint
// follow at the next frame of MeterRefresh (at most 30 a second, only when
// what they show changed). While the meter's window has never been shown
// the looks follow at once. A meter that is not visible in a window that
// has been (a page not shown, a hidden window) touches neither bar nor text
// until it is shown; then it shows its current position and peak at once,
// before its first paint. A visible meter scrolled out of view does the
// same until the paint that brings it back into view.
//
// A shown bar paints opaquely from pictures: at its first frame on screen
// the meter takes what lies beneath the bar once, and each bar value is
// drawn over it by the bar's own style the first time it is needed; bars of
// one size on the same ground share their pictures. A repaint then copies
// the rows of one picture that differ from the picture shown before, and
// repaints nothing beneath the bar. Moving, resizing or restyling the bar
// takes the ground again, and so does showing more of a bar that was partly
// clipped when its ground was taken. A bar that no sibling stacked above it
// overlaps is put on top of its siblings when the meter is made (nothing
// changes on screen; its repaints no longer look for what covers it). A
// bar that is wholly in view with nothing stacked over it is not repainted
// by a paint event at all: the frame copies those rows straight onto its
// window's surface and flushes each window once (drawsDirectly()). The
// progress bar's value follows the shown value (its text, never painted, is
// "%v" so that setValue does not ask the style whether a pixel moved).

#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;
class OverloadLamp;

class LevelMeter : public QObject
{
    Q_OBJECT
public:
    enum Scale { Linear60, TwoPart90 };
    static constexpr int OverloadLevel = -100;
    static constexpr int FallStep = 4;
    static constexpr int PeakHoldMs = 2000;

    // Styles the bar (vertical, inverted, no text, range 0..full, empty).
    LevelMeter(Scale scale, QProgressBar *bar, QObject *parent = nullptr);
    ~LevelMeter() override;

    // -100 lights this lamp group (optional; not owned).
    void setLamp(OverloadLamp *lamp) { m_lamp = lamp; }
    OverloadLamp *lamp() const { return m_lamp; }
    // Peak hold text (Linear60 only): shows the highest position for 2000 ms
    // after its last rise, then follows the level.
    void setPeakLabel(QLabel *label);

    // Scale helpers.
    static int fullScale(Scale scale) { return scale == Linear60 ? 60 : 90; }
    int fullScale() const { return fullScale(m_scale); }
    static int levelToX(int level);     // level + 90, raised to 0; not bounded above
    static int twoPartScale(int x);     // x in 0..90 -> 0..90; clamped to 0..90 outside
    static int scaleOf(Scale scale, int level);  // whole dB -> position, clamped

    // Meter update: -100 lights the lamp and fills the bar at once; any other
    // level moves the bar to its scale position under the fall limit.
    // Returns the new position.
    int setLevel(int level);
    // Moves to a position (clamped to 0..full) under the fall limit.
    int moveTo(int position);
    // Full at once, no fall limit.
    int fill();
    // Position (and peak) 0, bar empty. Lamp, timers and peak text stay.
    void reset();
    // A blanked meter shows an empty bar; its position keeps following the
    // levels (a muted post-fader meter).
    void setBlanked(bool blanked);

    int position() const { return m_position; }
    int peak() const { return m_peak; }
    QProgressBar *bar() const { return m_bar; }
    QTimer *peakTimer() const { return m_peakTimer; }

    // Peak text for a peak position: "-N" with N = full - peak, red at full
    // scale, amber within 8 dB of it, grey below. Shown at once.
    void setPeakText(int peak);

    // Brings the bar and the peak text up to the state (MeterRefresh's frame).
    void showState();
    // Sets a progress bar's value with the repaint left to the next paint of
    // the window (QProgressBar::setValue alone repaints on the spot).
    static void setBarValue(QProgressBar *bar, int value);
    // Sets a progress bar's value and nothing else: no repaint, and no
    // accessibility notice unless assistive technology is active.
    static void storeValue(QProgressBar *bar, int value);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Pictures of one kind of bar (LevelMeter.cpp).
    struct Look;

    // MeterRefresh's frame, once every meter has shown its state: draws
    // the bars that go straight onto their windows (see drawsDirectly()).
    static void drawFrame();

public slots:
    // Peak timer timeout: the peak drops to 0 and the text follows (the timer keeps running).
    void peakTimeout();

private:
    int applyPosition(int position);
    int barValue() const { return m_blanked ? fullScale() : fullScale() - m_position; }
    void stateChanged();
    void shown();
    void catchUp();
    bool peakTextPending() const;

    void takeLook();
    void dropLook();
    const class QImage &picture(int value);
    void barOption(class QStyleOptionProgressBar *option) const;
    void showValue(int value);
    QRect changedArea(int from, int to);
    bool drawsDirectly();
    void drawOn(unsigned char *bits, const class QImage &surface, const QRect &part) const;
    static std::vector<std::pair<LevelMeter *, QRect>> &toDraw();

    Scale m_scale;
    QProgressBar *m_bar;
    QPointer<OverloadLamp> m_lamp;
    QLabel *m_peakLabel = nullptr;
    QTimer *m_peakTimer = nullptr;
    int m_position = 0;
    int m_peak = 0;
    int m_shownPeak = -1;       // peak the text shows; -1: the form's text
    int m_peakColour = -1;      // colour class of the text's style sheet
    bool m_blanked = false;
    bool m_showPending = false;
    bool m_stale = false;           // hidden: the looks lag the state until shown
    std::shared_ptr<Look> m_look;   // pictures of this bar, once on screen
    QRect m_lookPart;               // the part of the bar unclipped when they were taken
    bool m_grabbing = false;        // the bar paints nothing while its ground is taken
    long long m_placeEpoch = -1;    // layout epoch m_placed was worked out in
    bool m_placed = false;          // the bar may be drawn straight onto its window
    QPoint m_placeInWindow;         // where it lies there
    QWidget *m_window = nullptr;    // and the window it was placed in
};
