#pragma once

// What the hand-built settings and update pages share when they build their
// forms: placing a named child and picking the text of the chosen language.
//
//     label_Head1 = DialogForm::place<QLabel>(this, "label_Head1", 15, 12, 220, 20);
//     label_Head1->setText(DialogForm::text("系统设置", "System settings"));
//
// The object name is what connectSlotsByName and the pages' style sheets go by.

#include <QLatin1String>
#include <QString>
#include <QWidget>

namespace DialogForm {

// A new child of `parent` of class W with the given object name and geometry.
template <class W>
W *place(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *child = new W(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(x, y, w, h);
    return child;
}

// The page's object name (the style sheet's selector for its background),
// fixed size and style sheet, with the background drawn from the sheet.
void setUpPage(QWidget *page, const char *name, int width, int height, const QString &styleSheet);

// The rules for the check boxes among the page's own widgets: a light box,
// blue with a tick when checked (the settings and update pages share them).
QString checkBoxIndicatorRules(const char *pageName);

// The Chinese text when the program runs in Chinese, else the English one.
QString text(const char *chinese, const char *english);

} // namespace DialogForm
