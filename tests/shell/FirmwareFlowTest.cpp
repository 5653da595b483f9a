// The whole firmware update as a user goes through it: the program's
// connection dialog and console, the stand-in driver found through the
// registry store, pultrane-emulator as its own process playing the device, and
// a loopback update server with a manifest and a firmware archive laid out as
// the run script serves them. The user opens the settings page, checks for
// updates and clicks Update firmware; the served image is downloaded,
// unpacked and flashed through the stand-in driver, and the device comes back
// with the new firmware version.

#include "LoopbackHttpServer.h"
#include "TestZip.h"

#include "app/Globals.h"
#include "consoles/ConsolePages.h"
#include "consoles/MainWindow_Bravik.h"
#include "consoles/MainWindow_Dalvo.h"
#include "device/vx_hid.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/HidConnectDialog.h"
#include "dialogs/SYSTEMSETTING.h"
#include "platform/BenchFile.h"
#include "platform/RegistryStore.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/ProcessBounds.h"

#include <memory>

namespace {

// Shared by captureMessage and logContains behind s_logMutex, because messages may be logged from
// threads other than the test's.
QMutex s_logMutex;
QStringList s_log;

// Records every message type and forwards none, so all program output ends up in s_log rather than
// on the console.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker locker(&s_logMutex);
    s_log.append(text);
}

// Whether one logged line holds every one of texts.
bool logContains(const QStringList &texts)
{
    QMutexLocker locker(&s_logMutex);
    for (const QString &line : qAsConst(s_log)) {
        // All texts must sit in one line: {"ImageSize", "65536"} matches "ImageSize 65536" but not
        // "ImageSize" and "65536" on two separate lines.
        bool all = true;
        for (const QString &text : texts)
            all = all && line.contains(text);
        if (all)
            return true;
    }
    return false;
}

QString labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(name);
    // A missing label yields "<no name>" instead of a null dereference, so the QCOMPARE fails with
    // a readable difference.
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

class FirmwareFlowTest : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole case when no library matches the pattern or the emulator binary is absent;
    // if several libraries match, the first listed is used.
    void initTestCase()
    {
        vx_hid::registerMetaTypes();
        const QDir build(buildDir());
        const QStringList drivers = build.entryList({"*standin*.so"}, QDir::Files);
        if (drivers.isEmpty() || !build.exists("pultrane-emulator"))
            QSKIP("stand-in driver or emulator not built");
        m_driver = build.filePath(drivers.first());
        // Installed only after the skip check; cleanupTestCase puts the default handler back by
        // passing nullptr.
        qInstallMessageHandler(captureMessage);
    }

    void cleanupTestCase() { qInstallMessageHandler(nullptr); }

    void updateFirmwareFlashesTheServedImage_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("keySuffix");
        // The newer command set and Dalvo's, whose manifest keys have no suffix.
        QTest::newRow("Bravik") << "Bravik" << 0x101 << "_Bravik";
        // The revision goes into the bench device entry; keySuffix is appended to both manifest
        // keys, giving HardwareFirmwareVersion_Bravik and FirmwareUrl_Bravik for the first row.
        QTest::newRow("Dalvo") << "Dalvo" << 0x108 << "";
    }

    void updateFirmwareFlashesTheServedImage()
    {
        QFETCH(QString, model);
        QFETCH(int, revision);
        QFETCH(QString, keySuffix);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The working directory and WS_DATA_PATH both point at dir, so the UpdateProgram folder
        // checked below is created inside it and removed along with it.
        QDir::setCurrent(dir.path());
        {
            // Cleared per row so lines logged by the previous row cannot satisfy this row's
            // checks.
            QMutexLocker locker(&s_logMutex);
            s_log.clear();
        }

        // The device runs V1.00 on hardware V2.03; the stand-in makes a
        // successful flash give it V1.01.
        const QString benchPath = dir.filePath("bench.json");
        BenchFile bench;
        QVERIFY2(bench.parse(QJsonDocument(QJsonObject{
                                 {"devices", QJsonArray{QJsonObject{{"productString", model},
                                                                    {"revision", revision},
                                                                    {"sampleRate", 48000},
                                                                    {"hardwareVersion", "V2.03"},
                                                                    {"softwareVersion", "V1.00"},
                                                                    {"softwareVersionAfterDfu", "V1.01"}}}}})
                                 .toJson()),
                 qPrintable(bench.errorString()));
        QVERIFY(bench.save(benchPath));
        qputenv(BenchFile::EnvironmentVariable, benchPath.toUtf8());
        qputenv(RegistryStore::EnvironmentVariable, dir.filePath("registry.ini").toUtf8());
        // The driver path is written to the Default value of the driver key in the registry file
        // named above, which is where the program looks the driver up.
        QVERIFY(RegistryStore::writeString(RegistryStore::driverInprocServerKey(), "Default", m_driver));

        const QString socket = dir.filePath("hid.sock");
        QProcess emulator;
        emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        emulator.start(buildDir() + "/pultrane-emulator", {"--log", dir.filePath("emulator.log"), socket});
        QVERIFY(emulator.waitForStarted(bound(10000)));
        // The socket path is exported only once the emulator has created it, so the program never
        // tries to connect before the emulator is listening.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), bound(10000));
        qputenv("PULTRANE_HID_EMULATOR", socket.toUtf8());

        // The update server: the manifest names the model's firmware and its
        // archive, which holds "<Model>_V1.01.bin".
        LoopbackHttpServer server;
        QVERIFY(server.start());
        QByteArray image;
        // 64 KiB of a fixed repeating pattern; its size is checked against the ImageSize log line
        // further down.
        for (int i = 0; i < 64 * 1024; ++i)
            image.append(char((i * 7 + 3) % 256));
        const QString binName = model + "_V1.01.bin";
        const QByteArray archivePath = "/firmware/" + model.toUtf8() + "_V1.01.zip";
        server.route(archivePath, {200, buildTestZip({{binName.toUtf8(), image, false}}), {}, false});
        const QJsonObject series{{"LatestVerison", "V1.13"},
                                 {"HardwareFirmwareVersion" + keySuffix, "V1.01"},
                                 {"FirmwareUrl" + keySuffix, server.baseUrl() + QString::fromUtf8(archivePath)}};
        server.route("/images/software_update.json",
                     {200, QJsonDocument(QJsonObject{{"Ostra_Series", series}}).toJson(), {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());

        // Reset for each row; otherwise SoftwareVersion_minor would already be 1 from the previous
        // row and the wait for it further down would pass without a flash.
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        gSystemSetting.AutoCheckUpdate = 0;
        WS_DATA_PATH = dir.path();

        // The program's dialog and the model's console, wired as at start-up.
        std::unique_ptr<ConsoleBase> console;
        auto dialog = std::make_unique<HidConnectDialog>();
        // Dalvo's dialog signals have no suffix; every other model is wired through the _Bravik
        // signals.
        if (model == "Dalvo") {
            console = std::make_unique<MainWindow_Dalvo>();
            wire(dialog.get(), console.get(), &HidConnectDialog::MainWindowHide, &HidConnectDialog::MainWindowOpen,
                 &HidConnectDialog::MainWindowClose);
        } else {
            console = std::make_unique<MainWindow_Bravik>();
            wire(dialog.get(), console.get(), &HidConnectDialog::MainWindowHide_Bravik,
                 &HidConnectDialog::MainWindowOpen_Bravik, &HidConnectDialog::MainWindowClose_Bravik);
        }
        dialog->show();
        // The console appears only after the dialog has found the emulated device and emitted its
        // open signal.
        QTRY_VERIFY_WITH_TIMEOUT(console->isVisible(), bound(20000));

        // The settings page shows the versions the device reported.
        auto *settingsButton = console->findChild<QAbstractButton *>("PButton_Set");
        QVERIFY(settingsButton);
        settingsButton->click();
        SYSTEMSETTING *page = ConsolePages::settingsPage(console.get());
        // The expected texts use the full-width colon, exactly as the page renders them.
        QTRY_COMPARE_WITH_TIMEOUT(labelText(page, "label_dev_hardversion"),
                                  QStringLiteral("Device hardware version：V2.03"), bound(5000));
        QCOMPARE(labelText(page, "label_dev_softversion"), QStringLiteral("Device software version：V1.00"));

        // Check for updates: the update page offers V1.01.
        page->findChild<QPushButton *>("pushButton_check")->click();
        CHECKUPDATA *updatePage = page->checkUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(updatePage->isVisible(), bound(10000));
        QCOMPARE(labelText(updatePage, "label_FirmwareVersion"), QStringLiteral("Current firmware version：V1.00"));
        QCOMPARE(labelText(updatePage, "label_UpFirmwareProgress"),
                 QStringLiteral("Updatable firmware version：V1.01"));
        auto *update = updatePage->findChild<QPushButton *>("pushButton_FirmwareUpdate");
        QVERIFY(update->isEnabled());

        // Update firmware: download, unpack, flash the served image.
        update->click();
        // Checked without polling: the labels change as part of the click, before the download
        // finishes.
        QCOMPARE(labelText(updatePage, "label_FirmwareVersion"), QStringLiteral("Downloading"));
        QCOMPARE(labelText(updatePage, "label_UpFirmwareProgress"), QStringLiteral("Do not close the software"));
        const QString flashed = dir.filePath("UpdateProgram/" + binName);
        // Proves the flashed file is the served archive unpacked into dir/UpdateProgram under the
        // name the archive holds.
        QTRY_VERIFY_WITH_TIMEOUT(logContains({"更新固件", flashed}), bound(10000));
        // The archive is fetched exactly once; a second download would show up as 2.
        QCOMPARE(server.requestCount(archivePath), 1);
        QTRY_VERIFY_WITH_TIMEOUT(logContains({"Firmware download finished."}), bound(20000));
        QVERIFY(logContains({"ImageSize", QString::number(image.size())}));
        QTRY_VERIFY_WITH_TIMEOUT(!updatePage->isVisible(), bound(20000));
        // The unpacking folder has been removed once the update page closes.
        QVERIFY(!QFileInfo::exists(dir.filePath("UpdateProgram")));

        // The stand-in recorded the new firmware; the device restarted and,
        // found again, reports it.
        BenchFile after;
        // Re-read from disk, because the recorded firmware version is written to the bench file,
        // not to this process's earlier copy.
        QVERIFY(after.load(benchPath));
        QCOMPARE(BenchFile::versionText(after.devices().first().softwareVersion), QStringLiteral("V1.01"));
        // Becomes 1 only after the restarted device has been found again and has reported V1.01.
        QTRY_COMPARE_WITH_TIMEOUT(int(gSystemSetting.SoftwareVersion_minor), 1, bound(20000));
        QTRY_VERIFY_WITH_TIMEOUT(console->isVisible(), bound(20000));
        settingsButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(labelText(page, "label_dev_softversion"),
                                  QStringLiteral("Device software version：V1.01"), bound(5000));
        QCOMPARE(labelText(page, "label_dev_hardversion"), QStringLiteral("Device hardware version：V2.03"));

        // Teardown order: the console is hidden and closed, the dialog is destroyed before the
        // console, and the emulator is stopped; then the working directory leaves dir before
        // QTemporaryDir deletes it.
        console->deal_MainWindowHide();
        console->deal_MainWindowClose();
        dialog.reset();
        console.reset();
        emulator.terminate();
        QVERIFY(emulator.waitForFinished(bound(10000)));
        QDir::setCurrent(QDir::tempPath());
    }

private:
    // Both signal sets share this one function through the Signal parameter; hide, open and close
    // must all have the same pointer type. It makes three connections from dialog to console and
    // four from console back to dialog.
    template <class Signal>
    static void wire(HidConnectDialog *dialog, ConsoleBase *console, Signal hide, Signal open, Signal close)
    {
        connect(dialog, hide, console, &ConsoleBase::deal_MainWindowHide);
        connect(dialog, open, console, &ConsoleBase::deal_MainWindowOpen);
        connect(dialog, close, console, &ConsoleBase::deal_MainWindowClose);
        connect(console, &ConsoleBase::DialogHide, dialog, &HidConnectDialog::deal_DialogHide);
        connect(console, &ConsoleBase::DialogOpen, dialog, &HidConnectDialog::deal_DialogOpen);
        connect(console, &ConsoleBase::StoptmrCon, dialog, &HidConnectDialog::deal_Stop_tmrConnectDetect);
        connect(console, &ConsoleBase::DialogClose, dialog, &HidConnectDialog::deal_DialogClose);
    }

    QString m_driver;
};

QTEST_MAIN(FirmwareFlowTest)
#include "FirmwareFlowTest.moc"
