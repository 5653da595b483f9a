/*
 * Keeps a slider and a value edit in step over positions 0..topPosition, where ZeroDbPosition
 * shows as 0 and each step changes the shown value by 1. setPosition and dragTo set both widgets
 * from code, sliderChanged follows the slider, and commit parses the typed text. All four update
 * m_position and m_gainDb.
 */
#include "strips/TypedFader.h"

#include "strips/MySlider.h"

#include <QDebug>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>

TypedFader::TypedFader(QSlider *slider, QLineEdit *edit, int topPosition, QObject *parent)
    : QObject(parent)
    , m_slider(slider)
    , m_edit(edit)
    , m_top(topPosition)
{
    m_slider->setRange(0, m_top);
    // Only a MySlider gets a default value; a plain QSlider skips this.
    if (auto *fader = dynamic_cast<MySlider *>(m_slider))
        fader->setDefaultValue(ZeroDbPosition);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setValue(0);

    // The validator is parented to the edit; its pattern allows + values only when the top
    // position lies above ZeroDbPosition.
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(validatorPattern(m_top)), m_edit));
}

// Example: ZeroDbPosition + 3 shows "+3", ZeroDbPosition - 12 shows "-12", and 0 or below shows
// "-∞".
QString TypedFader::positionText(int position)
{
    if (position <= 0)
        return QStringLiteral("-∞");
    if (position > ZeroDbPosition)
        return QString::asprintf("+%d", position - ZeroDbPosition);
    return QString::asprintf("-%d", ZeroDbPosition - position);
}

QString TypedFader::validatorPattern(int topPosition)
{
    if (topPosition > ZeroDbPosition)
        return QStringLiteral("^(^$)|(-∞|-90|-[0-8]?[0-9]|[0-9]|1[0-2])|(\\+[0-9]|\\+1[0-2])|(\\-)|(\\+)$");
    return QStringLiteral("^(^$)|(-∞|-90|-[0-8]?[0-9]|0)|(\\-)$");
}

void TypedFader::setPosition(int position)
{
    position = qBound(0, position, m_top);
    m_position = position;
    m_slider->setValue(position);
    m_edit->setText(positionText(position));
    m_gainDb = position - ZeroDbPosition;
}

void TypedFader::sliderChanged(int position)
{
    m_edit->setText(positionText(position));
    m_position = position;
    m_gainDb = position - ZeroDbPosition;
}

void TypedFader::dragTo(int position)
{
    position = qBound(0, position, m_top);
    m_position = position;
    m_edit->setText(positionText(position));
    // While the slider is down, setSliderPosition emits sliderMoved, as a user drag would.
    m_slider->setSliderDown(true);
    m_slider->setSliderPosition(position);
    m_slider->setSliderDown(false);
    m_gainDb = position - ZeroDbPosition;
}

void TypedFader::commit()
{
    // clearFocus below can emit editingFinished again; the flag makes that nested call return.
    if (m_committing)
        return;
    m_committing = true;

    QString text = m_edit->text();
    // Example: "+5" becomes "5" and sets ZeroDbPosition + 5. "-∞" maps to -90. A lone "-" or text
    // that toInt rejects keeps m_position, and the out-of-range result is clamped.
    text.remove(QLatin1Char('+'));
    if (text == QLatin1String("-"))
        text.clear();
    else if (text == QStringLiteral("-∞"))
        text = QStringLiteral("-90");

    if (m_edit->hasFocus())
        m_edit->clearFocus();

    if (text.isEmpty()) {
        qDebug() << "空的输入";
        setPosition(m_position);
    } else {
        bool ok = false;
        const int value = text.toInt(&ok);
        setPosition(ok ? value + ZeroDbPosition : m_position);
    }
    m_committing = false;
}
