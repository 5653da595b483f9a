#pragma once

// A strip fader together with the value edit that shows and takes its level.
//
// Positions run from 0 to the fader's top (90 on output-side and ADAT strips,
// 102 on mixer strips); the level in dB is position - 90 and position 0 is
// "-∞". The edit shows "-∞", "-N" (N = 90 - position) or "+N" above 0 dB and
// accepts only texts that lead to a position of the fader's range.
//
// Usage (the strip keeps the slider and edit of its form):
//     m_fader = new TypedFader(ui->verticalSliderL, ui->lablevolume_L, 90, this);
//     // in on_verticalSliderL_valueChanged(int v):
//     emit VolumeChanged(Pusgbar_ID::Slider_L, v);
//     m_fader->sliderChanged(v);
//     // editingFinished() of the edit is connected to commit() by the
//     // strip's own VolumeEditinfo slot; setVolume calls setPosition().
// The class never emits the strip's signals: the slider's valueChanged does,
// through the strip's handler, so a move reaches the console exactly once.

#include <QObject>
#include <QString>

class QLineEdit;
class QSlider;

class TypedFader : public QObject
{
    Q_OBJECT
public:
    // Configures the slider (range 0..topPosition, double-click default 90,
    // steps 1 and 5, value 0) and installs the edit's validator.
    TypedFader(QSlider *slider, QLineEdit *edit, int topPosition, QObject *parent);

    static constexpr int ZeroDbPosition = 90;

    // "-∞" for 0, "+N" above 90, "-N" otherwise.
    static QString positionText(int position);
    // The validator's expression for a fader that ends at 0 dB (90) or +12 dB (102).
    static QString validatorPattern(int topPosition);

    int position() const { return m_position; }
    int gainDb() const { return m_gainDb; }   // position - 90
    int topPosition() const { return m_top; }

    // Setter: clamps, stores, moves the slider (whose valueChanged runs the
    // strip's handler when the value really changes) and shows the text.
    void setPosition(int position);

    // The strip's slider handler, after it emitted its signal: shows the
    // text and stores position and gain.
    void sliderChanged(int position);

    // Moves the slider as a drag would (pressed, moved, released).
    void dragTo(int position);

    // Value-edit commit (Return or focus loss). One Return commits once:
    // the editingFinished() that clearing the focus raises is ignored.
    void commit();

    QSlider *slider() const { return m_slider; }
    QLineEdit *edit() const { return m_edit; }

private:
    QSlider *m_slider;
    QLineEdit *m_edit;
    int m_top;
    int m_position = 0;
    // A strip starts without attenuation until its fader is set or moved.
    int m_gainDb = 0;
    bool m_committing = false;
};
