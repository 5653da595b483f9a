// The real program as a process: settings file creation, single instance with
// activation, recovery after kill -9, "--autostart", SIGTERM shutdown and the
// 200 ms connect request, against the stand-in driver and the emulator.

#include "EmulatedHidDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString buildDir() { return qEnvironmentVariable("PULTRANE_BUILD_DIR"); }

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
        if (!reg.waitForFinished(10000) || reg.exitCode() != 0)
            return nullptr;

        bench->socket = bench->path("hid.sock");
        if (startEmulator) {
            bench->emulator = std::make_unique<QProcess>();
            bench->emulator->setProcessEnvironment(environment(*bench));
            bench->emulator->start(buildDir() + "/pultrane-emulator",
                                   {"--log", bench->path("emulator.log"), bench->socket});
            QElapsedTimer t;
            t.start();
            while (!QFile::exists(bench->socket) && t.elapsed() < 5000)
                QTest::qWait(20);
            if (!QFile::exists(bench->socket))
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

    static bool waitForLog(const Bench &bench, const QString &text, int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            if (bench.log().contains(text))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    static bool terminate(QProcess &p)
    {
        p.terminate();
        return p.waitForFinished(15000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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
        QVERIFY(second->waitForFinished(15000));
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
        QVERIFY(first->waitForFinished(5000));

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
        QVERIFY(bench->log().contains(QStringLiteral("析构函数 Halcor")));
        // SelfStart off: the registry's Run key stays untouched.
        QVERIFY(!readAll(bench->path("registry.ini")).contains("CurrentVersion"));
    }

    void autostartKeepsWindowsHidden()
    {
        auto bench = makeBench(QStringLiteral("Halcor"), true);
        QVERIFY(bench);
        auto p = startProgram(*bench, {"--autostart"});
        QVERIFY2(waitForLog(*bench, "deal_MainWindowOpenUI"), qPrintable(bench->log()));
        const QString log = bench->log();
        QVERIFY(log.contains("Logic of system self start"));
        QVERIFY(log.contains(QStringLiteral("===================没有  超出这个时间=========================")));
        QVERIFY(log.contains("autostart: the console stays hidden"));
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

        auto p = startProgram(*bench);
        auto connectRequests = [&hid] {
            int n = 0;
            for (const auto &cv : hid.codeValues())
                n += (cv.code == 0x1101 && cv.value == 1);
            return n;
        };
        QElapsedTimer t;
        t.start();
        while (connectRequests() == 0 && t.elapsed() < 10000)
            QTest::qWait(10);
        QCOMPARE(connectRequests(), 1);
        QTest::qWait(1000);
        const int inOneSecond = connectRequests() - 1;
        QVERIFY2(inOneSecond >= 4 && inOneSecond <= 6, qPrintable(QString::number(inOneSecond)));

        hid.setAnswerConnect(true);
        QVERIFY(waitForLog(*bench, "deal_MainWindowOpenUI", 5000));
        const int answered = connectRequests();
        QTest::qWait(1000);
        QCOMPARE(connectRequests(), answered);
        QVERIFY(terminate(*p));
    }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "ProcessTest.moc"
