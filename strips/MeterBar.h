#pragma once

// The bar of a level meter: a progress bar drawn vertically and inverted (its
// chunk is the dark cover over the lit part) that paints itself from
// pictures once it has been on screen. The strips' overload lamps are meter
// bars of range 0..1 with a style of their own (OverloadLamp).
//
// The first time a shown bar changes its value while all of it, or one
// rectangle of it, is in view (the rest cut off by a scroll area's edge or
// under an opaque widget), it takes what lies beneath it once (its ground)
// and from then on draws each value over that ground by its own style the
// first time the value is needed, where the window puts it (a fraction of a
// device pixel included).
// Bars that look alike (style sheet, palette, state, orientation, size,
// ratio, range) on the same ground in one row share their pictures. A
// repaint copies the picture of the value shown and paints opaquely, so
// nothing beneath the bar is repainted: at the default interface size that
// is about 11,500 instructions a repaint against about 237,000 for the
// style's gradient and rounded corners alone, the ground beneath not
// counted. Moving, resizing, reparenting, restyling or disabling the bar,
// painting it on a screen of another pixel ratio, or more of it coming into
// view, takes its ground again at the next change (or after its next paint,
// see takePicturesWhenPainted()).
//
// The bar paints in its own paint event only, scheduled with update(); what
// covers it or clips it is left to Qt. value() is always the value shown.
//
// Usage (LevelMeter does this):
//     bar->setRange(0, 60);
//     bar->showValue(42);      // value() is 42; repainted with the window's next paint

#include <QProgressBar>
#include <memory>

class MeterBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit MeterBar(QWidget *parent = nullptr);
    ~MeterBar() override;

    // Sets the value and repaints what changes on screen. Values outside the
    // range are ignored. With inWindow, where the bar lies in its window (see
    // placeInWindow(); a meter frame knows it for every bar it shows).
    void showValue(int value);
    void showValue(int value, const QPoint &inWindow);

    // False from a change shown on screen until the bar is painted. Qt
    // paints a bar only where it can be seen: one whose change is still
    // unpainted a frame later lies out of view (scrolled out of a scroll
    // area's view, or its window is not on screen).
    bool changePainted() const { return m_changePainted; }

    // Takes the bar's pictures after each paint without them too, not only
    // at its next change: a bar that seldom changes (a lamp) is then opaque
    // once it has been on screen, so that a widget beneath it repaints alone.
    void takePicturesWhenPainted();

    // Goes to the top of its parent's stack where no widget stacked above it
    // overlaps it (the look is the same). Qt looks at every sibling stacked
    // above a widget it repaints, for one that covers it: with the scale
    // labels and buttons of a strip above them (about 25), that was some 800
    // instructions of each bar's repaint. A meter's bar does this once its
    // form is set up (LevelMeter); a lamp, under its peak text, stays.
    void raiseWhereUncovered();

    // Where a widget lies in its window, and the window (a meter frame asks
    // this of every bar it shows); with cutOff, whether it lies wholly
    // outside one of the widgets it sits in (scrolled out of a scroll
    // area's view).
    static QPoint placeInWindow(const QWidget *widget, QWidget **window = nullptr, bool *cutOff = nullptr);

    // A meter shows no text: empty whatever the format, so nothing is
    // formatted for a text nobody sees each time the value changes.
    QString text() const override;

    // Pictures of one kind of bar (MeterBar.cpp).
    struct Look;

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool takeLook();
    void takeLookAfterPaint();
    bool lookFits() const;
    void dropLook();
    const QImage &picture(int value);

    std::shared_ptr<Look> m_look;   // pictures of this bar, once on screen
    QPoint m_lookAt;                // where the bar was in its window when they were taken
    QRect m_lookInView;             // the part of the bar in view then (all of it, or what a
                                    // scroll area or a widget over it left in view)
    bool m_lookStale = false;       // painted on a screen of another pixel ratio than its pictures
    bool m_grabbing = false;        // the bar paints nothing while its ground is taken
    bool m_mayTakeLook = true;      // false: not one rectangle in view when last tried, not painted since
    bool m_takeWhenPainted = false; // takes its pictures after a paint without them too
    bool m_takeQueued = false;      // a take after the last paint is on its way
    bool m_changePainted = true;    // false: a value shown since the last paint
};
