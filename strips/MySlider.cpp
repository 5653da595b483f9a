/*
 * Slider that a left double click returns to its stored default value.
 */
#include "strips/MySlider.h"

#include <QMouseEvent>

MySlider::MySlider(QWidget *parent)
    : QSlider(parent)
{
}

MySlider::~MySlider() = default;

void MySlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setValue(m_defaultValue);
    event->accept();
}
