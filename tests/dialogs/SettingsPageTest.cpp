// The settings page (restart mask, settings file, device settings), the
// download-options window and the connection dialog's firmware panel.

#include "EmulatedHidDevice.h"
#include "CountingFlasher.h"
#include "LoopbackHttpServer.h"
#include "TestZip.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "device/HidDeviceHolder.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "dialogs/DOWNLOADOPTIONS.h"
#include "dialogs/FirmwareFlasher.h"
#include "dialogs/HidConnectDialog.h"
#include "dialogs/SYSTEMSETTING.h"
#include "dialogs/UpdateManifest.h"
#include "dialogs/WorkspaceRootMove.h"
#include "platform/RegistryStore.h"
#include "tests/support/ProcessBounds.h"
#include "tests/support/TestDirectory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives lower-case hex with one space between bytes, so a sent frame compares as text against the
// rows of the data tables; for example the bytes 0x00 0x22 become "00 22".
QByteArray hex(const QByteArray &bytes) { return bytes.toHex(' '); }

// A file that cannot be opened and a file that is not a JSON object both come back as an empty
// object, because fromJson then gives a null document.
QJsonObject readSettings()
{
    QFile f(settingsFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString standInDriver()
{
    const QDir build(qEnvironmentVariable("PULTRANE_BUILD_DIR"));
    const QStringList found = build.entryList({"*standin*.so"}, QDir::Files);
    return found.isEmpty() ? QString() : build.filePath(found.first());
}

} // namespace

// The test functions share m_dir and the process-wide globals (gSystemSetting, WS_DATA_PATH, the
// HID handle, environment variables). init and cleanup put the shared hooks and settings back
// between functions and data rows.
class SettingsPageTest : public QObject
{
    Q_OBJECT

private:
    // The suite's scratch folder: the working folder, WS_DATA_PATH, and the place for registry.ini
    // and bench.json. It is removed when the test object is destroyed.
    QTemporaryDir m_dir;

    // Every test starts from the same running state. restartMask depends on it: its way back to
    // the running value sets "English" or "100%", the two values written here.
    void resetSettings()
    {
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        gSystemSetting.InterfaceSize = "100%";
        WS_DATA_PATH = m_dir.path();
    }

    // A registry naming the stand-in driver and a bench with one device.
    bool prepareBench(const QByteArray &deviceJson)
    {
        // Fails early when no driver is built, before any registry or bench file is touched.
        const QString driver = standInDriver();
        if (driver.isEmpty())
            return false;
        // Deleting the file first keeps keys written by an earlier test out of this test's
        // registry.
        QFile::remove(m_dir.filePath("registry.ini"));
        qputenv(RegistryStore::EnvironmentVariable, m_dir.filePath("registry.ini").toUtf8());
        if (!RegistryStore::writeString(RegistryStore::driverInprocServerKey(), "Default", driver))
            return false;
        qputenv("PULTRANE_EMULATOR_BENCH", m_dir.filePath("bench.json").toUtf8());
        // Wraps the one device in a devices array. For example {"productString":"Gorvan"} becomes
        // {"devices":[{"productString":"Gorvan"}]}. The result is whether every byte was written.
        return writeTestFile(m_dir.filePath("bench.json"), "{\"devices\":[" + deviceJson + "]}");
    }

private slots:
    // dialogFirmwareUpdate later sets the current directory back to m_dir, so the suite runs with
    // m_dir as its working folder from here on.
    void initTestCase()
    {
        QVERIFY(enterTestDirectory(m_dir));
        // A static value, so the 2000 holds for every test in this run.
        UpdateManifest::transferTimeoutMs = 2000;
    }

    // Runs before each test function and before each data row, so no row sees settings changed by
    // the row before it.
    void init() { resetSettings(); }

    void cleanup()
    {
        FirmwareFlasher::setDriver({});
        FirmwareImageChooser::setChooser({});
    }

    // Each control sets its bit while its value differs from the running one.
    void restartMask_data()
    {
        // For check boxes the value column reads "click" and is not used, because change() only
        // toggles them. A bit of 0 means the control needs no restart, so the reset button and
        // note stay hidden.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("bit");
        QTest::newRow("language") << "comboBox" << "简体中文" << 0x8000;
        QTest::newRow("interface size") << "comboBox_2" << "150%" << 0x4000;
        QTest::newRow("follow system") << "checkBox_follow" << "click" << 0x0400;
        QTest::newRow("autostart") << "checkBox_firing" << "click" << 0x1000;
        QTest::newRow("auto-save") << "checkBox_AotuSave" << "click" << 0x0800;
        QTest::newRow("automatic update check: no bit") << "checkBox_AutoCheckUpdate" << "click" << 0;
    }

    // The page is built after the settings file is written, so it loads from a known document.
    // Only one control changes per row, so each expected mask is a single bit or 0.
    void restartMask()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(int, bit);
        writeTestFile(settingsFilePath(), buildSettingsDocument());
        SYSTEMSETTING page;
        page.show();
        QCOMPARE(int(page.restartMask()), 0);
        auto *reset = page.findChild<QPushButton *>("pushButton_Reset");
        auto *note = page.findChild<QLabel *>("label_PS");
        QVERIFY(!reset->isVisible() && !note->isVisible());

        // findChild<QComboBox *> returns null for a check box name, which picks the click branch.
        // A second click toggles the box back, while a combo gets its running value again.
        auto change = [&](bool forth) {
            if (auto *combo = page.findChild<QComboBox *>(control))
                combo->setCurrentText(forth ? value : (control == "comboBox" ? "English" : "100%"));
            else
                page.findChild<QCheckBox *>(control)->click();
        };
        change(true);
        QCOMPARE(int(page.restartMask()), bit);
        QCOMPARE(reset->isVisible(), bit != 0);
        QCOMPARE(note->isVisible(), bit != 0);
        // Back to the running value: the bit and the restart controls go.
        change(false);
        QCOMPARE(int(page.restartMask()), 0);
        QVERIFY(!reset->isVisible() && !note->isVisible());

        // A change, then a reload of the page from the running state: a
        // control moved back to the running value clears its bit; the follow
        // box reports clicks only, so its choice and bit stay.
        change(true);
        // refreshPage reloads the controls from gSystemSetting, which still holds the values set
        // by resetSettings.
        page.refreshPage();
        // Only the follow box keeps its bit after the reload. Every other control, once reloaded,
        // equals the running value again.
        const bool kept = control == "checkBox_follow";
        QCOMPARE(int(page.restartMask()), kept ? bit : 0);
        QCOMPARE(reset->isVisible(), kept);
    }

    // The file holds keys the writer must leave as they are (CompanyName, Extra,
    // LastWorkspaceOpened_Gorvan) next to keys it replaces. Integer flags in the edit are expected
    // back as JSON booleans, and WS_DATA_PATH comes from the second argument, not from the edit.
    void writeEditedSettingsReplacesEightKeys()
    {
        QJsonObject original{{"CompanyName", "Vexlora"}, {"Extra", 42}, {"LastWorkspaceOpened_Gorvan", "g1"},
                             {"Language", "English"}, {"SelfStart", false}, {"AutoCheckUpdate", true}};
        QVERIFY(writeTestFile(settingsFilePath(), QJsonDocument(original).toJson()));
        // Set before the copy, so edit carries it too and "dalvo ws" is the value expected in the
        // file.
        gSystemSetting.LastWorkspaceOpened = "dalvo ws";
        SystemSettingData edit = gSystemSetting;
        edit.Language = "简体中文";
        edit.InterfaceSize = "125%";
        edit.FollowSystem = 1;
        edit.AutoSaveWorkspace = 1;
        edit.AutoCheckUpdate = 0;
        // Changed only in the edit; the expected object keeps the file's "g1", so this field is
        // never written.
        edit.LastWorkspaceOpened_Gorvan = "must not be written";
        QCOMPARE(writeEditedSettings(edit, "/new/root"), EditedSettingsWrite::Written);
        const QJsonObject after = readSettings();
        QJsonObject expected = original;
        expected.insert("Language", "简体中文");
        expected.insert("WS_DATA_PATH", "/new/root");
        expected.insert("InterfaceSize", "125%");
        expected.insert("FollowSystem", true);
        expected.insert("SelfStart", false);
        expected.insert("LastWorkspaceOpened", "dalvo ws");
        expected.insert("AutoSaveWorkspace", true);
        expected.insert("AutoCheckUpdate", false);
        QCOMPARE(after, expected);

        // A file that is no JSON object stays as it was.
        QVERIFY(writeTestFile(settingsFilePath(), "{ broken"));
        // Even a file that does not parse is not overwritten; the result is NotJson and the bytes
        // stay the same.
        QCOMPARE(writeEditedSettings(edit, "/x"), EditedSettingsWrite::NotJson);
        QFile f(settingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{ broken"));
    }

    // Each row expects exactly one frame, given as the text hex() gives. An empty byte array means
    // no frame may be sent at all.
    void deviceSettingFrames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Gorvan brightness bright")
            << "Gorvan" << "brightness" << QByteArray("00 22 33 20 01 01 11 04 00 00 00 02 00 00 66 77");
        QTest::newRow("Dalvo brightness bright")
            << "Dalvo" << "brightness" << QByteArray("00 22 33 20 01 01 10 0a 00 00 00 02 00 00 66 77");
        QTest::newRow("Halcor standby on")
            << "Halcor" << "checkBox_Standby" << QByteArray("00 22 33 20 01 01 11 02 00 00 00 01 00 00 66 77");
        QTest::newRow("Bravik mobile mode on")
            << "Bravik" << "checkBox_Mobile" << QByteArray("00 22 33 20 01 01 11 03 00 00 00 01 00 00 66 77");
        QTest::newRow("no model chosen: nothing") << "" << "brightness" << QByteArray();
    }

    // Makes one change on the settings page and checks the single HID frame it sends, or that none
    // is sent.
    void deviceSettingFrames()
    {
        QFETCH(QString, model);
        QFETCH(QString, control);
        QFETCH(QByteArray, bytes);
        // With no model chosen the emulated device still reports Gorvan. A device is therefore
        // open, and only the empty CurrentModel can keep the frame from going out.
        EmulatedHidDevice hid(model.isEmpty() ? QString("Gorvan") : model);
        QVERIFY(hid.openIntoGlobalHandle());
        gSystemSetting.CurrentModel = model;
        // Known starting values: brightness 1 and both switches off, so index 2 and each click are
        // real changes.
        gBrightness = 1;
        gAutoStandby = 0;
        gMobileAppMode = 0;
        SYSTEMSETTING page;
        page.refreshPage();
        QVERIFY(hid.frames().isEmpty());   // loading the controls sends nothing
        if (control == "brightness") {
            auto *combo = page.findChild<QComboBox *>("comboBox_brightness");
            // setCurrentIndex alone does not emit activated, which Qt emits only on user
            // interaction, so the test emits it itself.
            combo->setCurrentIndex(2);
            emit combo->activated(2);
            QCOMPARE(gBrightness, 2);
        } else {
            page.findChild<QCheckBox *>(control)->click();
        }
        // An empty expectation waits 100 ms, so a frame sent late would still be seen.
        if (bytes.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(hid.frames().isEmpty());
        } else {
            QVERIFY(hid.waitForFrames(1));
            QCOMPARE(hid.frames().size(), 1);
            QCOMPARE(hex(hid.frames().first().bytes), bytes);
        }
        hid.closeGlobalHandle();
    }

    // saveSignal names the one signal of the four connected that must fire, or none when empty.
    // Without a chosen option the OK button sends nothing and the window stays open.
    void downloadOptions_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("saveSignal");     // expected emission before the store
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray bravikStore("00 22 33 20 01 01 11 05 00 00 00 01 00 00 66 77");
        QTest::newRow("Bravik download only") << "Bravik" << "radioButton_load" << "" << bravikStore;
        QTest::newRow("Bravik save then store")
            << "Bravik" << "radioButton_Saveload" << "SaveloadSIGNAL_Bravik" << bravikStore;
        QTest::newRow("Dalvo save as then store") << "Dalvo" << "radioButton_SaveNewload" << "SaveNewloadSIGNAL"
                                                  << QByteArray("00 22 33 20 01 01 1a 03 00 00 00 00 00 00 66 77");
        QTest::newRow("no option: nothing") << "Bravik" << "" << "" << QByteArray();
    }

    // Chooses a download option, presses the OK button and checks the save signal, the order of
    // save and store command, the frame bytes and whether the window closes.
    void downloadOptions()
    {
        QFETCH(QString, model);
        QFETCH(QString, option);
        QFETCH(QString, saveSignal);
        QFETCH(QByteArray, bytes);
        EmulatedHidDevice hid(model);
        QVERIFY(hid.openIntoGlobalHandle());
        gSystemSetting.CurrentModel = model;
        // Local objects are installed as the global integrations for this function and reset to
        // null at its end.
        ParmeterIntegration_Gorvan bravik;
        ParmeterIntegration_Dalvo dalvo;
        gParmeterint_Bravik = &bravik;
        gParmeterint_Dalvo = &dalvo;

        DOWNLOADOPTIONS window;
        window.set_currentfile("My set");
        window.show();
        QStringList emitted;
        int framesAtSave = -1;
        // Notes how many frames existed when a save signal fired, which shows whether the save
        // came before the store command.
        auto record = [&](const char *name) {
            emitted << name;
            framesAtSave = hid.frames().size();
        };
        connect(&window, &DOWNLOADOPTIONS::SaveloadSIGNAL_Bravik, this, [&] { record("SaveloadSIGNAL_Bravik"); });
        connect(&window, &DOWNLOADOPTIONS::SaveNewloadSIGNAL_Bravik, this, [&] { record("SaveNewloadSIGNAL_Bravik"); });
        connect(&window, &DOWNLOADOPTIONS::SaveloadSIGNAL, this, [&] { record("SaveloadSIGNAL"); });
        connect(&window, &DOWNLOADOPTIONS::SaveNewloadSIGNAL, this, [&] { record("SaveNewloadSIGNAL"); });
        if (!option.isEmpty())
            window.findChild<QRadioButton *>(option)->click();
        // pushButton_2 is the button that acts on the chosen option; without a choice it leaves
        // the window open.
        window.findChild<QPushButton *>("pushButton_2")->click();

        QCOMPARE(emitted, saveSignal.isEmpty() ? QStringList() : QStringList{saveSignal});
        if (!saveSignal.isEmpty())
            QCOMPARE(framesAtSave, 0);   // the save ran before the store command
        if (bytes.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(hid.frames().isEmpty());
            QVERIFY(window.isVisible());
        } else {
            QVERIFY(hid.waitForFrames(1));
            QCOMPARE(hid.frames().size(), 1);
            QCOMPARE(hex(hid.frames().first().bytes), bytes);
            QVERIFY(!window.isVisible());
        }
        gParmeterint_Bravik = nullptr;
        gParmeterint_Dalvo = nullptr;
        hid.closeGlobalHandle();
    }

    // The window is shown so that isVisible reflects the option's own visibility. Either default
    // name, "Default" or "默认", hides the save option; any other name, here "Live", shows it.
    void defaultWorkspaceHidesSaveOption()
    {
        DOWNLOADOPTIONS window;
        window.show();
        for (const char *name : {"Default", "默认"}) {
            window.set_currentfile(name);
            QVERIFY(!window.findChild<QRadioButton *>("radioButton_Saveload")->isVisible());
        }
        window.set_currentfile("Live");
        QVERIFY(window.findChild<QRadioButton *>("radioButton_Saveload")->isVisible());
    }

    // A move is all or nothing: while a workspace of the old root has a
    // namesake in the new one, nothing moves and the clash is named. Once it
    // is gone, everything moves; the defaults document, written anew at
    // every start, is no workspace: the new root keeps its own and the old
    // one goes without a word. The new root has no Dalvo folder but an old
    // Dalvo file at its top: the move makes the folder, so that file moves
    // in (and a namesake of it in the old Dalvo folder is a clash).
    void workspaceMoveIsAllOrNothing()
    {
        QTemporaryDir oldRoot, newRoot;
        QVERIFY(QDir().mkpath(oldRoot.filePath("GORVAN")) && QDir().mkpath(newRoot.filePath("GORVAN")));
        QVERIFY(QDir().mkpath(oldRoot.filePath("BRAVIK")) && QDir().mkpath(oldRoot.filePath("VXwork")));
        QVERIFY(writeTestFile(oldRoot.filePath("VXwork/DALVO_d.VXwork"), "old d"));
        QVERIFY(writeTestFile(newRoot.filePath("DALVO_d.VXwork"), "root d"));
        QVERIFY(writeTestFile(oldRoot.filePath("BRAVIK/BRAVIK_x.VXwork"), "old x"));
        QVERIFY(writeTestFile(oldRoot.filePath("GORVAN/GORVAN_a.VXwork"), "old a"));
        QVERIFY(writeTestFile(oldRoot.filePath("GORVAN/GORVAN_b.VXwork"), "old b"));
        QVERIFY(writeTestFile(oldRoot.filePath("GORVAN/Default.config"), "old defaults"));
        QVERIFY(writeTestFile(newRoot.filePath("GORVAN/GORVAN_b.VXwork"), "new b"));
        QVERIFY(writeTestFile(newRoot.filePath("GORVAN/Default.config"), "new defaults"));
        // Lists every file below a root as "relative path=contents", sorted, so a comparison also
        // catches contents that were replaced, not only names.
        const auto files = [](const QTemporaryDir &root) {
            QStringList found;
            QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile f(path);
                found << QDir(root.path()).relativeFilePath(path) + "="
                             + (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
            }
            found.sort();
            return found;
        };
        const QStringList oldBefore = files(oldRoot);
        const QStringList newBefore = files(newRoot);

        // The collisions come in the order the code reports them: the old VXwork file that would
        // meet the top-level Dalvo file moved into the new folder, then GORVAN_b.
        WorkspaceRootMove::Result r = WorkspaceRootMove::move(oldRoot.path(), newRoot.path());
        QVERIFY(!r.ok);
        QCOMPARE(r.collisions, (QStringList{"VXwork/DALVO_d.VXwork", "GORVAN/GORVAN_b.VXwork"}));
        // A refused move leaves both trees exactly as they were, contents included.
        QCOMPARE(files(oldRoot), oldBefore);
        QCOMPARE(files(newRoot), newBefore);

        // The two renames remove both clashes without deleting anything, so the second move must
        // succeed.
        QVERIFY(QFile::rename(newRoot.filePath("GORVAN/GORVAN_b.VXwork"), newRoot.filePath("GORVAN/GORVAN_c.VXwork")));
        QVERIFY(QFile::rename(newRoot.filePath("DALVO_d.VXwork"), newRoot.filePath("DALVO_Root.VXwork")));
        r = WorkspaceRootMove::move(oldRoot.path(), newRoot.path());
        QVERIFY(r.ok);
        QCOMPARE(r.collisions, QStringList());
        // The new root keeps its own Default.config ("new defaults"), and its top-level Dalvo file
        // ends up inside the VXwork folder the move made.
        QCOMPARE(files(newRoot), (QStringList{"BRAVIK/BRAVIK_x.VXwork=old x", "GORVAN/Default.config=new defaults",
                                              "GORVAN/GORVAN_a.VXwork=old a", "GORVAN/GORVAN_b.VXwork=old b",
                                              "GORVAN/GORVAN_c.VXwork=new b", "VXwork/DALVO_Root.VXwork=root d",
                                              "VXwork/DALVO_d.VXwork=old d"}));
        // The old root is left with neither files nor folders.
        QCOMPARE(QDir(oldRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The connection dialog with a device in DFU mode: manifest once, then a
    // download of the model's archive flashed through the stand-in driver.
    // The folder the archive was unpacked into goes afterwards; when the
    // working folder changed meanwhile, an "UpdateProgram" folder in the new
    // one stays.
    void dialogFirmwareUpdate_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("workingFolderMoves");
        QTest::newRow("DFU succeeds") << "succeed" << "Device automatically restarting" << false;
        QTest::newRow("DFU fails") << "fail" << "Firmware update failed" << false;
        QTest::newRow("working folder changed during the download")
            << "succeed" << "Device automatically restarting" << true;
    }

    // Checks the notices, the progress bar, detection before and after the update, removal of the
    // unpack folder and the User-Agent of every request.
    void dialogFirmwareUpdate()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, notice);
        QVERIFY2(prepareBench(QStringLiteral(R"({"productString":"Gorvan","revision":256,"sampleRate":48000,)"
                                             R"("dfuOutcome":"%1","dfuStepBytes":2})")
                                  .arg(outcome)
                                  .toUtf8()),
                 "stand-in driver not built");
        LoopbackHttpServer server;
        QVERIFY(server.start());
        // The firmware URL points back at the same loopback server, so the archive download is
        // recorded with the manifest request.
        const QByteArray manifest = QStringLiteral(R"({"Ostra_Series":{"HardwareFirmwareVersion_Gorvan":"V1.09",)"
                                                   R"("FirmwareUrl_Gorvan":"%1/fw/Gorvan_fw.zip"}})")
                                        .arg(server.baseUrl())
                                        .toUtf8();
        // Aggregate order: status, body, location (empty), stall (false).
        server.route("/images/software_update.json", {200, manifest, {}, false});
        // One stored 16-byte entry whose name carries the manifest's version V1.09.
        server.route("/fw/Gorvan_fw.zip", {200, buildTestZip({{"Gorvan_V1.09.bin", QByteArray(16, 'F')}}), {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());

        HidConnectDialog dialog;
        dialog.show();
        // Eight detection ticks by hand. After the first the test waits until the manifest's
        // version has arrived, so the seven later ticks run with a known manifest and must not
        // request it again.
        for (int i = 0; i < 8; ++i) {
            dialog.deal_tmr_ConnectDetect_timeout();
            if (i == 0)
                QTRY_COMPARE_WITH_TIMEOUT(dialog.firmwareVersion_Gorvan, QString("V1.09"), bound(5000));
        }
        QCOMPARE(server.requestCount("/images/software_update.json"), 1);
        QCOMPARE(dialog.noticeText(), QString("Device enters DFU mode"));
        auto *update = dialog.findChild<QPushButton *>("pushButton_FirmwareUpdate");
        QVERIFY(update->isVisible() && update->isEnabled());

        QList<int> shown;
        auto *bar = dialog.findChild<QProgressBar *>("progressBar_Firmware");
        // Keeps every value the bar shows, so the last one tells whether the flash reached 100.
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { shown << v; });
        update->click();
        QFETCH(bool, workingFolderMoves);
        QTemporaryDir elsewhere;
        // Puts the working folder back to m_dir even when a check below fails and returns early.
        const auto backHome = qScopeGuard([this] { QDir::setCurrent(m_dir.path()); });
        // The working folder changes right after the click, while the download runs, and the new
        // folder holds its own UpdateProgram folder with one file.
        if (workingFolderMoves) {
            QVERIFY(QDir(elsewhere.path()).mkdir("UpdateProgram"));
            QVERIFY(writeTestFile(elsewhere.filePath("UpdateProgram/mine.txt"), "mine"));
            QVERIFY(QDir::setCurrent(elsewhere.path()));
        }
        QCOMPARE(dialog.noticeText(), QString("Updating, please do not close the software"));
        // Detection is off while the update runs and comes back afterwards at a 1000 interval.
        QVERIFY(!dialog.isDetectionActive());
        QTRY_COMPARE_WITH_TIMEOUT(dialog.noticeText(), notice, bound(15000));
        QVERIFY(!shown.isEmpty());
        if (outcome == "succeed")
            QCOMPARE(shown.last(), 100);
        else
            QVERIFY(shown.last() < 100);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isDetectionActive(), bound(8000));
        QCOMPARE(dialog.detectionInterval(), 1000);
        // The unpack folder under m_dir is gone in every row.
        QVERIFY(!QDir(m_dir.filePath("UpdateProgram")).exists());
        if (workingFolderMoves)
            QCOMPARE(QDir(elsewhere.filePath("UpdateProgram")).entryList(QDir::Files), QStringList{"mine.txt"});
        // Both the manifest and the archive requests must carry this User-Agent.
        for (const auto &r : server.requests())
            QCOMPARE(r.headers.value("user-agent"), QByteArray("RT-Thread ART"));
    }

    // Cancelling the manual image chooser must start no flash and leave detection and the notice
    // as they were.
    void manualFlashCancelLeavesDetection()
    {
        QVERIFY2(prepareBench(R"({"productString":"Gorvan","revision":256,"sampleRate":48000})"),
                 "stand-in driver not built");
        // The manifest fetch goes to a loopback port this test does not serve.
        qputenv("PULTRANE_UPDATE_BASE_URL", "http://127.0.0.1:9");
        QString filter;
        // Returning an empty path acts like a cancelled file dialog; the lambda also records the
        // filter it was offered.
        FirmwareImageChooser::setChooser([&](QWidget *, const QString &, const QString &, const QString &f) {
            filter = f;
            return QString();
        });
        int starts = 0;
        installCountingFlasher(starts);
        HidConnectDialog dialog;
        for (int i = 0; i < 8; ++i)
            dialog.deal_tmr_ConnectDetect_timeout();
        const QString before = dialog.noticeText();
        dialog.findChild<QPushButton *>("pushButton_Handmovement")->click();
        // The filter is built from the device's product string, here "Gorvan".
        QCOMPARE(filter, QString("Gorvan*.bin"));
        QCOMPARE(starts, 0);
        QVERIFY(dialog.isDetectionActive());
        QCOMPARE(dialog.noticeText(), before);
    }
};

// Creates the application that the dialogs under test need and runs every private slot as a test.
QTEST_MAIN(SettingsPageTest)
#include "SettingsPageTest.moc"
