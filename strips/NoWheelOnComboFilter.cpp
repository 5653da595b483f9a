/*
 * Application-wide event filter that drops wheel events aimed at combo boxes, spin boxes or any
 * widget inside them. install creates at most one filter, parented to the application object.
 */
#include "strips/NoWheelOnComboFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

NoWheelOnComboFilter::NoWheelOnComboFilter(QObject *parent)
    : QObject(parent)
{
}

NoWheelOnComboFilter *NoWheelOnComboFilter::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // Looking for a filter among the application's direct children keeps repeated calls from
    // stacking filters.
    auto *existing = app->findChild<NoWheelOnComboFilter *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing)
        return existing;
    auto *filter = new NoWheelOnComboFilter(app);
    app->installEventFilter(filter);
    return filter;
}

bool NoWheelOnComboFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        // A wheel over a combo box's child (its line edit) counts too.
        for (QObject *o = watched; o; o = o->parent()) {
            if (qobject_cast<QComboBox *>(o) || qobject_cast<QAbstractSpinBox *>(o)) {
                event->accept();
                return true;
            }
            // The walk stops at the window, so a combo box in a parent window does not swallow the
            // wheel.
            if (static_cast<QWidget *>(o)->isWindow())
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}
