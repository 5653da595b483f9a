#include "strips/LevelMeter.h"

#include "strips/OverloadLamp.h"
#include "strips/StyleSheets.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

LevelMeter::LevelMeter(Scale scale, QProgressBar *bar, QObject *parent)
    : QObject(parent)
    , m_scale(scale)
    , m_bar(bar)
{
    if (m_bar) {
        m_bar->setStyleSheet(StyleSheet_METER_bar);
        m_bar->setOrientation(Qt::Vertical);
        m_bar->setInvertedAppearance(true);
        m_bar->setTextVisible(false);
        m_bar->setRange(0, fullScale());
        m_bar->setValue(fullScale());
    }
}

LevelMeter::~LevelMeter() = default;

void LevelMeter::setPeakLabel(QLabel *label)
{
    m_peakLabel = label;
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
    if (m_bar) {
        m_bar->setValue(fullScale() - m_position);
        m_bar->update();
    }
    if (m_peakLabel && m_position > m_peak) {
        m_peak = m_position;
        m_peakTimer->start(PeakHoldMs);
        setPeakText(m_peak);
    }
    return m_position;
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
    m_position = 0;
    m_peak = 0;
    if (m_bar) {
        m_bar->setValue(fullScale());
        m_bar->update();
    }
}

void LevelMeter::setPeakText(int peak)
{
    if (!m_peakLabel)
        return;
    const int full = fullScale();
    const int n = full - std::clamp(peak, 0, full);
    if (n == 0)
        m_peakLabel->setStyleSheet(QStringLiteral("color: rgb(246,72,71);"));
    else if (n > 8)
        m_peakLabel->setStyleSheet(QStringLiteral("color: rgb(161,161,161);"));
    else
        m_peakLabel->setStyleSheet(QStringLiteral("color: rgb(186,113,68);"));
    m_peakLabel->setText(QString::asprintf("-%d\n", n));
}

void LevelMeter::peakTimeout()
{
    m_peak = 0;
    setPeakText(0);
}
