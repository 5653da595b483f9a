#pragma once

// Fader of the strips: a left double click returns it to its default value.
//
// Usage: promote a QSlider to MySlider in a .ui form (header
// "strips/MySlider.h"), then in the strip's constructor:
//     ui->verticalSlider_L->setRange(0, 102);
//     ui->verticalSlider_L->setDefaultValue(90);
// The double click goes through setValue(), so valueChanged fires as usual.

#include <QSlider>

class MySlider : public QSlider
{
public:
    explicit MySlider(QWidget *parent = nullptr);
    ~MySlider() override;

    void setDefaultValue(int value) { m_defaultValue = value; }
    int defaultValue() const { return m_defaultValue; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_defaultValue = 0;
};
