// pultrane-emulator as a process, reached through the program's HID port.

#include "device/HidPort.h"
#include "device/vx_hid.h"
#include "platform/BenchFile.h"
#include "tests/support/ProcessBounds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestHidEmulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openWriteAnswerAndLog_data();
    void openWriteAnswerAndLog();
    void reportsVersionsAfterConnect_data();
    void reportsVersionsAfterConnect();
    void restartsWhenBenchVersionChanges();
    void refusesModelNotOnBench();
    void unplugOnSigusr1();
    void streamsMeters_data();
    void streamsMeters();
    void answersDalvoDumpRequest();
    void openGivesUpWhenNeverAccepted();
    void hostsGivingUpTheirOpenLeaveItRunning_data();
    void hostsGivingUpTheirOpenLeaveItRunning();

private:
    // Writes a bench file naming each model, starts the emulator on a socket in a fresh temporary
    // directory and points HidPort at it. Returns false if the bench cannot be written, the
    // process does not start or the socket never appears.
    bool startEmulator(const QStringList &models, const QStringList &extraArgs = {},
                       const QJsonObject &fields = {});
    // Opens model's link, sends its connect request and returns the reports
    // that arrive until the link stays quiet for 300 ms (null device on failure).
    QVector<vx_hid::Report> connectAndRead(const QString &product, int connectCode, hid_device **dev);
    // The emulator's frame log, or an empty string if it cannot be opened.
    QString readLog();

    // Emulator executable under PULTRANE_BUILD_DIR.
    QString m_program;
    // Replaced by each startEmulator, which removes the previous test's socket, log and bench.
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<QProcess> m_process;
    QString m_socket;
    QString m_log;
    // Bench path, kept so that a test can rewrite the running emulator's bench.
    QString m_bench;
};

void TestHidEmulator::initTestCase()
{
    m_program = QString::fromLocal8Bit(qgetenv("PULTRANE_BUILD_DIR")) + "/pultrane-emulator";
    // Fails the whole run early when the build directory variable is unset or wrong.
    QVERIFY2(QFileInfo::exists(m_program), qPrintable(m_program));
}

bool TestHidEmulator::startEmulator(const QStringList &models, const QStringList &extraArgs,
                                    const QJsonObject &fields)
{
    m_dir.reset(new QTemporaryDir);
    m_socket = m_dir->filePath("emu.sock");
    m_log = m_dir->filePath("frames.log");
    BenchFile bench;
    QVector<BenchFile::Device> devices;
    for (const QString &m : models) {
        BenchFile::Device d;
        d.productString = m;
        // Every model gets the same revision and rate; only the extra fields differ between tests.
        d.revision = 0x108;
        d.sampleRate = 48000;
        // The same extra fields go to every listed model.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            d.object.insert(it.key(), it.value());
        devices << d;
    }
    const QString benchPath = m_dir->filePath("bench.json");
    // Through the parser, so that the version fields take effect.
    QJsonArray array;
    for (const BenchFile::Device &d : devices) {
        QJsonObject obj = d.object;
        obj.insert("productString", d.productString);
        obj.insert("revision", d.revision);
        obj.insert("sampleRate", d.sampleRate);
        array.append(obj);
    }
    // A bench the parser refuses makes startEmulator fail, rather than starting the emulator with
    // it.
    if (!bench.parse(QJsonDocument(QJsonObject{{"devices", array}}).toJson()) || !bench.save(benchPath))
        return false;
    m_bench = benchPath;

    m_process.reset(new QProcess);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The emulator reads its bench through the same variable that BenchFile::load uses.
    env.insert(BenchFile::EnvironmentVariable, benchPath);
    m_process->setProcessEnvironment(env);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The socket is named relative to the emulator's working directory: a
    // path, not a name in the temporary directory.
    m_process->setWorkingDirectory(m_dir->path());
    // --log names the frame log, the extra options come next and the socket name is last.
    m_process->start(m_program, QStringList{"--log", m_log} + extraArgs + QStringList{"emu.sock"});
    if (!m_process->waitForStarted(bound(5000)))
        return false;
    QElapsedTimer t;
    t.start();
    // The emulator accepts connections once its socket file exists.
    while (!QFileInfo::exists(m_socket) && t.elapsed() < bound(5000))
        QThread::msleep(10);
    // Set even on timeout; HidPort::open in this process then connects to this socket.
    qputenv(HidPort::EnvironmentVariable, m_socket.toLocal8Bit());
    return QFileInfo::exists(m_socket);
}

void TestHidEmulator::cleanup()
{
    if (m_process) {
        // terminate first, and kill only if the emulator has not exited in time.
        m_process->terminate();
        if (!m_process->waitForFinished(bound(3000)))
            m_process->kill();
        m_process.reset();
    }
    // Also clears the variable for tests that set it themselves, as openGivesUpWhenNeverAccepted
    // does.
    qunsetenv(HidPort::EnvironmentVariable);
}

QString TestHidEmulator::readLog()
{
    QFile f(m_log);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void TestHidEmulator::openWriteAnswerAndLog_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("connectCode");
    QTest::newRow("Gorvan") << "Gorvan" << 0x1101;
    QTest::newRow("Halcor") << "Halcor" << 0x1101;
    QTest::newRow("DALVO") << "DALVO" << 0x1006;
}

void TestHidEmulator::openWriteAnswerAndLog()
{
    QFETCH(QString, product);
    QFETCH(int, connectCode);
    QVERIFY(startEmulator({product}));

    hid_device *dev = HidPort::open(HidPort::VendorId, HidPort::productId(product));
    QVERIFY(dev);
    uint8_t frame[16];
    // A connect request with the model's code; the emulator answers with the same code and value
    // 1.
    vx_hid::encodeFrame(frame, 0x20, 1, 1, uint16_t(connectCode), 1);
    QCOMPARE(HidPort::write(dev, frame, 16), 16);

    uint8_t report[16];
    QCOMPARE(HidPort::read_timeout(dev, report, 16, 2000), 16);
    vx_hid::Report r;
    QVERIFY(vx_hid::decodeReport(report, 16, &r));
    QCOMPARE(int(r.code), connectCode);
    QCOMPARE(r.value, 1);
    HidPort::close(dev);

    // The log holds one line per received frame, with its bytes as uppercase hex pairs separated
    // by spaces.
    const QString line = QByteArray(reinterpret_cast<const char *>(frame), 16).toHex(' ').toUpper();
    // Retries, since the emulator may write the log after the answer has arrived.
    QTRY_VERIFY(readLog().contains(line + "\n"));
}

QVector<vx_hid::Report> TestHidEmulator::connectAndRead(const QString &product, int connectCode,
                                                        hid_device **dev)
{
    QVector<vx_hid::Report> reports;
    *dev = HidPort::open(HidPort::VendorId, HidPort::productId(product));
    if (!*dev)
        return reports;
    uint8_t frame[16];
    vx_hid::encodeFrame(frame, 0x20, 1, 1, uint16_t(connectCode), 1);
    if (HidPort::write(*dev, frame, 16) != 16)
        return reports;
    uint8_t report[16];
    // 300 ms without a report ends the read; reports that fail to decode are skipped.
    while (HidPort::read_timeout(*dev, report, 16, 300) == 16) {
        vx_hid::Report r;
        if (vx_hid::decodeReport(report, 16, &r))
            reports.append(r);
    }
    return reports;
}

void TestHidEmulator::reportsVersionsAfterConnect_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QJsonObject>("fields");
    // connect, hardware and software version codes, then the two values
    QTest::addColumn<QList<int>>("expected");
    // "V2.05" packs to 0x20005 and "1.13" to 0x1000D; without the fields, both versions report
    // 0x10000.
    const QJsonObject named{{"hardwareVersion", "V2.05"}, {"softwareVersion", "1.13"}};
    for (const char *model : {"Bravik", "Fennic", "Gorvan", "Halcor"}) {
        QTest::addRow("%s from the bench", model) << model << named << QList<int>{0x1101, 0x1201, 0x1202, 0x20005, 0x1000D};
        QTest::addRow("%s defaults", model) << model << QJsonObject() << QList<int>{0x1101, 0x1201, 0x1202, 0x10000, 0x10000};
    }
    // DALVO connects with 0x1006 and reports its versions on 0x1003 and 0x1004, unlike the four
    // other models.
    QTest::newRow("DALVO from the bench") << "DALVO" << named << QList<int>{0x1006, 0x1003, 0x1004, 0x20005, 0x1000D};
    QTest::newRow("DALVO defaults") << "DALVO" << QJsonObject() << QList<int>{0x1006, 0x1003, 0x1004, 0x10000, 0x10000};
    QTest::newRow("software only") << "Gorvan" << QJsonObject{{"softwareVersion", "V3.00"}}
                                   << QList<int>{0x1101, 0x1201, 0x1202, 0x10000, 0x30000};
}

// Right after the connect answer come the hardware and then the software
// version, in the model's command set; nothing else before any meters.
void TestHidEmulator::reportsVersionsAfterConnect()
{
    QFETCH(QString, product);
    QFETCH(QJsonObject, fields);
    QFETCH(QList<int>, expected);
    QVERIFY(startEmulator({product}, {}, fields));
    hid_device *dev = nullptr;
    const QVector<vx_hid::Report> reports = connectAndRead(product, expected[0], &dev);
    QVERIFY(dev);
    HidPort::close(dev);
    // Exactly three reports before 300 ms of quiet: the connect answer with value 1, then the
    // hardware and software versions.
    QCOMPARE(reports.size(), 3);
    QCOMPARE(int(reports[0].code), expected[0]);
    QCOMPARE(reports[0].value, 1);
    QCOMPARE(int(reports[1].code), expected[1]);
    QCOMPARE(reports[1].value, expected[3]);
    QCOMPARE(int(reports[2].code), expected[2]);
    QCOMPARE(reports[2].value, expected[4]);
}

// A bench that gives an attached device another software version (what the
// stand-in driver writes after a flash) closes its open link; the reopened
// device reports the new version.
void TestHidEmulator::restartsWhenBenchVersionChanges()
{
    QVERIFY(startEmulator({"Bravik"}, {}, QJsonObject{{"softwareVersion", "V1.00"}}));
    hid_device *dev = nullptr;
    QVector<vx_hid::Report> reports = connectAndRead("Bravik", 0x1101, &dev);
    QVERIFY(dev);
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports[2].value, 0x10000);

    BenchFile bench;
    QVERIFY(bench.load(m_bench));
    QVector<BenchFile::Device> devices = bench.devices();
    // 0x10001 is V1.01; it is saved while the link is still open, and the emulator reacts to that.
    devices[0].softwareVersion = 0x10001;
    bench.setDevices(devices);
    QVERIFY(bench.save(m_bench));

    uint8_t report[16];
    int rc = 0;
    QElapsedTimer t;
    t.start();
    // read_timeout returns 0 while the link is quiet and -1 once it is closed; the loop waits for
    // the -1 within the budget.
    while ((rc = HidPort::read_timeout(dev, report, 16, 100)) == 0 && t.elapsed() < bound(5000)) {}
    QCOMPARE(rc, -1);
    HidPort::close(dev);

    // A fresh open and connect sees the rewritten version on the software-version code 0x1202.
    reports = connectAndRead("Bravik", 0x1101, &dev);
    QVERIFY(dev);
    HidPort::close(dev);
    QCOMPARE(reports.size(), 3);
    QCOMPARE(int(reports[2].code), 0x1202);
    QCOMPARE(reports[2].value, 0x10001);
}

void TestHidEmulator::refusesModelNotOnBench()
{
    QVERIFY(startEmulator({"Bravik"}));
    // Both a model missing from the bench and a foreign vendor id are refused.
    QVERIFY(!HidPort::open(HidPort::VendorId, HidPort::productId("Halcor")));
    QVERIFY(!HidPort::open(0x1234, HidPort::productId("Bravik")));
    hid_device *dev = HidPort::open(HidPort::VendorId, HidPort::productId("Bravik"));
    QVERIFY(dev);
    HidPort::close(dev);
}

void TestHidEmulator::unplugOnSigusr1()
{
    QVERIFY(startEmulator({"Fennic"}));
    hid_device *dev = HidPort::open(HidPort::VendorId, HidPort::productId("Fennic"));
    QVERIFY(dev);
    uint8_t report[16];
    // The link is open but no connect request was sent, so no report arrives within 50 ms.
    QCOMPARE(HidPort::read_timeout(dev, report, 16, 50), 0);
    ::kill(pid_t(m_process->processId()), SIGUSR1);
    int rc = 0;
    QElapsedTimer t;
    t.start();
    while ((rc = HidPort::read_timeout(dev, report, 16, 100)) == 0 && t.elapsed() < bound(3000)) {}
    QCOMPARE(rc, -1);
    HidPort::close(dev);
    QCOMPARE(m_process->state(), QProcess::Running);
}

void TestHidEmulator::streamsMeters_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("inputMeters");
    QTest::addColumn<QList<int>>("outputSideMeters");

    // Newer models report output meters in group 3 and loopback meters in group 5.
    const QList<int> newerOutputSide{0x3102, 0x3202, 0x3302, 0x3402, 0x5102, 0x5202,
                                     0x5302, 0x5402, 0x5502, 0x5602};
    QTest::newRow("Bravik: analog, mobile left and right")
        << "Bravik" << QList<int>{0x2104, 0x2204, 0x2304} << newerOutputSide;
    QTest::newRow("Fennic: and the S/PDIF output") << "Fennic" << QList<int>{0x2104, 0x2204, 0x2304, 0x2404}
                                                    << newerOutputSide + QList<int>{0x5A02, 0x5B02};
    QTest::newRow("Gorvan") << "Gorvan" << QList<int>{0x2104, 0x2204, 0x2304, 0x2404} << newerOutputSide;
    // Halcor: outputs 1 to 8, S/PDIF, ADAT 1 to 8 and the mix-bus levels of group 11.
    QList<int> halcorOutputSide{0x8102, 0x8202};
    // For c = 1 this adds 0x3102, 0x9102 and 0xB101.
    for (int c = 1; c <= 8; ++c)
        halcorOutputSide << (0x3002 | c << 8) << (0x9002 | c << 8) << (0xB001 | c << 8);
    QTest::newRow("Halcor") << "Halcor"
                            << QList<int>{0x2104, 0x2204, 0x2304, 0x2404, 0x2504, 0x2604, 0x2704, 0x2804}
                            << halcorOutputSide;
    QTest::newRow("DALVO: the older set's parameter 5") << "DALVO" << QList<int>{0x2105, 0x2205}
                                                       << QList<int>{};
}

// Every input meter the model's console reads arrives, besides the playback
// meters (group 4) and, on the newer set, the output (group 3) and loopback
// (group 5) meters, and nothing else.
void TestHidEmulator::streamsMeters()
{
    QFETCH(QString, product);
    QFETCH(QList<int>, inputMeters);
    QFETCH(QList<int>, outputSideMeters);
    // A raised meter rate, so that every meter shows up well within the time budget.
    QVERIFY(startEmulator({product}, {"--meter-rate", "2000"}));
    hid_device *dev = HidPort::open(HidPort::VendorId, HidPort::productId(product));
    QVERIFY(dev);
    QSet<int> inputs;
    QSet<int> playback;
    QSet<int> outputSide;
    uint8_t report[16];
    QElapsedTimer t;
    t.start();
    // Reads until every expected input and output-side meter and at least six playback meters have
    // been seen, or until time runs out.
    while ((inputs.size() < inputMeters.size() || playback.size() < 6
            || outputSide.size() < outputSideMeters.size())
           && t.elapsed() < bound(3000)) {
        vx_hid::Report r;
        if (HidPort::read_timeout(dev, report, 16, 100) == 16 && vx_hid::decodeReport(report, 16, &r)) {
            // The top four bits of the code pick the meter group.
            const int group = r.code & 0xF000;
            if (group == 0x2000)
                inputs.insert(r.code);
            else if (group == 0x4000)
                playback.insert(r.code);
            else if (group == 0x3000 || group == 0x5000 || group == 0x8000 || group == 0x9000 || group == 0xB000)
                outputSide.insert(r.code);
            else
                QFAIL(qPrintable(QString::number(r.code, 16)));
            // Every meter value must be negative and no lower than -600.
            QVERIFY(r.value < 0 && r.value >= -600);
        }
    }
    HidPort::close(dev);
    // The input and output-side sets must match exactly; playback codes are only counted.
    QCOMPARE(inputs, QSet<int>(inputMeters.begin(), inputMeters.end()));
    QVERIFY(playback.size() >= 6);
    QCOMPARE(outputSide, QSet<int>(outputSideMeters.begin(), outputSideMeters.end()));
}

void TestHidEmulator::answersDalvoDumpRequest()
{
    QVERIFY(startEmulator({"Dalvo"}));
    hid_device *dev = HidPort::open(HidPort::VendorId, HidPort::productId("Dalvo"));
    QVERIFY(dev);
    uint8_t frame[16];
    // Had the store been answered, its report would land in items and break the 0x1A01 check
    // below.
    vx_hid::encodeFrame(frame, 0x20, 1, 1, 0x1A03, 0);   // store: recorded, not answered
    QCOMPARE(HidPort::write(dev, frame, 16), 16);
    vx_hid::encodeFrame(frame, 0x20, 1, 1, 0x1A02, 0);   // dump request
    QCOMPARE(HidPort::write(dev, frame, 16), 16);

    QVector<vx_hid::Report> items;
    uint8_t report[16];
    int rc = 0;
    // Reads until 500 ms pass without a report; rc 0 then means quiet, not a closed link.
    while ((rc = HidPort::read_timeout(dev, report, 16, 500)) == 16) {
        vx_hid::Report r;
        QVERIFY(vx_hid::decodeReport(report, 16, &r));
        items.append(r);
    }
    HidPort::close(dev);
    QCOMPARE(rc, 0);
    QVERIFY(items.size() >= 80);
    const int last = items.size() - 1;
    // Item i must carry index i and value i, and every item names the same last index, so the dump
    // is complete and in order.
    for (int i = 0; i <= last; ++i) {
        QCOMPARE(int(items[i].code), 0x1A01);
        QCOMPARE(int(items[i].index), i);
        QCOMPARE(int(items[i].lastIndex), last);
        QCOMPARE(items[i].value, i);
    }
}

// An emulator that is stuck and never accepts (its listen backlog is full)
// makes open fail within its time budget instead of blocking the caller.
void TestHidEmulator::openGivesUpWhenNeverAccepted()
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("stuck.sock").toLocal8Bit();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const int waiting = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(server >= 0 && waiting >= 0);
    QCOMPARE(::bind(server, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    // Listens with a backlog of 0 and never accepts.
    QCOMPARE(::listen(server, 0), 0);
    // Takes the only place in the backlog.
    QCOMPARE(::connect(waiting, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);

    // HidPort::open reaches this socket instead of an emulator; cleanup unsets the variable
    // afterwards.
    qputenv(HidPort::EnvironmentVariable, path);
    QElapsedTimer t;
    t.start();
    QVERIFY(!HidPort::open(HidPort::VendorId, HidPort::productId("Gorvan")));
    // open must give up within its own timeout plus a margin, rather than hang on the full queue.
    QVERIFY2(t.elapsed() < HidPort::EmulatorOpenTimeoutMs + bound(4000), qPrintable(QString::number(t.elapsed())));
    ::close(waiting);
    ::close(server);
}

void TestHidEmulator::hostsGivingUpTheirOpenLeaveItRunning_data()
{
    QTest::addColumn<int>("productId");
    QTest::newRow("a device on the bench") << int(HidPort::productId("Gorvan"));
    QTest::newRow("a device that is not") << int(HidPort::productId("Halcor"));
}

// A host whose open timed out (a loaded machine) has closed its end before
// the answer comes: the answer finds the host gone, and the emulator goes on
// serving the next open.
void TestHidEmulator::hostsGivingUpTheirOpenLeaveItRunning()
{
    QFETCH(int, productId);
    QVERIFY(startEmulator({"Gorvan"}));
    const QByteArray path = m_socket.toLocal8Bit();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    // Sixteen bytes: a four-byte prefix, then the vendor and product ids high byte first; the rest
    // is zero.
    const unsigned char hello[16] = {'V', 'X', 'E', 'M', uint8_t(HidPort::VendorId >> 8), uint8_t(HidPort::VendorId),
                                     uint8_t(productId >> 8), uint8_t(productId)};
    // Twenty hosts each connect, send the open request and close at once, before any answer can
    // arrive.
    for (int i = 0; i < 20; ++i) {
        const int host = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(host >= 0);
        QCOMPARE(::connect(host, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        QCOMPARE(::write(host, hello, sizeof hello), ssize_t(sizeof hello));
        ::close(host);
    }
    hid_device *dev = nullptr;
    // After all of them, a normal open and connect still gets reports.
    const QVector<vx_hid::Report> reports = connectAndRead("Gorvan", 0x1101, &dev);
    QVERIFY(dev);
    HidPort::close(dev);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(m_process->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestHidEmulator)
#include "tst_hid_emulator.moc"
