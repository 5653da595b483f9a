// The real program with a device in DFU mode on the bench: the connection
// dialog asks the update server named by PULTRANE_UPDATE_BASE_URL for the
// manifest once, with the update User-Agent.

#include "LoopbackHttpServer.h"
#include "tests/support/ProcessBounds.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Empty while the log does not exist yet or cannot be opened, so the tick count below stays 0
// until the program writes it.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class UpdateProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void dfuDeviceRequestsTheManifestOnce()
    {
        // Without the program or the driver in buildDir() the test is skipped, not failed.
        if (!QFile::exists(buildDir() + "/pultrane") || !QFile::exists(buildDir() + "/libpultrane-standin-driver.so"))
            QSKIP("program or stand-in driver not built");
        // dir holds the registry, bench, socket and the program's working folder, where Run.log is
        // read. instanceDir becomes TMPDIR, so the child's temporary files stay apart from other
        // runs.
        QTemporaryDir dir, instanceDir;
        QVERIFY(dir.isValid() && instanceDir.isValid());
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.route("/images/software_update.json",
                     {200, "{\"Ostra_Series\":{\"HardwareFirmwareVersion_Fennic\":\"V1.09\"}}", {}, false});

        QFile bench(dir.filePath("bench.json"));
        QVERIFY(bench.open(QIODevice::WriteOnly));
        bench.write(R"({ "devices": [ { "productString": "Fennic", "revision": 256, "sampleRate": 48000 } ] })");
        bench.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("PULTRANE_REGISTRY", dir.filePath("registry.ini"));
        env.insert("PULTRANE_EMULATOR_BENCH", dir.filePath("bench.json"));
        env.insert("PULTRANE_HID_EMULATOR", dir.filePath("hid.sock"));
        env.insert("PULTRANE_UPDATE_BASE_URL", server.baseUrl());
        env.remove("B_PROGRAM_WORKING_DIRECTORY");
        env.insert("TMPDIR", instanceDir.path());

        // Registration finishes, with the same environment and so the same PULTRANE_REGISTRY file,
        // before the program starts.
        QProcess reg;
        reg.setProcessEnvironment(env);
        reg.start(buildDir() + "/pultrane-register-driver", {buildDir() + "/libpultrane-standin-driver.so"});
        QVERIFY(reg.waitForFinished(bound(10000)) && reg.exitCode() == 0);

        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(buildDir() + "/pultrane", QStringList());
        QVERIFY(program.waitForStarted(bound(10000)));

        // First waits for the manifest request itself. Only then do the two marker lines in
        // Run.log show later ticks, and the count must still be 1 after them.
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount("/images/software_update.json") >= 1, bound(20000));
        // Let the dialog run two more panel evaluations of the DFU device.
        const QString panelTick = QStringLiteral("定时时间到了");
        QTRY_VERIFY_WITH_TIMEOUT(readAll(dir.filePath("Run.log")).count(panelTick) >= 2, bound(30000));
        QCOMPARE(server.requestCount("/images/software_update.json"), 1);
        // first() is the single manifest request counted above.
        QCOMPARE(server.requests().first().method, QByteArray("GET"));
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("RT-Thread ART"));

        // Asks the program to quit and waits for it to exit, so it does not outlive the temporary
        // folders.
        program.terminate();
        QVERIFY(program.waitForFinished(bound(15000)));
    }
};

QTEST_MAIN(UpdateProcessTest)
#include "UpdateProcessTest.moc"
