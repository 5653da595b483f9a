// The Halcor console against the in-process emulated device: full sync,
// ADAT layout by sample rate, solo engines, links, mirroring, monitor and
// ADAT controls, the window, a report sweep and a lost device.
#include "ConsoleTestSupport.h"

#include "app/Globals.h"
#include "consoles/MainWindow_Halcor.h"
#include "consoles/SoloEngine.h"
#include "device/AsioFunctions.h"
#include "device/AudioDeviceRecord.h"
#include "device/DbTables.h"
#include "device/HidDeviceHolder.h"
#include "device/HidReceiveThread.h"
#include "device/ParmeterIntegration_Halcor.h"
#include "strips/Balance_big.h"
#include "strips/Digital.h"
#include "strips/Digital_L.h"
#include "strips/Input.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/StyleSheets.h"
#include "platform/RegistryStore.h"
#include "workspace/Workspace.h"
#include "tests/support/ProcessBounds.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// The full sync from factory defaults, written out from the protocol tables.
// firstStart: the monitor knobs still stand at their built-in position, so
// moving them to the model's 0 echoes 0x3903 and 0x3A03 once each.
Frames factorySync(bool firstStart)
{
    Frames v;
    // Each factory value is listed as the sync produces it. fullSyncGolden checks the total at 196
    // with firstStart set. The frames written out here come to 36: 6 + 2 + 2 + 9 + 16 + 1. That
    // leaves 160 for the two bank helpers at the end.
    v << CV{0x3D01, 1} << CV{0x3D03, 1} << CV{0x3D02, 1} << CV{0x3D04, 1} << CV{0x3902, 0} << CV{0x3A02, 0};
    if (firstStart)
        v << CV{0x3903, 50} << CV{0x3A03, 50};
    // The model's own monitor value goes out on every sync. On a first start it therefore follows
    // the echo, so 0x3903 and 0x3A03 each appear twice, and a later sync has 194 frames instead of
    // 196.
    v << CV{0x3903, 50} << CV{0x3A03, 50};
    v << CV{0x3901, 13} << CV{0x3A01, 14} << CV{0x3B01, 15} << CV{0x3C01, 16} << CV{0x5701, 14}
      << CV{0x5801, 15} << CV{0x5901, 16} << CV{0x8501, 13} << CV{0x9901, 9};
    // Sixteen codes (eight 0x3?03, six 0x5?03, then 0x8101 and 0x8201), each sent with kWord.
    for (uint16_t code : {0x3103, 0x3203, 0x3303, 0x3403, 0x3503, 0x3603, 0x3703, 0x3803, 0x5103, 0x5203, 0x5303,
                          0x5403, 0x5503, 0x5603, 0x8101, 0x8201})
        v << CV{code, kWord};
    v << CV{0x9101, kWord};
    // Mixers 1 to 4 (sources 1 to 8) unlinked and centred, 5 to 8 linked.
    appendNewerSetBanks(v, 16, 8);
    appendFactoryInputs(v, 8);
    return v;
}

// Lit amount of a meter bar (its value is the dark cover).
int lit(QWidget *strip, const char *bar)
{
    // A missing bar gives -1, so sideLit treats it as dark. For example, maximum 100 and value 70
    // means 30 is lit.
    auto *b = strip->findChild<QProgressBar *>(QString::fromLatin1(bar));
    return b ? b->maximum() - b->value() : -1;
}

bool sideLit(QWidget *strip, bool right)
{
    // A side counts as lit when either its level bar or its gain bar shows any lit amount.
    return lit(strip, right ? "progressBar_R" : "progressBar_L") > 0
           || lit(strip, right ? "VUBar_gain_R" : "VUBar_gain_L") > 0;
}

struct Rig : ConsoleRig<MainWindow_Halcor>
{
    // answer is handed to ConsoleRig. firstAnswer builds the rig with false and then drives the
    // device's first reports itself.
    explicit Rig(bool answer = true) : ConsoleRig("Halcor", 0x1101, answer) { make<MainWindow_Halcor>(); }
    void report(int code, int value)
    {
        // Feeds a frame straight into the console's receive handler, with no round trip through
        // the emulated device as hid.injectReport makes.
        console->deal_vx_hid_Halcor_recv_update(vx_hid_Halcor::frame(code, value));
    }
    ParmeterIntegration_Halcor &model() { return *console->model(); }
    Ui_MainWindow_Halcor &ui() { return *console->form(); }
};

} // namespace

class HalcorConsoleTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fullSyncGolden();
    void firstAnswer_data();
    void firstAnswer();
    void adatLayout_data();
    void adatLayout();
    void inputSolo_data();
    void inputSolo();
    void mixSolo();
    void linkMerges_data();
    void linkMerges();
    void mirroring_data();
    void mirroring();
    void monitorKnob_data();
    void monitorKnob();
    void adatFaderSendsTwice();
    void outputSourceSentAndShown();
    void window();
    void chineseTexts();
    void headButtonsAndSplitter();
    void reportSweepLeavesConsoleWorking();
    void lostDeviceAndReconnect();
    // Last: they bind the stand-in driver library for the rest of the run.
    void benchRateReachesAdatLayout();
    void refusedRateChangesNothing_data();
    void refusedRateChangesNothing();

private:
    // The per-test working directory: entered in init and left in cleanup.
    ConsoleWorkDir m_dir;
};

void HalcorConsoleTest::init()
{
    m_dir.enter();
    // These globals outlive each Rig, so they are reset before every test. A current rate of 0
    // means no rate has been laid out yet, which the adatLayout rows use as "earlier: none".
    selectedAudioDevice().currentSampleRate = 0;
    // As at program start: no console has a device yet.
    gDeviceConnected = 0;
    gNeedSync = 1;
}

void HalcorConsoleTest::cleanup()
{
    m_dir.leave();
}

void HalcorConsoleTest::fullSyncGolden()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    const Frames sent = rig.frames();
    const Frames expected = factorySync(true);
    // Guards the hand-written table itself before it is compared with what was sent.
    QCOMPARE(expected.size(), 196);
    QCOMPARE(sent.size(), expected.size());
    compareFrames(sent, expected);
    // The first frame on the wire, byte for byte.
    for (const EmulatedHidDevice::Frame &f : rig.hid.frames()) {
        if (f.code == 0x1101)
            continue;
        QCOMPARE(f.bytes.toHex(' '), QByteArray("00 22 33 20 01 01 3d 01 00 00 00 01 00 00 66 77"));
        break;
    }
    // Once the sync finishes, the connect timer is stopped and the window is shown.
    QVERIFY(!rig.console->isConnectTimerActive());
    QVERIFY(rig.console->isVisible());
}

void HalcorConsoleTest::firstAnswer_data()
{
    // Each row lists the reports the device sends before the console's first answer, and whether
    // that should count as connected.
    QTest::addColumn<QVector<int>>("reports");
    QTest::addColumn<bool>("connected");
    QTest::newRow("0x1101") << QVector<int>{0x1101} << true;
    QTest::newRow("0x1105 before the answer") << QVector<int>{0x1105} << true;
    QTest::newRow("version") << QVector<int>{0x1202} << true;
    QTest::newRow("0x1301") << QVector<int>{0x1301} << false;
    QTest::newRow("meter only") << QVector<int>{0x2104} << false;
    QTest::newRow("twice") << QVector<int>{0x1101, 0x1201} << true;
}

void HalcorConsoleTest::firstAnswer()
{
    QFETCH(QVector<int>, reports);
    QFETCH(bool, connected);
    Rig rig(false);
    rig.firstAnswer(reports, 0x00010002, connected, 196, p48vOfInput1(rig));
    // The device's monitor level switch shows on its button's label.
    rig.hid.injectReport(0x3A02, 1);
    QTRY_COMPARE(rig.ui().label_OUT_Level_OM[1]->text(), QString("Level: +17dBu"));
    QCOMPARE(int(rig.model().Gain2_Enable), 1);
}

void HalcorConsoleTest::adatLayout_data()
{
    QTest::addColumn<int>("page");        // AD_main
    QTest::addColumn<int>("source");      // ADAT source before
    QTest::addColumn<int>("earlier");     // rate laid out before (0: none)
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("fourChannels");
    QTest::addColumn<int>("sourceAfter");
    QTest::addColumn<Frames>("frames");
    // 88199 is one below 88200. At that rate the eight-channel strip is used, source 11 is not
    // allowed there, and it falls back to 9 with a 0x9901 frame.
    QTest::newRow("88199 falls back to Input 1-8") << 1 << 11 << 0 << 88199 << false << 9 << Frames{{0x9901, 9}};
    QTest::newRow("88200 keeps Input 5-8") << 1 << 11 << 0 << 88200 << true << 11 << Frames{};
    // After a 96000 layout, moving to 48000 replaces source 15 with 13 and sends that choice.
    // Source 9 in the next row is already valid, so nothing goes out.
    QTest::newRow("48000 falls back to Playback 1-8") << 1 << 15 << 96000 << 48000 << false << 13
                                                       << Frames{{0x9901, 13}};
    QTest::newRow("48000 keeps Input 1-8") << 1 << 9 << 96000 << 48000 << false << 9 << Frames{};
    // Rate 0 leaves the four-channel layout that 96000 set up, along with its source.
    QTest::newRow("unknown rate keeps the layout") << 1 << 11 << 96000 << 0 << true << 11 << Frames{};
    // On the analog page neither ADAT strip is shown, and the source is left alone whatever the
    // rate.
    QTest::newRow("analog page") << 0 << 11 << 0 << 48000 << false << 11 << Frames{};
}

void HalcorConsoleTest::adatLayout()
{
    QFETCH(int, page);
    QFETCH(int, source);
    QFETCH(int, earlier);
    QFETCH(int, rate);
    QFETCH(bool, fourChannels);
    QFETCH(int, sourceAfter);
    QFETCH(Frames, frames);
    Rig rig;
    Ui_MainWindow_Halcor &ui = rig.ui();
    rig.model().ADAT_ChannelOUT_mode = source;
    // Sets the rate the console believes it laid out before, so the call below sees a change from
    // earlier to rate.
    selectedAudioDevice().currentSampleRate = uint32_t(earlier);
    rig.console->DigitalAnalogSelect(page);
    // Clears the frames so that only those sent by setAdatLayoutForRate are compared.
    rig.hid.clearFrames();
    rig.console->setAdatLayoutForRate(uint32_t(rate));
    QCOMPARE(rig.model().ADAT_ChannelOUT_mode, sourceAfter);
    QCOMPARE(rig.frames(), frames);
    // On the digital page exactly one of the two ADAT strips shows: ADAT_L for four channels, ADAT
    // otherwise.
    if (page == 1) {
        QCOMPARE(ui.ADAT_L->isHidden(), !fourChannels);
        QCOMPARE(ui.ADAT->isHidden(), fourChannels);
        QVERIFY(!ui.stackedWidget_SPDIF1->isHidden());
        QVERIFY(ui.stackedWidget_OUT12->isHidden());
    } else {
        QVERIFY(ui.ADAT->isHidden());
        QVERIFY(ui.ADAT_L->isHidden());
        QVERIFY(ui.stackedWidget_SPDIF1->isHidden());
        QVERIFY(!ui.stackedWidget_OUT78->isHidden());
    }
}

// Presses: S<n> input SOLO, M<n> input MUTE, A<n> input ANTI.
void press(MainWindow_Halcor &c, const QString &keys)
{
    for (const QString &key : keys.split(' ', Qt::SkipEmptyParts)) {
        // A key with no number after its letter gives toInt() == 0.
        const int n = key.mid(1).toInt();
        // Any letter other than S or M maps to 6, the ANTI button. For example, "S3 M5" emits
        // button 4 on input 3, then button 5 on input 5.
        const int id = key[0] == 'S' ? 4 : key[0] == 'M' ? 5 : 6;
        emit static_cast<Input *>(c.form()->input(n))->PButtonClicked(Input::PButton_ID(id));
    }
}

void HalcorConsoleTest::inputSolo_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<Frames>("frames");
    QTest::addColumn<QString>("muteLooks");
    // In muteLooks, character n is '1' when input n's MUTE button wears StyleSheet_MUTE_on.
    const int w = kWord;
    // Soloing input 3 sends 0 to the seven others and kWord to input 3. Every input but 3 then
    // looks muted.
    QTest::newRow("SOLO on input 3") << "" << "S3"
                                     << Frames{{0x2105, 0}, {0x2205, 0}, {0x2305, w}, {0x2405, 0},
                                               {0x2505, 0}, {0x2605, 0}, {0x2705, 0}, {0x2805, 0}}
                                     << "11011111";
    // A second SOLO on the only soloed input ends solo. All eight get kWord again and none look
    // muted.
    QTest::newRow("SOLO on input 3 twice") << "S3" << "S3"
                                           << Frames{{0x2105, w}, {0x2205, w}, {0x2305, w}, {0x2405, w},
                                                     {0x2505, w}, {0x2605, w}, {0x2705, w}, {0x2805, w}}
                                           << "00000000";
    QTest::newRow("MUTE leaves the set") << "S3 S5" << "M3" << Frames{{0x2305, 0}} << "11110111";
    // Input 1 was muted before input 3 was soloed. Muting input 3 empties the solo set, so the
    // others are restored and input 1 stays muted at 0.
    QTest::newRow("MUTE on the last one") << "M1 S3" << "M3"
                                          << Frames{{0x2105, 0}, {0x2205, w}, {0x2305, 0}, {0x2405, w},
                                                    {0x2505, w}, {0x2605, w}, {0x2705, w}, {0x2805, w}}
                                          << "10100000";
    // Muting input 6 again while it is outside the set lifts its own mute: one frame with kWord,
    // and it joins the audible inputs.
    QTest::newRow("MUTE joins the set") << "M6 S3" << "M6" << Frames{{0x2605, w}} << "11011011";
    // ANTI on a soloed input sends the word negated.
    QTest::newRow("ANTI during solo") << "S8" << "A8" << Frames{{0x2805, -w}} << "11111110";
}

void HalcorConsoleTest::inputSolo()
{
    QFETCH(QString, before);
    QFETCH(QString, presses);
    QFETCH(Frames, frames);
    QFETCH(QString, muteLooks);
    Rig rig;
    // The "before" presses set up the state. Their frames are cleared so only the presses under
    // test are compared.
    press(*rig.console, before);
    rig.hid.clearFrames();
    press(*rig.console, presses);
    QCOMPARE(rig.frames(), frames);
    QString looks;
    for (int n = 1; n <= 8; ++n) {
        auto *mute = rig.ui().input(n)->findChild<QPushButton *>("pushButton_MUTE");
        looks += mute->styleSheet() == StyleSheet_MUTE_on ? '1' : '0';
    }
    QCOMPARE(looks, muteLooks);
}

void HalcorConsoleTest::mixSolo()
{
    Rig rig;
    // Bank C shown: the sources go out on 0x65ss/0x66ss and land in Mix C.
    rig.console->onComboxSelect(2);
    rig.hid.clearFrames();
    // The linked SOLO of mixer 2: source 3 enters solo (all 16 sources), then
    // source 4 joins (one source).
    rig.console->deal_Mixer_PButtonClicked(2, PButtonID_SOLO);
    const Frames sent = rig.frames();
    QCOMPARE(sent.size(), 34);
    for (int s = 1; s <= 16; ++s) {
        QCOMPARE(int(sent[2 * (s - 1)].code), 0x6500 | s);
        QCOMPARE(int(sent[2 * (s - 1) + 1].code), 0x6600 | s);
        const bool heard = s == 3;
        // While entering solo, only source 3 has a nonzero word on either code.
        QCOMPARE(sent[2 * (s - 1)].value != 0 || sent[2 * (s - 1) + 1].value != 0, heard);
    }
    QCOMPARE(sent[32], (CV{0x6504, kMixHalf}));
    QCOMPARE(sent[33], (CV{0x6604, kMixHalf}));
    // 0x000C has bits 2 and 3 set, the two sources 3 and 4 that are now in solo. The same value is
    // kept in bank C's save.
    QCOMPARE(int(MIXSOLO_Falg_Halcor), 0x000C);
    QCOMPARE(int(rig.model().MixSaveC.MIXSOLO_Falg), 0x000C);
    // Bank A keeps its own solo state.
    rig.console->onComboxSelect(0);
    QCOMPARE(int(MIX_solo_enable_Halcor), 0);
    rig.console->onComboxSelect(2);
    QCOMPARE(int(MIXSOLO_Falg_Halcor), 0x000C);
}

void HalcorConsoleTest::linkMerges_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<Frames>("frames");
    // For mixer 2 the linked fader takes the lower side (90 against 70 gives 70), and ANTI set on
    // L spreads to R.
    const int w70 = mixWord(70);
    QTest::newRow("mixer 2: lower fader, phase merged")
        << "mixer2" << Frames{{0x6103, -100 * w70}, {0x6203, 0}, {0x6104, 0}, {0x6204, -100 * w70}};
    // Output 1+2 starts at 80 and 85, so both sides are sent at 80.
    QTest::newRow("Output 1+2: lower fader") << "out12" << Frames{{0x3103, levelWord(80)}, {0x3203, levelWord(80)}};
    QTest::newRow("Output 5+6: mute merged") << "out56" << Frames{{0x3503, 0}, {0x3603, 0}};
    QTest::newRow("Loopback 1+2: mute merged") << "loop12" << Frames{{0x5103, 0}, {0x5203, 0}};
}

void HalcorConsoleTest::linkMerges()
{
    QFETCH(QString, what);
    QFETCH(Frames, frames);
    Rig rig;
    ParmeterIntegration_Halcor &m = rig.model();
    Ui_MainWindow_Halcor &ui = rig.ui();
    if (what == "mixer2") {
        // Unequal sides and one-sided ANTI are set before linking, so the merge has something to
        // resolve.
        m.MixParmeter_2.Mix_volume_L = 90;
        m.MixParmeter_2.Mix_volume_R = 70;
        m.MixParmeter_2.ANTIEnable_L = 1;
        rig.hid.clearFrames();
        rig.console->Interface_SwitchMixer(2);
        QCOMPARE(m.MixParmeter_2.Mix_volume_L, 70);
        QCOMPARE(m.MixParmeter_2.ANTIEnable_R, uint8_t(1));
        QCOMPARE(m.MixParmeter_2.Mix_channel_L, 100);
        QCOMPARE(ui.stackedWidget[1]->currentIndex(), 1);
    } else {
        // Maps each row to its pair: out12 to 1, out56 to 3, loop12 to 5. The same number indexes
        // m.pair(p) and ui.pairs[p - 1].
        const int p = what == "out12" ? 1 : what == "out56" ? 3 : 5;
        OUTParmeter &o = *m.pair(p);
        // Starting unlinked makes Interface_SwitchOut move the pair to its linked page, index 1.
        o.LinkEnable = 0;
        o.OUT_volume_L = what == "out12" ? 80 : 90;
        o.OUT_volume_R = what == "out12" ? 85 : 90;
        o.MUTEEnable_L = 1;
        rig.hid.clearFrames();
        rig.console->Interface_SwitchOut(p);
        QCOMPARE(ui.pairs[p - 1].stack->currentIndex(), 1);
        QCOMPARE(o.OUT_volume_L, o.OUT_volume_R);
        // The Output 1+2 row only checks the fader merge. The other pairs also check that MUTE on
        // L spread to R.
        if (p != 1) {
            QCOMPARE(o.MUTEEnable_R, uint8_t(1));
            // Every pair with MUTE buttons shows the merged flags.
            auto *mute = ui.pairs[p - 1].linked->findChild<QPushButton *>("pushButton_MUTE");
            QVERIFY(mute);
        }
    }
    QCOMPARE(rig.frames(), frames);
}

void HalcorConsoleTest::mirroring_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pair");        // output-side pair 1..8, 0 for ADAT
    QTest::addColumn<int>("source");
    // "a2" expects meter 2 lit on both ADAT strips. "A6" expects it only on ADAT, since ADAT_L has
    // just meters 1 to 4. An empty string means nothing lights.
    QTest::addColumn<QString>("lit");     // L, R, LR, or ADAT meters "a2" (both strips) / "A6" (Digital only)
    QTest::newRow("input 3 -> Output 1+2 on IN 3") << 0x2304 << 1 << 3 << "LR";
    QTest::newRow("input 3 -> Loopback 1+2 on IN3+4") << 0x2304 << 5 << 10 << "L";
    QTest::newRow("input 4 -> Output 7+8 on IN3+4") << 0x2404 << 4 << 10 << "R";
    // Input 3 is not the routed source (IN 4), so S/PDIF stays dark.
    QTest::newRow("input 3 -> S/PDIF on IN 4") << 0x2304 << 8 << 4 << "";
    QTest::newRow("playback 6 -> Loopback 5+6 on Playback 5/6") << 0x4601 << 7 << 15 << "R";
    QTest::newRow("mix bus 3 -> Output 3+4 on Mix B") << 0xB301 << 2 << 18 << "L";
    // 0xB302 carries a different parameter of mix bus 3, so it must not light Output 3+4.
    QTest::newRow("mix bus 3, parameter 2 ignored") << 0xB302 << 2 << 18 << "";
    QTest::newRow("playback 6 -> ADAT Playback 5-8") << 0x4601 << 0 << 15 << "a2";
    QTest::newRow("input 6 -> ADAT Input 1-8") << 0x2604 << 0 << 9 << "A6";
    QTest::newRow("input 2 -> ADAT Input 1-8") << 0x2204 << 0 << 9 << "a2";
    // Input 5-8 does not include input 2, so no ADAT meter lights.
    QTest::newRow("input 2, ADAT Input 5-8") << 0x2204 << 0 << 11 << "";
}

void HalcorConsoleTest::mirroring()
{
    QFETCH(int, code);
    QFETCH(int, pair);
    QFETCH(int, source);
    QFETCH(QString, lit);
    Rig rig;
    Ui_MainWindow_Halcor &ui = rig.ui();
    // A level too low to light anything first: the source is chosen after
    // the console has mirrored levels under the sources it started with.
    rig.report(code, -1200);
    if (pair == 0) {
        rig.console->deal_OUTADAT_OutChannel(source);
    } else {
        rig.console->deal_OUT_OutChannel(pair, source);
        // Shows the unlinked page. The loop below checks both strips anyway, because the mirrored
        // levels reach each one.
        ui.pairs[pair - 1].stack->setCurrentIndex(0);
    }
    // -30 is loud enough to light a meter, unlike the -1200 sent first.
    rig.report(code, -30);
    if (pair == 0) {
        for (int meter = 1; meter <= 8; ++meter) {
            const QByteArray bar = "progressBar_ADAT" + QByteArray::number(meter);
            // Meters other than the one named in lit must stay dark on both strips.
            const bool wantDigital = lit == QString("a%1").arg(meter) || lit == QString("A%1").arg(meter);
            const bool wantFour = lit == QString("a%1").arg(meter);
            QCOMPARE(::lit(ui.ADAT, bar.constData()) > 0, wantDigital);
            if (meter <= 4)
                QCOMPARE(::lit(ui.ADAT_L, bar.constData()) > 0, wantFour);
        }
        return;
    }
    for (OutputSideStrip *s : {ui.pairs[pair - 1].unlinked, ui.pairs[pair - 1].linked}) {
        QCOMPARE(sideLit(s, false), lit.contains('L'));
        QCOMPARE(sideLit(s, true), lit.contains('R'));
    }
}

void HalcorConsoleTest::monitorKnob_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("sent");
    // The knob runs from -50 to 50 and is sent as position + 50, so -50 goes out as 0 and 50 as
    // 100. The model keeps the raw position.
    QTest::newRow("-50") << -50 << 0;
    QTest::newRow("0") << 0 << 50;
    QTest::newRow("50") << 50 << 100;
}

void HalcorConsoleTest::monitorKnob()
{
    QFETCH(int, position);
    QFETCH(int, sent);
    Rig rig;
    rig.hid.clearFrames();
    rig.ui().widget_OM[0]->setValue(position);
    QCOMPARE(rig.frames(), (Frames{{0x3903, sent}}));
    QCOMPARE(rig.model().mix_percentage_om1, position);
}

void HalcorConsoleTest::adatFaderSendsTwice()
{
    Rig rig;
    rig.hid.clearFrames();
    rig.ui().ADAT_L->setVolume(60);
    // One move of ADAT_L sends the same 0x9101 frame twice, and the model takes the fader value.
    QCOMPARE(rig.frames(), (Frames{{0x9101, levelWord(60)}, {0x9101, levelWord(60)}}));
    QCOMPARE(rig.model().ADAT_ChannelOUT_volume, 60);
    // At 0 ("-∞") the word is 0, as for an output fader.
    rig.hid.clearFrames();
    rig.ui().ADAT->setVolume(0);
    QCOMPARE(rig.frames().value(0), (CV{0x9101, 0}));
}

void HalcorConsoleTest::outputSourceSentAndShown()
{
    Rig rig;
    rig.hid.clearFrames();
    // A choice from the routing menu: the source goes out first, then the
    // model and both strips take it.
    emit rig.ui().widget_Out_12->OutChannelClicked_Halcor(OUTmode_Halcor_IN3);
    // Only the source frame goes out: 0x3901, carrying 3 for IN3.
    QCOMPARE(rig.frames(), (Frames{{0x3901, 3}}));
    QCOMPARE(rig.model().OUTParmeter_1.ChannelOUT_mode, 3);
    rig.hid.clearFrames();
    // Pair 8 sends its source on 0x8501, the code the factory sync uses for it.
    rig.console->deal_OUT_OutChannel(8, 20);
    QCOMPARE(rig.frames(), (Frames{{0x8501, 20}}));
}

void HalcorConsoleTest::window()
{
    Rig rig;
    MainWindow_Halcor &c = *rig.console;
    Ui_MainWindow_Halcor &ui = rig.ui();
    // The console stays hidden until it is connected or shown.
    QVERIFY(!c.isVisible());
    // The height is fixed at 660 by equal minimum and maximum. The width can only grow past 1200.
    QCOMPARE(c.size(), QSize(1200, 660));
    QCOMPARE(c.minimumWidth(), 1200);
    QCOMPARE(c.minimumHeight(), 660);
    QCOMPARE(c.maximumHeight(), 660);
    QCOMPARE(c.windowTitle(), QString("Pultrane"));
    QVERIFY(ui.MixerRoutingD->isHidden());
    QVERIFY(!ui.MixerRoutingC->isHidden());
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(ui.input(n)->findChild<QPushButton *>("pushButton_INST")->isHidden(), n > 2);
    QCOMPARE(ui.splitter->sizes().value(0) > 0, true);
    QCOMPARE(ui.ComboBox_SampleRate->width(), 70);
    QVERIFY(!c.isConnectTimerActive());
    QVERIFY(!c.isDriverPollActive());
    // Pairs 5+6 and 7+8 and S/PDIF are loopback strips (no HP button).
    QVERIFY(qobject_cast<Loopback *>(ui.widget_Out_56));
    QVERIFY(qobject_cast<Loopback_un *>(ui.widget_Out_78_un));
    QVERIFY(qobject_cast<Output *>(ui.widget_Out_34));
    QCOMPARE(ui.Label_Loopback->text(), QString("Loopback"));
    QCOMPARE(ui.label_Head_OM[0]->text(), QString("Phone Out1"));
}

void HalcorConsoleTest::chineseTexts()
{
    // The language is set before the Rig is built, so the console is constructed with these texts.
    gSystemSetting.Language = QStringLiteral("简体中文");
    Rig rig;
    Ui_MainWindow_Halcor &ui = rig.ui();
    QCOMPARE(ui.Label_Loopback->text(), QStringLiteral("内录"));
    QCOMPARE(ui.label_Head_OM[0]->text(), QStringLiteral("耳机输出1"));
    QCOMPARE(ui.label_Head_OM[1]->text(), QStringLiteral("耳机输出2"));
    // Bus names, page buttons and level labels stay in English.
    QCOMPARE(ui.MixerRoutingA->text(), QString("Mix A"));
    QCOMPARE(ui.AnalogButton->text(), QString("Analog"));
    QCOMPARE(ui.label_OUT_Level_OM[0]->text(), QString("Level:  0dBu"));
}

void HalcorConsoleTest::headButtonsAndSplitter()
{
    Rig rig;
    MainWindow_Halcor &c = *rig.console;
    Ui_MainWindow_Halcor &ui = rig.ui();
    c.show();
    // Geometry is only meaningful once the window is laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // The page buttons sit right after the Output title line, as the bus
    // buttons sit after the Mixer title line.
    const QRect mixLine = ui.Line_MixerHead1->geometry();
    const QRect mixA = ui.MixerRoutingA->geometry();
    const QRect mixB = ui.MixerRoutingB->geometry();
    const QRect outLine = ui.Line_OutputHead1->geometry();
    const QRect analog = ui.AnalogButton->geometry();
    const QRect digital = ui.DigitalButton->geometry();
    // The gaps after each title line and between the first two buttons must match, and so must the
    // button widths.
    QCOMPARE(analog.left() - outLine.right(), mixA.left() - mixLine.right());
    QCOMPARE(digital.left() - analog.right(), mixB.left() - mixA.right());
    QCOMPARE(analog.width(), mixA.width());

    QCOMPARE(ui.splitter->sizes().value(0), 300);
    // A dragged splitter and a wider window come back with a right click.
    ui.splitter->setSizes({700, 500});
    c.resize(1500, 660);
    QTRY_COMPARE(c.width(), 1500);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(1, 1));
    QCoreApplication::sendEvent(ui.splitter, &menu);
    QTRY_COMPARE(c.size(), QSize(1200, 660));
    QTRY_COMPARE(ui.splitter->sizes().value(0), 300);
    c.hide();
}

void HalcorConsoleTest::reportSweepLeavesConsoleWorking()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    rig.console->DigitalAnalogSelect(1);
    // The value set covers both int32 extremes together with 0 and small numbers.
    const QVector<int32_t> values = {std::numeric_limits<int32_t>::min(), -1, 0, 1, 10,
                                     std::numeric_limits<int32_t>::max()};
    const QVector<int> params = {0, 1, 2, 3, 4, 5, 0xFF};
    sweepReports(params, values, [&](int code, int32_t value) { rig.report(code, value); });
    rig.hid.clearFrames();
    // After the sweep an ordinary input fader move still sends exactly one frame, which shows the
    // console kept working.
    rig.console->deal_IN_VolumeChanged(1, 0);
    QCOMPARE(rig.frames(), (Frames{{0x2105, kWord}}));
}

void HalcorConsoleTest::lostDeviceAndReconnect()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    const Frames first = rig.frames();
    // The lost device must print this exact debug line. Any other debug output, or none, fails the
    // test.
    QTest::ignoreMessage(QtDebugMsg, "  emit DialogOpen(); ");
    rig.loseDevice();
    rig.hideStopped();

    QVERIFY(rig.plugInAndSync());
    // The knobs already stand where the model says: no echo this time.
    compareFrames(first, factorySync(true));
    compareFrames(rig.frames(), factorySync(false));
}

namespace {

// rates: what the driver accepts (empty: its defaults).
void writeBench(const QString &path, int rate, const QString &rates = QString())
{
    // Written aside and renamed, so the driver never reads half a file.
    QFile bench(path + ".new");
    QVERIFY(bench.open(QIODevice::WriteOnly));
    // The supportedRates field is added only when rates is given.
    const QString accepted = rates.isEmpty() ? QString() : QString(R"(, "supportedRates": [%1])").arg(rates);
    // For example, rate 48000 with rates "44100, 48000" writes "sampleRate": 48000,
    // "supportedRates": [44100, 48000].
    bench.write(QString(R"({"devices": [{"productString": "Halcor", "revision": 257, "sampleRate": %1%2}]})")
                    .arg(rate)
                    .arg(accepted)
                    .toUtf8());
    bench.close();
    // The old file is removed first because QFile::rename returns false when the target already
    // exists.
    QFile::remove(path);
    QVERIFY(QFile::rename(bench.fileName(), path));
}

// The stand-in driver library of this build (empty when it is not built).
QString standinLibrary()
{
    // With the variable unset, the QDir path is empty and so names the current directory. The
    // first matching .so is taken.
    const QDir build(qEnvironmentVariable("PULTRANE_BUILD_DIR"));
    const QStringList found = build.entryList({"*standin*.so"}, QDir::Files);
    return found.isEmpty() ? QString() : build.filePath(found.first());
}

// The stand-in driver in the registry, with a bench holding a Halcor at `rate`.
void useStandinDriver(const QString &library, const QString &benchPath, int rate)
{
    writeBench(benchPath, rate);
    qputenv("PULTRANE_EMULATOR_BENCH", benchPath.toUtf8());
    // A QVERIFY failure here only returns from this helper. Callers therefore check
    // QTest::currentTestFailed() before going on.
    QVERIFY(RegistryStore::writeString(RegistryStore::driverInprocServerKey(), "Default", library));
    ASIO_setModelNameSource(&gSystemSetting.CurrentModel);
}

QString sourceText(QWidget *adat)
{
    return adat->findChild<QToolButton *>("toolButton")->text();
}

} // namespace

void HalcorConsoleTest::benchRateReachesAdatLayout()
{
    const QString library = standinLibrary();
    if (library.isEmpty())
        QSKIP("the stand-in driver library is not built");
    const QString benchPath = m_dir.filePath("bench.json");
    useStandinDriver(library, benchPath, 48000);
    if (QTest::currentTestFailed())
        return;

    Rig rig;
    Ui_MainWindow_Halcor &ui = rig.ui();
    // Page and source are set before connecting, so opening at 48000 lays out the strips with
    // source 11 already in place.
    rig.model().AD_main = 1;
    rig.model().ADAT_ChannelOUT_mode = 11;   // "Input 5-8", four-channel only
    QVERIFY(rig.connectAndSync());
    QCOMPARE(ui.ComboBox_SampleRate->currentText(), QString("48000"));
    // Opening laid the strips out for 48000: the source fell back and was sent.
    QVERIFY(!ui.ADAT->isHidden());
    QCOMPARE(rig.model().ADAT_ChannelOUT_mode, 9);

    // Put back to the four-channel source, so the move to 96000 can show that it keeps 11.
    rig.model().ADAT_ChannelOUT_mode = 11;
    writeBench(benchPath, 96000);
    // Only rewriting the bench changes the rate. The console must notice it on its own through the
    // driver poll within the bound.
    QTRY_VERIFY_WITH_TIMEOUT(!ui.ADAT_L->isHidden(), bound(8000));
    QVERIFY(ui.ADAT->isHidden());
    QCOMPARE(rig.model().ADAT_ChannelOUT_mode, 11);
    QCOMPARE(ui.ComboBox_SampleRate->currentText(), QString("96000"));

    rig.hid.clearFrames();
    // Dropping to 44100 falls back from 11 to 9, and the fallback is sent as a 0x9901 frame.
    writeBench(benchPath, 44100);
    QTRY_VERIFY_WITH_TIMEOUT(ui.ADAT_L->isHidden(), bound(8000));
    QCOMPARE(rig.model().ADAT_ChannelOUT_mode, 9);
    QVERIFY(rig.frames().contains(CV{0x9901, 9}));

    // Hides the console and detaches the model name source and the bench variable, so later tests
    // see no driver state from this one.
    rig.console->deal_MainWindowHide();
    ASIO_setModelNameSource(nullptr);
    qunsetenv("PULTRANE_EMULATOR_BENCH");
}

void HalcorConsoleTest::refusedRateChangesNothing_data()
{
    QTest::addColumn<int>("rate");         // the driver's rate throughout
    QTest::addColumn<QString>("accepted");  // the driver's rates once the choice is made
    QTest::addColumn<int>("source");       // ADAT source
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("fourChannels");
    // The box still offers the asked rate, but the accepted list given afterwards leaves it out.
    // The driver therefore stays at rate.
    QTest::newRow("down: 48000 refused at 96000, Playback 5-8")
        << 96000 << "88200, 96000, 176400, 192000" << 15 << 48000 << true;
    QTest::newRow("up: 96000 refused at 48000, Playback 1-8") << 48000 << "44100, 48000" << 13 << 96000 << false;
}

void HalcorConsoleTest::refusedRateChangesNothing()
{
    QFETCH(int, rate);
    QFETCH(QString, accepted);
    QFETCH(int, source);
    QFETCH(int, asked);
    QFETCH(bool, fourChannels);
    const QString library = standinLibrary();
    if (library.isEmpty())
        QSKIP("the stand-in driver library is not built");
    const QString benchPath = m_dir.filePath("bench.json");
    useStandinDriver(library, benchPath, rate);
    if (QTest::currentTestFailed())
        return;

    Rig rig;
    Ui_MainWindow_Halcor &ui = rig.ui();
    rig.model().AD_main = 1;
    rig.model().ADAT_ChannelOUT_mode = source;
    QVERIFY(rig.connectAndSync());
    // The refused rate must be offered by the box, or setCurrentText below would have nothing to
    // choose.
    QVERIFY(ui.ComboBox_SampleRate->findText(QString::number(asked)) >= 0);
    QCOMPARE(ui.ADAT_L->isHidden(), !fourChannels);
    const QString adatText = sourceText(ui.ADAT);
    const QString adatLText = sourceText(ui.ADAT_L);

    // From now on the driver refuses the rate that the box still offers.
    writeBench(benchPath, rate, accepted);
    // Reopening makes the driver read the new accepted list before the choice is made.
    ASIO_reopenDevice();
    rig.hid.clearFrames();
    // A QCOMPARE failure inside the lambda only returns from the lambda. That is why
    // currentTestFailed is checked after the first call.
    auto unchanged = [&] {
        QCOMPARE(rig.frames(), Frames{});
        QCOMPARE(rig.model().ADAT_ChannelOUT_mode, source);
        QCOMPARE(sourceText(ui.ADAT), adatText);
        QCOMPARE(sourceText(ui.ADAT_L), adatLText);
        QCOMPARE(ui.ADAT_L->isHidden(), !fourChannels);
        QCOMPARE(ui.ADAT->isHidden(), fourChannels);
    };
    // Choosing a refused rate must send nothing and leave the source, both source labels and the
    // strip layout as they were.
    ui.ComboBox_SampleRate->setCurrentText(QString::number(asked));
    unchanged();
    if (QTest::currentTestFailed())
        return;
    // The next poll reads the driver's rate back and shows it.
    QTRY_COMPARE_WITH_TIMEOUT(ui.ComboBox_SampleRate->currentText(), QString::number(rate), bound(8000));
    QCOMPARE(ASIO_getCurrentSampleRate(selectedAudioDevice().handle), uint32_t(rate));
    unchanged();

    rig.console->deal_MainWindowHide();
    ASIO_setModelNameSource(nullptr);
    qunsetenv("PULTRANE_EMULATOR_BENCH");
}

QTEST_MAIN(HalcorConsoleTest)
#include "HalcorConsoleTest.moc"
