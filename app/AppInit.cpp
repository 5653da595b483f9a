#include "app/AppInit.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

AppInit *AppInit::Instance()
{
    // Lives for the whole run; never deleted before exit.
    static AppInit *instance = new AppInit(nullptr);
    return instance;
}

AppInit::AppInit(QObject *parent)
    : QObject(parent)
{
}

AppInit::~AppInit() = default;

void AppInit::start(QObject *filter)
{
    if (filter && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(filter);
}

bool AppInit::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched || !watched->property("canMove").toBool())
        return QObject::eventFilter(watched, event);

    QWidget *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_offset = mouse->globalPos() - widget->pos();
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressed && mouse->buttons() != Qt::NoButton) {
            widget->move(mouse->globalPos() - m_offset);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
