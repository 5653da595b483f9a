#include "app/OwnedDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QWidget>

namespace {

// Every binding alive, for endAll(). Bindings are made and ended on the GUI
// thread only.
QVector<OwnedDialog *> &bindings()
{
    static QVector<OwnedDialog *> list;
    return list;
}

// Every widget endAll() was called for, while it lives.
QVector<QPointer<QWidget>> &endedOwners()
{
    static QVector<QPointer<QWidget>> list;
    return list;
}

} // namespace

OwnedDialog::OwnedDialog(QWidget *window, QWidget *owner) : QObject(window), m_window(window)
{
    for (QWidget *w = owner; w; w = w->parentWidget()) {
        m_chain.append(w);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, &OwnedDialog::end);
    }
    // The window's own showing is watched as well, for an owner already gone.
    window->installEventFilter(this);
    bindings().append(this);
    if (window->isVisible() && ownerGone())
        QMetaObject::invokeMethod(this, &OwnedDialog::end, Qt::QueuedConnection);
}

OwnedDialog::~OwnedDialog()
{
    bindings().removeAll(this);
    for (const QPointer<QWidget> &w : qAsConst(m_chain)) {
        if (w)
            w->removeEventFilter(this);
    }
    if (m_window)
        m_window->removeEventFilter(this);
}

void OwnedDialog::bind(QWidget *window, QWidget *owner)
{
    if (window && owner)
        new OwnedDialog(window, owner);
}

int OwnedDialog::exec(QDialog *dialog, QWidget *owner)
{
    if (!dialog)
        return QDialog::Rejected;
    QPointer<QDialog> alive(dialog);
    QPointer<QWidget> ownerAlive(owner);
    // An owner that was on screen must still be when the answer comes; one
    // that was not (asked before it was ever shown) has nothing to lose.
    const bool shown = owner && owner->isVisible();
    bind(dialog, owner);
    const int result = dialog->exec();
    if (!alive || (owner && !ownerAlive) || (shown && !ownerAlive->isVisible()))
        return QDialog::Rejected;
    return result;
}

QString OwnedDialog::chosenFile(QFileDialog *dialog, QWidget *owner)
{
    QPointer<QFileDialog> alive(dialog);
    QString path;
    if (exec(dialog, owner) == QDialog::Accepted)
        path = alive->selectedFiles().value(0);
    delete alive;
    return path;
}

void OwnedDialog::endAll(QWidget *owner)
{
    QVector<QPointer<QWidget>> &ended = endedOwners();
    ended.removeAll(QPointer<QWidget>());
    if (owner && !ended.contains(owner))
        ended.append(owner);
    // Ending a window may end or destroy others: work on a copy, guarded.
    QVector<QPointer<OwnedDialog>> inside;
    for (OwnedDialog *binding : qAsConst(bindings())) {
        if (binding->isInside(owner))
            inside.append(binding);
    }
    for (const QPointer<OwnedDialog> &binding : qAsConst(inside)) {
        if (binding)
            binding->end();
    }
}

bool OwnedDialog::isInside(const QWidget *owner) const
{
    for (const QPointer<QWidget> &w : m_chain) {
        if (w == owner)
            return true;
    }
    return false;
}

bool OwnedDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // Ended from the event loop, not while it shows: a dialog run with
        // exec() must be in its own loop for the rejection to end that loop.
        if (event->type() == QEvent::Show && ownerGone())
            QMetaObject::invokeMethod(this, &OwnedDialog::end, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        // A hide that the window system makes (a minimized console) leaves
        // the owner on screen in the program's sense; only the program's own
        // hide ends the window.
        end();
    }
    return QObject::eventFilter(watched, event);
}

bool OwnedDialog::ownerGone() const
{
    for (const QPointer<QWidget> &w : m_chain) {
        if (!w || (w->isHidden() && endedOwners().contains(w)))
            return true;
    }
    return false;
}

void OwnedDialog::end()
{
    QWidget *window = m_window;
    if (!window || window->isHidden())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}
