// The Dalvo console against the in-process emulated device: handshake and
// full sync, solo engines with the Dalvo bit layout, links, outputs, the
// phone-out level, the monitor-mix display, the stored-parameter dump,
// reports and a lost device.
#include "ConsoleTestSupport.h"

#include "app/Globals.h"
#include "consoles/MainWindow_Dalvo.h"
#include "consoles/SoloEngine.h"
#include "consoles/Ui_MainWindow_Dalvo.h"
#include "device/DbTables.h"
#include "device/HidDeviceHolder.h"
#include "device/ParmeterIntegration_Dalvo.h"
#include "device/vx_hid_recv.h"
#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/StyleSheets.h"
#include "workspace/Workspace.h"
#include "tests/support/ProcessBounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// The full sync from factory defaults (mixer 1 "IN1+2" unlinked and centred,
// mixers 2 to 4 linked, every pair linked at 0 dB with both outputs on),
// written out from the protocol tables.
Frames factorySync()
{
    Frames v;
    // Switch words 0x2n01..0x2n03 at 0: all three of input 1, then all three of input 2.
    v << CV{0x2101, 0} << CV{0x2102, 0} << CV{0x2103, 0} << CV{0x2201, 0} << CV{0x2202, 0} << CV{0x2203, 0};
    v << CV{0x2104, kWord} << CV{0x2204, kWord};
    // Three buses, each with 8 sources and sources 1 and 2 centred. The codes are 0x5110 or 0x5120
    // plus 0x100 per bus plus the source, so bus B, source 3, right is 0x5223. That makes 48
    // frames.
    for (int bus = 0; bus < 3; ++bus)
        appendFactoryBank(v, 8, 2, [bus](int s, bool right) {
            return uint16_t((right ? 0x5120 : 0x5110) + 0x100 * bus + s);
        });
    // One source word per output pair: 0x3105, 0x3205 and 0x3305 carry 0x100, 0x200 and 0x300.
    v << CV{0x3105, 0x100} << CV{0x3205, 0x200} << CV{0x3305, 0x300};
    v << CV{0x3101, kWord} << CV{0x3102, kWord} << CV{0x3201, kWord} << CV{0x3202, kWord} << CV{0x3301, kWord}
      << CV{0x3302, kWord};
    // 0x1102 is the phone-out gain flag that phoneOutLevel toggles. The total comes to 6 + 2 + 48
    // + 3 + 6 + 3 = 68 frames, the count fullSyncFromDefaults asserts.
    v << CV{0x1102, 0} << CV{0x3401, 1} << CV{0x3402, 1};
    return v;
}

// The text of the strip's QToolButton named "toolButton", or an empty string when the strip has
// none.
QString sourceOf(QWidget *strip)
{
    auto *button = strip->findChild<QToolButton *>(QStringLiteral("toolButton"));
    return button ? button->text() : QString();
}

// A record as the receive thread hands it to the console's handlers. The index and lastIndex
// defaults of 1 make it a single-word record.
vx_hid::cmd_data record(int code, int32_t value, uint8_t index = 1, uint8_t lastIndex = 1)
{
    vx_hid::cmd_data d;
    d.id = code;
    d.value = value;
    d.index = index;
    d.lastIndex = lastIndex;
    return d;
}

// Debug lines seen while the object lives.
struct LogCapture
{
    // The handler is a captureless lambda, so that it can be passed as a function pointer. That is
    // why it writes to the function-local static list rather than to a member. Every message type
    // is kept and none is forwarded to the previous handler.
    LogCapture()
    {
        lines().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            lines() << msg;
        });
    }
    // Restores the handler that was active before construction.
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
};

// The console on one emulated Dalvo (connect request 0x1006).
struct Rig : ConsoleRig<MainWindow_Dalvo>
{
    // Frames with 0x1006 and value 1 are dropped from frames(). make builds the console and then
    // opens the emulator into the global handle.
    explicit Rig(bool answer = true) : ConsoleRig("Dalvo", 0x1006, answer) { make<MainWindow_Dalvo>(); }
    ParmeterIntegration_Dalvo &model() { return *console->parmeterint; }
    Ui_MainWindow_Dalvo &ui() { return *console->form(); }
};

} // namespace

// Each slot builds its own Rig. init and cleanup wrap every test function, and every data row, in
// a fresh ConsoleWorkDir.
class DalvoConsoleTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fullSyncFromDefaults();
    void firstAnswer_data();
    void firstAnswer();
    void soloWithDalvoBits_data();
    void soloWithDalvoBits();
    void sendMixSourceRejectsInvalidMasks_data();
    void sendMixSourceRejectsInvalidMasks();
    void linkMerges();
    void mixBOnLoopback34();
    void phoneOutLevel();
    void monitorMix_data();
    void monitorMix();
    void storedParameterDump_data();
    void storedParameterDump();
    void inputReportLogLines_data();
    void inputReportLogLines();
    void meterReportsReachTheStripInUse();
    void refreshInMixSolo();
    void mixSoloLampNeedsOneBit_data();
    void mixSoloLampNeedsOneBit();
    void emptyNameFallsBack();
    void anyReportLeavesConsoleWorking();
    void workspaceLoad();
    void busSwitchKeepsEachBus();
    void lostDeviceAndReconnect();

private:
    // Replaced on each init(), so that no test sees the files or settings of another.
    ConsoleWorkDir m_dir;
};

void DalvoConsoleTest::init()
{
    m_dir.enter();
}

void DalvoConsoleTest::cleanup()
{
    m_dir.leave();
}

void DalvoConsoleTest::fullSyncFromDefaults()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    const Frames expected = factorySync();
    // Checks the expected list itself, so that a builder change cannot shrink both sides of the
    // comparison unnoticed.
    QCOMPARE(expected.size(), 68);
    compareFrames(rig.frames(), expected);
    // After the sync the connect timer has stopped and the driver poll is running.
    QVERIFY(!rig.console->isConnectTimerActive());
    QVERIFY(rig.console->isDriverPollActive());
    QVERIFY(rig.console->isVisible());
}

void DalvoConsoleTest::firstAnswer_data()
{
    QTest::addColumn<QVector<int>>("reports");
    QTest::addColumn<bool>("connected");
    // These codes count as an answer: each connects the console with the full 68-frame sync.
    for (int code : {0x1003, 0x1004, 0x1006, 0x100B, 0x100C})
        QTest::newRow(qPrintable(QString::number(code, 16))) << QVector<int>{code} << true;
    // These reports are taken in but do not connect: the console stays hidden and keeps asking.
    QTest::newRow("brightness 100a") << QVector<int>{0x100A} << false;
    QTest::newRow("monitor mix 1101") << QVector<int>{0x1101} << false;
    QTest::newRow("input level") << QVector<int>{0x2105} << false;
    // A second answer syncs nothing more.
    QTest::newRow("answer twice") << QVector<int>{0x1006, 0x1003} << true;
}

void DalvoConsoleTest::firstAnswer()
{
    QFETCH(QVector<int>, reports);
    QFETCH(bool, connected);
    // Built without the emulator's answer, so the only answers are the reports this row injects,
    // each with value 50.
    Rig rig(false);
    // Cleared so that the marker, brightness 9, can only be seen once it has been handled.
    gBrightness = 0;
    // Brightness is no answer on this model.
    rig.firstAnswer(reports, 50, connected, 68, {0x100A, 9, [] { return gBrightness == 9; }});
}

// Presses: "S<n>"/"M<n>" on input n; "s<k>L", "s<k>R", "m<k>L", "m<k>R" on
// mixer k's sides; "l<k>" the linked strip's SOLO; "u<k>" its MUTE.
void DalvoConsoleTest::soloWithDalvoBits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("inMask");
    QTest::addColumn<int>("mixMask");
    QTest::addColumn<Frames>("frames");
    const int w = kWord;
    // Input solo bits run from the top: input 1 is 0x8000 and input 2 is 0x4000.
    QTest::newRow("IN1 solo: IN2 silent whatever its mute")
        << "" << "S1" << 0x8000 << 0 << Frames{{0x2104, w}, {0x2204, 0}};
    QTest::newRow("IN2 solo") << "" << "S2" << 0x4000 << 0 << Frames{{0x2104, 0}, {0x2204, w}};
    QTest::newRow("MUTE on IN2 joins the set") << "S1" << "M2" << 0xC000 << 0 << Frames{{0x2204, w}};
    QTest::newRow("MUTE on the only soloed input ends solo muted")
        << "S1" << "M1" << 0 << 0 << Frames{{0x2104, 0}, {0x2204, w}};
    // Source n of the mix mask is 0x8000 >> (n - 1). Entering mix solo sends all eight sources of
    // bus A, 16 frames: source 1 with its factory centred words and the others at 0.
    QTest::newRow("mixer 1 left solo: source 1 alone on bus A")
        << "" << "s1L" << 0 << 0x8000
        << Frames{{0x5111, kMixHalf}, {0x5121, kMixHalf}, {0x5112, 0}, {0x5122, 0}, {0x5113, 0}, {0x5123, 0},
                  {0x5114, 0}, {0x5124, 0}, {0x5115, 0}, {0x5125, 0}, {0x5116, 0}, {0x5126, 0},
                  {0x5117, 0}, {0x5127, 0}, {0x5118, 0}, {0x5128, 0}};
    // Mixer k holds sources 2k-1 and 2k, so mixer 2 right is source 4 (0x1000). With source 1 that
    // gives 0x9000, and only source 4's pair is sent.
    QTest::newRow("mixer 2 right side adds source 4")
        << "s1L" << "s2R" << 0 << 0x9000 << Frames{{0x5114, 0}, {0x5124, kMixFull}};
    // Sources 5 and 6 give 0x0C00. The eight-source sweep with source 5 comes first, then one
    // extra pair for source 6, 18 frames in all.
    QTest::newRow("linked strip 3 SOLO: source 5 enters, source 6 follows")
        << "" << "l3" << 0 << 0x0C00
        << Frames{{0x5111, 0}, {0x5121, 0}, {0x5112, 0}, {0x5122, 0}, {0x5113, 0}, {0x5123, 0},
                  {0x5114, 0}, {0x5124, 0}, {0x5115, kMixFull}, {0x5125, 0}, {0x5116, 0}, {0x5126, 0},
                  {0x5117, 0}, {0x5127, 0}, {0x5118, 0}, {0x5128, 0}, {0x5116, 0}, {0x5126, kMixFull}};
    // Outside solo, muting mixer 4 right (source 8) sends just that source's pair at 0.
    QTest::newRow("mute outside solo") << "" << "m4R" << 0 << 0 << Frames{{0x5118, 0}, {0x5128, 0}};
}

void DalvoConsoleTest::soloWithDalvoBits()
{
    QFETCH(QString, before);
    QFETCH(QString, press);
    QFETCH(int, inMask);
    QFETCH(int, mixMask);
    QFETCH(Frames, frames);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    // Cleared so that every row starts with IN2 unmuted.
    rig.model().INParmeter_2.MUTEEnable = 0;
    auto run = [&rig](const QString &p) {
        // Only one digit is read, at position 1, which is enough for inputs 1–2 and mixers 1–4.
        const int n = p.mid(1, 1).toInt();
        const bool right = p.endsWith('R');
        switch (p.at(0).toLatin1()) {
        // PButton_ID 4 is the input SOLO button and 5 its MUTE, as the press key above uses them.
        case 'S': rig.console->deal_IN_PButtonClicked(n, Input::PButton_ID(4)); break;
        case 'M': rig.console->deal_IN_PButtonClicked(n, Input::PButton_ID(5)); break;
        case 's': rig.console->deal_Mixer_PButtonClicked(n, right ? PButtonID_SOLO_R : PButtonID_SOLO_L); break;
        case 'm': rig.console->deal_Mixer_PButtonClicked(n, right ? PButtonID_MUTE_R : PButtonID_MUTE_L); break;
        case 'l': rig.console->deal_Mixer_PButtonClicked(n, PButtonID_SOLO); break;
        case 'u': rig.console->deal_Mixer_PButtonClicked(n, PButtonID_MUTE); break;
        }
    };
    for (const QString &p : before.split(' ', Qt::SkipEmptyParts))
        run(p);
    // Cleared after the setup presses, so that only the frames of the pressed button are compared.
    rig.hid.clearFrames();
    run(press);
    compareFrames(rig.frames(), frames);
    QCOMPARE(int(rig.model().inSoloMask()), inMask);
    QCOMPARE(int(rig.model().mixSoloMask()), mixMask);
    // Each enable flag follows its mask: 1 exactly when the mask is non-zero.
    QCOMPARE(int(rig.model().inSoloEnable()), inMask ? 1 : 0);
    QCOMPARE(int(rig.model().mixSoloEnable()), mixMask ? 1 : 0);
}

void DalvoConsoleTest::sendMixSourceRejectsInvalidMasks_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<Frames>("frames");
    // Only single bits from 0x8000 down to 0x0100 name a source. Source 8 sits on the right of a
    // linked pair and source 1 is centred, so each keeps its factory words.
    QTest::newRow("source 8") << 0x0100 << Frames{{0x5118, 0}, {0x5128, kMixFull}};
    QTest::newRow("source 1") << 0x8000 << Frames{{0x5111, kMixHalf}, {0x5121, kMixHalf}};
    // Every other mask sends nothing: no bit, a negative value, bits below source 8, two bits, or
    // bits above 16.
    QTest::newRow("no bit") << 0 << Frames{};
    QTest::newRow("negative") << -1 << Frames{};
    QTest::newRow("below the sources") << 0x0080 << Frames{};
    QTest::newRow("bit 0") << 0x0001 << Frames{};
    QTest::newRow("two bits") << 0xC000 << Frames{};
    QTest::newRow("above 16 bits, low half a source") << 0x18000 << Frames{};
    QTest::newRow("bit 16") << 0x10000 << Frames{};
}

void DalvoConsoleTest::sendMixSourceRejectsInvalidMasks()
{
    QFETCH(int, bit);
    QFETCH(Frames, frames);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    rig.hid.clearFrames();
    // Called directly, so this tests the mask check apart from any button.
    rig.console->sendMixSource(bit);
    compareFrames(rig.frames(), frames);
}

void DalvoConsoleTest::linkMerges()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    Ui_MainWindow_Dalvo &ui = rig.ui();
    ParmeterIntegration_Dalvo &m = rig.model();

    // Mixer 2 (linked by default): unlink recentres, link takes the lower fader.
    rig.console->Interface_SwitchMixer2();
    // Page 0 of the stack is the unlinked view and page 1 the linked one. Unlinking recentres both
    // pans at 50.
    QCOMPARE(ui.stackedWidget[1]->currentIndex(), 0);
    QCOMPARE(m.MixParmeter_2.Mix_channel_L, 50);
    QCOMPARE(m.MixParmeter_2.Mix_channel_R, 50);
    // Unequal faders and a one-sided mute, so that linking shows which fader wins and how the mute
    // spreads.
    m.MixParmeter_2.Mix_volume_L = 80;
    m.MixParmeter_2.Mix_volume_R = 95;
    m.MixParmeter_2.MUTEEnable_R = 1;
    rig.hid.clearFrames();
    rig.console->Interface_SwitchMixer2();
    QCOMPARE(ui.stackedWidget[1]->currentIndex(), 1);
    QCOMPARE(m.MixParmeter_2.Mix_volume_L, 80);
    QCOMPARE(m.MixParmeter_2.Mix_volume_R, 80);
    QCOMPARE(m.MixParmeter_2.Mix_channel_L, 100);
    QCOMPARE(m.MixParmeter_2.Mix_channel_R, 100);
    QCOMPARE(int(m.MixParmeter_2.MUTEEnable_L), 1);   // a linked strip is never half muted
    QCOMPARE(int(m.MixSaveA.MixParmeter_2.LinkEnable), 1);   // the bus shown keeps the link
    // Only the codes are compared: sources 3 and 4 of bus A, each left then right.
    QVector<uint16_t> codes;
    for (const CV &f : rig.frames())
        codes << f.code;
    QCOMPARE(codes, (QVector<uint16_t>{0x5113, 0x5123, 0x5114, 0x5124}));

    // Mixer 1 linked during mix solo with only its left side soloed: the right joins.
    rig.console->deal_Mixer_PButtonClicked(1, PButtonID_SOLO_L);
    rig.console->Interface_SwitchMixer1();
    QCOMPARE(int(m.mixSoloMask()), 0xC000);

    // Loopback 1+2: unlink, set 60/30, link: both 30.
    rig.console->Interface_SwitchOut2();
    QCOMPARE(ui.stackedWidget_Loop12->currentIndex(), 0);
    m.OUTParmeter_2.OUT_volume_L = 60;
    m.OUTParmeter_2.OUT_volume_R = 30;
    rig.hid.clearFrames();
    rig.console->Interface_SwitchOut2();
    QCOMPARE(ui.stackedWidget_Loop12->currentIndex(), 1);
    QCOMPARE(m.OUTParmeter_2.OUT_volume_L, 30);
    // The lower level, 30, is sent to both sides as levelWord(30).
    compareFrames(rig.frames(), Frames{{0x3201, levelWord(30)}, {0x3202, levelWord(30)}});
}

void DalvoConsoleTest::mixBOnLoopback34()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    rig.hid.clearFrames();
    rig.console->deal_OUT3_OutChannel(OUTmode_MixB);
    // Raw frames are read so that the bytes of the single frame can be compared exactly.
    const QVector<EmulatedHidDevice::Frame> frames = rig.hid.frames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].bytes.toHex(' '), QByteArray("00 22 33 20 01 01 33 05 00 00 00 20 00 00 66 77"));
    // The stored mode is 0x20. Both the linked and the unlinked Loopback 3+4 strip show "Mix B" as
    // their source.
    QCOMPARE(rig.model().OUTParmeter_3.ChannelOUT_mode, 0x20);
    QCOMPARE(sourceOf(rig.ui().Loopback34), QString("Mix B"));
    QCOMPARE(sourceOf(rig.ui().Loopback34_un), QString("Mix B"));
}

void DalvoConsoleTest::phoneOutLevel()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    QLabel *level = rig.ui().label_OUT_Level;
    QCOMPARE(level->text(), QString("Level:  0dBu"));
    rig.hid.clearFrames();
    // Each click toggles the label between 0 dBu and +17 dBu and sends 0x1102 with 1, then 0.
    rig.ui().pushButton->click();
    QCOMPARE(level->text(), QString("Level: +17dBu"));
    rig.ui().pushButton->click();
    QCOMPARE(level->text(), QString("Level:  0dBu"));
    compareFrames(rig.frames(), Frames{{0x1102, 1}, {0x1102, 0}});

    // The device's report changes the look and the flag and sends nothing.
    rig.hid.clearFrames();
    // The report goes through the receive thread, so the label is awaited with QTRY_COMPARE.
    rig.hid.injectReport(0x1102, 1);
    QTRY_COMPARE(level->text(), QString("Level: +17dBu"));
    QCOMPARE(int(rig.model().Gain_Enable), 1);
    // A report value of 2 turns the flag off and shows 0 dBu.
    rig.hid.injectReport(0x1102, 2);
    QTRY_COMPARE(level->text(), QString("Level:  0dBu"));
    QCOMPARE(int(rig.model().Gain_Enable), 0);
    QCOMPARE(rig.frames().size(), 0);
}

void DalvoConsoleTest::monitorMix_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");   // knob position afterwards (it starts at 20)
    // A device value v in 0..100 shows as v - 50 on the knob, so 0 → -50, 50 → 0 and 100 → 50.
    QTest::newRow("input end") << 0 << -50;
    QTest::newRow("centre") << 50 << 0;
    QTest::newRow("playback end") << 100 << 50;
    // Out-of-range values leave the knob at 20, where the test put it.
    QTest::newRow("101 rejected") << 101 << 20;
    QTest::newRow("-1 rejected") << -1 << 20;
}

void DalvoConsoleTest::monitorMix()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    Balance_big *knob = rig.ui().widget_10;
    // Set to 20 beforehand, so that a rejected value shows as no change.
    knob->setValue(20);
    rig.hid.clearFrames();
    // Called directly, without the receive thread, and it sends nothing back to the device.
    rig.console->deal_Parameter1_param_changed(record(0x1101, value));
    QCOMPARE(knob->getValue(), shown);
    QCOMPARE(rig.frames().size(), 0);
    // The knob shows the device's value only: the mouse does not move it.
    QTest::mouseClick(knob, Qt::LeftButton, Qt::NoModifier, QPoint(5, 60));
    QCOMPARE(knob->getValue(), shown);
}

void DalvoConsoleTest::inputReportLogLines_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    // The expected line is matched as a whole list entry, trailing space included.
    QTest::newRow("input 1, a parameter without meaning") << 0x2104 << "接收到 返回 ";
    QTest::newRow("input 2, parameter 0") << 0x2200 << "接收到 返回2 ";
    QTest::newRow("input 2, parameter 0xFF") << 0x22FF << "接收到 返回2 ";
    QTest::newRow("input 1, P48V") << 0x2102 << "接收到 I_P48V ";
}

// Through the receive thread: each input report is acknowledged in the log.
void DalvoConsoleTest::inputReportLogLines()
{
    QFETCH(int, code);
    QFETCH(QString, line);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    rig.hid.clearFrames();
    // Installed after the sync, so the captured lines come from the injected reports only.
    LogCapture log;
    rig.hid.injectReport(uint16_t(code), 1);
    rig.hid.injectReport(0x100A, 9);   // a marker that the report above was handled
    QTRY_COMPARE(int(gBrightness), 9);
    // On failure every captured line is printed, joined with '|'.
    QVERIFY2(LogCapture::lines().contains(line), qPrintable(LogCapture::lines().join('|')));
    QCOMPARE(rig.frames().size(), 0);
}

void DalvoConsoleTest::storedParameterDump_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("complete");
    // Only 0x1A01 words are kept. Each row gives whether the word is stored and whether the
    // completion line is logged.
    QTest::newRow("90 of 90 completes") << 0x1A01 << 90 << 90 << true << true;
    QTest::newRow("79 of 79 is too short") << 0x1A01 << 79 << 79 << true << false;
    QTest::newRow("a word before the last") << 0x1A01 << 40 << 90 << true << false;
    QTest::newRow("index 255 lands in the last word") << 0x1A01 << 255 << 255 << true << true;
    QTest::newRow("monitor mix is no dump word") << 0x1101 << 90 << 90 << false << false;
    QTest::newRow("other parameter") << 0x1A02 << 90 << 90 << false << false;
}

// Through the receive thread: the dump is kept and logged, nothing else changes.
void DalvoConsoleTest::storedParameterDump()
{
    QFETCH(int, code);
    QFETCH(int, index);
    QFETCH(int, lastIndex);
    QFETCH(bool, stored);
    QFETCH(bool, complete);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    // A piece of user state that the dump must leave alone.
    rig.model().MixParmeter_3.Mix_volume_L = 37;   // the user's state
    rig.hid.clearFrames();
    LogCapture log;
    rig.hid.injectReport(uint16_t(code), 4321, uint8_t(lastIndex), uint8_t(index));
    rig.hid.injectReport(0x100A, 7);   // a marker that the report above was handled
    QTRY_COMPARE(int(gBrightness), 7);
    // The slot at index holds 4321 when the word was stored and stays 0 otherwise.
    QCOMPARE(rig.model().ParameterSave_data[index], stored ? 4321 : 0);
    QCOMPARE(LogCapture::lines().contains(QStringLiteral("接收到存储的数据")), complete);
    QCOMPARE(rig.model().MixParmeter_3.Mix_volume_L, 37);
    QCOMPARE(rig.frames().size(), 0);
}

void DalvoConsoleTest::meterReportsReachTheStripInUse()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    Ui_MainWindow_Dalvo &ui = rig.ui();
    // Link mixer 1: IN2's level goes to the linked strip's right meter.
    rig.console->Interface_SwitchMixer1();
    // Meters are reset so that the grabbed images form a fixed baseline.
    ui.widget_Mixer[0]->resetVUMeter();
    ui.widget_Mixerlink[0]->resetVUMeter();
    const QImage before = ui.widget_Mixerlink[0]->grab().toImage();
    const QImage unlinkedBefore = ui.widget_Mixer[0]->grab().toImage();
    rig.console->deal_I2_param_changed(record(0x2205, -30));
    QTRY_VERIFY(ui.widget_Mixerlink[0]->grab().toImage() != before);
    QCOMPARE(ui.widget_Mixer[0]->grab().toImage(), unlinkedBefore);
    // Reports for what the model does not have change nothing.
    rig.model().INParmeter_1.MONIEnable = 0;
    rig.console->deal_I1_param_changed(record(0x2301, 1));
    rig.console->deal_O_56_param_changed(record(0x3403, -30));
    rig.console->deal_PB56_param_changed(record(0x4401, -30));
    QCOMPARE(int(rig.model().INParmeter_1.MONIEnable), 0);
    // A switch report of input 1 moves its flag and look only.
    rig.hid.clearFrames();
    // The P48V report sets the flag and sends no frame back.
    rig.console->deal_I1_param_changed(record(0x2102, 1));
    QCOMPARE(int(rig.model().INParmeter_1.P48VEnable), 1);
    QCOMPARE(rig.frames().size(), 0);
}

void DalvoConsoleTest::refreshInMixSolo()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    // Only source 4 (mixer 2 right) soloed.
    rig.console->deal_Mixer_PButtonClicked(2, PButtonID_SOLO_R);
    // Source 4 alone is 0x1000.
    QCOMPARE(int(rig.model().mixSoloMask()), 0x1000);
    rig.console->refreshAllStrips();
    Ui_MainWindow_Dalvo &ui = rig.ui();
    auto muteLook = [](QWidget *strip, const char *button) {
        auto *b = strip->findChild<QPushButton *>(QString::fromLatin1(button));
        return b && b->styleSheet() == StyleSheet_MUTE_on;
    };
    // During mix solo every left mute lamp is lit and every right one too, except on mixer 2.
    // Linked strip 2 is unlit and linked strip 3 is lit.
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(muteLook(ui.widget_Mixer[k - 1], "pushButton_MUTE_L"), true);
        QCOMPARE(muteLook(ui.widget_Mixer[k - 1], "pushButton_MUTE_R"), k != 2);
    }
    QCOMPARE(muteLook(ui.widget_Mixerlink[1], "pushButton_MUTE"), false);
    QCOMPARE(muteLook(ui.widget_Mixerlink[2], "pushButton_MUTE"), true);
    // Leaving solo shows what a refresh shows.
    rig.console->deal_Mixer_PButtonClicked(2, PButtonID_SOLO_R);
    QStringList afterLeaving, afterRefresh;
    for (int k = 0; k < 4; ++k)
        afterLeaving << QString::number(muteLook(ui.widget_Mixerlink[k], "pushButton_MUTE"))
                     << QString::number(muteLook(ui.widget_Mixer[k], "pushButton_MUTE_L"));
    rig.console->refreshAllStrips();
    for (int k = 0; k < 4; ++k)
        afterRefresh << QString::number(muteLook(ui.widget_Mixerlink[k], "pushButton_MUTE"))
                     << QString::number(muteLook(ui.widget_Mixer[k], "pushButton_MUTE_L"));
    QCOMPARE(afterLeaving, afterRefresh);
}

// Entering mix solo lights the SOLO lamp only when the mask holds exactly one
// bit; a loaded mode 0 with a non-empty mask lights none, mutes every lamp and
// still sends all eight sources.
void DalvoConsoleTest::mixSoloLampNeedsOneBit_data()
{
    QTest::addColumn<int>("loadedMask");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("lit");
    QTest::newRow("one bit: mixer 1 left lights") << 0 << 0x8000 << true;
    QTest::newRow("loaded source 8 beside it: no lamp") << 0x0100 << 0x8100 << false;
}

void DalvoConsoleTest::mixSoloLampNeedsOneBit()
{
    QFETCH(int, loadedMask);
    QFETCH(int, mask);
    QFETCH(bool, lit);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    // A loaded mask set directly, with the enable flag still 0. Entering solo on mixer 1 left adds
    // 0x8000, giving 0x8100 in the second row.
    rig.model().mixSoloMask() = uint16_t(loadedMask);
    rig.hid.clearFrames();
    rig.console->deal_Mixer_PButtonClicked(1, PButtonID_SOLO_L);
    QCOMPARE(int(rig.model().mixSoloMask()), mask);
    QCOMPARE(int(rig.model().mixSoloEnable()), 1);
    // All eight sources are sent, 16 frames, in both rows.
    QCOMPARE(rig.frames().size(), 16);
    Ui_MainWindow_Dalvo &ui = rig.ui();
    auto look = [](QWidget *strip, const char *button, const QString &sheet) {
        auto *b = strip->findChild<QPushButton *>(QString::fromLatin1(button));
        return b && b->styleSheet() == sheet;
    };
    for (int k = 1; k <= 4; ++k) {
        // Only mixer 1 can be lit, and only in the one-bit row. Right SOLO lamps stay dark and
        // right MUTE lamps stay lit throughout.
        const bool soloed = lit && k == 1;
        QCOMPARE(look(ui.widget_Mixer[k - 1], "pushButton_SOLO_L", StyleSheet_SOLO_on), soloed);
        QCOMPARE(look(ui.widget_Mixer[k - 1], "pushButton_SOLO_R", StyleSheet_SOLO_on), false);
        QCOMPARE(look(ui.widget_Mixerlink[k - 1], "pushButton_SOLO", StyleSheet_SOLO_on), soloed);
        QCOMPARE(look(ui.widget_Mixer[k - 1], "pushButton_MUTE_L", StyleSheet_MUTE_on), !soloed);
        QCOMPARE(look(ui.widget_Mixer[k - 1], "pushButton_MUTE_R", StyleSheet_MUTE_on), true);
        QCOMPARE(look(ui.widget_Mixerlink[k - 1], "pushButton_MUTE", StyleSheet_MUTE_on), !soloed);
    }
}

void DalvoConsoleTest::emptyNameFallsBack()
{
    // No connectAndSync: naming works without a device.
    Rig rig;
    ParmeterIntegration_Dalvo &m = rig.model();
    rig.console->deal_MIX3_TextClicked("Synth");
    QCOMPARE(m.MixSaveB.MixParmeter_3.MIXParmeter_text, QString("Synth"));
    // An empty name puts "Playback 3/4" back into mixer 3's live state and all three bus saves,
    // and into the linked strip's name field.
    rig.console->deal_MIX3_TextClicked(QString());
    for (const MixParmeter *e : {&m.MixParmeter_3, &m.MixSaveA.MixParmeter_3, &m.MixSaveB.MixParmeter_3,
                                 &m.MixSaveC.MixParmeter_3})
        QCOMPARE(e->MIXParmeter_text, QString("Playback 3/4"));
    QCOMPARE(nameOf(rig.ui().widget_Mixerlink[2]), QString("Playback 3/4"));
    // The loopback and input strips also fall back to their default names.
    rig.console->deal_loopback34_TextClicked(QString());
    QCOMPARE(nameOf(rig.ui().Loopback34_un), QString("Loopback 3+4"));
    rig.console->deal_IN2_TextClicked(QString());
    QCOMPARE(nameOf(rig.ui().widget_IN2), QString("IN2"));
}

// The device is outside our control: every group and channel with the low
// parameters and extreme values, routed as the receive thread routes them,
// must neither crash the console nor stop it from handling the next report.
void DalvoConsoleTest::anyReportLeavesConsoleWorking()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    const QVector<int32_t> values = {0, 1, -1, -1000, 100, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()};
    // dispatch runs synchronously in the test thread. Index and lastIndex are the value truncated
    // to uint8_t: -1 → 255, -1000 → 24, INT_MIN → 0, INT_MAX → 255. That makes 256 × 17 × 7 =
    // 30464 records.
    vx_hid_recv *thread = rig.console->dalvoReceiver();
    sweepReports(lowParams(), values, [&](int code, int32_t value) {
        thread->dispatch(record(code, value, uint8_t(value), uint8_t(value)));
    });
    gBrightness = 0;
    // After the sweep, a report through the real receive thread must still arrive, and the
    // phone-out button must still send exactly one frame.
    rig.hid.injectReport(0x100A, 3);
    QTRY_COMPARE_WITH_TIMEOUT(int(gBrightness), 3, bound(2000));
    rig.hid.clearFrames();
    rig.ui().pushButton->click();
    QCOMPARE(rig.frames().size(), 1);
}

// A loaded workspace is shown; it reaches the device at once when connected,
// else with the handshake's full sync.
void DalvoConsoleTest::workspaceLoad()
{
    // Not connected, so loading the workspace must update the strips without sending anything.
    Rig rig(false);
    ParmeterIntegration_Dalvo &m = rig.model();
    m.INParmeter_1.INParmeter_text = "Vocal";
    m.OUTParmeter_2.LinkEnable = 0;
    m.Gain_Enable = 1;
    rig.hid.clearFrames();
    emit rig.ui().Widget_Workspace->UpdataJson_signal();
    QCOMPARE(rig.frames().size(), 0);
    QCOMPARE(nameOf(rig.ui().widget_IN1), QString("Vocal"));
    QCOMPARE(rig.ui().stackedWidget_Loop12->currentIndex(), 0);

    // Once the emulator answers, the handshake sync of 68 frames carries the loaded state,
    // including the phone-out flag 1.
    rig.hid.setAnswerConnect(true);
    QVERIFY(rig.connectAndSync());
    const Frames first = rig.frames();
    QCOMPARE(first.size(), 68);
    QVERIFY(first.contains(CV{0x1102, 1}));
    rig.hid.clearFrames();
    // Loaded again while connected, the workspace sends the same 68 frames in the same order as
    // the handshake.
    emit rig.ui().Widget_Workspace->UpdataJson_signal();
    compareFrames(rig.frames(), first);
}

// Switching buses sends nothing and brings each bus back with its own state.
void DalvoConsoleTest::busSwitchKeepsEachBus()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    ParmeterIntegration_Dalvo &m = rig.model();
    // Mixer 3's left fader at 60, then linked strip 4's SOLO (sources 7 and 8, mask 0x0300), both
    // on bus A.
    rig.console->deal_Mixer_VolumeChanged(3, Pusgbar_ID::Slider_L, 60);
    rig.console->deal_Mixer_PButtonClicked(4, PButtonID_SOLO);
    QCOMPARE(int(m.mixSoloMask()), 0x0300);
    rig.hid.clearFrames();
    rig.ui().MixerRoutingB->click();
    QCOMPARE(m.Mixer_main, 1);
    // Bus B has its own state: an empty solo mask and mixer 3's fader at the factory 90.
    QCOMPARE(int(m.mixSoloMask()), 0);
    QCOMPARE(m.MixParmeter_3.Mix_volume_L, 90);
    // A pan change on bus B is sent with bus B's codes, for its source only.
    rig.console->deal_Mixer_VolumeChanged(2, Pusgbar_ID::Balance_L, 40);
    QVector<uint16_t> codes;
    for (const CV &f : rig.frames())
        codes << f.code;
    QCOMPARE(codes, (QVector<uint16_t>{0x5213, 0x5223}));
    // Back on bus A, the fader, the mask and the solo flag are all restored.
    rig.ui().MixerRoutingA->click();
    QCOMPARE(m.MixParmeter_3.Mix_volume_L, 60);
    QCOMPARE(int(m.mixSoloMask()), 0x0300);
    QCOMPARE(int(m.mixSoloEnable()), 1);
}

void DalvoConsoleTest::lostDeviceAndReconnect()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    // The first sync is kept, so that the reconnect can be required to send exactly the same
    // frames.
    const Frames first = rig.frames();
    rig.loseDevice();
    rig.hideStopped();

    QVERIFY(rig.plugInAndSync());
    compareFrames(rig.frames(), first);
}

// Creates the application object and runs every private slot of the test class in order.
QTEST_MAIN(DalvoConsoleTest)
#include "DalvoConsoleTest.moc"
