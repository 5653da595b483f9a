// The real program as a process: settings file creation, single instance with
// activation, recovery after kill -9, "--autostart", SIGTERM/SIGINT shutdown
// at any moment, damaged files surviving an exit, a settings file that is a
// pipe or a device, and the 200 ms connect
// request, against the stand-in driver and the emulator.
//
// Every wait is for something the program must do (a log line, a socket, a
// file, its exit), bounded generously and multiplied by
// PULTRANE_TEST_WAIT_SCALE (larger in sanitizer builds), so that a slow build
// or a loaded machine does not fail a program that is right.

#include "EmulatedHidDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "tests/support/PrivateNode.h"
#include "tests/support/ProcessBounds.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <functional>
#include <memory>

namespace {

// Start-up, shutdown and helper programs: seconds normally; the bound only
// matters when the program is wrong.
const int kProcessBoundMs = 30000;

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

class ProcessTest : public QObject
{
    Q_OBJECT

private:
    // One working directory with its registry, bench and (optionally) emulator.
    struct Bench
    {
        QTemporaryDir dir;
        std::unique_ptr<QProcess> emulator;
        QString socket;

        QString path(const QString &name) const { return dir.filePath(name); }
        QString log() const { return readAll(path("Run.log")); }

        // Empty when every console's exit writes are there: each model's
        // "Default.config", and the workspace its last-opened key names.
        QString missingExitWrites() const
        {
            const QJsonObject settings =
                QJsonDocument::fromJson(readAll(path("sound_card_workspace_file.VXconfig")).toUtf8()).object();
            const struct { const char *directory, *prefix, *key; } models[] = {
                {"VXwork", "DALVO_", "LastWorkspaceOpened"},
                {"GORVAN", "GORVAN_", "LastWorkspaceOpened_Gorvan"},
                {"BRAVIK", "BRAVIK_", "LastWorkspaceOpened_Bravik"},
                {"FENNIC", "FENNIC_", "LastWorkspaceOpened_Fennic"},
                {"Halcor", "Halcor_", "LastWorkspaceOpened_Halcor"},
            };
            for (const auto &m : models) {
                const QString directory = QString::fromLatin1(m.directory) + '/';
                const QString workspace =
                    directory + m.prefix + settings.value(QLatin1String(m.key)).toString() + ".VXwork";
                for (const QString &file : {directory + "Default.config", workspace}) {
                    if (!QFileInfo::exists(path(file)))
                        return file;
                }
            }
            return QString();
        }
    };

    std::unique_ptr<Bench> makeBench(const QString &model, bool startEmulator)
    {
        auto bench = std::make_unique<Bench>();
        if (!bench->dir.isValid())
            return nullptr;
        const QString devices = model.isEmpty()
            ? QString()
            : QStringLiteral(R"({ "productString": "%1", "revision": 257, "sampleRate": 48000 })").arg(model);
        QFile f(bench->path("bench.json"));
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(QStringLiteral(R"({ "devices": [ %1 ] })").arg(devices).toUtf8());
        f.close();

        QProcess reg;
        reg.setProcessEnvironment(environment(*bench));
        reg.start(buildDir() + "/pultrane-register-driver", {buildDir() + "/libpultrane-standin-driver.so"});
        if (!reg.waitForFinished(bound(kProcessBoundMs)) || reg.exitCode() != 0)
            return nullptr;

        bench->socket = bench->path("hid.sock");
        if (startEmulator) {
            bench->emulator = std::make_unique<QProcess>();
            bench->emulator->setProcessEnvironment(environment(*bench));
            bench->emulator->start(buildDir() + "/pultrane-emulator",
                                   {"--log", bench->path("emulator.log"), bench->socket});
            const QString socket = bench->socket;
            if (!waitUntil([&socket] { return QFile::exists(socket); }, bound(kProcessBoundMs)))
                return nullptr;
        }
        return bench;
    }

    QProcessEnvironment environment(const Bench &bench) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("PULTRANE_REGISTRY", bench.path("registry.ini"));
        env.insert("PULTRANE_EMULATOR_BENCH", bench.path("bench.json"));
        env.insert("PULTRANE_HID_EMULATOR", bench.socket);
        env.insert("PULTRANE_BUILD_DIR", buildDir());
        env.remove("B_PROGRAM_WORKING_DIRECTORY");
        // The single-instance lock and socket live in the temporary directory:
        // one of this run's own keeps other runs of the program out of it.
        env.insert("TMPDIR", m_instanceDir.path());
        return env;
    }

    std::unique_ptr<QProcess> startProgram(const Bench &bench, const QStringList &args = {})
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environment(bench));
        p->setWorkingDirectory(bench.dir.path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(buildDir() + "/pultrane", args);
        return p;
    }

    // The log is appended to by every start: `count` tells which start's line.
    static bool waitForLog(const Bench &bench, const QString &text, int count = 1)
    {
        return waitUntil([&] { return bench.log().count(text) >= count; }, bound(kProcessBoundMs));
    }

    // Ended by the signal through the normal shutdown: status 0, not killed.
    static bool endsWithStatusZero(QProcess &p)
    {
        return p.waitForFinished(bound(kProcessBoundMs)) && p.exitStatus() == QProcess::NormalExit
               && p.exitCode() == 0;
    }

    static bool terminate(QProcess &p)
    {
        p.terminate();
        return endsWithStatusZero(p);
    }

    const QString ready = QStringLiteral("Logic manually initiated by the user");
    QTemporaryDir m_instanceDir;

private slots:
    void initTestCase()
    {
        if (!QFile::exists(buildDir() + "/pultrane") || !QFile::exists(buildDir() + "/libpultrane-standin-driver.so"))
            QSKIP("program or stand-in driver not built");
        QVERIFY(m_instanceDir.isValid());
    }

    void firstStartCreatesSettingsSecondActivates()
    {
        auto bench = makeBench(QString(), false);
        QVERIFY(bench);
        QVERIFY(!QFile::exists(bench->path("sound_card_workspace_file.VXconfig")));
        auto first = startProgram(*bench);
        QVERIFY2(waitForLog(*bench, ready), qPrintable(bench->log()));
        const QJsonObject settings =
            QJsonDocument::fromJson(readAll(bench->path("sound_card_workspace_file.VXconfig")).toUtf8()).object();
        QCOMPARE(settings.size(), 14);

        auto second = startProgram(*bench);
        QVERIFY(second->waitForFinished(bound(kProcessBoundMs)));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(waitForLog(*bench, "onInstanceActivate \"Activate\""), qPrintable(bench->log()));
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(terminate(*first));
    }

    void startAfterKillNine()
    {
        auto bench = makeBench(QString(), false);
        QVERIFY(bench);
        auto first = startProgram(*bench);
        QVERIFY(waitForLog(*bench, ready));
        first->kill();
        QVERIFY(first->waitForFinished(bound(kProcessBoundMs)));

        auto other = makeBench(QString(), false);
        QVERIFY(other);
        auto second = startProgram(*other);
        QVERIFY2(waitForLog(*other, ready), qPrintable(other->log()));
        QCOMPARE(second->state(), QProcess::Running);
        QVERIFY(terminate(*second));
    }

    void sigtermRunsTheShutdownWrites()
    {
        auto bench = makeBench(QString(), false);
        QVERIFY(bench);
        {
            QFile f(bench->path("sound_card_workspace_file.VXconfig"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"Language":"English","InterfaceSize":"100%","FollowSystem":true,"SelfStart":false,
                        "AutoSaveWorkspace":true,"AutoCheckUpdate":false,"Kept":"yes"})");
        }
        auto p = startProgram(*bench);
        QVERIFY(waitForLog(*bench, ready));
        QVERIFY(terminate(*p));
        const QJsonObject settings =
            QJsonDocument::fromJson(readAll(bench->path("sound_card_workspace_file.VXconfig")).toUtf8()).object();
        for (const char *key : {"LastWorkspaceOpened", "LastWorkspaceOpened_Gorvan", "LastWorkspaceOpened_Bravik",
                                "LastWorkspaceOpened_Fennic", "LastWorkspaceOpened_Halcor"})
            QVERIFY2(settings.contains(key), key);
        QCOMPARE(settings.value("Kept").toString(), QStringLiteral("yes"));
        QCOMPARE(bench->missingExitWrites(), QString());
        // SelfStart off: the registry's Run key stays untouched.
        QVERIFY(!readAll(bench->path("registry.ini")).contains("CurrentVersion"));
    }

    // SIGTERM or SIGINT at any moment of the start-up ends the program with
    // status 0: before the application exists at once, later through the
    // normal shutdown (the consoles' exit writes included).
    void signalDuringStartUpEndsWithStatusZero_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("moment");   // log text to wait for; empty: the log file exists
        QTest::addColumn<bool>("shutdownRuns");

        QTest::newRow("SIGTERM as soon as main runs") << int(SIGTERM) << QString() << false;
        QTest::newRow("SIGINT as soon as main runs") << int(SIGINT) << QString() << false;
        QTest::newRow("SIGTERM before the application is made") << int(SIGTERM) << QStringLiteral("检测节点 B2") << false;
        QTest::newRow("SIGTERM while the consoles are made") << int(SIGTERM) << QStringLiteral("load font") << true;
    }

    void signalDuringStartUpEndsWithStatusZero()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, moment);
        QFETCH(bool, shutdownRuns);
        auto bench = makeBench(QString(), false);
        QVERIFY(bench);
        auto p = startProgram(*bench);
        QVERIFY(p->waitForStarted(bound(kProcessBoundMs)));
        const QString logPath = bench->path("Run.log");
        QElapsedTimer t;
        t.start();
        if (moment.isEmpty()) {
            // The log is the program's first work: poll without pausing.
            while (!QFileInfo::exists(logPath) && p->state() == QProcess::Running && t.elapsed() < bound(kProcessBoundMs))
                QThread::usleep(200);
        } else {
            while (!bench->log().contains(moment) && p->state() == QProcess::Running
                   && t.elapsed() < bound(kProcessBoundMs))
                QThread::usleep(500);
        }
        QCOMPARE(p->state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(p->processId()), signalNumber), 0);
        QVERIFY2(endsWithStatusZero(*p), qPrintable(QStringLiteral("status %1 (%2)\n").arg(p->exitCode())
                                                          .arg(p->exitStatus() == QProcess::CrashExit ? "killed" : "exited")
                                                      + bench->log()));
        if (shutdownRuns)
            QVERIFY2(bench->missingExitWrites().isEmpty(), qPrintable(bench->missingExitWrites() + "\n" + bench->log()));
    }

    // Damaged files survive an exit with auto-save on: an unreadable
    // settings file (CR LF line ends) is kept byte for byte in ".bak" and
    // replaced by the complete settings, so the second start keeps auto-save
    // on; a workspace wrapped in [ ] is never saved over.
    void damagedFilesSurviveExitAndSecondStart()
    {
        auto bench = makeBench(QString(), false);
        QVERIFY(bench);
        const QString settingsPath = bench->path("sound_card_workspace_file.VXconfig");
        const QByteArray damaged = "{\r\n  \"Language\": \"English\",\r\n  \"AutoSaveWorkspace\": tru\r\n}\r\n";
        writeBytes(settingsPath, damaged);
        // The Bravik console loads its only workspace at start-up.
        QVERIFY(QDir(bench->dir.path()).mkdir("BRAVIK"));
        const QString workspacePath = bench->path("BRAVIK/BRAVIK_Live.VXwork");
        const QByteArray wrapped = "[\r\n{\r\n  \"Mixer_main\": 2,\r\n  \"IN1\": {\"IN_volume\": 35}\r\n}\r\n]\r\n";
        writeBytes(workspacePath, wrapped);

        auto expectComplete = [&] {
            const QJsonObject settings = QJsonDocument::fromJson(readBytes(settingsPath)).object();
            QCOMPARE(settings.size(), 14);
            QCOMPARE(settings.value("AutoSaveWorkspace").toBool(), true);
            QCOMPARE(settings.value("Language").toString(), QStringLiteral("English"));
            QCOMPARE(settings.value("LastWorkspaceOpened_Bravik").toString(), QStringLiteral("Live"));
        };

        auto first = startProgram(*bench);
        QVERIFY2(waitForLog(*bench, ready), qPrintable(bench->log()));
        QVERIFY(terminate(*first));
        QCOMPARE(readBytes(settingsPath + ".bak"), damaged);
        expectComplete();
        QCOMPARE(readBytes(workspacePath), wrapped);

        // The second start reads the replaced file: auto-save stays on, and
        // the exit writes no new backup.
        QVERIFY(QFile::remove(settingsPath + ".bak"));
        auto second = startProgram(*bench);
        QVERIFY2(waitForLog(*bench, ready, 2), qPrintable(bench->log()));
        QVERIFY(terminate(*second));
        expectComplete();
        QVERIFY(!QFile::exists(settingsPath + ".bak"));
        QCOMPARE(readBytes(workspacePath), wrapped);
    }

    // Something other than a regular file where the settings file belongs is
    // neither waited on nor replaced: the program starts with its defaults,
    // reaches the connection dialog and ends with status 0 on SIGTERM.
    void settingsFileThatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a device") << "device";
    }

    void settingsFileThatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        auto bench = makeBench(QString(), false);
        QVERIFY(bench);
        const QString settingsPath = bench->path("sound_card_workspace_file.VXconfig");
        // The device is a private node in the bench, never the system's own.
        const QString device = bench->path("null-device");
        if (kind == "pipe") {
            QVERIFY(makePrivateNode(PrivateNode::Pipe, settingsPath));
        } else {
            if (!makePrivateNode(PrivateNode::NullDevice, device))
                QSKIP("no device node can be made here");
            QVERIFY(QFile::link(device, settingsPath));
        }
        auto p = startProgram(*bench);
        QVERIFY2(waitForLog(*bench, ready), qPrintable(bench->log()));
        QVERIFY2(terminate(*p), qPrintable(bench->log()));
        const QFileInfo after(settingsPath);
        QVERIFY(!after.isFile());
        if (kind == "pipe") {
            QVERIFY(isPrivateNode(PrivateNode::Pipe, settingsPath));
        } else {
            QCOMPARE(after.symLinkTarget(), device);
            QVERIFY(isPrivateNode(PrivateNode::NullDevice, device));
        }
        QVERIFY(!QFile::exists(settingsPath + ".bak"));
    }

    void autostartKeepsWindowsHidden()
    {
        auto bench = makeBench(QStringLiteral("Halcor"), true);
        QVERIFY(bench);
        auto p = startProgram(*bench, {"--autostart"});
        QVERIFY2(waitForLog(*bench, "deal_MainWindowOpenUI"), qPrintable(bench->log()));
        // Written just after the line above: waited for, as a loaded machine
        // may read the log between the two.
        QVERIFY2(waitForLog(*bench, "autostart: the console stays hidden"), qPrintable(bench->log()));
        const QString log = bench->log();
        QVERIFY(log.contains("Logic of system self start"));
        QVERIFY(log.contains(QStringLiteral("===================没有  超出这个时间=========================")));
        // The autostart value was written for the shortcut beside the program.
        QVERIFY(readAll(bench->path("registry.ini")).contains("pultrane.lnk"));
        QVERIFY(terminate(*p));
    }

    void connectRequestEvery200msUntilAnswered()
    {
        auto bench = makeBench(QStringLiteral("Halcor"), false);
        QVERIFY(bench);
        EmulatedHidDevice hid(QStringLiteral("Halcor"));
        hid.setAnswerConnect(false);
        bench->socket = hid.socketPath();

        QElapsedTimer sinceStart;
        sinceStart.start();
        auto p = startProgram(*bench);
        auto connectRequests = [&hid] {
            int n = 0;
            for (const auto &cv : hid.codeValues())
                n += (cv.code == 0x1101 && cv.value == 1);
            return n;
        };
        // Repeated while unanswered, 200 ms apart. A loaded machine sends
        // them late or hands them over late, in a bunch, but never sends
        // more than one for each period since the program started.
        auto notFasterThanThePeriod = [&] {
            const int n = connectRequests();
            const qint64 elapsed = sinceStart.elapsed();
            return n <= elapsed / 200 + 1 ? QString()
                                          : QStringLiteral("%1 requests in %2 ms").arg(n).arg(elapsed);
        };
        QVERIFY(waitUntil([&] { return connectRequests() >= 6; }, bound(kProcessBoundMs)));
        QCOMPARE(notFasterThanThePeriod(), QString());
        QTest::qWait(2000);
        QCOMPARE(notFasterThanThePeriod(), QString());

        hid.setAnswerConnect(true);
        QVERIFY(waitForLog(*bench, "deal_MainWindowOpenUI"));
        const int answered = connectRequests();
        QTest::qWait(1000);   // five periods of the request: none comes
        QCOMPARE(connectRequests(), answered);
        QVERIFY(terminate(*p));
    }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "ProcessTest.moc"
