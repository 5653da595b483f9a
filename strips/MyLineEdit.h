#pragma once

// Value and name edit of the strips: no context menu, and a left double click
// selects the whole text (not just a word).
//
// Usage: promote a QLineEdit to MyLineEdit in a .ui form (header
// "strips/MyLineEdit.h"), or create it directly: new MyLineEdit(parent).

#include <QLineEdit>

class MyLineEdit : public QLineEdit
{
public:
    explicit MyLineEdit(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
