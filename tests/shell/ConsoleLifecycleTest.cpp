// The shared console lifecycle on the Halcor and Dalvo shells: connect timer,
// first answer, lost device, hide and close, over the in-process emulated link.

#include "ConsoleTestSupport.h"
#include "EmulatedHidDevice.h"

#include "app/Globals.h"
#include "app/ProgramHelpers.h"
#include "app/SettingsFile.h"
#include "consoles/ConsoleSet.h"
#include "consoles/MainWindow_Dalvo.h"
#include "device/HidDeviceHolder.h"
#include "device/HidReceiveThread.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "dialogs/HidConnectDialog.h"
#include "device/vx_hid.h"
#include "tests/support/ProcessBounds.h"
#include "tests/support/TestDirectory.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Files = QMap<QString, QByteArray>;   // relative path -> bytes

// Every file below `root`, by relative path.
Files filesBelow(const QString &root)
{
    Files files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

// A date name stands for the minute it was made in.
QString withoutMinute(QString text)
{
    static const QRegularExpression dated(QStringLiteral("(New|新建)\\d{12}"));
    return text.replace(dated, QStringLiteral("\\1<minute>"));
}

// What two exits must agree on in a file: a JSON object as its keys and
// values apart from its day stamp "TIME"; anything else as its bytes.
QString comparable(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("bytes: ") + QString::fromLatin1(bytes.toBase64());
    QJsonObject object = doc.object();
    object.remove(QStringLiteral("TIME"));
    return withoutMinute(QString::fromUtf8(QJsonDocument(object).toJson()));
}

} // namespace

class ConsoleLifecycleTest : public QObject
{
    Q_OBJECT

private:
    // A Halcor console opened on a device that never answers its connect request.
    std::unique_ptr<ConsoleBase> openSilentHalcor(EmulatedHidDevice &hid)
    {
        hid.setAnswerConnect(false);
        gSystemSetting.CurrentModel = "Halcor";
        auto console = makeConsole("Halcor");
        if (!hid.openIntoGlobalHandle())
            return nullptr;
        console->deal_MainWindowOpen();
        return console;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(enterTestDirectory(m_dir));
        vx_hid::registerMetaTypes();
    }

    void handshake_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("connectCode");
        QTest::newRow("Halcor") << "Halcor" << 0x1101;
        QTest::newRow("Dalvo") << "Dalvo" << 0x1006;
    }

    void handshake()
    {
        QFETCH(QString, model);
        QFETCH(int, connectCode);
        EmulatedHidDevice hid(model);
        hid.setAnswerConnect(false);
        gSystemSetting.CurrentModel = model;
        auto console = makeConsole(model);
        QCOMPARE(gNeedSync, uint8_t(1));
        QSignalSpy stop(console.get(), &ConsoleBase::StoptmrCon);
        QSignalSpy dialogHide(console.get(), &ConsoleBase::DialogHide);
        QSignalSpy dialogOpen(console.get(), &ConsoleBase::DialogOpen);

        QVERIFY(hid.openIntoGlobalHandle());
        console->deal_MainWindowOpen();
        QCOMPARE(stop.count(), 1);
        QVERIFY(console->isConnectTimerActive());
        QVERIFY(hid.waitForFrames(3, bound(2000)));
        for (const auto &cv : hid.codeValues())
            QCOMPARE(int(cv.code), connectCode);

        hid.setAnswerConnect(true);
        QTRY_COMPARE_WITH_TIMEOUT(dialogHide.count(), 1, bound(2000));
        QCOMPARE(gDeviceConnected, uint8_t(1));
        QCOMPARE(gNeedSync, uint8_t(0));
        QVERIFY(!console->isConnectTimerActive());
        QVERIFY(console->isDriverPollActive());
        QCOMPARE(console->driverPollInterval(), 2000);
        QVERIFY(console->isVisible());

        // The device goes away: flags reset, the dialog is asked back.
        hid.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(dialogOpen.count(), 1, bound(2000));
        QCOMPARE(gDeviceConnected, uint8_t(0));
        QCOMPARE(gNeedSync, uint8_t(1));

        // The dialog answers with the hide: thread stopped, device closed.
        console->deal_MainWindowHide();
        QVERIFY(!console->receiveThread()->isRunning());
        QVERIFY(!gHidHandle->dev);
        QVERIFY(!console->isDriverPollActive());
        QVERIFY(!console->isVisible());
    }

    void hideStopsTheConnectTimer()
    {
        EmulatedHidDevice hid(QStringLiteral("Halcor"));
        auto console = openSilentHalcor(hid);
        QVERIFY(console);
        QVERIFY(console->isConnectTimerActive());
        console->deal_MainWindowHide();
        QVERIFY(!console->isConnectTimerActive());
        hid.clearFrames();
        // Nothing more comes: two periods of the connect request (200 ms).
        QTest::qWait(2 * 200 + 50);
        QVERIFY(hid.codeValues().isEmpty());
    }

    void destructorStopsThreadAndClosesDevice()
    {
        EmulatedHidDevice hid(QStringLiteral("Halcor"));
        auto console = openSilentHalcor(hid);
        QVERIFY(console);
        QThread *thread = console->receiveThread();
        QVERIFY(thread->isRunning());
        console.reset();
        QVERIFY(!gHidHandle->dev);
    }

    void showOnlyWhenConnectedAndCurrent_data()
    {
        QTest::addColumn<int>("connected");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("shown");
        QTest::newRow("connected, own model") << 1 << "Halcor" << true;
        QTest::newRow("connected, other model") << 1 << "Bravik" << false;
        QTest::newRow("not connected") << 0 << "Halcor" << false;
    }

    void showOnlyWhenConnectedAndCurrent()
    {
        QFETCH(int, connected);
        QFETCH(QString, current);
        QFETCH(bool, shown);
        auto console = makeConsole("Halcor");
        gDeviceConnected = uint8_t(connected);
        gSystemSetting.CurrentModel = current;
        console->slotOpenWindow();
        QCOMPARE(console->isVisible(), shown);
        console->close();   // closing only hides
        QVERIFY(!console->isVisible());
    }

    // Only the dialog exists when a Gorvan device is handed over: the
    // console built for it then loads the workspace on disk, answers the
    // dialog, and sends that workspace in the full sync on the first answer.
    // Consoles built later leave the connected device's state alone, and
    // closing the set saves every console's workspace, the never needed
    // ones included.
    void deferredConsoleSyncsOnFirstAnswerAndSavesAtExit()
    {
        resetDeviceState();   // as at start-up
        gSystemSetting.AutoSaveWorkspace = 1;
        gSystemSetting.CurrentModel = "Gorvan";
        gSystemSetting.LastWorkspaceOpened_Gorvan.clear();
        gSystemSetting.LastWorkspaceOpened_Bravik.clear();
        const QString gorvanFile = m_dir.filePath("GORVAN/GORVAN_Live.VXwork");
        QVERIFY(QDir(m_dir.path()).mkpath("GORVAN"));
        {
            QFile f(gorvanFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"IN1": {"IN_volume": 17}})");
        }
        QVERIFY(!QFile::exists(m_dir.filePath("BRAVIK")));
        {
            QFile f(settingsFilePath());   // the program has one before any console
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"Language": "English"})");
        }

        HidConnectDialog dialog;
        dialog.show();
        auto set = std::make_unique<ConsoleSet>(&dialog);
        QSignalSpy built(set.get(), &ConsoleSet::built);
        for (DeviceModel model : {DeviceModel::Dalvo, DeviceModel::Gorvan, DeviceModel::Bravik,
                                  DeviceModel::Fennic, DeviceModel::Halcor})
            QVERIFY(!set->console(model));

        EmulatedHidDevice hid(QStringLiteral("Gorvan"));
        QVERIFY(hid.openIntoGlobalHandle());
        emit dialog.MainWindowOpen_Gorvan();
        QCOMPARE(built.count(), 1);
        ConsoleBase *gorvan = set->console(DeviceModel::Gorvan);
        QVERIFY(gorvan);
        QCOMPARE(gParmeterint_Gorvan->input(1)->IN_volume, 17);

        // The first answer: full sync, the dialog hides, the console shows.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), bound(3000));
        QCOMPARE(gDeviceConnected, uint8_t(1));
        QCOMPARE(gNeedSync, uint8_t(0));
        QVERIFY(gorvan->isVisible());
        // The sync is written before the dialog hides: every frame of it is there.
        const QVector<EmulatedHidDevice::CodeValue> sync = hid.codeValues();
        QVERIFY(!sync.isEmpty());
        hid.clearFrames();
        gParmeterint_Gorvan->sendINVolume(1);
        QVERIFY(hid.waitForFrames(1, bound(2000)));
        const QVector<EmulatedHidDevice::CodeValue> volume = hid.codeValues();
        for (const auto &cv : volume)
            QVERIFY(sync.contains(cv));

        // The consoles built now load their workspaces as at start-up: not
        // one frame of theirs reaches the device of another model.
        hid.clearFrames();
        set->buildRemaining();
        QCOMPARE(built.count(), 5);
        QTest::qWait(100);   // a frame they sent would have come by now
        QVERIFY(hid.codeValues().isEmpty());
        QCOMPARE(gDeviceConnected, uint8_t(1));
        QCOMPARE(gNeedSync, uint8_t(0));
        QVERIFY(gorvan->isVisible());
        QVERIFY(gorvan->receiveThread()->isRunning());

        gParmeterint_Gorvan->input(1)->IN_volume = 9;
        set.reset();
        QVERIFY(!gHidHandle->dev);
        QFile saved(gorvanFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonObject in1 = QJsonDocument::fromJson(saved.readAll()).object().value("IN1").toObject();
        QCOMPARE(in1.value("IN_volume").toInt(), 9);
        QFile settingsFile(settingsFilePath());
        QVERIFY(settingsFile.open(QIODevice::ReadOnly));
        const QJsonObject settings = QJsonDocument::fromJson(settingsFile.readAll()).object();
        QCOMPARE(settings.value("LastWorkspaceOpened_Gorvan").toString(), QStringLiteral("Live"));
        const QString bravikName = settings.value("LastWorkspaceOpened_Bravik").toString();
        QVERIFY(!bravikName.isEmpty());
        QVERIFY(QFile::exists(m_dir.filePath("BRAVIK/BRAVIK_" + bravikName + ".VXwork")));
    }

    // At exit a console that was never needed is not built; its files end
    // up as when it was built and deleted: the same names (date names
    // compared by their form), the same documents, the same last-opened
    // keys; a file that does not read is left alone.
    void neverNeededConsolesWriteWhatBuiltOnesWould_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("autoSave");
        QTest::addColumn<Files>("seed");
        QTest::addColumn<QStringList>("lastOpened");   // Dalvo, Gorvan, Bravik, Fennic, Halcor

        QTest::newRow("nothing saved yet") << "English" << 1 << Files{} << QStringList{"", "", "", "", ""};
        QTest::newRow("nothing saved yet, Chinese, no auto-save")
            << QStringLiteral("简体中文") << 0 << Files{} << QStringList{"", "", "", "", ""};
        const Files saved{
            {"DALVO_Old.VXwork", R"({"IN1": {"IN_volume": 5}})"},   // from before the Dalvo directory
            {"GORVAN/GORVAN_Live.VXwork", R"({"IN1": {"IN_volume": 17}, "IN_solo_enable": 1})"},
            {"GORVAN/GORVAN_Zed.VXwork", R"({"IN2": {"IN_volume": 3}})"},
            {"BRAVIK/BRAVIK_A.VXwork", R"({"IN1": {"IN_volume": 4}})"},
            {"BRAVIK/BRAVIK_B.VXwork", R"({"IN1": {"IN_volume": 6}})"},
            {"FENNIC/other.VXwork", R"({"IN1": {"IN_volume": 8}})"},   // no Fennic prefix: not listed
            {"FENNIC/FENNIC_Empty.VXwork", ""},   // holds nothing to keep: auto-saved
            {"Halcor/Halcor_Bad.VXwork", "[1, 2, 3]"},
        };
        QTest::newRow("saved workspaces") << "English" << 1 << saved
                                          << QStringList{"", "Live", "Gone", "", "Bad"};
    }

    void neverNeededConsolesWriteWhatBuiltOnesWould()
    {
        QFETCH(QString, language);
        QFETCH(int, autoSave);
        QFETCH(Files, seed);
        QFETCH(QStringList, lastOpened);
        const QString start = QDir::currentPath();
        resetDeviceState();

        // One exit in a directory of its own, from the same files and settings.
        const auto exitIn = [&](const QString &root, bool buildFirst) {
            QVERIFY(QDir().mkpath(root));
            for (auto it = seed.cbegin(); it != seed.cend(); ++it) {
                QVERIFY(QDir(root).mkpath(QFileInfo(it.key()).path()));
                QFile f(QDir(root).filePath(it.key()));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(it.value());
            }
            QVERIFY(QDir::setCurrent(root));
            QFile settings(settingsFilePath());
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(QJsonDocument(QJsonObject{{"Language", language}}).toJson());
            settings.close();
            gSystemSetting.Language = language;
            gSystemSetting.AutoSaveWorkspace = uint8_t(autoSave);
            int i = 0;
            for (QString SystemSettingData::*key :
                 {&SystemSettingData::LastWorkspaceOpened, &SystemSettingData::LastWorkspaceOpened_Gorvan,
                  &SystemSettingData::LastWorkspaceOpened_Bravik, &SystemSettingData::LastWorkspaceOpened_Fennic,
                  &SystemSettingData::LastWorkspaceOpened_Halcor})
                gSystemSetting.*key = lastOpened.value(i++);

            ConsoleSet set(nullptr);
            if (buildFirst)
                set.buildRemaining();   // as every exit did before: build, then delete
            set.closeAll();
            QVERIFY(!set.console(DeviceModel::Dalvo));
        };
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        exitIn(dir.filePath("built"), true);
        exitIn(dir.filePath("unbuilt"), false);
        QVERIFY(QDir::setCurrent(start));
        QVERIFY(!gParmeterint_Gorvan && !gParmeterint_Halcor);

        const Files built = filesBelow(dir.filePath("built"));
        const Files unbuilt = filesBelow(dir.filePath("unbuilt"));
        QStringList builtNames, unbuiltNames;
        for (const QString &name : built.keys())
            builtNames << withoutMinute(name);
        for (const QString &name : unbuilt.keys())
            unbuiltNames << withoutMinute(name);
        QCOMPARE(unbuiltNames, builtNames);
        // Every model's directory, "Default.config" and a workspace of its own.
        for (const char *directory : {"VXwork", "GORVAN", "BRAVIK", "FENNIC", "Halcor"})
            QVERIFY2(unbuiltNames.contains(QString::fromLatin1(directory) + "/Default.config"), directory);
        for (auto b = built.cbegin(), u = unbuilt.cbegin(); b != built.cend(); ++b, ++u)
            QVERIFY2(comparable(u.value()) == comparable(b.value()), qPrintable(u.key()));
        if (seed.contains("Halcor/Halcor_Bad.VXwork"))
            QCOMPARE(unbuilt.value("Halcor/Halcor_Bad.VXwork"), seed.value("Halcor/Halcor_Bad.VXwork"));
        if (seed.contains("FENNIC/FENNIC_Empty.VXwork"))
            QVERIFY(unbuilt.value("FENNIC/FENNIC_Empty.VXwork").contains("IN1"));
    }

    void dalvoStoredParameterDump_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<bool>("complete");
        QTest::newRow("last word of the dump") << 0x1A01 << 80 << 80 << true;
        // The monitor-mix report shares the parameter byte but is no dump word.
        QTest::newRow("0x1101 is not a dump word") << 0x1101 << 95 << 95 << false;
        QTest::newRow("a word before the last") << 0x1A01 << 40 << 80 << false;
        QTest::newRow("too short to be a dump") << 0x1A01 << 79 << 79 << false;
        QTest::newRow("other parameter ignored") << 0x1A02 << 80 << 80 << false;
    }

    // A dump is stored and its completion logged, but the user's state is
    // never replaced by factory defaults on its account.
    void dalvoStoredParameterDump()
    {
        QFETCH(int, id);
        QFETCH(int, index);
        QFETCH(int, lastIndex);
        QFETCH(bool, complete);
        MainWindow_Dalvo console;
        console.parmeterint->Gain_Enable = 7;   // no default has this value
        vx_hid::cmd_data word;
        word.id = id;
        word.value = 1234;
        word.index = uint8_t(index);
        word.lastIndex = uint8_t(lastIndex);
        if (complete)
            QTest::ignoreMessage(QtDebugMsg, "接收到存储的数据");
        console.deal_ParameterSave_param_changed(word);
        QCOMPARE(console.parmeterint->ParameterSave_data[index], id == 0x1A01 ? 1234 : 0);
        QCOMPARE(int(console.parmeterint->Gain_Enable), 7);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(ConsoleLifecycleTest)
#include "ConsoleLifecycleTest.moc"
