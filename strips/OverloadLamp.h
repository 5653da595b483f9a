#pragma once

// Overload lamp(s) of one meter side with their hold timer: a lamp lit by an
// overload stays lit until 5000 ms after the last overload.
//
// Usage:
//     m_lampL = new OverloadLamp(this);
//     m_lampL->addLamp(ui->overload_IN_L);   // styled, range 0..1, dark
//     m_lampL->addLamp(ui->overload_OUT_L);  // one timer for both lamps
//     m_lampL->trigger();                    // both lit, 5000 ms restarted
//     m_lampL->trigger(ui->overload_OUT_L);  // only this one lit, timer restarted
// When the timer runs out every lamp of the group goes dark and the timer
// stops (expire()). setLit() switches lamps without touching the timer.
// Attach it to a LevelMeter (LevelMeter::setLamp) to have -100 light it.
// A lamp is a MeterBar of range 0..1 (the strips' forms promote their lamps):
// it repaints from its pictures with the window's next paint, and takes them
// once it has been on screen, dark or lit (see MeterBar).

#include <QList>
#include <QObject>

class MeterBar;
class QTimer;

class OverloadLamp : public QObject
{
    Q_OBJECT
public:
    static constexpr int HoldMs = 5000;

    explicit OverloadLamp(QObject *parent = nullptr);
    ~OverloadLamp() override;

    void addLamp(MeterBar *lamp);
    // Styles a lamp bar (range 0..1, red chunk on dark) and darkens it.
    static void prepare(MeterBar *lamp);

    // Lights every lamp of the group (or the one given) and (re)starts the hold timer.
    void trigger();
    void trigger(MeterBar *lamp);

    // Lights or darkens every lamp (or the one given); the timer is not touched.
    void setLit(bool lit);
    static void setLit(MeterBar *lamp, bool lit);

    bool isLit() const;     // true when any lamp of the group is lit
    QTimer *timer() const { return m_timer; }

public slots:
    // Darkens every lamp and stops the timer (the timer's timeout). This is
    // the one lamp timeout of every strip: deal_TimerOverload_timeout and
    // deal_TimerOverload_timeout_2 (input strips), deal_TimerOverloadIN_L_timeout,
    // deal_TimerOverloadIN_R_timeout, deal_TimerOverloadOUT_L_timeout and
    // deal_TimerOverloadOUT_R_timeout (mixer strips), deal_TimerOverload_L_timeout
    // and deal_TimerOverload_R_timeout (loopback and output strips), and
    // deal_TimerOverload_ADAT1_timeout ... deal_TimerOverload_ADAT8_timeout
    // (ADAT strips).
    void expire();

private:
    QList<MeterBar *> m_lamps;
    QTimer *m_timer;
};
