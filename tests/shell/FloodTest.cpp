// A report flood against the real program: a Bravik console connected to an
// in-process emulated device that writes 400,000 meter reports as fast as the
// link takes them. Resident memory must stay where it was (the hand-off to
// the GUI thread is bounded), the reports after the flood still arrive, and
// SIGTERM still ends the program with status 0.

#include "EmulatedDevice.h"
#include "EmulatedHidDevice.h"
#include "tests/support/ProcessBounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace {

// Resident memory of a process in kB, 0 when unknown.
long long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

class FloodTest : public QObject
{
    Q_OBJECT

private slots:
    void meterFloodKeepsMemoryFlatAndExitClean();
};

void FloodTest::meterFloodKeepsMemoryFlatAndExitClean()
{
    QTemporaryDir dir;
    QTemporaryDir instanceDir;
    QVERIFY(dir.isValid() && instanceDir.isValid());
    QFile bench(dir.filePath("bench.json"));
    QVERIFY(bench.open(QIODevice::WriteOnly));
    bench.write(R"({ "devices": [ { "productString": "Bravik", "revision": 257, "sampleRate": 48000 } ] })");
    bench.close();

    EmulatedHidDevice hid(QStringLiteral("Bravik"));   // sets PULTRANE_HID_EMULATOR
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PULTRANE_REGISTRY", dir.filePath("registry.ini"));
    env.insert("PULTRANE_EMULATOR_BENCH", dir.filePath("bench.json"));
    env.insert("PULTRANE_BUILD_DIR", buildDir());
    // AddressSanitizer keeps freed memory aside (up to 256 MB) before it hands
    // it out again, and that counts as resident: what is measured here is
    // what the program holds, so the sanitizer may keep only a little.
#ifdef __SANITIZE_ADDRESS__
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + QStringLiteral(":quarantine_size_mb=8"));
#endif
    env.insert("TMPDIR", instanceDir.path());
    env.remove("B_PROGRAM_WORKING_DIRECTORY");

    QProcess reg;
    reg.setProcessEnvironment(env);
    reg.start(buildDir() + "/pultrane-register-driver", {buildDir() + "/libpultrane-standin-driver.so"});
    QVERIFY(reg.waitForFinished(bound(30000)) && reg.exitCode() == 0);

    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(buildDir() + "/pultrane", QStringList());
    QVERIFY(program.waitForStarted(bound(30000)));
    const auto log = [&dir] {
        QFile f(dir.filePath("Run.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Waits on a log line; the bound is generous for loaded and sanitizer builds.
    const auto waitForLog = [&](const QString &text) {
        return QTest::qWaitFor([&] { return log().contains(text); }, bound(120000));
    };
    QVERIFY2(waitForLog("deal_MainWindowOpenUI"), "the console did not take the device over");

    // Meter codes of every strip group the Bravik console shows.
    const uint16_t codes[] = {0x2104, 0x2204, 0x2304, 0x3102, 0x3202, 0x3302, 0x3402, 0x4101, 0x4201,
                              0x4301, 0x4401, 0x5102, 0x5202, 0x5302, 0x5402, 0x5502, 0x5602};
    const auto meterReports = [&codes](int count) {
        QByteArray bytes;
        bytes.reserve(count * 16);
        for (int i = 0; i < count; ++i)
            bytes += EmulatedDevice::inputReport(codes[i % std::size(codes)], -((i * 7) % 1200));
        return bytes;
    };
    // Settle: a first stream and its marker, then the resident size to hold.
    hid.injectRaw(meterReports(20000));
    hid.injectReport(0x1104, 4241);
    QVERIFY2(waitForLog("4241"), "the reports before the flood did not arrive");
    QTest::qWait(500);
    const long long before = residentKb(program.processId());
    QVERIFY(before > 0);

    hid.injectRaw(meterReports(400000));
    hid.injectReport(0x1104, 4242);   // after the flood, in order: the flood has passed
    long long peak = before;
    QElapsedTimer t;
    t.start();
    while (!log().contains("4242") && t.elapsed() < bound(300000)) {
        peak = std::max(peak, residentKb(program.processId()));
        QTest::qWait(50);
    }
    QVERIFY2(log().contains("4242"), "the report after the flood did not arrive");
    peak = std::max(peak, residentKb(program.processId()));
    qInfo("resident before the flood %lld kB, at most %lld kB during it", before, peak);
    QVERIFY2(peak - before < 50 * 1024, "resident memory grew by 50 MB or more under the flood");

    // A flood still streaming when SIGTERM arrives: the program ends normally.
    hid.injectRaw(meterReports(200000));
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY2(program.waitForFinished(bound(30000)), "SIGTERM did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(FloodTest)
#include "FloodTest.moc"
