// The driver functions against the real stand-in driver library, found by
// the real binder through the registry store as on Windows.

#include "device/AsioFunctions.h"
#include "device/DfuFunctions.h"
#include "device/TUsbAudioApiDll.h"
#include "platform/DynamicLibrary.h"
#include "platform/RegistryStore.h"
#include "tests/support/ProcessBounds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

// Builds one bench device entry. The three named keys are inserted after extra is copied, so they
// override any same keys in it, while extra adds options such as openFails or dfuOutcome.
static QJsonObject device(const QString &product, int revision = 0x101, int rate = 48000,
                          const QJsonObject &extra = QJsonObject())
{
    QJsonObject d = extra;
    d.insert(QStringLiteral("productString"), product);
    d.insert(QStringLiteral("revision"), revision);
    d.insert(QStringLiteral("sampleRate"), rate);
    return d;
}

// Extra options that make a bench device refuse to open. The rows below use it to show that such a
// device is skipped but still takes its index.
static QJsonObject failsToOpen()
{
    return QJsonObject{{QStringLiteral("openFails"), true}};
}

class TestDriverFunctions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingDriver();
    void countsByModel_data();
    void countsByModel();
    void selection_data();
    void selection();
    void initializationMatchesExactName();
    void rateAndBufferSize();
    void countsAboveTwentyAreClamped();
    void pollingLeaksNoHandle();
    void download_data();
    void download();
    void secondDownloadIsRefused();

private:
    void writeBench(const QJsonArray &devices);
    uint32_t openHandles();
    QString firmwareFile(int size);

    // Holds the registry file, the bench file and the firmware images; QTemporaryDir removes them
    // all when the test object is destroyed.
    QTemporaryDir m_dir;
    // Read by the driver functions through ASIO_setModelNameSource, so each test picks the model
    // to select by assigning it.
    QString m_model;
};

// Both environment variables are set before anything reads them. The empty bench written here is
// what missingDriver later counts, so its count there is 0.
void TestDriverFunctions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv(RegistryStore::EnvironmentVariable, m_dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    qputenv("PULTRANE_EMULATOR_BENCH", m_dir.filePath(QStringLiteral("bench.json")).toLocal8Bit());
    writeBench(QJsonArray());

    QProcess tool;
    // The tool registers the driver library path in the registry file. It must exit with 0 within
    // the bound, or every later test finds no driver.
    tool.start(QStringLiteral(REGISTER_DRIVER_TOOL), {QStringLiteral(STANDIN_DRIVER_PATH)});
    QVERIFY(tool.waitForFinished(bound(10000)));
    QCOMPARE(tool.exitCode(), 0);

    ASIO_setModelNameSource(&m_model);
}

// QSaveFile writes to a temporary file and renames it on commit, so the bench is never read
// half-written. A failed open or commit marks the current test failed.
void TestDriverFunctions::writeBench(const QJsonArray &devices)
{
    QSaveFile file(QString::fromLocal8Bit(qgetenv("PULTRANE_EMULATOR_BENCH")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("devices"), devices}}).toJson());
    QVERIFY(file.commit());
}

// Asks the loaded driver library for its count of open device handles through an extra export. It
// returns 0xFFFFFFFF when that export cannot be resolved, so no comparison with 0 or 1 passes by
// accident.
uint32_t TestDriverFunctions::openHandles()
{
    uint32_t error = 0;
    auto count = reinterpret_cast<uint32_t (*)()>(
        DynamicLibrary::resolve(gUsbAudioApi.dllHandle, "PultraneStandin_OpenHandleCount", &error));
    return count ? count() : 0xFFFFFFFFu;
}

// Writes size bytes of one repeated value into a file named after the size, so the 8192 and 4096
// byte images are separate files.
QString TestDriverFunctions::firmwareFile(int size)
{
    const QString path = m_dir.filePath(QStringLiteral("firmware-%1.bin").arg(size));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, '\x5a'));
    return path;
}

void TestDriverFunctions::missingDriver()
{
    // Nothing registered: no driver, nothing loaded.
    const RegistryStore::Value saved =
        RegistryStore::readValue(RegistryStore::driverInprocServerKey(), QStringLiteral("Default"));
    // The value must exist because initTestCase registered the driver. It is written back below so
    // that later tests still find the driver.
    QVERIFY(saved.exists());
    // Removing the whole CLSID tree leaves the binder nothing to find, so counting reports no
    // driver present and loads no library.
    QVERIFY(RegistryStore::removeKey(QStringLiteral("HKEY_CLASSES_ROOT/CLSID")));
    int present = -1;
    QCOMPARE(ASIO_countDevicesByModel(&present), uint64_t(0));
    QCOMPARE(present, 0);
    QVERIFY(gUsbAudioApi.dllHandle == nullptr);

    // With the value restored, the next count loads the library again. present becomes 1, the
    // packed count stays 0 because the bench is still empty, and all 80 entry points bind for API
    // version 5.11.
    QVERIFY(RegistryStore::writeValue(RegistryStore::driverInprocServerKey(), QStringLiteral("Default"), saved));
    QCOMPARE(ASIO_countDevicesByModel(&present), uint64_t(0));
    QCOMPARE(present, 1);
    QCOMPARE(gUsbAudioApi.apiVersion, TUSBAUDIO_API_VERSION(5, 11));
    QCOMPARE(gUsbAudioApi.boundEntryPointCount(), 80);
}

void TestDriverFunctions::countsByModel_data()
{
    QTest::addColumn<QJsonArray>("bench");
    QTest::addColumn<quint64>("packed");

    QTest::newRow("nothing attached") << QJsonArray() << quint64(0);
    // Expected counts are packed one byte per model: byte 1 counts Halcor, 2 Fennic, 3 Bravik, 4
    // Gorvan and 5 Dalvo. Here byte 5 gets two of the three spellings and byte 0 the remaining
    // one, giving 2<<40 | 1<<8 | 1.
    QTest::newRow("Dalvo, DALVO, dalvo and Halcor")
        << QJsonArray{device("Dalvo"), device("DALVO"), device("dalvo"), device("Halcor")}
        << (quint64(2) << 40 | quint64(1) << 8 | quint64(1));
    QTest::newRow("one of each")
        << QJsonArray{device("Halcor"), device("Fennic"), device("Bravik"), device("Gorvan"), device("Dalvo")}
        << quint64(0x010101010100);
    // The Gorvan fails to open and adds nothing, which leaves only the Bravik in byte 3: 1<<24.
    QTest::newRow("a device that does not open is not counted")
        << QJsonArray{device("Gorvan", 0x106, 48000, failsToOpen()), device("Bravik")} << (quint64(1) << 24);
    // Seven devices of one model give 7 in byte 2, so devices past the fifth still add to their
    // model's byte.
    QTest::newRow("devices beyond the fifth are counted")
        << QJsonArray{device("Fennic"), device("Fennic"), device("Fennic"), device("Fennic"), device("Fennic"),
                      device("Fennic"), device("Fennic")}
        << (quint64(7) << 16);
}

void TestDriverFunctions::countsByModel()
{
    QFETCH(QJsonArray, bench);
    QFETCH(quint64, packed);

    writeBench(bench);
    // The selection is set to 3 first to show that counting leaves gAudioDeviceIndex alone. The
    // device count still includes devices that failed to open, and every handle opened for
    // counting must be closed again.
    const uint32_t before = gAudioDeviceIndex = 3;
    int present = 0;
    QCOMPARE(quint64(ASIO_countDevicesByModel(&present)), packed);
    QCOMPARE(present, 1);
    QCOMPARE(gAudioDeviceIndex, before);
    QCOMPARE(gAudioDeviceCount, uint32_t(bench.size()));
    QCOMPARE(openHandles(), 0u);
}

void TestDriverFunctions::selection_data()
{
    // indexBefore and index are gAudioDeviceIndex before and after the call; revision and product
    // are what the record must hold, with 0 and an empty string for an empty record.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QJsonArray>("bench");
    QTest::addColumn<uint>("indexBefore");
    QTest::addColumn<uint>("index");
    QTest::addColumn<uint>("revision");
    QTest::addColumn<QString>("product");

    QTest::newRow("DALVO is the Dalvo") << QStringLiteral("Dalvo") << QJsonArray{device("Halcor"), device("DALVO", 0x108)} << 0u
                                        << 1u << 0x108u << QStringLiteral("DALVO");
    QTest::newRow("match after a device that does not open")
        << QStringLiteral("Gorvan") << QJsonArray{device("Halcor", 0x101, 48000, failsToOpen()), device("Gorvan", 0x105)} << 0u
        << 1u << 0x105u << QStringLiteral("Gorvan");
    QTest::newRow("a device that does not open after the match keeps it")
        << QStringLiteral("Halcor")
        << QJsonArray{device("Gorvan", 0x106), device("Halcor", 0x100), device("Bravik", 0x101, 48000, failsToOpen())}
        << 0u << 1u << 0x100u << QStringLiteral("Halcor");
    // The match at index 1 cannot be opened, so the record is emptied and the selection stays at
    // 0.
    QTest::newRow("selected device does not open: empty record")
        << QStringLiteral("Halcor") << QJsonArray{device("Gorvan", 0x106), device("Halcor", 0x101, 48000, failsToOpen())} << 0u
        << 0u << 0u << QStringLiteral("");
    QTest::newRow("no device of the model: empty record, selection kept")
        << QStringLiteral("Fennic") << QJsonArray{device("Bravik", 0x101)} << 0u << 0u << 0u << QStringLiteral("");
    // The Halcor sits at index 5, past the table, so it is not selected: the index keeps its
    // earlier 2 and the record comes back empty.
    QTest::newRow("match beyond the table is not selected")
        << QStringLiteral("Halcor")
        << QJsonArray{device("Gorvan"), device("Gorvan"), device("Gorvan"), device("Gorvan"), device("Gorvan"),
                      device("Halcor")}
        << 2u << 2u << 0u << QStringLiteral("");
}

void TestDriverFunctions::selection()
{
    QFETCH(QString, model);
    QFETCH(QJsonArray, bench);
    QFETCH(uint, indexBefore);
    QFETCH(uint, index);
    QFETCH(uint, revision);
    QFETCH(QString, product);

    writeBench(bench);
    m_model = model;
    gAudioDeviceIndex = indexBefore;
    TUsbAudioDeviceProperties properties;
    // The 0x33 fill makes every checked field start non-zero, so an empty record shows that the
    // function cleared it and did not just leave it.
    std::memset(&properties, 0x33, sizeof properties);
    // The record is filled through the pointer and also returned by value; the last comparison
    // checks that both agree.
    const TUsbAudioDeviceProperties returned = ASIO_DFUinitialization(&properties);
    QCOMPARE(gAudioDeviceIndex, uint32_t(index));
    QCOMPARE(properties.usbRevisionId, uint32_t(revision));
    QCOMPARE(QString::fromUtf16(properties.productString), product);
    QCOMPARE(returned.usbRevisionId, properties.usbRevisionId);
    QCOMPARE(openHandles(), 0u);
}

void TestDriverFunctions::initializationMatchesExactName()
{
    // With the wanted name Dalvo, the DALVO at index 1 is not taken here, although selection's DFU
    // path takes it, so the index stays 0.
    writeBench(QJsonArray{device("Halcor"), device("DALVO", 0x108)});
    m_model = QStringLiteral("Dalvo");
    gAudioDeviceIndex = 0;
    ASIO_initialization();
    QCOMPARE(gAudioDeviceIndex, 0u);
    ASIO_closeDevice();

    m_model = QStringLiteral("Halcor");
    gAudioDeviceIndex = 1;
    // The match is at index 0 though the index was 1 beforehand. The returned 2 equals the bench
    // size, as it does in every call of ASIO_initialization here.
    QCOMPARE(ASIO_initialization(), 2);
    QCOMPARE(gAudioDeviceIndex, 0u);
    ASIO_closeDevice();
}

void TestDriverFunctions::rateAndBufferSize()
{
    // Eight rates are offered but the record keeps only six; 128 is the current size among four
    // offered buffer sizes.
    const QJsonObject options{
        {QStringLiteral("supportedRates"), QJsonArray{44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000}},
        {QStringLiteral("bufferSizes"), QJsonArray{64, 128, 256, 512}},
        {QStringLiteral("bufferSize"), 128}};
    writeBench(QJsonArray{device("Gorvan"), device("Bravik", 0x101, 48000, options)});
    m_model = QStringLiteral("Bravik");
    gAudioDeviceIndex = 0;
    QCOMPARE(ASIO_initialization(), 2);
    QCOMPARE(gAudioDeviceIndex, 1u);

    // The Bravik is at index 1, so its record is gAudioDevices[1].
    AudioDeviceRecord &record = gAudioDevices[1];
    QVERIFY(record.handle != 0);
    QCOMPARE(record.sampleRateCount, 6u);   // at most six are asked for
    // 192000 is the sixth offered rate and the last one kept.
    QCOMPARE(record.sampleRates[5], 192000u);
    QCOMPARE(record.currentSampleRate, 48000u);
    QCOMPARE(record.bufferSizeCount, 4u);
    QCOMPARE(record.bufferSizes[3], 512u);
    QCOMPARE(record.currentBufferSize, 128u);
    QCOMPARE(record.bufferFlags, 0u);
    QVERIFY(record.asioInstanceId != 0);

    // A set rate is kept across the polls' enumerations.
    ASIO_setSampleRate(record.handle, 96000);
    // Reopening enumerates the devices again, as a poll does, and must not reset the rate just
    // set.
    QCOMPARE(ASIO_reopenDevice(), 0);
    QCOMPARE(ASIO_getCurrentSampleRate(record.handle), 96000u);
    ASIO_setSampleRate(record.handle, 12345);   // not supported: refused
    QCOMPARE(ASIO_getCurrentSampleRate(record.handle), 96000u);

    // Safe mode and a new size, read back as the consoles' poll does.
    ASIO_setBufferSize(record.asioInstanceInfo, record.asioInstanceId, 512, TUSBAUDIO_ASIO_BUFFER_SAFE_MODE);
    // Re-reading the instance info picks up the new size and the TUSBAUDIO_ASIO_BUFFER_SAFE_MODE
    // flag set by the previous call.
    record.asioInstanceInfo = ASIO_getInstanceInfo(0, &record.asioInstanceId);
    QCOMPARE(ASIO_getBufferSizes(record.asioInstanceInfo, record.bufferSizes, &record.bufferSizeCount), 512u);
    QCOMPARE(record.asioInstanceInfo.bufferFlags, uint32_t(TUSBAUDIO_ASIO_BUFFER_SAFE_MODE));
    // 500 is not among 64, 128, 256 and 512, so the current size stays 512.
    ASIO_setBufferSize(record.asioInstanceInfo, record.asioInstanceId, 500, 0);   // not offered
    QCOMPARE(ASIO_getInstanceInfo(0, &record.asioInstanceId).currentBufferSize, 512u);

    // The bench changes its rate while the program runs: the new rate wins.
    writeBench(QJsonArray{device("Gorvan"), device("Bravik", 0x101, 44100, options)});
    QCOMPARE(ASIO_reopenDevice(), 0);
    QCOMPARE(ASIO_getCurrentSampleRate(gAudioDevices[1].handle), 44100u);

    // Unplugged: the device can no longer be opened, its rate no longer read.
    writeBench(QJsonArray());
    // With no device on the bench, reopening returns -1 and reading the rate through the old
    // handle gives 0.
    QCOMPARE(ASIO_reopenDevice(), -1);
    QCOMPARE(ASIO_getCurrentSampleRate(gAudioDevices[1].handle), 0u);
    ASIO_closeDevice();
}

void TestDriverFunctions::countsAboveTwentyAreClamped()
{
    // Thirty sizes from 16 to 480 in steps of 16. The instance info keeps all 30 while the record
    // copies only the first 20, the last being 20 * 16 = 320.
    QJsonArray sizes;
    for (int i = 1; i <= 30; ++i)
        sizes.append(i * 16);
    writeBench(QJsonArray{device("Fennic", 0x101, 48000, QJsonObject{{QStringLiteral("bufferSizes"), sizes}})});
    m_model = QStringLiteral("Fennic");
    QCOMPARE(ASIO_initialization(), 1);
    const AudioDeviceRecord &record = gAudioDevices[0];
    QCOMPARE(record.asioInstanceInfo.bufferSizeCount, 30u);
    QCOMPARE(record.bufferSizeCount, 20u);
    QCOMPARE(record.bufferSizes[19], 320u);
    ASIO_closeDevice();
}

void TestDriverFunctions::pollingLeaksNoHandle()
{
    writeBench(QJsonArray{device("Halcor"), device("Gorvan")});
    m_model = QStringLiteral("Gorvan");
    QCOMPARE(ASIO_initialization(), 2);
    // Five rounds of reopening and counting, as repeated polls would do. Each round must close
    // what it opens, so only the selected device's handle stays open.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(ASIO_reopenDevice(), 0);
        ASIO_countDevicesByModel(nullptr);
    }
    QCOMPARE(openHandles(), 1u);
    ASIO_closeDevice();
    QCOMPARE(openHandles(), 0u);
    ASIO_closeDevice();   // twice is harmless
    // gAudioDevices[1] is the selected Gorvan; closing sets its handle to 0.
    QCOMPARE(gAudioDevices[1].handle, 0u);
}

void TestDriverFunctions::download_data()
{
    // firstProgress is the first DFU_getProgress value and result the last. With an 8192 byte
    // image and 2048 bytes per step the first poll reads 75, which equals (8192 - 2048) * 100 /
    // 8192, so progress counts down to 0.
    QTest::addColumn<QJsonObject>("options");
    QTest::addColumn<bool>("imageExists");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("firstProgress");
    QTest::addColumn<int>("result");

    QTest::newRow("success") << QJsonObject{{QStringLiteral("dfuStepBytes"), 2048}} << true << true << 75 << 0;
    QTest::newRow("fails halfway")
        << QJsonObject{{QStringLiteral("dfuOutcome"), QStringLiteral("fail")}, {QStringLiteral("dfuStepBytes"), 2048}}
        << true << true << 75 << DfuProgressFailed;
    // A stalled download never completes a step, so it reads 100 until the stall timeout turns it
    // into DfuProgressFailed.
    QTest::newRow("never progresses")
        << QJsonObject{{QStringLiteral("dfuOutcome"), QStringLiteral("stall")}} << true << true << 100
        << DfuProgressFailed;
    QTest::newRow("driver refuses to start")
        << QJsonObject{{QStringLiteral("dfuOutcome"), QStringLiteral("reject")}} << true << false
        << DfuProgressFailed << DfuProgressFailed;
    // A missing image keeps the download from starting, so the first poll already reports failure.
    QTest::newRow("image missing") << QJsonObject() << false << false << DfuProgressFailed << DfuProgressFailed;
}

void TestDriverFunctions::download()
{
    QFETCH(QJsonObject, options);
    QFETCH(bool, imageExists);
    QFETCH(bool, started);
    QFETCH(int, firstProgress);
    QFETCH(int, result);

    writeBench(QJsonArray{device("Bravik"), device("Dalvo", 0x100, 48000, options)});
    m_model = QStringLiteral("Dalvo");
    // A one-second stall timeout keeps the stall row short; it is set back to 30000 at the end.
    gDfuStallTimeoutMs = 1000;
    const QString image = imageExists ? firmwareFile(8192) : m_dir.filePath(QStringLiteral("missing.bin"));

    QCOMPARE(DFU_startDownload(image, 0) == TSTATUS_SUCCESS, started);
    QCOMPARE(gDfuDownloadActive, started);

    QElapsedTimer timer;
    timer.start();
    int progress = DFU_getProgress();
    QCOMPARE(progress, firstProgress);
    int polls = 1;
    // Polls until progress reaches 0 or the failure value, which ends the loop and so cannot be
    // positive. At most 100 polls are made, and no reading may exceed 100.
    while (progress > 0 && polls < 100) {
        QVERIFY(progress <= 100);
        progress = DFU_getProgress();
        ++polls;
    }
    QCOMPARE(progress, result);
    QVERIFY(timer.elapsed() < bound(10000));
    // After DFU_end the download is inactive and the driver reports no firmware image, whatever
    // the outcome was.
    DFU_end();
    QVERIFY(!gDfuDownloadActive);

    uint32_t size = 0;
    QCOMPARE(gUsbAudioApi.GetFirmwareImageSize(&size, 0), uint32_t(TSTATUS_NO_FIRMWARE_IMAGE));
    gDfuStallTimeoutMs = 30000;
}

void TestDriverFunctions::secondDownloadIsRefused()
{
    // With 4096 bytes per step on an 8192 byte image, the first poll reads 50.
    writeBench(QJsonArray{device("Halcor", 0x100, 48000, QJsonObject{{QStringLiteral("dfuStepBytes"), 4096}})});
    m_model = QStringLiteral("Halcor");
    int present = 0;
    // These counts, taken before the download starts, are what counting must keep returning while
    // it runs.
    const uint64_t counts = ASIO_countDevicesByModel(&present);
    QCOMPARE(ASIO_initialization(), 1);

    QCOMPARE(DFU_startDownload(firmwareFile(8192), 0), uint32_t(TSTATUS_SUCCESS));
    QCOMPARE(DFU_getProgress(), 50);

    // While it runs the polls leave the driver alone ...
    writeBench(QJsonArray());
    QCOMPARE(ASIO_countDevicesByModel(&present), counts);
    QCOMPARE(ASIO_reopenDevice(), -1);
    // ... and a second download is refused without disturbing the first.
    QCOMPARE(DFU_startDownload(firmwareFile(4096), 0), uint32_t(TSTATUS_BUSY));
    // The refused start makes this one poll report failure, and this DFU_end leaves the first
    // download active; the polls below still bring it to 0.
    QCOMPARE(DFU_getProgress(), DfuProgressFailed);
    DFU_end();
    QVERIFY(gDfuDownloadActive);

    int progress = 50;
    // At most 20 more polls. One more 4096 byte step completes the 8192 byte image and reads 0.
    for (int polls = 0; progress > 0 && polls < 20; ++polls)
        progress = DFU_getProgress();
    QCOMPARE(progress, 0);
    DFU_end();
    QVERIFY(!gDfuDownloadActive);
    // Once the download has ended, counting reads the driver again and sees the empty bench.
    QCOMPARE(ASIO_countDevicesByModel(&present), uint64_t(0));
    ASIO_closeDevice();
}

QTEST_GUILESS_MAIN(TestDriverFunctions)
#include "tst_driver_functions.moc"
