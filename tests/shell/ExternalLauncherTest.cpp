// Opening a web address: a missing or failing desktop opener is reported in
// the log instead of passing unseen.

#include "platform/ExternalLauncher.h"
#include "tests/support/ProcessBounds.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Warnings caught by recordWarnings; kept in a function-local static because a QtMessageHandler is
// a plain function pointer and cannot capture test state.
QStringList &warnings()
{
    static QStringList list;
    return list;
}

// Keeps only QtWarningMsg text and does not forward anything to the previous handler, so while it
// is installed other output from the test goes unseen.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings().append(message);
}

} // namespace

class ExternalLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void failingOpenerIsLogged_data()
    {
        QTest::addColumn<QByteArray>("opener");  // the stand-in xdg-open script; empty: none on PATH
        QTest::addColumn<QString>("expected");    // what the warning must say besides the address
        QTest::newRow("opener exits with an error") << QByteArray("#!/bin/sh\nexit 3\n") << "exited with code 3";
        // Empty opener: no script is written, and because PATH is then only the empty temporary
        // directory, no xdg-open can be found.
        QTest::newRow("no opener on PATH") << QByteArray() << "could not be started";
    }

    void failingOpenerIsLogged()
    {
        QFETCH(QByteArray, opener);
        QFETCH(QString, expected);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        if (!opener.isEmpty()) {
            QFile script(bin.filePath("xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(opener);
            script.close();
            // Without the owner execute bit the script could not be started, and the first row
            // would fall into the second row's case.
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        }
        const QByteArray savedPath = qgetenv("PATH");
        // PATH is replaced, not extended, so only the temporary directory is searched.
        qputenv("PATH", QFile::encodeName(bin.path()));
        warnings().clear();
        const QtMessageHandler saved = qInstallMessageHandler(recordWarnings);
        // Restores the handler and PATH on every exit, including the early return of a failing
        // QVERIFY.
        const auto restore = qScopeGuard([&] {
            qInstallMessageHandler(saved);
            qputenv("PATH", savedPath);
        });

        const QUrl url(QStringLiteral("http://127.0.0.1:9/vexlora"));
        ExternalLauncher::openUrl(url);
        auto logged = [&] {
            for (const QString &w : warnings())
                if (w.contains(url.toString()) && w.contains(expected))
                    return true;
            return false;
        };
        // Polled because the warning may be logged after openUrl returns, once the opener finishes
        // or fails.
        QTRY_VERIFY_WITH_TIMEOUT(logged(), bound(10000));
    }
};

QTEST_GUILESS_MAIN(ExternalLauncherTest)
#include "ExternalLauncherTest.moc"
