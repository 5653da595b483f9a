/*
 * Scroll bar that accepts and drops context-menu events, so no menu opens on a right click.
 */
#include "strips/NoContextMenuScrollBar.h"

#include <QContextMenuEvent>

NoContextMenuScrollBar::NoContextMenuScrollBar(QWidget *parent)
    : QScrollBar(parent)
{
}

NoContextMenuScrollBar::~NoContextMenuScrollBar() = default;

void NoContextMenuScrollBar::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
