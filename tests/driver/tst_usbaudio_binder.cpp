/*
 * Tests the binder that loads the USB audio API library and binds its entry points.
 * TUsbAudioApiDll gets a loader that answers from the global gFake instead of the file system and
 * dynamic linker. init builds a fresh binder and a fresh gFake for every row, with m_path marked
 * as existing. Each test adjusts gFake, calls Load or LoadByClsid, then checks apiVersion,
 * dllHandle, the bound entry points and gFake's load and unload counters. The registry that
 * LoadByClsid reads is redirected to an ini file in a temporary directory, and dfuProgress drives
 * the global gUsbAudioApi through the DFU functions instead.
 */
#include "device/DfuFunctions.h"
#include "device/TUsbAudioApiDll.h"
#include "platform/RegistryStore.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A library as the fake loader presents it.
struct FakeLibrary
{
    // Paths that fileStatus reports as present; init adds m_path, and every other path reports
    // status 2.
    QSet<QString> existingFiles;
    uint32_t loadError = 0;          // non-zero: the loader fails with it
    // Reported by TUSBAUDIO_GetApiVersion; Load records it in apiVersion, and it decides which
    // entry-point groups get bound.
    uint32_t version = TUSBAUDIO_API_VERSION(5, 11);
    // What TUSBAUDIO_CheckApiVersion answers, whatever versions it is asked about.
    bool versionAccepted = true;
    // Export names whose resolve fails with error 127, which the missing-export rows expect Load
    // to pass on.
    QSet<QByteArray> missingExports;
    // Filled in by the loader.
    QString loadedPath;
    // loads counts only successful loads, so a failing load leaves it at 0; unloads counts every
    // unload call.
    int loads = 0;
    int unloads = 0;
    // What TUSBAUDIO_GetDfuStatus reports.
    TUsbAudioStatus dfuCallStatus = TSTATUS_SUCCESS;
    uint32_t dfuState = DfuProcState_InProgress;
    uint32_t dfuDone = 0;
    uint32_t dfuTotal = 0;
};

// Global because the extern "C" entry points below take no context to find their state; init
// replaces it with a default FakeLibrary for every row.
static FakeLibrary gFake;

extern "C" {
static uint32_t fakeGetApiVersion(void) { return gFake.version; }
static int fakeCheckApiVersion(uint32_t, uint32_t) { return gFake.versionAccepted ? 1 : 0; }
// Copies the row's state and byte counts into the out-parameters and returns dfuCallStatus;
// completion is always written as TSTATUS_DFU_FAILED.
static TUsbAudioStatus fakeGetDfuStatus(uint32_t *state, uint32_t *done, uint32_t *total, TUsbAudioStatus *completion)
{
    *state = gFake.dfuState;
    *done = gFake.dfuDone;
    *total = gFake.dfuTotal;
    *completion = TSTATUS_DFU_FAILED;
    return gFake.dfuCallStatus;
}
// Every export without its own function resolves here, so binding succeeds for any name not in
// missingExports, and the bound counts come from the binder's own tables.
static TUsbAudioStatus fakeStatusOnly(void) { return TSTATUS_SUCCESS; }
}

class FakeLoader : public TUsbAudioApiDll::Loader
{
public:
    // 0 means present and 2 absent; the file-missing row expects Load to return this 2 without
    // ever calling load.
    uint32_t fileStatus(const QString &path) override { return gFake.existingFiles.contains(path) ? 0 : 2; }
    void *load(const QString &path, uint32_t *error) override
    {
        *error = gFake.loadError;
        if (gFake.loadError)
            return nullptr;
        gFake.loadedPath = path;
        ++gFake.loads;
        // The handle is only tested for null; resolve and unload ignore it.
        return &gFake;
    }
    // Error 0 on success, 127 for names in missingExports.
    void *resolve(void *, const char *name, uint32_t *error) override
    {
        *error = 0;
        if (gFake.missingExports.contains(name)) {
            *error = 127;
            return nullptr;
        }
        const QByteArray n(name);
        if (n == "TUSBAUDIO_GetApiVersion")
            return reinterpret_cast<void *>(&fakeGetApiVersion);
        if (n == "TUSBAUDIO_CheckApiVersion")
            return reinterpret_cast<void *>(&fakeCheckApiVersion);
        if (n == "TUSBAUDIO_GetDfuStatus")
            return reinterpret_cast<void *>(&fakeGetDfuStatus);
        // Never called by these tests other than the DFU ones, which only
        // need a status back.
        return reinterpret_cast<void *>(&fakeStatusOnly);
    }
    // Counts calls so that missingExportUnloadsEverything can check the library is released
    // exactly once.
    void unload(void *) override { ++gFake.unloads; }
};

class TestUsbAudioBinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void versionGroups_data();
    void versionGroups();
    void failedVersionCheckKeepsLibrary();
    void missingExportUnloadsEverything_data();
    void missingExportUnloadsEverything();
    void loadFailures_data();
    void loadFailures();
    void loadByClsidReadsRegistry_data();
    void loadByClsidReadsRegistry();
    void unboundCallsDoNothing();
    void dfuProgress_data();
    void dfuProgress();

private:
    // Recreated per row by init; dfuProgress uses gUsbAudioApi instead.
    std::unique_ptr<TUsbAudioApiDll> m_api;
    // Holds the registry ini file for the whole run, so it must outlive the environment variable
    // set in initTestCase.
    QTemporaryDir m_dir;
    // Never touched on disk; it only has to be in gFake.existingFiles.
    const QString m_path = QStringLiteral("/opt/driver/libtusbaudioapi.so");
};

void TestUsbAudioBinder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Points RegistryStore at an ini file in m_dir, so LoadByClsid and the registry writes in the
    // tests never reach the real store.
    qputenv(RegistryStore::EnvironmentVariable, m_dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
}

void TestUsbAudioBinder::init()
{
    // The old binder goes before gFake is cleared, so whatever its teardown does to gFake's
    // counters lands before the reset rather than in the new row.
    m_api.reset();
    gFake = FakeLibrary();
    gFake.existingFiles.insert(m_path);
    m_api = std::make_unique<TUsbAudioApiDll>();
    // Every Load on m_api goes through this loader, and so through gFake.
    m_api->setLoader(std::make_unique<FakeLoader>());
}

// Load and LoadByClsid take wide strings; the temporary returned here lives to the end of the full
// call expression, which is long enough for c_str().
static std::wstring wide(const QString &s)
{
    return s.toStdWString();
}

void TestUsbAudioBinder::versionGroups_data()
{
    QTest::addColumn<uint>("version");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QByteArray>("lastBound");
    QTest::addColumn<QByteArray>("firstUnbound");

    // For each version, bound is the number of entry points bound, lastBound one that must be
    // bound and firstUnbound one from the next group that must not be. The counts rise 2, 63, 66,
    // 75, 80 as the version grows, and a major above 5 binds all 80.
    QTest::newRow("4.99: the version entry points only") << TUSBAUDIO_API_VERSION(4, 99) << 2
                                                          << QByteArray("TUSBAUDIO_CheckApiVersion")
                                                          << QByteArray("TUSBAUDIO_EnumerateDevices");
    QTest::newRow("5.0") << TUSBAUDIO_API_VERSION(5, 0) << 63 << QByteArray("TUSBAUDIO_StatusCodeStringA")
                         << QByteArray("TUSBAUDIO_SetPreferredASIODevice");
    QTest::newRow("5.3: no group of its own") << TUSBAUDIO_API_VERSION(5, 3) << 66
                                              << QByteArray("TUSBAUDIO_QueryDeviceStatistics")
                                              << QByteArray("TUSBAUDIO_GetControlPanelOptions");
    QTest::newRow("5.9 leaves 5.10 unbound") << TUSBAUDIO_API_VERSION(5, 9) << 75
                                             << QByteArray("TUSBAUDIO_GetASIOInstanceDetails")
                                             << QByteArray("TUSBAUDIO_GetStreamChannelCount");
    QTest::newRow("5.10: everything") << TUSBAUDIO_API_VERSION(5, 10) << 80
                                      << QByteArray("TUSBAUDIO_GetPeakMeters") << QByteArray();
    QTest::newRow("6.0: a higher major binds every group") << TUSBAUDIO_API_VERSION(6, 0) << 80
                                                           << QByteArray("TUSBAUDIO_GetCustomString")
                                                           << QByteArray();
}

void TestUsbAudioBinder::versionGroups()
{
    QFETCH(uint, version);
    QFETCH(int, bound);
    QFETCH(QByteArray, lastBound);
    QFETCH(QByteArray, firstUnbound);

    gFake.version = version;
    // Load succeeds at every version here; the version only decides how much gets bound.
    QCOMPARE(m_api->Load(wide(m_path).c_str(), false, 5, 11), 0u);
    QCOMPARE(m_api->apiVersion, uint32_t(version));
    QCOMPARE(m_api->boundEntryPointCount(), bound);
    QVERIFY(m_api->isBound(lastBound.constData()));
    // Empty in the rows where every group is bound.
    if (!firstUnbound.isEmpty())
        QVERIFY(!m_api->isBound(firstUnbound.constData()));
}

void TestUsbAudioBinder::failedVersionCheckKeepsLibrary()
{
    gFake.version = TUSBAUDIO_API_VERSION(5, 9);
    gFake.versionAccepted = false;
    // CheckApiVersion answers 0, so Load returns 0xEE000060, yet the library stays loaded with
    // only the two version entry points bound.
    QCOMPARE(m_api->Load(wide(m_path).c_str(), true, 5, 11), 0xEE000060u);
    QVERIFY(m_api->dllHandle != nullptr);
    QCOMPARE(m_api->apiVersion, TUSBAUDIO_API_VERSION(5, 9));
    QCOMPARE(m_api->boundEntryPointCount(), 2);
    // Calls outside the bound pair behave as on an unbound binder: 0 devices and 0xEE000030.
    QCOMPARE(m_api->GetDeviceCount(), 0u);
    QCOMPARE(m_api->EnumerateDevices(), 0xEE000030u);

    // Later loads change nothing.
    QVERIFY(RegistryStore::writeString(RegistryStore::driverInprocServerKey(), QStringLiteral("Default"), m_path));
    // With a library already held, both load paths return 1 and gFake.loads stays 1, so the first
    // library is kept.
    QCOMPARE(m_api->LoadByClsid(L"" PULTRANE_DRIVER_API_CLASS_ID, true, 5, 11), 1u);
    QCOMPARE(m_api->Load(L"/elsewhere.so", false, 5, 11), 1u);
    QCOMPARE(gFake.loads, 1);
    QCOMPARE(gFake.loadedPath, m_path);
}

void TestUsbAudioBinder::missingExportUnloadsEverything_data()
{
    QTest::addColumn<uint>("version");
    QTest::addColumn<QByteArray>("missing");
    QTest::addColumn<uint>("status");

    // Each row removes one export; while its group is bound at the reported version, resolve's 127
    // becomes Load's status.
    QTest::newRow("always group") << TUSBAUDIO_API_VERSION(5, 11) << QByteArray("TUSBAUDIO_CheckApiVersion") << 127u;
    QTest::newRow("5.0 group") << TUSBAUDIO_API_VERSION(5, 11) << QByteArray("TUSBAUDIO_GetDfuStatus") << 127u;
    QTest::newRow("5.9 group") << TUSBAUDIO_API_VERSION(5, 11) << QByteArray("TUSBAUDIO_GetASIORelation") << 127u;
    // GetPeakMeters belongs to the 5.10 group, which a 5.9 library does not bind, so its absence
    // goes unnoticed and Load returns 0.
    QTest::newRow("group the version does not have") << TUSBAUDIO_API_VERSION(5, 9)
                                                      << QByteArray("TUSBAUDIO_GetPeakMeters") << 0u;
}

void TestUsbAudioBinder::missingExportUnloadsEverything()
{
    QFETCH(uint, version);
    QFETCH(QByteArray, missing);
    QFETCH(uint, status);

    gFake.version = version;
    gFake.missingExports.insert(missing);
    QCOMPARE(m_api->Load(wide(m_path).c_str(), false, 5, 11), status);
    if (status == 0) {
        QVERIFY(m_api->dllHandle != nullptr);
        return;
    }
    // A failed bind undoes the whole load: no handle, apiVersion back to 0, nothing bound and
    // exactly one unload.
    QVERIFY(m_api->dllHandle == nullptr);
    QCOMPARE(m_api->apiVersion, 0u);
    QCOMPARE(m_api->boundEntryPointCount(), 0);
    QCOMPARE(gFake.unloads, 1);
}

void TestUsbAudioBinder::loadFailures_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<uint>("loadError");
    QTest::addColumn<uint>("status");

    // A missing file returns fileStatus's 2; a load error comes back unchanged as the status.
    QTest::newRow("file missing") << false << 0u << 2u;
    QTest::newRow("cannot be loaded") << true << 126u << 126u;
}

void TestUsbAudioBinder::loadFailures()
{
    QFETCH(bool, fileExists);
    QFETCH(uint, loadError);
    QFETCH(uint, status);

    if (!fileExists)
        gFake.existingFiles.clear();
    gFake.loadError = loadError;
    QCOMPARE(m_api->Load(wide(m_path).c_str(), true, 5, 11), status);
    QVERIFY(m_api->dllHandle == nullptr);
    QCOMPARE(m_api->apiVersion, 0u);
    // 0 in both rows: the first never reaches load and the second fails inside it.
    QCOMPARE(gFake.loads, 0);
}

void TestUsbAudioBinder::loadByClsidReadsRegistry_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("path");
    QTest::addColumn<uint>("status");

    // 1 + 253 + 5 characters for "/x.so" make 259; one more d makes 260.
    const QString p259 = QStringLiteral("/") + QString(253, QLatin1Char('d')) + QStringLiteral("/x.so");
    const QString p260 = QStringLiteral("/") + QString(254, QLatin1Char('d')) + QStringLiteral("/x.so");
    QCOMPARE(p259.size(), 259);
    QCOMPARE(p260.size(), 260);
    // The unregistered row expects 2. The 260-character path is registered and present, yet
    // nothing is loaded, and that row expects 234.
    QTest::newRow("not registered: missing driver") << false << QString() << 2u;
    QTest::newRow("registered") << true << m_path << 0u;
    QTest::newRow("259-character path") << true << p259 << 0u;
    QTest::newRow("260-character path: more data") << true << p260 << 234u;
}

void TestUsbAudioBinder::loadByClsidReadsRegistry()
{
    QFETCH(bool, registered);
    QFETCH(QString, path);
    QFETCH(uint, status);

    // Clears registrations left by earlier rows, since the ini file persists across the whole run.
    RegistryStore::removeKey(QStringLiteral("HKEY_CLASSES_ROOT/CLSID"));
    if (registered) {
        QVERIFY(RegistryStore::writeString(RegistryStore::driverInprocServerKey(), QStringLiteral("Default"), path));
        // fileStatus must also see the registered path, or LoadByClsid would fail on the file
        // check.
        gFake.existingFiles.insert(path);
    }
    // L"" joined to the class-id string literal makes the whole literal wide.
    QCOMPARE(m_api->LoadByClsid(L"" PULTRANE_DRIVER_API_CLASS_ID, true, 5, 11), status);
    QCOMPARE(m_api->dllHandle != nullptr, status == 0);
    // init leaves loadedPath empty, so on failure it must still be empty.
    QCOMPARE(gFake.loadedPath, status == 0 ? path : QString());
    if (status != 0)
        QCOMPARE(m_api->apiVersion, 0u);
}

void TestUsbAudioBinder::unboundCallsDoNothing()
{
    QCOMPARE(m_api->GetApiVersion(), 0u);
    QCOMPARE(m_api->CheckApiVersion(5, 11), 0);
    QCOMPARE(m_api->GetDeviceCount(), 0u);
    // The handle starts with a marker, so the test can see that an unbound call leaves its
    // out-parameter untouched.
    TUsbAudioHandle handle = 0x1234;
    QCOMPARE(m_api->OpenDeviceByIndex(0, &handle), 0xEE000030u);
    QCOMPARE(handle, 0x1234u);
    QVERIFY(m_api->StatusCodeStringA(0) == nullptr);
}

// DFU_getProgress through the program's binder, with a library whose status
// the test sets.
void TestUsbAudioBinder::dfuProgress_data()
{
    QTest::addColumn<uint>("callStatus");
    QTest::addColumn<uint>("state");
    QTest::addColumn<uint>("done");
    QTest::addColumn<uint>("total");
    QTest::addColumn<int>("result");

    // The running rows expect the percentage still to go, clamped. 2048 of 8192 is 25% done,
    // giving 75; done at or past total gives 1; nothing done or a total of 0 gives 100. 1000000000
    // of 4000000000 must also give 75, which needs done*100 not to wrap in 32 bits.
    const uint run = DfuProcState_InProgress;
    QTest::newRow("2048 of 8192") << 0u << run << 2048u << 8192u << 75;
    QTest::newRow("all bytes done") << 0u << run << 8192u << 8192u << 1;
    QTest::newRow("more than all") << 0u << run << 9000u << 8192u << 1;
    QTest::newRow("nothing done") << 0u << run << 0u << 8192u << 100;
    QTest::newRow("total 0") << 0u << run << 0u << 0u << 100;
    QTest::newRow("no 32-bit overflow") << 0u << run << 1000000000u << 4000000000u << 75;
    // The other states and a failing status call end the download: finished gives 0, anything else
    // DfuProgressFailed.
    QTest::newRow("finished") << 0u << uint(DfuProcState_Finished) << 8192u << 8192u << 0;
    QTest::newRow("failed state") << 0u << uint(DfuProcState_Failed) << 100u << 8192u << DfuProgressFailed;
    QTest::newRow("idle after a start") << 0u << uint(DfuProcState_Idle) << 0u << 0u << DfuProgressFailed;
    QTest::newRow("status call fails") << uint(TSTATUS_INVALID_HANDLE) << run << 0u << 8192u << DfuProgressFailed;
}

void TestUsbAudioBinder::dfuProgress()
{
    QFETCH(uint, callStatus);
    QFETCH(uint, state);
    QFETCH(uint, done);
    QFETCH(uint, total);
    QFETCH(int, result);

    // gUsbAudioApi outlives the rows. Unloading first matters because a binder already holding a
    // library returns 1 from Load instead of loading again; setLoader then routes it through
    // gFake.
    gUsbAudioApi.Unload();
    gUsbAudioApi.setLoader(std::make_unique<FakeLoader>());
    QCOMPARE(gUsbAudioApi.Load(wide(m_path).c_str(), true, 5, 11), 0u);
    // Set after Load, so the values are in place when DFU_getProgress asks; init already reset the
    // rest of gFake for the row.
    gFake.dfuCallStatus = callStatus;
    gFake.dfuState = state;
    gFake.dfuDone = done;
    gFake.dfuTotal = total;

    QCOMPARE(DFU_startDownload(QStringLiteral("/tmp/image.bin"), 0), 0u);
    QVERIFY(gDfuDownloadActive);
    // A running download paces its caller by waiting with events going on;
    // an ended one answers at once, without running the event loop.
    bool eventsRan = false;
    // A zero timer that can only fire if the event loop runs inside DFU_getProgress.
    QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });
    QCOMPARE(DFU_getProgress(), result);
    // Positive results must have run events; the others must not have.
    QCOMPARE(eventsRan, result > 0);
    // Lets a timer that did not fire run now, while eventsRan, which its lambda holds by
    // reference, still exists.
    QCoreApplication::processEvents();
    DFU_end();
    QVERIFY(!gDfuDownloadActive);

    // Unbound: a failure, not "done".
    gUsbAudioApi.Unload();
    QCOMPARE(DFU_startDownload(QStringLiteral("/tmp/image.bin"), 0), 0xEE000030u);
    QCOMPARE(DFU_getProgress(), DfuProgressFailed);
    DFU_end();
}

QTEST_GUILESS_MAIN(TestUsbAudioBinder)
#include "tst_usbaudio_binder.moc"
