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

void AppInit::avoidUnrequestedOpenGL()
{
    // The X11 platform otherwise loads its OpenGL integration (and with it a
    // software GL library of some 40 MB) although no window draws with GL.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

bool AppInit::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of every object passes here: look at the type first and
    // at the property only for the three mouse events a drag is made of.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    if (!watched || !watched->isWidgetType() || !watched->property("canMove").toBool())
        return QObject::eventFilter(watched, event);

    QWidget *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);

    switch (type) {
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
