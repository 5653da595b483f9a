#pragma once

// Painted rotary knob shared by Balance (pan) and Balance_big (gain): a ring
// of scale ticks lit up to the value, a disc and a pointer. Turned by a
// vertical drag, the mouse wheel, or reset by a double click.
//
// Use Balance or Balance_big (they differ only in pen widths):
//     auto *knob = new Balance_big(parent);    // range -50..50, value 10
//     knob->setDefault_value(-50);             // double click goes here
//     knob->setDoublePercent(false);           // lit arc from the minimum
//     connect(knob, &Balance_big::valueChanged, this, &Input::Gain_knob_balanceChanged);
//     knob->setValue(0);                       // emits valueChanged(0) when it moved

#include <QColor>
#include <QWidget>

class Knob : public QWidget
{
    Q_OBJECT
public:
    enum PointerStyle {
        PointerStyle_Line = 0,
        PointerStyle_Needle = 1,
        PointerStyle_NeedleLine = 2,
        PointerStyle_Tip = 3,
    };
    Q_ENUM(PointerStyle)

    ~Knob() override;

    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    int getValue() const { return value; }
    int getDefaultValue() const { return default_value; }
    int getPrecision() const { return precision; }
    int getStep() const { return step; }
    int getStartAngle() const { return startAngle; }
    int getEndAngle() const { return endAngle; }
    double getPressedSpeedValue() const { return pressedSpeedValue; }
    QColor getBorderColor() const { return borderColor; }
    QColor getBgColor() const { return bgColor; }
    QColor getTextColor() const { return textColor; }
    QColor getPercentColor() const { return percentColor; }
    bool getDoublePercent() const { return doublePercent; }
    bool getShowValue() const { return showValue; }
    PointerStyle getPointerStyle() const { return pointerStyle; }
    bool getMouseEnabled() const { return mouseEnabled; }

    // Whether scale tick i is lit at the current value (painting rule).
    bool isTickLit(int i) const;
    // The pointer's colour at the current value.
    QColor pointerColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(int value);

public slots:
    void setMouse_Disabled(bool enable);
    void setPressedSpeedValue(double speed);
    void setRange(double minValue, double maxValue);
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setDefault_value(int value);
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    void setStep(int step);
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setBorderColor(const QColor &borderColor);
    void setBgColor(const QColor &bgColor);
    void setTextColor(const QColor &textColor);
    void setPercentColor(const QColor &percentColor);
    void setDoublePercent(bool doublePercent);
    void setShowValue(bool showValue);
    void setPointerStyle(PointerStyle pointerStyle);

protected:
    struct Pens
    {
        int tickWidth;
        Qt::PenCapStyle tickCap;
        int discWidth;
    };
    Knob(const Pens &pens, QWidget *parent);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Stores a property and repaints, when it differs.
    template <class T>
    void changeAndRepaint(T &field, const T &newValue)
    {
        if (field == newValue)
            return;
        field = newValue;
        update();
    }

    void updateFromMouse(double newValue);
    double sweep() const { return 360.0 - startAngle - endAngle; }
    double centre() const { return (maxValue - minValue) * 0.5 + minValue; }
    double valueAngle() const;

    Pens pens;
    double minValue = -50.0;
    double maxValue = 50.0;
    int value = 10;
    int precision = 0;
    int step = 40;
    int startAngle = 45;
    int endAngle = 45;
    double pressedSpeedValue = 3.0;
    int default_value = 0;
    QColor borderColor{151, 151, 151};
    QColor bgColor{45, 45, 45};
    QColor textColor{22, 22, 22};
    QColor percentColor{250, 250, 250};
    bool doublePercent = true;
    bool showValue = false;
    PointerStyle pointerStyle = PointerStyle_Tip;
    bool mouseEnabled = true;
    bool pressed = false;
    int pressedValue = 0;
};
