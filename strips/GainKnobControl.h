#pragma once

// Gain of an input strip: the gain knob (-50..50) together with the typed
// gain edit ("+0" .. "+20" dB).
//
// Usage (InputStripBase does this for Input and InputMobile):
//     m_gain = new GainKnobControl(ui->Gain_knob, ui->lablevolume, this);
//     connect(m_gain, &GainKnobControl::gainChanged, this, [this](int g) { emitGain(g); });
//     m_gain->setGain(12);   // moves the knob; gainChanged(12) only if it moved
// The knob's valueChanged and the edit's editingFinished are connected by the
// owner to knobChanged() and commit() (so the strip's named slots stay the
// entry points).

#include <QObject>
#include <QString>

class Knob;
class QLineEdit;

class GainKnobControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxGain = 20;

    // Configures the knob (double-click default -50, unipolar drawing) and
    // installs the edit's validator.
    GainKnobControl(Knob *knob, QLineEdit *edit, QObject *parent);

    static QString validatorPattern();
    // Knob value -50..50 -> gain 0..20 (five knob steps per dB).
    static int knobToGain(int knobValue);
    static int gainToKnob(int gain) { return gain * 5 - 50; }

    int gain() const { return m_gain; }

    // Shows the gain (clamped to 0..20), stores it and moves the knob, which
    // emits gainChanged when it really moves.
    void setGain(int gain);

    // The knob's valueChanged: stores the gain, emits gainChanged, shows it.
    void knobChanged(int knobValue);

    // Gain-edit commit (Return or focus loss); one Return commits once.
    void commit();

signals:
    void gainChanged(int gain);

private:
    void showGain(int gain);

    Knob *m_knob;
    QLineEdit *m_edit;
    int m_gain = 0;
    bool m_committing = false;
};
