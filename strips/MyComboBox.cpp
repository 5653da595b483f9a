/*
 * Combo box that can take a separate list view for its popup, scrolls that list to its top on
 * opening and on closing, can refuse to open, and ignores the mouse wheel.
 */
#include "strips/MyComboBox.h"

#include <QAbstractItemView>
#include <QWheelEvent>

MyComboBox::MyComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

MyComboBox::~MyComboBox() = default;

void MyComboBox::setListView(QAbstractItemView *view)
{
    m_listView = view;
    if (!view)
        return;
    // The view's model is taken first, so the popup lists the view's own items.
    if (view->model())
        setModel(view->model());
    setView(view);
}

QAbstractItemView *MyComboBox::listView() const
{
    // Fall back to the combo box's own view when none was handed over.
    if (m_listView)
        return m_listView;
    return view();
}

void MyComboBox::showPopup()
{
    if (!m_popupEnabled)
        return;
    QComboBox::showPopup();
    if (QAbstractItemView *v = listView())
        v->scrollToTop();
}

void MyComboBox::hidePopup()
{
    if (QAbstractItemView *v = listView())
        v->scrollToTop();
    QComboBox::hidePopup();
}

void MyComboBox::wheelEvent(QWheelEvent *event)
{
    // Accepting without calling the base class keeps the wheel from changing the current item.
    event->accept();
}
