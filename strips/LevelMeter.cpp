#include "strips/LevelMeter.h"

#include "strips/MeterBar.h"
#include "strips/MeterRefresh.h"
#include "strips/OverloadLamp.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

LevelMeter::LevelMeter(Scale scale, MeterBar *bar, QObject *parent)
    : QObject(parent)
    , m_scale(scale)
    , m_bar(bar)
{
    if (m_bar) {
        m_bar->installEventFilter(this);
        m_bar->raiseWhereUncovered();
        m_bar->setRange(0, fullScale());
        m_bar->setValue(fullScale());
    }
}

LevelMeter::~LevelMeter()
{
    if (m_showPending)
        MeterRefresh::cancel(this);
}

void LevelMeter::setPeakLabel(QLabel *label)
{
    if (m_peakLabel)
        m_peakLabel->removeEventFilter(this);
    m_peakLabel = label;
    if (m_peakLabel)
        m_peakLabel->installEventFilter(this);
    if (!m_peakTimer) {
        m_peakTimer = new QTimer(this);
        connect(m_peakTimer, &QTimer::timeout, this, &LevelMeter::peakTimeout);
    }
}

int LevelMeter::levelToX(int level)
{
    return std::max(0, level + 90);
}

int LevelMeter::twoPartScale(int x)
{
    if (x <= 0)
        return 0;
    if (x >= 90)
        return 90;
    if (x < 66) {
        const int t = (x * 100) / 66;
        return (t * 36) / 100;
    }
    return ((x - 66) * 54) / 24 + 36;
}

int LevelMeter::scaleOf(Scale scale, int level)
{
    if (scale == Linear60)
        return std::clamp(level + 60, 0, 60);
    return twoPartScale(levelToX(level));
}

int LevelMeter::applyPosition(int position)
{
    m_position = position;
    if (m_peakLabel && m_position > m_peak) {
        m_peak = m_position;
        m_peakTimer->start(PeakHoldMs);
    }
    stateChanged();
    return m_position;
}

void LevelMeter::stateChanged()
{
    if (m_showPending || m_stale)
        return;
    QWidget *shownBy = m_bar ? static_cast<QWidget *>(m_bar) : m_peakLabel;
    if (shownBy && shownBy->isVisible()) {
        m_showPending = true;
        MeterRefresh::schedule(this);
        return;
    }
    if (!shownBy || !shownBy->window()->windowHandle()) {
        showState();
        return;
    }
    // Hidden (a page not shown, a window hidden again): nothing is touched
    // until the bar is shown.
    m_stale = true;
}

void LevelMeter::showState(const QPoint *barInWindow)
{
    m_showPending = false;
    QWidget *shownBy = m_bar ? static_cast<QWidget *>(m_bar) : m_peakLabel;
    if (shownBy && !shownBy->isVisible() && shownBy->window()->windowHandle()) {
        m_stale = true;
        return;
    }
    if (m_bar && barInWindow)
        m_bar->showValue(barValue(), *barInWindow);
    else if (m_bar)
        m_bar->showValue(barValue());
    if (peakTextPending())
        setPeakText(m_peak);
}

// A hidden meter that missed levels is brought up to date as it is shown,
// before its first paint. Being shown paints all of the bar anyway: its value
// is just set.
void LevelMeter::shown()
{
    if (!m_stale)
        return;
    m_stale = false;
    if (m_bar)
        m_bar->setValue(barValue());
    if (peakTextPending())
        setPeakText(m_peak);
}

// A rise of the peak that the text does not show yet (the text is written
// on rises, by the peak timer and by setPeakText only).
bool LevelMeter::peakTextPending() const
{
    return m_peakLabel && m_peak > 0 && m_shownPeak != m_peak;
}

bool LevelMeter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::Show)
        shown();
    // Painted while its state waits for a frame: it may have come into view
    // (a frame leaves a meter out of view pending).
    if (event->type() == QEvent::Paint && m_showPending)
        MeterRefresh::wake();
    return QObject::eventFilter(watched, event);
}

void LevelMeter::setBlanked(bool blanked)
{
    if (m_blanked == blanked)
        return;
    m_blanked = blanked;
    stateChanged();
}

int LevelMeter::setLevel(int level)
{
    if (level == OverloadLevel) {
        if (m_lamp)
            m_lamp->trigger();
        return fill();
    }
    return moveTo(scaleOf(m_scale, level));
}

int LevelMeter::moveTo(int position)
{
    int target = std::clamp(position, 0, fullScale());
    if (m_position > target)
        target = std::max(m_position - FallStep, target);
    return applyPosition(target);
}

int LevelMeter::fill()
{
    return applyPosition(fullScale());
}

void LevelMeter::reset()
{
    // The peak text keeps what it shows (a rise not shown yet included)
    // until the peak timer or the next rise writes it.
    if (peakTextPending())
        setPeakText(m_peak);
    m_position = 0;
    m_peak = 0;
    m_shownPeak = m_peak;
    stateChanged();
}

void LevelMeter::setPeakText(int peak)
{
    if (!m_peakLabel)
        return;
    const int full = fullScale();
    const int n = full - std::clamp(peak, 0, full);
    // Style sheets are costly to apply: only when the colour changes.
    const int colour = n == 0 ? 0 : (n > 8 ? 1 : 2);
    if (colour != m_peakColour) {
        static const QString sheets[3] = {QStringLiteral("color: rgb(246,72,71);"),
                                          QStringLiteral("color: rgb(161,161,161);"),
                                          QStringLiteral("color: rgb(186,113,68);")};
        m_peakLabel->setStyleSheet(sheets[colour]);
        m_peakColour = colour;
    }
    m_peakLabel->setText(QString::asprintf("-%d\n", n));
    m_shownPeak = peak;
}

void LevelMeter::peakTimeout()
{
    m_peak = 0;
    setPeakText(0);
}
