#include "strips/PlainGroundLabel.h"

#include <QPainter>
#include <QStyleOption>

PlainGroundLabel::PlainGroundLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlainGroundLabel::paintEvent(QPaintEvent *event)
{
    {
        // What lies beneath, then the label's own styled ground, as Qt
        // paints it for a label that is not opaque.
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QLabel::paintEvent(event);
}
