#pragma once

// Shows a window that comes up by itself (the automatic update check's
// window) only once no other application-modal window is open. Shown at
// once, it would open above a notice the user has not answered yet, cover
// it, and take its input: the modal window shown last blocks the others.
//
//     m_pending = ShowAfterModal::show(window);   // null: shown at once
//     ...
//     delete m_pending;                           // not to be shown after all
//
// The wait lives as long as the window, and ends once the window is shown.

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

class ShowAfterModal : public QObject
{
    Q_OBJECT

public:
    // Shows `window` now when no other modal window is on screen, and
    // returns null; else returns the wait, which shows it once they are gone.
    static ShowAfterModal *show(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ShowAfterModal(QWidget *window);
    // The modal window `window` would cover now, or null.
    static QWidget *blockingModal(const QWidget *window);
    void watch(QWidget *modal);
    void tryAgain();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_modal;
    bool m_done = false;
};
