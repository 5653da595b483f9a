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

} // namespace

OwnedDialog::OwnedDialog(QWidget *window, QWidget *owner) : QObject(window), m_window(window)
{
    for (QWidget *w = owner; w; w = w->parentWidget()) {
        m_chain.append(w);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, &OwnedDialog::end);
    }
    bindings().append(this);
}

OwnedDialog::~OwnedDialog()
{
    bindings().removeAll(this);
    for (const QPointer<QWidget> &w : qAsConst(m_chain)) {
        if (w)
            w->removeEventFilter(this);
    }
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
    // A hide that the window system makes (a minimized console) leaves the
    // owner on screen in the program's sense; only the program's own hide
    // ends the window.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        end();
    return QObject::eventFilter(watched, event);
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
