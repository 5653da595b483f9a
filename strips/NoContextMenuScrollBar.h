#pragma once

// Scroll bar that opens no context menu on a right click.
//
// Usage: create without parent and hand it to a scroll area, which owns it:
//     scrollArea->setHorizontalScrollBar(new NoContextMenuScrollBar(nullptr));

#include <QScrollBar>

class NoContextMenuScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit NoContextMenuScrollBar(QWidget *parent = nullptr);
    ~NoContextMenuScrollBar() override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
