/*
 * Line edit with no context menu, whose left double click selects the whole text.
 */
#include "strips/MyLineEdit.h"

#include <QMouseEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void MyLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectAll();
    event->accept();
}
