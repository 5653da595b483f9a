/*
 * Draws and drives a rotary knob: an integer value within a double range, shown as step+1 ticks
 * over a sweep beginning at startAngle, with a disc and a pointer turned in proportion to the
 * value. Each setter changes one property and repaints; setValue and mouse input clamp to the
 * range and emit valueChanged when the stored value changes. A drag works from the value held at
 * the press, the wheel moves in units of 24, and a double-click goes to default_value. In
 * doublePercent mode the ticks light between the centre value and the pointer, not up from the
 * minimum.
 */
#include "strips/Knob.h"

#include "app/GlobalFont.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

Knob::Knob(const Pens &pensIn, QWidget *parent)
    : QWidget(parent)
    , pens(pensIn)
{
    // The knob gets its own 20 px font; gFont is restored so the shared font keeps its size.
    gFont.save();
    gFont.setPixelSize(20);
    setFont(gFont.font());
    gFont.restore();
}

Knob::~Knob() = default;

QSize Knob::sizeHint() const
{
    return QSize(200, 200);
}

QSize Knob::minimumSizeHint() const
{
    return QSize(50, 50);
}

double Knob::valueAngle() const
{
    // Linear map: with range -50..50 and sweep S, value 0 gives S/100*50 = S/2.
    return sweep() / (maxValue - minValue) * (value - minValue);
}

bool Knob::isTickLit(int i) const
{
    // Tick i sits at i/step of the sweep; with step 10, tick 5 is at the half-way angle.
    const double tickAngle = i * sweep() / step;
    const double angle = valueAngle();
    // Unipolar: ticks up to the pointer light, and none light at the minimum, although tick 0 sits
    // at the pointer's angle.
    if (!doublePercent) {
        if (value == minValue)
            return false;
        return tickAngle <= angle;
    }

    // Bipolar: ticks below the middle index light from the pointer up to the middle, the others
    // from the middle up to the pointer. The middle tick lights at or below centre, and all go
    // dark exactly at centre.
    const int half = step / 2;
    bool lit = (i < half) ? (tickAngle >= angle) : (tickAngle <= angle);
    if (value == minValue && i < half)
        lit = true;
    if (centre() >= value && i == half)
        lit = true;
    if (value == centre())
        lit = false;
    return lit;
}

QColor Knob::pointerColor() const
{
    if (doublePercent && value == centre())
        return borderColor;
    return percentColor;
}

// --- slots ---------------------------------------------------------------

void Knob::setMouse_Disabled(bool enable)
{
    // true allows press, drag, wheel and double-click input; false ignores them, though a release
    // still clears the press.
    mouseEnabled = enable;
}

void Knob::setPressedSpeedValue(double speed)
{
    pressedSpeedValue = speed;
}

void Knob::setRange(double min, double max)
{
    // An empty or inverted range, or a NaN end, is refused and the old range stays; the current
    // value is not re-clamped.
    if (!(min < max))
        return;
    minValue = min;
    maxValue = max;
    update();
}

void Knob::setRange(int min, int max)
{
    setRange(double(min), double(max));
}

void Knob::setMinValue(double min)
{
    if (!(min < maxValue))
        return;
    minValue = min;
    update();
}

void Knob::setMaxValue(double max)
{
    if (!(max > minValue))
        return;
    maxValue = max;
    update();
}

void Knob::setDefault_value(int v)
{
    default_value = v;
}

void Knob::setValue(double v)
{
    // Converting a double outside the int range (or NaN) to int is undefined;
    // anything beyond the range ends at it anyway.
    if (std::isnan(v))
        return;
    // With range -50..50, 1e12 becomes 51 here and then 50 in setValue(int).
    setValue(int(std::trunc(qBound(minValue - 1.0, v, maxValue + 1.0))));
}

void Knob::setValue(int v)
{
    // Compared before clamping: at a max of 50, setValue(50) returns silently, but setValue(60)
    // passes and re-emits 50.
    if (v == value)
        return;
    double clamped = v;
    if (clamped < minValue)
        clamped = minValue;
    else if (clamped > maxValue)
        clamped = maxValue;
    // A value clamped to an end is stored and reported again, so the owner
    // learns where the knob really stands.
    value = int(std::trunc(clamped));
    emit valueChanged(value);
    update();
}

void Knob::setPrecision(int p)
{
    // precision is the number of decimals in the drawn value; values above 3 are refused.
    if (p > 3 || p == precision)
        return;
    precision = p;
    update();
}

void Knob::setStep(int s)
{
    // A scale needs at least one interval; anything else would divide by zero.
    if (s == step || s < 1)
        return;
    step = s;
    update();
}

void Knob::setStartAngle(int a)
{
    changeAndRepaint(startAngle, a);
}

void Knob::setEndAngle(int a)
{
    changeAndRepaint(endAngle, a);
}

void Knob::setBorderColor(const QColor &c)
{
    changeAndRepaint(borderColor, c);
}

void Knob::setBgColor(const QColor &c)
{
    changeAndRepaint(bgColor, c);
}

void Knob::setTextColor(const QColor &c)
{
    changeAndRepaint(textColor, c);
}

void Knob::setPercentColor(const QColor &c)
{
    changeAndRepaint(percentColor, c);
}

void Knob::setDoublePercent(bool on)
{
    changeAndRepaint(doublePercent, on);
}

void Knob::setShowValue(bool on)
{
    changeAndRepaint(showValue, on);
}

void Knob::setPointerStyle(PointerStyle s)
{
    changeAndRepaint(pointerStyle, s);
}

// --- mouse ---------------------------------------------------------------

void Knob::mousePressEvent(QMouseEvent *event)
{
    if (!mouseEnabled)
        return;
    // The drag works from this snapshot, so each move sets an absolute value rather than adding to
    // the last one.
    pressedValue = value;
    pressed = true;
    event->accept();
}

void Knob::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    event->accept();
}

void Knob::mouseMoveEvent(QMouseEvent *event)
{
    if (!mouseEnabled || !pressed)
        return;
    const int centreY = (height() - 1) / 2;
    // Measured from the widget's vertical centre, not the press point: with speed 2, a cursor 20
    // px above centre gives pressedValue + 10.
    const double newValue = pressedValue - (event->pos().y() - centreY) / pressedSpeedValue;
    updateFromMouse(newValue);
}

void Knob::wheelEvent(QWheelEvent *event)
{
    // Accepted even while disabled, so the event does not pass to a parent.
    event->accept();
    if (!mouseEnabled)
        return;
    // A usual wheel notch of 120 gives 5 units; deltas under 24 give 0 and change nothing.
    const int steps = event->angleDelta().y() / 24;
    const int newValue = value + steps;
    qDebug() << "wheel_value = " << value;
    qDebug() << "Yzhou = " << steps;
    qDebug() << "currentValue = " << newValue;
    updateFromMouse(newValue);
}

void Knob::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!mouseEnabled)
        return;
    event->accept();
    setValue(default_value);
}

void Knob::updateFromMouse(double newValue)
{
    if (std::isnan(newValue))   // a drag with drag speed 0 at the centre line
        return;
    double clamped = newValue;
    if (clamped <= minValue)
        clamped = minValue;
    else if (clamped > maxValue)
        clamped = maxValue;

    // At the minimum, any target above zero is dropped; at the maximum, any target below zero.
    // With range -50..50 at -50, a jump to 3 is dropped but a move to -40 goes through.
    if (value == minValue && clamped > 0)
        return;
    if (value == maxValue && clamped < 0)
        return;

    // Truncation toward zero: -3.7 becomes -3, 3.7 becomes 3.
    const int v = int(std::trunc(clamped));
    if (v == value)
        return;
    value = v;
    emit valueChanged(value);
    update();
}

// --- painting ------------------------------------------------------------

void Knob::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Drawing uses a 200 by 200 logical square centred on the widget and scaled by the shorter
    // side: ticks run from radius 85 to 95, the disc has radius 75, and the pointer reaches 62 to
    // 65.
    const int side = qMin(width(), height());
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / 200.0, side / 200.0);

    // Scale ticks.
    painter.save();
    // Rotation 0 points along +y, straight down on screen, and positive angles turn clockwise.
    painter.rotate(startAngle);
    const double tickStep = sweep() / step;
    // step+1 ticks, so both ends of the sweep get one.
    for (int i = 0; i <= step; ++i) {
        QPen pen(isTickLit(i) ? percentColor : textColor, pens.tickWidth, Qt::SolidLine, pens.tickCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 85), QPointF(0, 95));
        painter.rotate(tickStep);
    }
    painter.restore();

    // Disc.
    painter.save();
    painter.setPen(QPen(borderColor, pens.discWidth));
    painter.setBrush(bgColor);
    painter.drawEllipse(QRectF(-75, -75, 150, 150));
    painter.restore();

    // Pointer.
    const QColor colour = pointerColor();
    painter.save();
    // Same origin as the ticks, so the pointer lines up with the tick at its value's angle.
    painter.rotate(startAngle);
    painter.rotate(valueAngle());
    switch (pointerStyle) {
    case PointerStyle_Line:
        painter.setPen(QPen(colour, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(0, 0), QPointF(0, 62));
        break;
    case PointerStyle_Needle: {
        painter.setOpacity(0.8);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        const QPointF pts[] = {{-8, 0}, {8, 0}, {0, 65}};
        painter.drawConvexPolygon(pts, 3);
        break;
    }
    case PointerStyle_NeedleLine: {
        painter.setOpacity(0.6);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        const QPointF pts[] = {{-8, 0}, {8, 0}, {0, 62}};
        painter.drawConvexPolygon(pts, 3);
        painter.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, 0), QPointF(0, 62));
        break;
    }
    case PointerStyle_Tip: {
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        const QPointF pts[] = {{-12, 40}, {12, 40}, {0, 65}};
        painter.drawConvexPolygon(pts, 3);
        break;
    }
    }
    painter.restore();

    if (showValue) {
        painter.save();
        painter.setPen(Qt::white);
        gFont.save();
        gFont.setPixelSize(50);
        painter.setFont(gFont.font());
        gFont.restore();
        // value is an int, so the decimals are always zero: 12 with precision 1 shows "12.0".
        painter.drawText(QRectF(-100, -100, 200, 200), Qt::AlignCenter,
                         QString::number(double(value), 'f', precision));
        painter.restore();
    }
}
