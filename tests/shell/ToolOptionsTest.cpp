// The programs in tools/ take --help as a request for their usage and refuse
// an unknown option with a clear error and a non-zero status; neither writes
// anything (no folder, socket, registry or log file).

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/ProcessBounds.h"

class ToolOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each of the three tools gets three rows (--help, -h and an unknown option), and three more
    // rows each test one tool's own argument error, so there are 12 rows in all.
    void options_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("expected");   // in stdout on success, in stderr on failure

        const QStringList tools = {"pultrane-emulator", "strip-gallery", "pultrane-register-driver"};
        for (const QString &tool : tools) {
            QTest::newRow(qPrintable(tool + " --help")) << tool << QStringList{"--help"} << true << "Usage:";
            QTest::newRow(qPrintable(tool + " -h")) << tool << QStringList{"-h"} << true << "Usage:";
            // The trailing "out" is an ordinary positional argument, so the row expects the
            // unknown-option error even when the rest of the command line would be acceptable.
            QTest::newRow(qPrintable(tool + " unknown option"))
                << tool << QStringList{"--no-such-option", "out"} << false << "Unknown option 'no-such-option'";
        }
        QTest::newRow("strip-gallery two folders")
            << "strip-gallery" << QStringList{"one", "two"} << false << "at most one output folder";
        QTest::newRow("pultrane-register-driver no library")
            << "pultrane-register-driver" << QStringList{} << false << "usage: pultrane-register-driver";
        QTest::newRow("pultrane-emulator no socket")
            << "pultrane-emulator" << QStringList{} << false << "exactly one socket path expected";
    }

    // Each row runs the built tool inside a fresh temporary folder. On success it needs exit code
    // 0 and the expected text on stdout. On failure it needs a non-zero exit code and the text on
    // stderr. In both cases the folder must still be empty at the end.
    void options()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(bool, succeeds);
        QFETCH(QString, expected);
        const QString program = buildDir() + QLatin1Char('/') + tool;
        // A tool left out of the build skips its row instead of failing it.
        if (!QFile::exists(program))
            QSKIP("tool not built");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets a tool that creates a Qt application run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The registry and bench files are pointed into the temporary folder, so a tool that
        // wrongly creates them is caught by the empty-folder check at the end.
        env.insert("PULTRANE_REGISTRY", dir.filePath("registry.ini"));
        env.insert("PULTRANE_EMULATOR_BENCH", dir.filePath("bench.json"));
        p.setProcessEnvironment(env);
        // Relative outputs such as "out" or "one" would also land in the temporary folder and fail
        // the empty-folder check.
        p.setWorkingDirectory(dir.path());
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(bound(30000)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Both streams are attached to every checked failure so a broken row shows what the tool
        // printed.
        const QString diagnostics = QStringLiteral("stdout:\n%1\nstderr:\n%2").arg(out, err);
        if (succeeds) {
            QVERIFY2(p.exitCode() == 0, qPrintable(diagnostics));
            QVERIFY2(out.contains(expected), qPrintable(diagnostics));
            // The help text must also name the tool itself, not just contain "Usage:".
            QVERIFY2(out.contains(tool), qPrintable(diagnostics));
        } else {
            QVERIFY2(p.exitCode() != 0, qPrintable(diagnostics));
            QVERIFY2(err.contains(expected), qPrintable(diagnostics));
        }
        // Hidden entries are listed too, so a stray dot-file or socket also fails the check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(ToolOptionsTest)
#include "ToolOptionsTest.moc"
