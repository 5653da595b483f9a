/*
 * Records every Qt log message in a mutex-guarded list and still passes each one on to the handler
 * that was installed before, so strip tests can check warnings afterwards. start() installs the
 * capture once and registers the strip identifier types. take() empties the list, count() and
 * slotWarnings() only read it, and finish() returns the "No matching signal" warnings and then
 * clears the list for the next test. focus() and typeAndReturn() operate a QLineEdit the way a
 * user would, and bar() and shown() read progress bars by object name.
 */
#include "StripTestSupport.h"

#include "strips/StripIdentifiers.h"
#include "tests/support/ProcessBounds.h"

#include <QApplication>
#include <QLineEdit>
#include <QMutex>
#include <QProgressBar>
#include <QTest>

namespace {
QtMessageHandler previousHandler = nullptr;
QStringList recorded;
QMutex recordedLock;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&recordedLock);
        recorded << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void StripTestSupport::install()
{
    // The static flag makes repeated calls harmless; a second install would store recordMessage as
    // the previous handler, and each message would then be forwarded to itself without end.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(recordMessage);
}

QStringList StripTestSupport::take()
{
    QMutexLocker lock(&recordedLock);
    QStringList out = recorded;
    recorded.clear();
    return out;
}

int StripTestSupport::count(const QString &text)
{
    QMutexLocker lock(&recordedLock);
    int n = 0;
    for (const QString &message : qAsConst(recorded)) {
        if (message.contains(text))
            ++n;
    }
    return n;
}

QStringList StripTestSupport::slotWarnings()
{
    QMutexLocker lock(&recordedLock);
    QStringList out;
    for (const QString &message : qAsConst(recorded)) {
        if (message.contains(QLatin1String("No matching signal")))
            out << message;
    }
    return out;
}

bool StripTestSupport::focus(QLineEdit *edit)
{
    QWidget *window = edit->window();
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    // Focus arrives only after the window is activated, so this waits for it and returns false if
    // the edit has no focus once the bound expires.
    return QTest::qWaitFor([edit] { return edit->hasFocus(); }, bound(2000));
}

void StripTestSupport::typeAndReturn(QLineEdit *edit, const QString &text)
{
    // Clears the existing text first, so the typed string replaces it instead of extending it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key event per character, so the validator sees every keystroke
    // (also for "∞", which keyClicks() cannot send).
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::keyClick(edit, Qt::Key_Return);
}

void StripTestSupport::start()
{
    install();
    registerStripIdentifierTypes();
}

QString StripTestSupport::finish()
{
    const QStringList warnings = slotWarnings();
    take();
    return warnings.join(QLatin1Char('\n'));
}

QProgressBar *StripTestSupport::bar(QObject *strip, const char *name)
{
    return find<QProgressBar>(strip, QString::fromLatin1(name));
}

int StripTestSupport::shown(QObject *strip, const char *name, int full)
{
    // Inverts the bar value: with full 100 and a value of 30, this returns 70.
    return full - bar(strip, name)->value();
}
