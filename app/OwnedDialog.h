#pragma once

// Dialogs opened on behalf of a widget end with it.
//
// A console hides when its device is lost and when it is closed, and takes
// its settings and update pages with it. A question, message box, file
// dialog or option window that one of them opened must go as well, and an
// answer given to it must not act on a device, a file or a page that is no
// longer there. OwnedDialog ties such a window to its owner: when the owner,
// or any widget it sits in up to the console, is hidden by the program (not
// minimized by the window system) or destroyed, or when endAll() is called
// for one of them, the window ends: a dialog is rejected, another window is
// closed. A window that opens while its owner, or a widget it sits in, has
// had its windows ended with endAll() and has not been shown again since (a
// console that lost or let go of its device, or was closed) ends at once, as
// soon as the event loop runs: a late answer of the network brings up
// nothing for a console that let its device go. A console not shown yet
// (kept in the tray at autostart), or a page that was merely closed or never
// shown, has not gone in this sense: the automatic update check asks through
// such a page while its console is on screen.
//
//     QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::Ok, page);
//     if (OwnedDialog::exec(box, page) == QMessageBox::Ok)
//         ...                     // answered while the page was still on screen
//     delete box;                 // null when it went with the page
//
//     path = OwnedDialog::chosenFile(new QFileDialog(page, caption, directory, filter), page);
//
// A dialog with a parent is made on the heap (it may go with its parent while
// it runs); one without a parent may live on the stack.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QVector>

class QEvent;
class QFileDialog;
class QWidget;

class OwnedDialog : public QObject
{
    Q_OBJECT

public:
    // Ends `window` as soon as `owner` or a widget it sits in is hidden by the
    // program or destroyed, or as soon as it opens while one of them is still
    // hidden after endAll(). The binding lives as long as the window.
    static void bind(QWidget *window, QWidget *owner);

    // Runs `dialog` modally, bound to `owner`, and returns what the dialog's
    // own exec() returns, or QDialog::Rejected when the dialog was ended or
    // destroyed with its owner, or the owner is gone, or was on screen when
    // the dialog opened and no longer is when it returns: an answer given
    // then counts as none.
    static int exec(QDialog *dialog, QWidget *owner);

    // Runs a file dialog made on the heap as exec() does and deletes it: the
    // file or folder chosen, or an empty string when none was chosen while
    // the owner was still there.
    static QString chosenFile(QFileDialog *dialog, QWidget *owner);

    // Ends every window bound to `owner` or to a widget inside it, whether
    // or not they are on screen (a console that is already hidden calls it
    // when it lets its device go), and every one bound there that opens
    // before `owner` is shown again.
    static void endAll(QWidget *owner);

    ~OwnedDialog() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OwnedDialog(QWidget *window, QWidget *owner);
    void end();
    bool isInside(const QWidget *owner) const;
    // The owner or a widget it sits in is destroyed, or hidden since endAll().
    bool ownerGone() const;

    QPointer<QWidget> m_window;
    // The owner first, then every widget it sits in.
    QVector<QPointer<QWidget>> m_chain;
};
