// A console's automatic update check on the device's first answer, the
// settings page's box that turns it off for the next connection, the one
// working copy that the consoles' settings pages share, the pages going
// away with their console, and consoles built without connection warnings.

#include "ConsoleTestSupport.h"
#include "EmulatedHidDevice.h"
#include "LoopbackHttpServer.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "consoles/ConsolePages.h"
#include "consoles/MainWindow_Bravik.h"
#include "consoles/MainWindow_Fennic.h"
#include "consoles/MainWindow_Gorvan.h"
#include "device/HidDeviceHolder.h"
#include "device/vx_hid.h"
#include "dialogs/CHECKUPDATA.h"
#include "dialogs/SYSTEMSETTING.h"
#include "tests/support/ProcessBounds.h"
#include "tests/support/TestDirectory.h"

#include <QMessageBox>
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QJsonObject settingsInFile()
{
    QFile f(settingsFilePath());
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

QStringList gConnectWarnings;

void collectConnectWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains("connectSlotsByName") || message.contains("QObject::connect"))
        gConnectWarnings << message;
}

SYSTEMSETTING *pageOf(ConsoleBase &console)
{
    return console.findChild<SYSTEMSETTING *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class ConsoleUpdateCheckTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A Gorvan connection whose first answer starts the automatic check:
    // the server answers with `manifest`; the settings file holds the
    // settings in use, workspaces below `root`.
    static void prepareAutomaticCheck(LoopbackHttpServer &server, const QByteArray &manifest, const QString &root)
    {
        QVERIFY(server.start());
        server.route("/images/software_update.json", {200, manifest, {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        gSystemSetting.AutoCheckUpdate = 1;
        gSystemSetting.CurrentModel = "Gorvan";
        WS_DATA_PATH = root;
        QFile settings(settingsFilePath());
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(buildSettingsDocument()) > 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(enterTestDirectory(m_dir));
        vx_hid::registerMetaTypes();
    }

    void automaticCheckOffMeansNoRequest()
    {
        LoopbackHttpServer server;
        prepareAutomaticCheck(server, "{\"Ostra_Series\":{}}", m_dir.path());
        QFile settings(settingsFilePath());

        EmulatedHidDevice hid("Gorvan");
        MainWindow_Gorvan console;
        QSignalSpy dialogHide(&console, &ConsoleBase::DialogHide);
        QSignalSpy dialogOpen(&console, &ConsoleBase::DialogOpen);

        QVERIFY(hid.openIntoGlobalHandle());
        console.deal_MainWindowOpen();
        QTRY_COMPARE_WITH_TIMEOUT(dialogHide.count(), 1, bound(3000));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/images/software_update.json"), 1, bound(5000));
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("RT-Thread ART"));
        QTRY_COMPARE_WITH_TIMEOUT(gSystemSetting.UpdateCheckMode, 0, bound(5000));

        // The user turns the automatic check off on the console's settings page.
        SYSTEMSETTING *page = ConsolePages::settingsPage(&console);
        page->refreshPage();
        page->findChild<QCheckBox *>("checkBox_AutoCheckUpdate")->click();
        QCOMPARE(gSystemSetting.AutoCheckUpdate, uint8_t(0));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(settings.readAll()).object().value("AutoCheckUpdate"), QJsonValue(false));
        settings.close();

        // The device goes and comes back: this connection asks nothing.
        hid.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(dialogOpen.count(), 1, bound(3000));
        console.deal_MainWindowHide();
        hid.plugIn();
        QVERIFY(hid.openIntoGlobalHandle());
        console.deal_MainWindowOpen();
        QTRY_COMPARE_WITH_TIMEOUT(dialogHide.count(), 2, bound(3000));
        QTest::qWait(500);
        QCOMPARE(server.requestCount("/images/software_update.json"), 1);
        QCOMPARE(gSystemSetting.UpdateCheckMode, 0);
        console.deal_MainWindowHide();
    }

    // The automatic check's window, unasked for, comes up only once a notice
    // that was on screen first (the workspace folder cannot be used) has
    // been answered: shown over it, it would cover the notice and take its
    // input. A console that lets its device go meanwhile shows none.
    void automaticWindowWaitsForAnOpenNotice_data()
    {
        QTest::addColumn<bool>("deviceGoes");
        QTest::newRow("notice answered") << false;
        QTest::newRow("device gone while the notice is up") << true;
    }

    void automaticWindowWaitsForAnOpenNotice()
    {
        QFETCH(bool, deviceGoes);
        // A file where the model's workspace folder belongs.
        const QString root = m_dir.filePath(deviceGoes ? "blocked-lost" : "blocked");
        QVERIFY(QDir().mkpath(root));
        QFile blocker(root + "/GORVAN");
        QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("x") == 1);
        blocker.close();
        LoopbackHttpServer server;
        prepareAutomaticCheck(server,
                              R"({"Ostra_Series":{"HardwareFirmwareVersion_Gorvan":"V9.99",)"
                              R"("FirmwareUrl_Gorvan":"http://127.0.0.1:9/fw.zip"}})",
                              root);

        EmulatedHidDevice hid("Gorvan");
        MainWindow_Gorvan console;
        QVERIFY(hid.openIntoGlobalHandle());
        console.deal_MainWindowOpen();
        QMessageBox *notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())),
                                 bound(5000));
        QCOMPARE(notice->windowTitle(), QStringLiteral("Setting failed"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/images/software_update.json"), 1, bound(5000));
        QTRY_COMPARE_WITH_TIMEOUT(gSystemSetting.UpdateCheckMode, 0, bound(5000));
        CHECKUPDATA *update = pageOf(console)->checkUpdate();
        QTest::qWait(100);
        QVERIFY(!update->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), notice);

        if (deviceGoes) {
            hid.unplug();
            console.deal_MainWindowHide();
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), bound(3000));
            QTest::qWait(100);
            QVERIFY(!update->isVisible());
            return;
        }
        notice->button(QMessageBox::Ok)->click();
        QTRY_VERIFY_WITH_TIMEOUT(update->isVisible(), bound(3000));
        QCOMPARE(QApplication::activeModalWidget(), update);
        console.deal_MainWindowHide();
    }

    // A choice made on one console's page is the user's until a page the
    // user moves puts it back: other consoles' pages opened and closed
    // untouched, or built on first use by an automatic check, keep it.
    void settingsChoiceSurvivesOtherPages()
    {
        qputenv("PULTRANE_UPDATE_BASE_URL", "http://127.0.0.1:9");
        setDefaultSettings();
        gSystemSetting.CurrentModel = "Gorvan";
        QFile settings(settingsFilePath());
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(buildSettingsDocument()) > 0);
        settings.close();
        const bool follow = gSystemSetting.FollowSystem != 0;

        MainWindow_Gorvan gorvan;
        MainWindow_Bravik bravik;
        MainWindow_Fennic fennic;
        gorvan.on_PButton_Set_clicked();
        SYSTEMSETTING *page = pageOf(gorvan);
        QVERIFY(page && page->isVisible());
        page->findChild<QComboBox *>("comboBox")->setCurrentText("简体中文");
        page->findChild<QCheckBox *>("checkBox_follow")->click();
        page->close();
        QCOMPARE(settingsInFile().value("Language").toString(), QString("简体中文"));

        bravik.on_PButton_Set_clicked();
        QVERIFY(pageOf(bravik));
        pageOf(bravik)->close();
        gSystemSetting.UpdateCheckMode = 1;
        ConsolePages::startUpdateCheck(&fennic);
        QTRY_COMPARE_WITH_TIMEOUT(gSystemSetting.UpdateCheckMode, 0, bound(5000));
        fennic.deal_MainWindowHide();   // closes its page
        QJsonObject file = settingsInFile();
        QCOMPARE(file.value("Language").toString(), QString("简体中文"));
        QCOMPARE(file.value("FollowSystem").toBool(), !follow);
        QCOMPARE(gSystemSettingEdit.Language, QString("简体中文"));

        // Reopened, the page shows the running values again; the follow box
        // reports clicks only, so its choice and restart bit stay.
        gorvan.on_PButton_Set_clicked();
        QVERIFY(page->restartMask() & SYSTEMSETTING::FollowSystemBit);
        QVERIFY(page->findChild<QWidget *>("pushButton_Reset")->isVisible());
        page->close();
        QCOMPARE(settingsInFile().value("FollowSystem").toBool(), !follow);
    }

    void consoleBuildsWithoutConnectWarnings_data()
    {
        QTest::addColumn<QString>("model");
        for (const char *model : {"Bravik", "Dalvo", "Fennic", "Gorvan", "Halcor"})
            QTest::newRow(model) << QString(model);
    }

    void consoleBuildsWithoutConnectWarnings()
    {
        QFETCH(QString, model);
        setDefaultSettings();
        gSystemSetting.CurrentModel = model;
        gConnectWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectConnectWarnings);
        auto console = makeConsole(model);
        console->on_PButton_Set_clicked();   // builds the settings page
        qInstallMessageHandler(previous);
        QCOMPARE(gConnectWarnings, QStringList());
    }

    // A console closed from its title bar hides its settings page and the
    // update window; so does the hide that follows a lost device.
    void pagesGoWithTheirConsole_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("lostDevice");
        for (const char *model : {"Bravik", "Dalvo", "Fennic", "Gorvan", "Halcor"}) {
            QTest::addRow("%s closed", model) << QString(model) << false;
            QTest::addRow("%s lost its device", model) << QString(model) << true;
        }
    }

    void pagesGoWithTheirConsole()
    {
        QFETCH(QString, model);
        QFETCH(bool, lostDevice);
        setDefaultSettings();
        gSystemSetting.CurrentModel = model;
        auto console = makeConsole(model);
        console->show();
        console->on_PButton_Set_clicked();
        SYSTEMSETTING *page = pageOf(*console);
        QVERIFY(page && page->isVisible());
        page->checkUpdate()->show();
        QVERIFY(page->checkUpdate()->isVisible());
        if (lostDevice) {
            console->deal_HidDeviceDisconnected();
            console->deal_MainWindowHide();   // the connection dialog's answer
        } else {
            console->close();
        }
        QVERIFY(!console->isVisible());
        QVERIFY(!page->isVisible());
        QVERIFY(!page->checkUpdate()->isVisible());
    }
};

QTEST_MAIN(ConsoleUpdateCheckTest)
#include "ConsoleUpdateCheckTest.moc"
