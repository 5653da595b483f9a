/*
 * Defers showing a window until no other visible application-modal widget is active. show() either
 * shows the window at once or creates a wait. The wait watches the blocking modal's Hide events
 * and its destruction. Each of these schedules tryAgain through the event loop. tryAgain either
 * follows a newer modal that has taken over, or shows the window and deletes the wait.
 */
#include "app/ShowAfterModal.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

ShowAfterModal *ShowAfterModal::show(QWidget *window)
{
    QWidget *modal = blockingModal(window);
    if (!modal) {
        window->show();
        return nullptr;
    }
    // The wait's parent is the window, so deleting the window also deletes the wait.
    auto *wait = new ShowAfterModal(window);
    wait->watch(modal);
    return wait;
}

ShowAfterModal::ShowAfterModal(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

QWidget *ShowAfterModal::blockingModal(const QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != window && modal->isVisible() ? modal : nullptr;
}

void ShowAfterModal::watch(QWidget *modal)
{
    if (m_modal)
        m_modal->removeEventFilter(this);
    m_modal = modal;
    modal->installEventFilter(this);
    // Queued, so tryAgain runs from the event loop after the destruction has finished.
    connect(modal, &QObject::destroyed, this, &ShowAfterModal::tryAgain, Qt::QueuedConnection);
}

bool ShowAfterModal::eventFilter(QObject *watched, QEvent *event)
{
    // Once the modal window has gone from the screen, with the event loop:
    // the window that closed it may open the next one first.
    if (watched == m_modal && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &ShowAfterModal::tryAgain);
    return QObject::eventFilter(watched, event);
}

void ShowAfterModal::tryAgain()
{
    // A Hide and a destroyed both queue calls, so later calls arrive after the window was shown
    // and return here.
    if (m_done)
        return;
    if (!m_window) {
        m_done = true;
        deleteLater();
        return;
    }
    if (QWidget *modal = blockingModal(m_window)) {
        if (modal != m_modal)
            watch(modal);
        return;
    }
    if (m_modal)
        m_modal->removeEventFilter(this);
    m_done = true;
    m_window->show();
    deleteLater();
}
