// A console's automatic update check on the device's first answer, and the
// settings page's box that turns it off for the next connection.

#include "EmulatedHidDevice.h"
#include "LoopbackHttpServer.h"

#include "app/Globals.h"
#include "app/SettingsFile.h"
#include "consoles/ConsolePages.h"
#include "consoles/MainWindow_Gorvan.h"
#include "device/HidDeviceHolder.h"
#include "device/vx_hid.h"
#include "dialogs/SYSTEMSETTING.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class ConsoleUpdateCheckTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        qputenv("PULTRANE_REGISTRY", m_dir.filePath("registry.ini").toUtf8());
        vx_hid::registerMetaTypes();
    }

    void automaticCheckOffMeansNoRequest()
    {
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.route("/images/software_update.json", {200, "{\"Ostra_Series\":{}}", {}, false});
        qputenv("PULTRANE_UPDATE_BASE_URL", server.baseUrl().toUtf8());

        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        gSystemSetting.AutoCheckUpdate = 1;
        gSystemSetting.CurrentModel = "Gorvan";
        WS_DATA_PATH = m_dir.path();
        QFile settings(settingsFilePath());
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(buildSettingsDocument()) > 0);
        settings.close();

        EmulatedHidDevice hid("Gorvan");
        MainWindow_Gorvan console;
        QSignalSpy dialogHide(&console, &ConsoleBase::DialogHide);
        QSignalSpy dialogOpen(&console, &ConsoleBase::DialogOpen);

        QVERIFY(hid.openIntoGlobalHandle());
        console.deal_MainWindowOpen();
        QTRY_COMPARE_WITH_TIMEOUT(dialogHide.count(), 1, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/images/software_update.json"), 1, 5000);
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("RT-Thread ART"));
        QTRY_COMPARE_WITH_TIMEOUT(gSystemSetting.UpdateCheckMode, 0, 5000);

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
        QTRY_COMPARE_WITH_TIMEOUT(dialogOpen.count(), 1, 3000);
        console.deal_MainWindowHide();
        hid.plugIn();
        QVERIFY(hid.openIntoGlobalHandle());
        console.deal_MainWindowOpen();
        QTRY_COMPARE_WITH_TIMEOUT(dialogHide.count(), 2, 3000);
        QTest::qWait(500);
        QCOMPARE(server.requestCount("/images/software_update.json"), 1);
        QCOMPARE(gSystemSetting.UpdateCheckMode, 0);
        console.deal_MainWindowHide();
    }
};

QTEST_MAIN(ConsoleUpdateCheckTest)
#include "ConsoleUpdateCheckTest.moc"
