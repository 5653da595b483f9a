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
// peak, peak timer, lamp), while the bar and the peak text follow at the
// next frame of MeterRefresh (at most 30 a second, only when what they show
// changed). While the meter's window has never been shown the looks follow
// at once. A meter hidden in a window that has been shown (a page not
// shown, a hidden window) touches neither bar nor text until it is shown;
// then it shows its current position and peak at once, before its first
// paint. A meter scrolled out of view waits in MeterRefresh, and shows its
// state at the first frame after it is painted again. How the bar paints is
// MeterBar's business.

#include <QObject>
#include <QPointer>

class QLabel;
class QPoint;
class QTimer;
class MeterBar;
class OverloadLamp;

class LevelMeter : public QObject
{
    Q_OBJECT
public:
    enum Scale { Linear60, TwoPart90 };
    static constexpr int OverloadLevel = -100;
    static constexpr int FallStep = 4;
    static constexpr int PeakHoldMs = 2000;

    // Sets the bar's range to 0..full and empties it.
    LevelMeter(Scale scale, MeterBar *bar, QObject *parent = nullptr);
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
    MeterBar *bar() const { return m_bar; }
    QLabel *peakLabel() const { return m_peakLabel; }
    QTimer *peakTimer() const { return m_peakTimer; }

    // Peak text for a peak position: "-N" with N = full - peak, red at full
    // scale, amber within 8 dB of it, grey below. Shown at once.
    void setPeakText(int peak);

    // Brings the bar and the peak text up to the state (MeterRefresh's frame,
    // which gives where the bar lies in its window).
    void showState(const QPoint *barInWindow = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Peak timer timeout: the peak drops to 0 and the text follows (the timer keeps running).
    void peakTimeout();

private:
    int applyPosition(int position);
    int barValue() const { return m_blanked ? fullScale() : fullScale() - m_position; }
    void stateChanged();
    void shown();
    bool peakTextPending() const;

    Scale m_scale;
    MeterBar *m_bar;
    QPointer<OverloadLamp> m_lamp;
    QLabel *m_peakLabel = nullptr;
    QTimer *m_peakTimer = nullptr;
    int m_position = 0;
    int m_peak = 0;
    int m_shownPeak = -1;       // peak the text shows; -1: the form's text
    int m_peakColour = -1;      // colour class of the text's style sheet
    bool m_blanked = false;
    bool m_showPending = false;
    bool m_stale = false;       // hidden: the looks lag the state until shown
};
