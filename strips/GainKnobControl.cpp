/*
 * Keeps an input strip's gain in step between a knob and a text edit. A knob move reaches
 * knobChanged, which converts it to a gain, stores it, emits it and shows it. Typed text reaches
 * commit, which parses it and calls setGain; setGain moves the knob, and a real move comes back
 * through knobChanged.
 */
#include "strips/GainKnobControl.h"

#include "strips/Knob.h"

#include <QDebug>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

GainKnobControl::GainKnobControl(Knob *knob, QLineEdit *edit, QObject *parent)
    : QObject(parent)
    , m_knob(knob)
    , m_edit(edit)
{
    m_knob->setDefault_value(-50);
    m_knob->setDoublePercent(false);
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(validatorPattern()), m_edit));
}

QString GainKnobControl::validatorPattern()
{
    return QStringLiteral("^(^$)|([0-9]|1[0-9]|20)|(\\+[0-9]|\\+1[0-9]|\\+20)|(\\+)$");
}

int GainKnobControl::knobToGain(int knobValue)
{
    // Integer division truncates toward zero: knob -50 gives 0, knob 0 gives 10, knob 4 gives 54/5
    // = 10, knob 50 gives 20.
    return (knobValue + 50) / 5;
}

void GainKnobControl::showGain(int gain)
{
    m_edit->setText(QString::asprintf("+%d", gain));
}

void GainKnobControl::setGain(int gain)
{
    gain = std::clamp(gain, 0, MaxGain);
    showGain(gain);
    m_gain = gain;
    m_knob->setValue(gainToKnob(gain));
}

void GainKnobControl::knobChanged(int knobValue)
{
    const int gain = knobToGain(knobValue);
    m_gain = gain;
    emit gainChanged(gain);
    showGain(gain);
}

void GainKnobControl::commit()
{
    // Clearing the focus below raises editingFinished() once more; that one
    // must not commit a second time.
    if (m_committing)
        return;
    m_committing = true;

    QString text = m_edit->text();
    qDebug() << "text = " << text;
    text.remove(QLatin1Char('+'));
    if (m_edit->hasFocus()) {
        qDebug() << " 输入 回车";
        m_edit->clearFocus();
    } else {
        qDebug() << "出现修改并且 鼠标移动失去焦点";
    }

    // Empty or unparsable text falls back to the stored gain, so the edit is just rewritten as
    // "+N".
    int value = m_gain;
    if (text.isEmpty()) {
        qDebug() << "空的输入";
    } else {
        bool ok = false;
        const int typed = text.toInt(&ok);
        if (ok)
            value = typed;
        qDebug() << "设置参数";
    }
    setGain(value);
    m_committing = false;
}
