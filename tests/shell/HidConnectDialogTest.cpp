// The connection dialog's detection tick against the stand-in driver (found
// through the registry store) and the in-process emulated HID link.

#include "EmulatedHidDevice.h"

#include "app/Globals.h"
#include "device/HidDeviceHolder.h"
#include "dialogs/HidConnectDialog.h"
#include "dialogs/MobileNoticeDialog.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "Halcor:0x101" entries: product string and revision.
QByteArray benchJson(const QStringList &devices)
{
    // Each entry splits at the colon into product string and revision, and the revision is read as
    // hexadecimal. For example, "Halcor:101" gives revision 0x101 = 257. An entry with no colon
    // gets revision 0, because a failed toUInt returns 0. Every device gets the same sample rate.
    QJsonArray list;
    for (const QString &d : devices) {
        const QStringList parts = d.split(':');
        QJsonObject o;
        o.insert("productString", parts.value(0));
        o.insert("revision", int(parts.value(1).toUInt(nullptr, 16)));
        o.insert("sampleRate", 48000);
        list.append(o);
    }
    QJsonObject root;
    root.insert("devices", list);
    return QJsonDocument(root).toJson();
}

// Picks the first file in PULTRANE_BUILD_DIR whose name contains "standin" and ends in ".so". It
// returns an empty string when there is none, and the tests that need the driver then skip.
QString standInDriver()
{
    const QDir build(qEnvironmentVariable("PULTRANE_BUILD_DIR"));
    const QStringList found = build.entryList({"*standin*.so"}, QDir::Files);
    return found.isEmpty() ? QString() : build.filePath(found.first());
}

// The index of each name here is the index of its spy in tick(), and the "opened" column is
// compared against these exact names.
const char *const kOpenSignals[] = {"MainWindowOpen", "MainWindowOpen_Gorvan", "MainWindowOpen_Bravik",
                                    "MainWindowOpen_Fennic", "MainWindowOpen_Halcor"};

} // namespace

// Drives the connection dialog's detection by calling its timeout slot directly instead of waiting
// on its timer. The registry and bench files live in one temporary directory that prepare()
// rewrites for each test or row.
class HidConnectDialogTest : public QObject
{
    Q_OBJECT

private:
    // A registry with (or without) the stand-in driver and a bench of devices.
    bool prepare(bool driver, const QStringList &bench)
    {
        // The old registry is deleted first, so a row with driver == false cannot still see a
        // driver key written by an earlier row.
        QFile::remove(m_dir.filePath("registry.ini"));
        qputenv(RegistryStore::EnvironmentVariable, m_dir.filePath("registry.ini").toUtf8());
        if (driver && !RegistryStore::writeString(RegistryStore::driverInprocServerKey(), "Default", m_driver))
            return false;
        QFile f(m_dir.filePath("bench.json"));
        // benchJson always returns a non-empty document, even for an empty list, so this fails
        // only when opening or writing the file fails.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(benchJson(bench)) > 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver = standInDriver();
        // Set once for the whole run, the bench path stays fixed while prepare() replaces the
        // file's contents.
        qputenv("PULTRANE_EMULATOR_BENCH", m_dir.filePath("bench.json").toUtf8());
    }

    void tick_data()
    {
        QTest::addColumn<bool>("driver");
        QTest::addColumn<QStringList>("bench");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("choice");          // chosen in the combo after the ticks, then one more tick
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("comboItems");
        QTest::addColumn<QString>("comboCurrent");
        QTest::addColumn<QString>("opened");          // open signal emitted (empty: none)
        QTest::addColumn<QStringList>("panel");       // panel widgets shown
        QTest::addColumn<QString>("panelText");       // text of label_UpFirmwareProgress when shown

        // The combo list expected whenever at most one model is present. It is narrowed only in
        // the rows with two different models.
        const QStringList initial{"None", "Dalvo", "Gorvan", "Halcor", "Bravik", "Fennic"};
        const QString connected = "No device connected";

        QTest::newRow("no driver") << false << QStringList{"Halcor:101"} << 1 << ""
                                   << "Please install the driver" << initial << "None" << "" << QStringList{} << "";
        QTest::newRow("no device") << true << QStringList{} << 2 << "" << connected << initial << "None" << ""
                                   << QStringList{} << "";
        QTest::newRow("Halcor 0x101 opens at the first tick")
            << true << QStringList{"Halcor:101"} << 1 << "" << connected << initial << "Halcor"
            << "MainWindowOpen_Halcor" << QStringList{} << "";
        QTest::newRow("DALVO counts and opens as Dalvo")
            << true << QStringList{"DALVO:108"} << 1 << "" << connected << initial << "Dalvo" << "MainWindowOpen"
            << QStringList{} << "";
        // Rows differ only in tick count, and together they pin the delay: 0x105 stays silent for
        // three ticks and shows the incompatible panel at the fourth. DFU 0x100 follows the same
        // pattern at six and seven ticks.
        QTest::newRow("Gorvan 0x105: nothing after three ticks")
            << true << QStringList{"Gorvan:105"} << 3 << "" << connected << initial << "Gorvan" << ""
            << QStringList{} << "";
        QTest::newRow("Gorvan 0x105: incompatible panel at the fourth tick")
            << true << QStringList{"Gorvan:105"} << 4 << ""
            << "The current firmware is not compatible \n please update" << initial << "Gorvan" << ""
            << QStringList{"label_UpFirmwareProgress", "pushButton_FirmwareUpdate", "pushButton_Handmovement"}
            << "Network connection failed  or Data exception";
        QTest::newRow("mobile mode 0x520: notice, never an open")
            << true << QStringList{"Bravik:520"} << 2 << ""
            << "The device is currently in mobile application mode\n   To exit that mode, read the instructions here:"
            << initial << "Bravik" << "" << QStringList{"pushButton_MobileInfo"} << "";
        QTest::newRow("DFU 0x100: nothing at the sixth tick")
            << true << QStringList{"Fennic:100"} << 6 << "" << connected << initial << "Fennic" << ""
            << QStringList{} << "";
        QTest::newRow("DFU 0x100: panel at the seventh tick")
            << true << QStringList{"Fennic:100"} << 7 << "" << "Device enters DFU mode" << initial << "Fennic" << ""
            << QStringList{"label_UpFirmwareProgress", "pushButton_FirmwareUpdate", "pushButton_Handmovement"}
            << "Network connection failed  or Data exception";
        // Two devices of the same model give an error notice and leave the combo at "None" with
        // nothing opened.
        QTest::newRow("two Fennic") << true << QStringList{"Fennic:101", "Fennic:101"} << 1 << ""
                                    << "Only one device of the same model is supported simultaneously. Please remove extra  devices."
                                    << initial << "None" << "" << QStringList{} << "";
        QTest::newRow("Bravik and Halcor: the choice")
            << true << QStringList{"Halcor:101", "Bravik:101"} << 2 << "" << "Please select a device"
            << QStringList{"None", "Bravik", "Halcor"} << "None" << "" << QStringList{"comboBox_SelectDevice"} << "";
        // One tick, then the choice, then one more tick, so two ticks in all.
        QTest::newRow("Bravik and Halcor: choosing Halcor opens it at the next tick")
            << true << QStringList{"Halcor:101", "Bravik:101"} << 1 << "Halcor" << "Please select a device"
            << QStringList{"None", "Bravik", "Halcor"} << "Halcor" << "MainWindowOpen_Halcor" << QStringList{} << "";
    }

    void tick()
    {
        if (m_driver.isEmpty())
            QSKIP("stand-in driver library not built");
        QFETCH(bool, driver);
        QFETCH(QStringList, bench);
        QFETCH(int, ticks);
        QFETCH(QString, choice);

        QVERIFY(prepare(driver, bench));
        QStringList models;
        for (const QString &d : bench)
            models << (d.startsWith("DALVO") ? QStringLiteral("Dalvo") : d.section(':', 0, 0));
        // A row with no bench devices still constructs the emulated link, with "Gorvan" as its
        // model list.
        EmulatedHidDevice hid(models.isEmpty() ? QStringList{"Gorvan"} : models);
        // The global settings and the connected flag are reset so that one row's outcome cannot
        // carry into the next.
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        gDeviceConnected = 0;

        HidConnectDialog dialog;
        QList<QSharedPointer<QSignalSpy>> spies;
        // QSIGNAL_CODE plus the name and "()" builds the same string the SIGNAL() macro would. One
        // spy is made per name in kOpenSignals.
        for (const char *name : kOpenSignals)
            spies << QSharedPointer<QSignalSpy>::create(
                &dialog, QByteArray(QByteArray::number(QSIGNAL_CODE) + name + "()").constData());

        // Calling the slot directly makes the number of detection steps exact, independent of
        // timer timing.
        for (int i = 0; i < ticks; ++i)
            dialog.deal_tmr_ConnectDetect_timeout();
        // The combo must exist here, since findChild's result is used without a null check. That
        // holds only for the rows that show it.
        if (!choice.isEmpty()) {
            auto *combo = dialog.findChild<QComboBox *>("comboBox_SelectDevice");
            combo->setCurrentText(choice);
            dialog.deal_tmr_ConnectDetect_timeout();
        }

        QFETCH(QString, notice);
        QFETCH(QStringList, comboItems);
        QFETCH(QString, comboCurrent);
        QFETCH(QString, opened);
        QFETCH(QStringList, panel);
        QFETCH(QString, panelText);
        QCOMPARE(dialog.noticeText(), notice);
        QCOMPARE(dialog.comboItems(), comboItems);
        QCOMPARE(dialog.comboCurrentText(), comboCurrent);
        // Exactly the signal named by "opened" must have fired once and every other signal zero
        // times. An empty "opened" therefore demands no signal at all.
        for (int i = 0; i < spies.size(); ++i)
            QCOMPARE(spies[i]->count(), QString(kOpenSignals[i]) == opened ? 1 : 0);
        if (!opened.isEmpty()) {
            // An open must leave a global handle with a device, and the current model in the
            // settings must equal the combo's text.
            QVERIFY(gHidHandle && gHidHandle->dev);
            QCOMPARE(gSystemSetting.CurrentModel, comboCurrent);
        }
        // Every panel widget is checked both ways: listed widgets must be visible and unlisted
        // ones hidden.
        for (const char *name : {"label_UpFirmwareProgress", "label_CurrentFirmware", "pushButton_FirmwareUpdate",
                                 "pushButton_Handmovement", "comboBox_SelectDevice", "pushButton_MobileInfo"})
            QVERIFY2(dialog.isPanelWidgetVisible(name) == panel.contains(name), name);
        // Where the firmware panel shows, the update button must also be disabled and keep its
        // plain label.
        if (!panelText.isEmpty()) {
            QCOMPARE(dialog.findChild<QLabel *>("label_UpFirmwareProgress")->text(), panelText);
            const auto *update = dialog.findChild<QPushButton *>("pushButton_FirmwareUpdate");
            QVERIFY(!update->isEnabled());
            QCOMPARE(update->text(), QStringLiteral("Update firmware"));
        }
        // Called at the end of every row, after the checks that read gHidHandle.
        hid.closeGlobalHandle();
    }

    void tooOldFirmwareKeepsItsVersionText()
    {
        if (m_driver.isEmpty())
            QSKIP("stand-in driver library not built");
        QVERIFY(prepare(true, {"Gorvan:105"}));
        HidConnectDialog dialog;
        dialog.deal_tmr_ConnectDetect_timeout();
        // The firmware text follows the rule tested in versionText: 0x105 becomes "V 1.05".
        QCOMPARE(dialog.currentFirmwareText_Gorvan, QStringLiteral("V 1.05"));
    }

    void mobileNotice_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("picture");
        QTest::newRow("English") << "English" << "Instructions" << ":/images/MobileNoticeEN.png";
        QTest::newRow("Chinese") << QStringLiteral("简体中文") << QStringLiteral("说明") << ":/images/MobileNoticeCN.png";
    }

    void mobileNotice()
    {
        if (m_driver.isEmpty())
            QSKIP("stand-in driver library not built");
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, picture);
        QVERIFY(prepare(true, {"Bravik:520"}));
        EmulatedHidDevice hid(QStringLiteral("Bravik"));
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = language;
        HidConnectDialog dialog;
        // Before any tick the notice has the title "Notice", and the tick below must replace it.
        QWidget *notice = dialog.mobileNotice();
        QCOMPARE(notice->windowTitle(), QStringLiteral("Notice"));

        // A mobile-mode tick gives the notice its language but does not show it.
        dialog.deal_tmr_ConnectDetect_timeout();
        QCOMPARE(notice->windowTitle(), title);
        // The picture is chosen by language and set through the label's style sheet, not as a
        // pixmap.
        QVERIFY(notice->findChild<QLabel *>("label_ShowNoticeInfo")->styleSheet().contains(picture));
        QVERIFY(!notice->isVisible());
        QCOMPARE(notice->minimumSize(), QSize(770, 455));
        QCOMPARE(notice->maximumSize(), QSize(770, 455));

        dialog.findChild<QPushButton *>("pushButton_MobileInfo")->click();
        QVERIFY(notice->isVisible());

        // Back in normal mode: the next tick hides the notice and opens the device.
        QVERIFY(prepare(true, {"Bravik:101"}));
        QSignalSpy opened(&dialog, &HidConnectDialog::MainWindowOpen_Bravik);
        dialog.deal_tmr_ConnectDetect_timeout();
        QVERIFY(!notice->isVisible());
        QCOMPARE(opened.count(), 1);
        hid.closeGlobalHandle();
    }

    // Needs no driver and skips nothing. It only checks what stopping and reopening detection does
    // to the dialog's state.
    void lostDevicePollsEvery500ms()
    {
        gSystemSetting = SystemSettingData();
        gSystemSetting.Language = "English";
        gSystemSetting.CurrentModel = "Fennic";
        HidConnectDialog dialog;
        QSignalSpy hideFennic(&dialog, &HidConnectDialog::MainWindowHide_Fennic);
        // Stopping detection sets the "connecting" text and marks detection inactive.
        dialog.deal_Stop_tmrConnectDetect();
        QVERIFY(!dialog.isDetectionActive());
        QCOMPARE(dialog.noticeText(), QStringLiteral("Device is connecting..."));
        // Reopening restarts detection at 500 ms and emits the hide signal for the model in
        // CurrentModel, here Fennic.
        dialog.deal_DialogOpen();
        QVERIFY(dialog.isDetectionActive());
        QCOMPARE(dialog.detectionInterval(), 500);
        QCOMPARE(hideFennic.count(), 1);
        QCOMPARE(dialog.noticeText(), QStringLiteral("No device connected"));
    }

    void versionText_data()
    {
        QTest::addColumn<uint>("revision");
        QTest::addColumn<QString>("text");
        // The rows show the format: the low byte as two lowercase hex digits after the point, and
        // the rest before it, padded to two characters. So 0x10a gives "V 1.0a" and 0x1234 gives
        // "V12.34".
        QTest::newRow("0x108") << 0x108u << "V 1.08";
        QTest::newRow("0x10a") << 0x10au << "V 1.0a";
        QTest::newRow("0x1234") << 0x1234u << "V12.34";
    }

    void versionText()
    {
        QFETCH(uint, revision);
        QFETCH(QString, text);
        QCOMPARE(HidConnectDialog::firmwareVersionText(revision), text);
    }

private:
    // Shared by every test in the class and removed with the test object. The registry.ini and
    // bench.json inside it are rewritten by prepare().
    QTemporaryDir m_dir;
    QString m_driver;
};

// QTEST_MAIN creates the application object that the dialog's widgets need before any test runs.
QTEST_MAIN(HidConnectDialogTest)
#include "HidConnectDialogTest.moc"
