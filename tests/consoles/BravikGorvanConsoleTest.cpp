// The Bravik and Gorvan consoles against the in-process emulated device:
// handshake and full sync, solo engines, links, banks, reports, lost device.
#include "ConsoleTestSupport.h"

#include "app/Globals.h"
#include "consoles/MainWindow_Bravik.h"
#include "consoles/MainWindow_Gorvan.h"
#include "device/AsioFunctions.h"
#include "device/AudioDeviceRecord.h"
#include "device/DbTables.h"
#include "device/HidDeviceHolder.h"
#include "device/ParmeterIntegration_Gorvan.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/LevelMeter.h"
#include "strips/Loopback.h"
#include "strips/Loopback_un.h"
#include "strips/Mixer.h"
#include "strips/Mixer_link.h"
#include "strips/OverloadLamp.h"
#include "strips/Output.h"
#include "strips/Output_un.h"
#include "strips/Balance_big.h"
#include "device/HidReceiveThread.h"
#include "strips/StyleSheets.h"
#include "platform/RegistryStore.h"
#include "workspace/Workspace.h"
#include "tests/support/ProcessBounds.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// The full sync from factory defaults, written out from the protocol tables.
Frames factorySync(bool gorvan)
{
    // Builds the frames a console should send after connecting from factory defaults, in the order
    // they should go out. The Gorvan branch adds two frames that Bravik never sends, which
    // accounts for the two extra frames in the per-model counts used elsewhere (133 for Bravik,
    // 135 for Gorvan).
    Frames v;
    v << CV{0x3701, 1} << CV{0x3703, 1} << CV{0x3702, 1} << CV{0x3704, 1} << CV{0x3502, 0} << CV{0x3602, 0};
    if (gorvan)
        v << CV{0x3503, 50} << CV{0x3603, 50};
    v << CV{0x3501, 7} << CV{0x3601, 7} << CV{0x5701, 8} << CV{0x5801, 9} << CV{0x5901, 10};
    // Every output and loopback level word starts at kWord, the same value that outputControls
    // expects as the 0 dB level of an untouched pair.
    for (uint16_t code : {0x3103, 0x3203, 0x3303, 0x3403, 0x5103, 0x5203, 0x5303, 0x5403, 0x5503, 0x5603})
        v << CV{code, kWord};
    // Bravik: mixer 1 unlinked (sources 1, 2); Gorvan: mixers 1 and 2 (1 to 4).
    const int lastCentred = gorvan ? 4 : 2;
    // Twelve mixer sources per bank. lastCentred is the last source whose pans start centred
    // because its mixer starts unlinked: sources 1 and 2 on Bravik, 1 to 4 on Gorvan.
    appendNewerSetBanks(v, 12, lastCentred);
    // The four input strips come last. This matches fullSyncFromDefaults, which requires the final
    // frame of a sync to be 0x2405 at kWord.
    appendFactoryInputs(v, 4);
    return v;
}

// Returns the full path of every *.VXwork file at any depth under root. lostDeviceAndReconnect
// uses it to delete all workspace files and then count the ones an auto-save writes back.
QStringList workspaceFiles(const QString &root)
{
    QStringList files;
    // Subdirectories are searched because workspace files sit in a per-model folder below the
    // root, as the chosenRoot + "/BRAVIK/" path in lostDeviceAndReconnect shows.
    QDirIterator it(root, {"*.VXwork"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// One Bravik or Gorvan console on one emulated device.
struct Rig : ConsoleRig<BravikGorvanConsole>
{
    // Both models go through the same base with the same 0x1101 argument; only the product string
    // and the window class differ. firstAnswer passes answer = false and feeds its own report
    // sequence instead.
    explicit Rig(bool gorvan, bool answer = true) : ConsoleRig(gorvan ? "Gorvan" : "Bravik", 0x1101, answer)
    {
        // The window is made inside the constructor, so console, model() and ui() are usable as
        // soon as the Rig exists, before any connection.
        if (gorvan)
            make<MainWindow_Gorvan>();
        else
            make<MainWindow_Bravik>();
    }
    // Both consoles' models are reached through the Gorvan integration type. The Bravik checks
    // below therefore read the same field names, such as INParmeter_1 and MixParmeter_3.
    ParmeterIntegration_Gorvan &model() { return *static_cast<ParmeterIntegration_Gorvan *>(console->model()); }
    ConsoleForm &ui() { return *console->form(); }
};

} // namespace

// QtTest runs the private slots in declaration order and calls init and cleanup around each one,
// including every data row of a data-driven slot.
class BravikGorvanConsoleTest : public QObject
{
    Q_OBJECT
private slots:
    // Each slot, and each of its rows, starts inside m_dir, so files a console writes (workspaces,
    // settings) from one row are not seen by the next.
    void init();
    void cleanup();

    void fullSyncFromDefaults_data();
    void fullSyncFromDefaults();
    void firstAnswer_data();
    void firstAnswer();
    void inputSolo_data();
    void inputSolo();
    void mixerSoloOnMixB();
    void linkSwitching_data();
    void linkSwitching();
    void bankRoundTripKeepsSoloState();
    void reportsToScreen_data();
    void reportsToScreen();
    void reportsForMissingChannelsIgnored_data();
    void reportsForMissingChannelsIgnored();
    void anyReportLeavesConsoleWorking_data();
    void anyReportLeavesConsoleWorking();
    void mobilePort();
    void monitorGainButton();
    void outputControls_data();
    void outputControls();
    void emptyNameFallsBack_data();
    void emptyNameFallsBack();
    void lostDeviceAndReconnect_data();
    void lostDeviceAndReconnect();
    void workspaceLoad_data();
    void workspaceLoad();
    void splitterRightClickRestoresSize_data();
    void splitterRightClickRestoresSize();
    void pressOutsideCommitsWorkspaceName_data();
    void pressOutsideCommitsWorkspaceName();
    void formDifferences_data();
    void formDifferences();
    // Last: it binds the stand-in driver library for the rest of the run.
    void driverBoxesRefillCallsNoSetter();

private:
    // Shared by all rows. enter and leave bracket every test function so that filePath and the
    // workspace files resolve inside a per-test location.
    ConsoleWorkDir m_dir;
};

void BravikGorvanConsoleTest::init()
{
    m_dir.enter();
}

void BravikGorvanConsoleTest::cleanup()
{
    m_dir.leave();
}

// The counts are checked against both the expected list and the frames actually sent. A change to
// factorySync that alters its length therefore fails here before any frame-by-frame comparison.
void BravikGorvanConsoleTest::fullSyncFromDefaults_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<int>("count");
    QTest::newRow("Bravik") << false << 133;
    QTest::newRow("Gorvan") << true << 135;
}

// After connectAndSync, rig.frames() holds only the sync. The comparison is ordered, so a
// reordering in the console's sync routine fails even if the same set of frames is sent.
void BravikGorvanConsoleTest::fullSyncFromDefaults()
{
    QFETCH(bool, gorvan);
    QFETCH(int, count);
    Rig rig(gorvan);
    QVERIFY(rig.connectAndSync());
    const Frames sent = rig.frames();
    const Frames expected = factorySync(gorvan);
    QCOMPARE(expected.size(), count);
    QCOMPARE(sent.size(), count);
    compareFrames(sent, expected);
    QCOMPARE(sent.last(), (CV{0x2405, kWord}));
    // A finished handshake must stop the connect timer and leave the window shown; a timer still
    // running would mean the console is still waiting for an answer.
    QVERIFY(!rig.console->isConnectTimerActive());
    QVERIFY(rig.console->isVisible());
}

// Each row gives the first reports the device sends and whether they count as an answer. Bravik
// accepts any 0x11xx or 0x12xx report, even an unlisted 0x12FF, but not 0x13xx or a meter report.
// Gorvan accepts only 0x1101.
void BravikGorvanConsoleTest::firstAnswer_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<QVector<int>>("reports");
    QTest::addColumn<bool>("connected");
    QTest::newRow("Bravik 0x1101") << false << QVector<int>{0x1101} << true;
    QTest::newRow("Bravik version before answer") << false << QVector<int>{0x1202} << true;
    QTest::newRow("Bravik brightness") << false << QVector<int>{0x1104} << true;
    QTest::newRow("Bravik unlisted 0x12 code") << false << QVector<int>{0x12FF} << true;
    QTest::newRow("Bravik 0x13xx") << false << QVector<int>{0x1301} << false;
    QTest::newRow("Bravik meter only") << false << QVector<int>{0x2104} << false;
    QTest::newRow("Gorvan 0x1101") << true << QVector<int>{0x1101} << true;
    // For Gorvan, version reports arriving before any 0x1101 leave the console unconnected, unlike
    // the Bravik row above that accepts 0x1202.
    QTest::newRow("Gorvan version") << true << QVector<int>{0x1202, 0x1201} << false;
    QTest::newRow("Gorvan brightness") << true << QVector<int>{0x1104} << false;
    // A second answer does nothing more.
    QTest::newRow("Bravik twice") << false << QVector<int>{0x1101, 0x1201} << true;
    QTest::newRow("Gorvan twice") << true << QVector<int>{0x1101, 0x1101} << true;
}

// The Rig is built without answering, so the handshake depends only on the listed reports. The
// expected sync size and the P48V check of input 1 are passed on to the shared helper.
void BravikGorvanConsoleTest::firstAnswer()
{
    QFETCH(bool, gorvan);
    QFETCH(QVector<int>, reports);
    QFETCH(bool, connected);
    Rig rig(gorvan, false);
    rig.firstAnswer(reports, 0x00010002, connected, gorvan ? 135 : 133, p48vOfInput1(rig));
}

// The steps are space-separated tokens: a letter (S solo, M mute, A anti, O moni, P P48V) followed
// by the input number 1 to 4, or R for a workspace refresh. muteLooks has one digit per input, 1
// when its MUTE button shows the on style.
void BravikGorvanConsoleTest::inputSolo_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("press");
    QTest::addColumn<Frames>("frames");
    QTest::addColumn<QString>("muteLooks");   // what the MUTE buttons show afterwards
    const int w = kWord;
    // Entering solo from nothing: input 1 is sent kWord and the three others 0. The MUTE looks of
    // inputs 2 to 4 light up (0111) even though their stored mute flags are untouched.
    QTest::newRow("enter") << "" << "S1" << Frames{{0x2105, w}, {0x2205, 0}, {0x2305, 0}, {0x2405, 0}} << "0111";
    QTest::newRow("add another") << "S1" << "S2" << Frames{{0x2205, w}} << "0011";
    QTest::newRow("remove one") << "S1 S2" << "S1" << Frames{{0x2105, 0}} << "1011";
    // Leaving solo restores each input's own mute. Input 3 was muted before the solo, so only it
    // is sent 0 and only it shows muted (0010).
    QTest::newRow("leave with SOLO") << "M3 S1" << "S1" << Frames{{0x2105, w}, {0x2205, w}, {0x2305, 0}, {0x2405, w}}
                                     << "0010";
    QTest::newRow("leave with MUTE") << "S4" << "M4" << Frames{{0x2105, w}, {0x2205, w}, {0x2305, w}, {0x2405, 0}}
                                     << "0001";
    // Muting an input that is in the solo set only changes what its MUTE flag will be later. Input
    // 2 is outside the set, so un-muting it adds it to what is heard and sends kWord.
    QTest::newRow("MUTE joins the set") << "M2 S1" << "M2" << Frames{{0x2205, w}} << "0011";
    QTest::newRow("MUTE leaves the set") << "S1 S2" << "M2" << Frames{{0x2205, 0}} << "0111";
    QTest::newRow("mute outside solo") << "" << "M3" << Frames{{0x2305, 0}} << "0010";
    // ANTI on a soloed input sends the negated word -kWord. On an input outside the set it sends 0
    // and does not reveal that input.
    QTest::newRow("ANTI soloed") << "S1" << "A1" << Frames{{0x2105, -w}} << "0111";
    QTest::newRow("ANTI silent") << "S1" << "A2" << Frames{{0x2205, 0}} << "0111";
    QTest::newRow("MONI") << "S1" << "O1" << Frames{{0x2101, 1}} << "0111";
    // P48V pressed twice toggles back to off, so only the second frame (0) remains after
    // clearFrames. No input is in solo, so every MUTE look is off.
    QTest::newRow("P48V twice") << "P3" << "P3" << Frames{{0x2302, 0}} << "0000";
    // A refresh (R) during solo shows the inputs outside the set as muted;
    // leaving solo afterwards shows the stored flags again.
    QTest::newRow("refresh during solo") << "M3 S1" << "R" << Frames{} << "0111";
    QTest::newRow("leave after a refresh") << "M3 S1 R" << "S1"
                                           << Frames{{0x2105, w}, {0x2205, w}, {0x2305, 0}, {0x2405, w}} << "0010";
}

// Uses a Gorvan console because Bravik hides inputs 3 and 4. The step strings need all four Input
// strips.
void BravikGorvanConsoleTest::inputSolo()
{
    QFETCH(QString, before);
    QFETCH(QString, press);
    Rig rig(true);
    // The second strip is widget_IN2_Input, the ordinary input page of input 2, not the mobile
    // strip that Bravik uses.
    Input *strips[4] = {rig.ui().widget_IN1, rig.ui().widget_IN2_Input, rig.ui().widget_IN3, rig.ui().widget_IN4};
    auto run = [&](const QString &steps) {
        // The "before" steps build the starting state; clearFrames then drops their frames, so
        // only the frames caused by "press" are compared.
        for (const QString &s : steps.split(' ', Qt::SkipEmptyParts)) {
            if (s == "R") {
                emit rig.ui().Widget_Workspace->UpdataJson_signal();
                continue;
            }
            // mid(1) reads the digits after the letter. "S2" gives n = 2 and strips[1].
            const int n = s.mid(1).toInt();
            const QHash<QChar, Input::PButton_ID> ids{{'S', Input::PButtonID_SOLO}, {'M', Input::PButtonID_MUTE},
                                                      {'A', Input::PButtonID_ANTI}, {'O', Input::PButtonID_MONI},
                                                      {'P', Input::PButtonID_P48V}};
            // An unknown letter falls back to the hash's default-constructed value. The row data
            // only uses the five letters above.
            emit strips[n - 1]->PButtonClicked(ids.value(s[0]));
        }
    };
    run(before);
    rig.hid.clearFrames();
    run(press);
    QTEST(rig.frames(), "frames");
    // The MUTE look is read from the button's style sheet rather than the model, because during
    // solo the two differ.
    QString looks;
    for (Input *s : strips)
        looks += s->findChild<QPushButton *>("pushButton_MUTE")->styleSheet() == StyleSheet_MUTE_on ? '1' : '0';
    QTEST(looks, "muteLooks");
}

// onComboxSelect(1) selects the second mixer bank, so the solo must land in MixSaveB and leave
// MixSaveA untouched.
void BravikGorvanConsoleTest::mixerSoloOnMixB()
{
    Rig rig(false);
    rig.console->onComboxSelect(1);
    rig.hid.clearFrames();
    // Mixer strip index 1 holds sources 3 and 4, and its left side is source 3. That is why
    // expected marks s == 3 and why MIXSOLO_Falg becomes 4, bit 2 for the third source.
    emit rig.ui().widget_Mixer[1]->PButtonClicked(PButtonID_SOLO_L);   // source 3
    Frames expected;
    for (int s = 1; s <= 12; ++s)
        expected << CV{uint16_t(0x6300 | s), s == 3 ? kMixFull : 0} << CV{uint16_t(0x6400 | s), 0};
    QCOMPARE(rig.frames(), expected);
    QCOMPARE(int(rig.model().MixSaveB.MIX_solo_enable), 1);
    QCOMPARE(int(rig.model().MixSaveB.MIXSOLO_Falg), 4);
    QCOMPARE(int(rig.model().MixSaveA.MIXSOLO_Falg), 0);
}

// Each scene is a string that linkSwitching dispatches on. The frames are what the final link
// toggle alone must send.
void BravikGorvanConsoleTest::linkSwitching_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<Frames>("frames");
    const int w80 = mixWord(80);
    // Linking at 80/95 takes the lower fader, 80. The pan pair is sent as 100 times the 80-level
    // mix word on one side and 0 on the other.
    QTest::newRow("mixer 3: lower fader, pans 100")
        << "mixer3-80-95" << Frames{{0x6105, 100 * w80}, {0x6205, 0}, {0x6106, 0}, {0x6206, 100 * w80}};
    // Unlinking resets both pans to 50 on each side, each sent as kMixHalf, whatever balance the
    // linked strip had (30 in the scene).
    QTest::newRow("unlink mixer 1: pans 50, both sent")
        << "unlink-mixer1"
        << Frames{{0x6101, kMixHalf}, {0x6201, kMixHalf}, {0x6102, kMixHalf}, {0x6202, kMixHalf}};
    QTest::newRow("solo: right soloed, linking adds the left")
        << "solo-right-mixer2"
        << Frames{{0x6103, kMixFull}, {0x6203, 0}, {0x6103, kMixFull}, {0x6203, 0}, {0x6104, 0}, {0x6204, kMixFull}};
    QTest::newRow("left mute merges") << "mute-left-mixer1"
                                      << Frames{{0x6101, 0}, {0x6201, 0}, {0x6102, 0}, {0x6202, 0}};
    QTest::newRow("output 1: 90/60") << "out1-90-60"
                                     << Frames{{0x3103, levelWord(60)}, {0x3203, levelWord(60)}};
}

// Gorvan starts with mixers 1 and 2 unlinked and the rest linked, so each scene first puts its
// strip into the needed link state. The stacked widgets show page 0 for unlinked and page 1 for
// linked.
void BravikGorvanConsoleTest::linkSwitching()
{
    QFETCH(QString, scene);
    Rig rig(true);   // Gorvan: mixers 1 and 2 unlinked, the others linked
    ConsoleForm &ui = rig.ui();
    // Mixer 3 starts linked, so widget_Mixerlink[2] is sent LinkSignal first to switch it to the
    // unlinked page before the two sides are set apart.
    if (scene == "mixer3-80-95") {
        emit ui.widget_Mixerlink[2]->LinkSignal();   // unlink
        emit ui.widget_Mixer[2]->VolumeChanged(Pusgbar_ID::Slider_L, 80);
        emit ui.widget_Mixer[2]->VolumeChanged(Pusgbar_ID::Slider_R, 95);
        rig.hid.clearFrames();
        emit ui.widget_Mixer[2]->LinkSignal();
        // After relinking, the right side takes the lower left value, 80, and the stacked widget
        // shows the linked page (1).
        QCOMPARE(rig.model().MixParmeter_3.Mix_volume_R, 80);
        QCOMPARE(ui.stackedWidget[2]->currentIndex(), 1);
    } else if (scene == "unlink-mixer1") {
        emit ui.widget_Mixer[0]->LinkSignal();
        emit ui.widget_Mixerlink[0]->VolumeChanged(Pusgbar_ID::Balance_L, 30);
        rig.hid.clearFrames();
        // The balance set to 30 while linked does not survive unlinking; Mix_channel_L reads 50
        // afterwards.
        emit ui.widget_Mixerlink[0]->LinkSignal();
        QCOMPARE(rig.model().MixParmeter_1.Mix_channel_L, 50);
        QCOMPARE(ui.stackedWidget[0]->currentIndex(), 0);
    } else if (scene == "solo-right-mixer2") {
        emit ui.widget_Mixer[1]->PButtonClicked(PButtonID_SOLO_R);
        rig.hid.clearFrames();
        emit ui.widget_Mixer[1]->LinkSignal();
        QCOMPARE(int(rig.model().MIXSOLO_Falg), 0xC);
    } else if (scene == "mute-left-mixer1") {
        emit ui.widget_Mixer[0]->PButtonClicked(PButtonID_MUTE_L);
        emit ui.widget_Mixer[0]->PButtonClicked(PButtonID_MUTE_R);
        // Mute L, mute R, unmute R leaves only the left side muted. Linking then makes both sides
        // muted, so MUTEEnable_R reads 1.
        emit ui.widget_Mixer[0]->PButtonClicked(PButtonID_MUTE_R);   // right unmuted again
        rig.hid.clearFrames();
        emit ui.widget_Mixer[0]->LinkSignal();
        QCOMPARE(int(rig.model().MixParmeter_1.MUTEEnable_R), 1);
        // Outside solo the linked MUTE follows the left flag for both sides.
        emit ui.widget_Mixerlink[0]->PButtonClicked(PButtonID_MUTE);
        QCOMPARE(int(rig.model().MixParmeter_1.MUTEEnable_L), 0);
        QCOMPARE(int(rig.model().MixParmeter_1.MUTEEnable_R), 0);
        // Returns before the shared QTEST because this scene checks a count over two actions
        // instead of one frame list.
        QCOMPARE(rig.frames().size(), 8);
        return;
    } else if (scene == "out1-90-60") {
        // Output 1+2 starts linked, so its linked strip is toggled first. The right fader is then
        // lowered to 60 on the unlinked page.
        emit ui.widget_Out_12->LinkSignal();   // unlink
        emit ui.widget_Out_12_un->VolumeChanged(Pusgbar_ID::Slider_R, 60);
        rig.hid.clearFrames();
        emit ui.widget_Out_12_un->LinkSignal();
        // Relinking 90/60 keeps the lower value, so the left side follows the right to 60 and both
        // level frames carry levelWord(60).
        QCOMPARE(rig.model().OUTParmeter_1.OUT_volume_L, 60);
    }
    QTEST(rig.frames(), "frames");
}

// Solo and mute state must belong to each bank. Leaving bank B clears the solo display for the
// other bank, and returning restores flags, the moved fader and the button looks. While doing so
// it sends only frames of the 0x63/0x64 groups.
void BravikGorvanConsoleTest::bankRoundTripKeepsSoloState()
{
    Rig rig(false);
    ConsoleForm &ui = rig.ui();
    rig.console->onComboxSelect(1);
    emit ui.widget_Mixer[2]->VolumeChanged(Pusgbar_ID::Slider_L, 70);
    // The linked strip at index 1 covers sources 3 and 4, so MIXSOLO_Falg becomes 0xC, bits 2 and
    // 3.
    emit ui.widget_Mixerlink[1]->PButtonClicked(PButtonID_SOLO);   // sources 3 and 4
    QCOMPARE(int(rig.model().MIXSOLO_Falg), 0xC);
    rig.console->onComboxSelect(2);
    QCOMPARE(int(rig.model().MIX_solo_enable), 0);
    QCOMPARE(int(rig.model().MIXSOLO_Falg), 0);
    // In the other bank, mixer 1's MUTE_L shows off; back in bank B it shows on, because source 1
    // is outside the solo set there.
    QCOMPARE(ui.widget_Mixer[0]->findChild<QPushButton *>("pushButton_MUTE_L")->styleSheet(), StyleSheet_MUTE_off);
    rig.hid.clearFrames();
    rig.console->onComboxSelect(1);
    QCOMPARE(int(rig.model().MIX_solo_enable), 1);
    QCOMPARE(int(rig.model().MIXSOLO_Falg), 0xC);
    QCOMPARE(rig.model().MixParmeter_3.Mix_volume_L, 70);
    QCOMPARE(ui.widget_Mixer[0]->findChild<QPushButton *>("pushButton_MUTE_L")->styleSheet(), StyleSheet_MUTE_on);
    QCOMPARE(ui.widget_Mixerlink[1]->findChild<QPushButton *>("pushButton_SOLO")->styleSheet(), StyleSheet_SOLO_on);
    // Only echoes of moved controls, each for bus B.
    for (const CV &f : rig.frames())
        QVERIFY2((f.code >> 8) == 0x63 || (f.code >> 8) == 0x64, qPrintable(QString::number(f.code, 16)));
}

// Each check is "key=value": the key picks what is read from the screen or the model, and the
// value is its expected text. Meter reports carry tenths of a dB: -120 shows position 48 and -125
// shows 47, so half a dB lowers the position one step.
void BravikGorvanConsoleTest::reportsToScreen_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("check");
    QTest::newRow("IN1 level -12 dB") << false << 0x2104 << -120 << "in1=48";
    QTest::newRow("IN1 level -12.5 dB") << false << 0x2104 << -125 << "in1=47";
    // A positive meter value lights the overload lamp. -1000 is a very low level, not overload,
    // and leaves it dark.
    QTest::newRow("overload marker lights") << false << 0x2104 << 1 << "in1lamp=1";
    QTest::newRow("-100.0 dB is not overload") << false << 0x2104 << -1000 << "in1lamp=0";
    QTest::newRow("mobile right level") << false << 0x2304 << -100 << "in2r=50";
    QTest::newRow("Gorvan IN4 level") << true << 0x2404 << -200 << "in4=40";
    QTest::newRow("P48V on") << true << 0x2302 << 1 << "p48v3=1";
    QTest::newRow("gain +17") << false << 0x3502 << 1 << "level=Level: +17dBu";
    QTest::newRow("gain 0") << false << 0x3502 << 5 << "level=Level:  0dBu";
    // The knob reads the report minus 50, so 100 shows 50. Values outside 0..100 are dropped and
    // the knob keeps its synced value of 0, as does any knob report on Gorvan.
    QTest::newRow("knob 100") << false << 0x3503 << 100 << "knob=50";
    QTest::newRow("knob 101 ignored") << false << 0x3503 << 101 << "knob=0";
    QTest::newRow("knob -1 ignored") << false << 0x3503 << -1 << "knob=0";
    QTest::newRow("Gorvan knob report ignored") << true << 0x3503 << 100 << "knob=0";
    QTest::newRow("brightness") << false << 0x1104 << 3 << "brightness=3";
    // The value's upper half gives the major number and its lower half the minor number: 0x0002
    // and 0x0011 show as "2.17".
    QTest::newRow("software version") << true << 0x1202 << 0x00020011 << "sw=2.17";
}

void BravikGorvanConsoleTest::reportsToScreen()
{
    QFETCH(bool, gorvan);
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(QString, check);
    Rig rig(gorvan);
    QVERIFY(rig.connectAndSync());
    // The report goes through the emulated device's receive path asynchronously, so the result is
    // polled with a timeout rather than read at once.
    rig.hid.injectReport(uint16_t(code), value);
    ConsoleForm &ui = rig.ui();
    const QString key = check.section('=', 0, 0);
    const QString want = check.section('=', 1);
    // An unknown key returns an empty string, which can only match a row whose expected text is
    // also empty.
    auto actual = [&]() -> QString {
        if (key == "in1")
            return QString::number(ui.widget_IN1->meter(0)->position());
        if (key == "in4")
            return QString::number(ui.widget_IN4->meter(0)->position());
        if (key == "in2r")
            return QString::number(ui.widget_IN2_Mobile->meter(1)->position());
        if (key == "in1lamp")
            return ui.widget_IN1->lamp(0)->isLit() ? "1" : "0";
        if (key == "p48v3")
            return QString::number(rig.model().INParmeter_3.P48VEnable);
        if (key == "level")
            return ui.label_OUT_Level_OM[0]->text();
        if (key == "knob")
            return QString::number(ui.widget_OM[0]->getValue());
        if (key == "brightness")
            return QString::number(gBrightness);
        if (key == "sw")
            return QString("%1.%2").arg(gSystemSetting.SoftwareVersion_major).arg(gSystemSetting.SoftwareVersion_minor);
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(actual(), want, bound(2000));
}

// Channel numbers below 1 or above the model's inputs, mixers or loopbacks, plus Bravik's hidden
// input 3, must not reach any stored flag.
void BravikGorvanConsoleTest::reportsForMissingChannelsIgnored_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<int>("code");
    QTest::newRow("Bravik input 0 MONI") << false << 0x2001;
    QTest::newRow("Bravik input 0 INST") << false << 0x2003;
    QTest::newRow("Bravik hidden input 3 P48V") << false << 0x2302;
    QTest::newRow("Gorvan input 0 P48V") << true << 0x2002;
    QTest::newRow("Gorvan input 5 MONI") << true << 0x2501;
    QTest::newRow("Gorvan mixer channel 9") << true << 0x4901;
    QTest::newRow("Gorvan loopback channel 7") << true << 0x5702;
}

// A report naming a channel the model does not have changes nothing and
// leaves the console working.
void BravikGorvanConsoleTest::reportsForMissingChannelsIgnored()
{
    QFETCH(bool, gorvan);
    QFETCH(int, code);
    Rig rig(gorvan);
    QVERIFY(rig.connectAndSync());
    // Collects MONI, P48V and INST of inputs 1 to 4 into one list, so any change caused by the odd
    // report shows up as a difference.
    auto switches = [&rig] {
        QVector<int> flags;
        for (int n = 1; n <= 4; ++n) {
            const INParmeter &in = *rig.model().input(n);
            flags << in.MONIEnable << in.P48VEnable << in.INSTEnable;
        }
        return flags;
    };
    const QVector<int> before = switches();
    rig.hid.injectReport(uint16_t(code), 1);
    // The brightness report is sent last. Once it has taken effect, the earlier report has been
    // handled too, so the flag comparison that follows is not racing the receive thread.
    rig.hid.injectReport(0x1104, 3);   // reports arrive in order
    QTRY_COMPARE_WITH_TIMEOUT(int(gBrightness), 3, bound(2000));
    QCOMPARE(switches(), before);
}

void BravikGorvanConsoleTest::anyReportLeavesConsoleWorking_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::newRow("Bravik") << false;
    QTest::newRow("Gorvan") << true;
}

// The device is outside our control: a sweep over every group and channel
// with the low parameters and extreme values must neither crash the console
// nor stop it from handling the next ordinary report.
void BravikGorvanConsoleTest::anyReportLeavesConsoleWorking()
{
    // The sweep helper injects the reports and checks that the console keeps working; this slot
    // only supplies a synced rig for each model.
    QFETCH(bool, gorvan);
    Rig rig(gorvan);
    QVERIFY(rig.connectAndSync());
    sweepNewerSetReports(*rig.console, rig.hid);
}

// Report 0x1106 with 1 attaches the mobile device and with 0 detaches it. The strip names switch
// between the stored names and "Disconnected", and input 2's name edit is enabled only while
// attached.
void BravikGorvanConsoleTest::mobilePort()
{
    Rig rig(false);
    QVERIFY(rig.connectAndSync());
    ConsoleForm &ui = rig.ui();
    // Nothing attached at start: the mobile strips read "Disconnected".
    QCOMPARE(nameOf(ui.widget_IN2), QString("Disconnected"));
    rig.hid.injectReport(0x1106, 1);
    QTRY_COMPARE(nameOf(ui.widget_IN2), QString("Mobile IN"));
    QCOMPARE(nameOf(ui.widget_Mixerlink[1]), QString("Mobile IN"));
    QCOMPARE(nameOf(ui.widget_Out_34_un), QString("Mobile OUT"));
    QVERIFY(ui.widget_IN2->findChild<QLineEdit *>("lineEdit")->isEnabled());
    rig.hid.injectReport(0x1106, 0);
    QTRY_COMPARE(nameOf(ui.widget_Out_34), QString("Disconnected"));
    QCOMPARE(nameOf(ui.widget_Mixer[1]), QString("Disconnected"));
    QVERIFY(!ui.widget_IN2->findChild<QLineEdit *>("lineEdit")->isEnabled());
    // The model keeps the stored name while the screen shows "Disconnected", so reattaching can
    // show it again.
    QCOMPARE(rig.model().INParmeter_2.INParmeter_text, QString("Mobile IN"));
    // An empty name on the mobile output restores its default on both pages.
    emit ui.widget_Out_34->savelineEdit(QString());
    QCOMPARE(rig.model().OUTParmeter_2.OUTParmeter_text, QString("Mobile OUT"));
}

// The Gorvan second monitor panel's GAIN button toggles the label between +17 dBu and 0 dBu.
// Setting the knob to 50 and -50 sends 100 and 0, so the frame value is the knob value plus 50.
void BravikGorvanConsoleTest::monitorGainButton()
{
    Rig rig(true);
    ConsoleForm &ui = rig.ui();
    rig.hid.clearFrames();
    ui.pushButton_OM_GAIN[1]->click();
    QCOMPARE(ui.label_OUT_Level_OM[1]->text(), QString("Level: +17dBu"));
    ui.pushButton_OM_GAIN[1]->click();
    QCOMPARE(ui.label_OUT_Level_OM[1]->text(), QString("Level:  0dBu"));
    ui.widget_OM[0]->setValue(50);
    ui.widget_OM[0]->setValue(-50);
    // The first gain press sends 1 and the second 0; the knob frames follow in the order the
    // values were set.
    QCOMPARE(rig.frames(), (Frames{{0x3602, 1}, {0x3602, 0}, {0x3503, 100}, {0x3503, 0}}));
}

void BravikGorvanConsoleTest::outputControls_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<QString>("action");
    QTest::addColumn<Frames>("frames");
    const int w = kWord;
    // Factory state: HP and LINEOUT on, every pair at 0 dB and unmuted.
    QTest::newRow("Gorvan HP on output 3+4: enables, then levels")
        << true << "hp-out34un" << Frames{{0x3702, 0}, {0x3704, 1}, {0x3303, w}, {0x3403, w}};
    QTest::newRow("Bravik LINEOUT on output 1+2")
        << false << "lineout-out12" << Frames{{0x3701, 1}, {0x3703, 0}, {0x3103, w}, {0x3203, w}};
    // With only the right side muted, the linked MUTE mutes both sides and sends 0 on both level
    // codes. With the left muted, it unmutes both and sends kWord.
    QTest::newRow("linked MUTE with only the right side muted mutes both")
        << false << "mute-loop12-right-muted" << Frames{{0x5103, 0}, {0x5203, 0}};
    QTest::newRow("linked MUTE with the left side muted unmutes both")
        << false << "mute-loop12-left-muted" << Frames{{0x5103, w}, {0x5203, w}};
    QTest::newRow("a pan id on a fader stores nothing but sends the levels")
        << true << "pan-id-loop34" << Frames{{0x5303, w}, {0x5403, w}};
    QTest::newRow("source: the command goes out before the record changes")
        << false << "source-loop56" << Frames{{0x5901, 12}};
    QTest::newRow("Gorvan linking output 3+4 at 80/60 takes the lower")
        << true << "link-out34-80-60" << Frames{{0x3303, levelWord(60)}, {0x3403, levelWord(60)}};
}

// Each action starts from factory state, clears the frames just before acting, and checks one
// model field before comparing the frames sent.
void BravikGorvanConsoleTest::outputControls()
{
    QFETCH(bool, gorvan);
    QFETCH(QString, action);
    Rig rig(gorvan);
    ConsoleForm &ui = rig.ui();
    ParmeterIntegration_Gorvan &m = rig.model();
    if (action == "hp-out34un") {
        rig.hid.clearFrames();
        emit ui.widget_Out_34_un->PButtonClicked(PButtonID_HP);
        QCOMPARE(int(m.OUTParmeter_2.HPEnable), 0);
    } else if (action == "lineout-out12") {
        rig.hid.clearFrames();
        emit ui.widget_Out_12->PButtonClicked(PButtonID_LINEOUT);
        QCOMPARE(int(m.OUTParmeter_1.LINEOUTEnable), 0);
    } else if (action == "mute-loop12-right-muted" || action == "mute-loop12-left-muted") {
        const bool left = action == "mute-loop12-left-muted";
        // The mute flags are written into the model directly, to set up a mixed left/right state
        // that the linked strip alone cannot produce.
        m.OUTParmeter_3.MUTEEnable_L = left ? 1 : 0;
        m.OUTParmeter_3.MUTEEnable_R = left ? 0 : 1;
        rig.hid.clearFrames();
        emit ui.Loopback12->PButtonClicked(PButtonID_MUTE);
        QCOMPARE(int(m.OUTParmeter_3.MUTEEnable_L), left ? 0 : 1);
        QCOMPARE(int(m.OUTParmeter_3.MUTEEnable_R), left ? 0 : 1);
    } else if (action == "pan-id-loop34") {
        rig.hid.clearFrames();
        // A balance id sent from a loopback fader leaves OUT_volume_L at its factory 90 but still
        // sends both level words.
        emit ui.Loopback34->VolumeChanged(Pusgbar_ID::Balance_L, 10);
        QCOMPARE(m.OUTParmeter_4.OUT_volume_L, 90);
    } else if (action == "source-loop56") {
        rig.hid.clearFrames();
        // The source frame carries the new mode 12, and the record reads 12 afterwards.
        emit ui.Loopback56_un->OutChannelClicked_Gorvan(OUTmode_type_Gorvan(12));
        QCOMPARE(m.OUTParmeter_5.ChannelOUT_mode, 12);
    } else if (action == "link-out34-80-60") {
        // Output 3+4 starts linked (page 1), so the first LinkSignal moves it to the unlinked page
        // 0 before the faders are split.
        emit ui.widget_Out_34->LinkSignal();   // linked by default: unlink first
        QCOMPARE(ui.stackedWidget_OUT34->currentIndex(), 0);
        emit ui.widget_Out_34_un->VolumeChanged(Pusgbar_ID::Slider_L, 80);
        emit ui.widget_Out_34_un->VolumeChanged(Pusgbar_ID::Slider_R, 60);
        rig.hid.clearFrames();
        emit ui.widget_Out_34_un->LinkSignal();
        QCOMPARE(ui.stackedWidget_OUT34->currentIndex(), 1);
        QCOMPARE(m.OUTParmeter_2.OUT_volume_L, 60);
        // After linking, the linked strip's slider also shows 60, the lower of 80 and 60.
        QCOMPARE(ui.widget_Out_34->findChild<QSlider *>("verticalSliderLR")->value(), 60);
    }
    QTEST(rig.frames(), "frames");
}

// An empty name falls back to a per-model default: Bravik's input 2 is "Mobile IN" and Gorvan's is
// "IN2"; output pair 2 is "Mobile OUT" and "Output 3+4".
void BravikGorvanConsoleTest::emptyNameFallsBack_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("name");
    QTest::newRow("Bravik input 1") << false << "in1" << "Analog IN";
    QTest::newRow("Bravik input 2") << false << "in2" << "Mobile IN";
    QTest::newRow("Gorvan input 2") << true << "in2" << "IN2";
    QTest::newRow("Gorvan mixer 2") << true << "mixer2" << "IN3+4";
    QTest::newRow("Bravik mixer 3") << false << "mixer3" << "Playback 1/2";
    QTest::newRow("Bravik output pair 2") << false << "pair2" << "Mobile OUT";
    QTest::newRow("Gorvan output pair 2") << true << "pair2" << "Output 3+4";
}

void BravikGorvanConsoleTest::emptyNameFallsBack()
{
    QFETCH(bool, gorvan);
    QFETCH(QString, strip);
    QFETCH(QString, name);
    Rig rig(gorvan);
    ConsoleForm &ui = rig.ui();
    ParmeterIntegration_Gorvan &m = rig.model();
    // On Gorvan the mobile report is sent too; the rows then only check that the fallback names
    // show.
    rig.hid.injectReport(0x1106, 1);   // Bravik: a mobile device, so names show
    rig.hid.clearFrames();
    if (strip.startsWith("in")) {
        const int n = strip.mid(2).toInt();
        // Bravik's input 2 is edited through its mobile strip. Gorvan has no mobile strip, so the
        // plain Input strip is cast and used.
        if (ui.widget_IN2_Mobile && n == 2)
            emit ui.widget_IN2_Mobile->savelineEdit(QString());
        else
            emit static_cast<Input *>(ui.input(n))->savelineEdit(QString());
        QCOMPARE(m.input(n)->INParmeter_text, name);
        QCOMPARE(nameOf(ui.input(n)), name);
    } else if (strip.startsWith("mixer")) {
        const int k = strip.mid(5).toInt();
        emit ui.widget_Mixerlink[k - 1]->savelineEdit(QString());
        QCOMPARE(m.strip(k)->MIXParmeter_text, name);
        // A mixer name is shared by all four banks, so each bank's entry must take the default,
        // not only the current one.
        for (int b = 0; b < 4; ++b)
            QCOMPARE(m.bank(b)->entry(k)->MIXParmeter_text, name);
        QCOMPARE(nameOf(ui.widget_Mixer[k - 1]), name);
        QCOMPARE(nameOf(ui.widget_Mixerlink[k - 1]), name);
    } else {
        emit ui.widget_Out_34_un->savelineEdit(QString());
        QCOMPARE(m.OUTParmeter_2.OUTParmeter_text, name);
        QCOMPARE(nameOf(ui.widget_Out_34), name);
        QCOMPARE(nameOf(ui.widget_Out_34_un), name);
    }
    // No name change may reach the device; an empty frame list proves the fallback stays on the
    // console side.
    QVERIFY(rig.frames().isEmpty());   // names live in the console only
}

void BravikGorvanConsoleTest::lostDeviceAndReconnect_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<bool>("autoSave");
    // When not usable, a regular file is created at the model's folder path, so the console cannot
    // make the folder there.
    QTest::addColumn<bool>("folderUsable");   // else a regular file stands where the model's folder belongs
    QTest::addColumn<bool>("rootChanged");    // the user then chooses another workspace folder
    QTest::newRow("Bravik, auto-save on") << false << true << true << false;
    QTest::newRow("Bravik, auto-save off") << false << false << true << false;
    QTest::newRow("Gorvan, auto-save on") << true << true << true << false;
    QTest::newRow("Bravik, its folder cannot be made") << false << true << false << false;
    QTest::newRow("Bravik, its folder cannot be made, another folder chosen") << false << true << false << true;
    QTest::newRow("Bravik, its folder cannot be made, another folder chosen, auto-save off")
        << false << false << false << true;
}

void BravikGorvanConsoleTest::lostDeviceAndReconnect()
{
    QFETCH(bool, gorvan);
    QFETCH(bool, autoSave);
    QFETCH(bool, folderUsable);
    QFETCH(bool, rootChanged);
    gSystemSetting.AutoSaveWorkspace = autoSave ? 1 : 0;
    const QString key = gorvan ? "LastWorkspaceOpened_Gorvan" : "LastWorkspaceOpened_Bravik";
    const QString folder = m_dir.filePath(gorvan ? "GORVAN" : "BRAVIK");
    // The stored last-workspace name "Mine" lets the final branch check that a name is kept in
    // settings only after a file for it was written.
    const QByteArray settingsBefore = "{\"" + key.toLatin1() + "\": \"Mine\"}";
    if (!folderUsable) {
        // This file and the settings file are created before the Rig exists, so the console meets
        // both on its first load.
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a folder") == 12);
        QFile settings("sound_card_workspace_file.VXconfig");
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(settingsBefore) == settingsBefore.size());
    }
    Rig rig(gorvan);
    QVERIFY(rig.connectAndSync());
    if (!folderUsable) {
        // The console shows the factory defaults it has just sent, and the
        // user is told, once, that the folder cannot be written.
        QCOMPARE(nameOf(rig.ui().widget_IN1), QStringLiteral("Analog IN"));
        QCOMPARE(rig.ui().widget_IN1->gain(), rig.model().INParmeter_1.IN_volume);
        // Collects visible top-level message boxes. It is called again after hide and show to
        // prove the warning is not shown a second time.
        const auto told = [] {
            QList<QMessageBox *> boxes;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    boxes << box;
            }
            return boxes;
        };
        QTRY_COMPARE_WITH_TIMEOUT(told().size(), 1, bound(2000));
        QVERIFY2(told().first()->text().startsWith("Insufficient permissions for this directory"),
                 qPrintable(told().first()->text()));
        // Clicking Ok closes the box. The hide and show then give the console a chance to warn
        // again, and the short wait lets any queued box appear.
        told().first()->button(QMessageBox::Ok)->click();
        rig.console->hide();
        rig.console->show();
        QTest::qWait(50);
        QCOMPARE(told().size(), 0);
    }
    // The settings page moved the model folders that exist (none of this
    // model) into a folder that can be used, and the user goes on working.
    const QString chosenRoot = m_dir.filePath("chosen");
    if (rootChanged) {
        QVERIFY(QDir().mkpath(chosenRoot));
        // Pointing WS_DATA_PATH at a usable folder stands for the user's new choice. IN_volume 21
        // marks the state, so the saved file can be recognised as the current one.
        WS_DATA_PATH = chosenRoot;
        rig.model().INParmeter_1.IN_volume = 21;
    }
    // The workspace files go; only an auto-save brings the current one back.
    for (const QString &f : workspaceFiles(m_dir.path()))
        QVERIFY(QFile::remove(f));
    rig.loseDevice();
    // Exactly one file appears only when auto-save is on and some folder can be written, either
    // the model's own folder or the newly chosen root.
    QCOMPARE(workspaceFiles(m_dir.path()).size(), autoSave && (folderUsable || rootChanged) ? 1 : 0);
    const auto settingsNow = [] {
        QFile settings("sound_card_workspace_file.VXconfig");
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    };
    // A name made up while no file could be written is stored only once a
    // file of it has been written.
    if (folderUsable || (rootChanged && autoSave)) {
        const QJsonObject keys = QJsonDocument::fromJson(settingsNow()).object();
        const QString current = rig.console->form()->Widget_Workspace->currentWorkspaceName();
        QCOMPARE(keys.value(key).toString(), current);
        if (rootChanged) {
            // Kept in the new folder, as the console holds it.
            QFile saved(chosenRoot + "/BRAVIK/BRAVIK_" + current + ".VXwork");
            QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
            const QJsonObject in1 = QJsonDocument::fromJson(saved.readAll()).object().value("IN1").toObject();
            QCOMPARE(in1.value("IN_volume").toInt(), 21);
        }
    } else {
        // No workspace of the model was ever kept: its stored name and the
        // file in the way of its folder stay.
        QCOMPARE(settingsNow(), settingsBefore);
        QFile file(folder);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a folder"));
    }

    // The console is hidden and stopped before the plug-in, so reconnecting starts from a
    // lost-device state.
    rig.hideStopped();

    QVERIFY(rig.plugInAndSync());
    // A reconnect sends one full sync again, the same 133 or 135 frames as a fresh connection.
    QCOMPARE(rig.frames().size(), gorvan ? 135 : 133);
}

void BravikGorvanConsoleTest::workspaceLoad_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<bool>("connected");
    QTest::newRow("Gorvan, not connected") << true << false;
    QTest::newRow("Gorvan, connected") << true << true;
    QTest::newRow("Bravik, connected") << false << true;
}

// Model fields are written directly, as a loaded document would set them, and the refresh signal
// must carry them to the screen and, when connected, to the device.
void BravikGorvanConsoleTest::workspaceLoad()
{
    QFETCH(bool, gorvan);
    QFETCH(bool, connected);
    Rig rig(gorvan);
    if (connected)
        QVERIFY(rig.connectAndSync());
    // What a loaded document would have put into the model.
    rig.model().INParmeter_1.IN_volume = 12;
    rig.model().OUTParmeter_3.OUT_volume_L = 40;
    rig.model().OUTParmeter_3.OUT_volume_R = 40;
    rig.model().MixParmeter_4.Mix_volume_L = 60;
    rig.model().MixParmeter_4.Mix_volume_R = 60;
    rig.hid.clearFrames();
    emit rig.ui().Widget_Workspace->UpdataJson_signal();
    QCOMPARE(rig.ui().widget_IN1->gain(), 12);
    QCOMPARE(rig.model().MixParmeter_4.Mix_volume_R, 60);
    const Frames sent = rig.frames();
    if (!connected) {
        // Nothing goes out; the next connection's full sync sends it all.
        QVERIFY(sent.isEmpty());
        // Unconnected, the loaded output-3 level must come out in the next full sync, as 0x5103
        // with levelWord(40).
        QVERIFY(rig.connectAndSync());
        QVERIFY(rig.frames().contains(CV{0x5103, levelWord(40)}));
        return;
    }
    // The moved controls echo, then the full sync sends the whole state.
    const int count = gorvan ? 135 : 133;
    QVERIFY(sent.size() > count);
    const Frames sync = sent.mid(sent.size() - count);
    // The sync slice is taken from the end. Its first and last codes match factorySync's first
    // frame and the sync's final 0x2405.
    QCOMPARE(sync.first().code, uint16_t(0x3701));
    QCOMPARE(sync.last().code, uint16_t(0x2405));
    QVERIFY(sync.contains(CV{0x5103, levelWord(40)}));
    // These are the only codes allowed before the sync; any other code is printed in hex when the
    // check fails.
    const QSet<int> echoed{0x2105, 0x5103, 0x5203, 0x6107, 0x6207, 0x6108, 0x6208};
    for (const CV &f : sent.mid(0, sent.size() - count))
        QVERIFY2(echoed.contains(f.code), qPrintable(QString::number(f.code, 16)));
}

void BravikGorvanConsoleTest::splitterRightClickRestoresSize_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<QSize>("restored");
    QTest::addColumn<int>("leftPane");
    QTest::newRow("Bravik") << false << QSize(1010, 660) << 221;
    QTest::newRow("Gorvan") << true << QSize(1122, 660) << 294;
}

// The window is widened and the splitter set to equal panes; a context-menu event on the splitter
// must bring back the model's default size and left pane width.
void BravikGorvanConsoleTest::splitterRightClickRestoresSize()
{
    QFETCH(bool, gorvan);
    QFETCH(QSize, restored);
    QFETCH(int, leftPane);
    Rig rig(gorvan);
    rig.console->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.console.get()));
    QCOMPARE(rig.ui().splitter->sizes().value(0), leftPane);
    rig.ui().splitter->setSizes({600, 600});
    rig.console->resize(1400, 660);
    QTRY_COMPARE(rig.console->width(), 1400);
    // A right click elsewhere changes nothing.
    QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(5, 5));
    // The same event sent to the header frame must leave the widened size alone, so only the
    // splitter reacts.
    QCoreApplication::sendEvent(rig.ui().Frame_Head, &elsewhere);
    QCOMPARE(rig.console->size(), QSize(1400, 660));
    QContextMenuEvent onSplitter(QContextMenuEvent::Mouse, QPoint(5, 5));
    QVERIFY(QCoreApplication::sendEvent(rig.ui().splitter, &onSplitter));
    QCOMPARE(rig.console->size(), restored);
    // The pane width is polled because the splitter may apply its sizes after the resize settles.
    QTRY_COMPARE(rig.ui().splitter->sizes().value(0), leftPane);
    rig.console->hide();
}

void BravikGorvanConsoleTest::pressOutsideCommitsWorkspaceName_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("commits");
    QTest::newRow("typing, press inside the selector") << true << "selector" << false;
    QTest::newRow("typing, press on the splitter") << true << "splitter" << true;
    QTest::newRow("typing, press on the window") << true << "window" << true;
    QTest::newRow("not typing") << false << "splitter" << false;
}

// While the workspace selector is in save-as typing, a mouse press outside it must commit the
// name. The commit is seen as a Return key sent to the selector.
void BravikGorvanConsoleTest::pressOutsideCommitsWorkspaceName()
{
    QFETCH(bool, editing);
    QFETCH(QString, where);
    Rig rig(false);
    ConsoleForm &ui = rig.ui();
    rig.console->move(240, 120);
    rig.console->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.console.get()));
    if (editing)
        emit rig.console->control_SaveasSignal();   // the selector enters save-as mode
    QCOMPARE(ui.Widget_Workspace->isEditing(), editing);

    // Counts (and keeps from the selector) the Return keys it is sent.
    struct ReturnSpy : QObject
    {
        int returns = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return) {
                ++returns;
                return true;
            }
            return false;
        }
    } spy;
    ui.Widget_Workspace->installEventFilter(&spy);

    // For the selector and window rows, the press goes to the window itself; for the selector row
    // it is placed at the selector's centre in global coordinates.
    QWidget *receiver = where == "splitter" ? static_cast<QWidget *>(ui.splitter) : rig.console.get();
    const QPoint global = where == "selector" ? ui.Widget_Workspace->mapToGlobal(ui.Widget_Workspace->rect().center())
                                              : receiver->mapToGlobal(QPoint(5, 5));
    // The local position is mapped back from the global point, so the receiver and the console see
    // consistent coordinates for the press.
    QMouseEvent press(QEvent::MouseButtonPress, receiver->mapFromGlobal(global), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
    // (A press on the splitter reaches the window too; the real selector has
    // left typing by then, the spy keeps it there.)
    QTEST(spy.returns > 0, "commits");
    ui.Widget_Workspace->removeEventFilter(&spy);
}

void BravikGorvanConsoleTest::driverBoxesRefillCallsNoSetter()
{
    // The library is looked up in the build directory named by PULTRANE_BUILD_DIR. If none is
    // found the slot skips instead of failing.
    const QDir build(qEnvironmentVariable("PULTRANE_BUILD_DIR"));
    const QStringList found = build.entryList({"*standin*.so"}, QDir::Files);
    if (found.isEmpty())
        QSKIP("the stand-in driver library is not built");
    QFile bench(m_dir.filePath("bench.json"));
    QVERIFY(bench.open(QIODevice::WriteOnly));
    // The bench file describes one emulated Bravik device running at 48000 Hz with a 256-sample
    // buffer. Those values are what the boxes and driverState must show at start.
    bench.write(R"({"devices": [{"productString": "Bravik", "revision": 257, "sampleRate": 48000,
                                 "bufferSize": 256}]})");
    bench.close();
    qputenv("PULTRANE_EMULATOR_BENCH", bench.fileName().toUtf8());
    QVERIFY(RegistryStore::writeString(RegistryStore::driverInprocServerKey(), "Default",
                                       build.filePath(found.first())));
    // Points the driver glue at the console's current model name; it is reset to nullptr at the
    // end.
    ASIO_setModelNameSource(&gSystemSetting.CurrentModel);

    Rig rig(false);
    QVERIFY(rig.connectAndSync());
    // Reads the driver's current sample rate and buffer size as "rate/size", so each check
    // compares the driver, not the boxes.
    auto driverState = [] {
        const AudioDeviceRecord &rec = selectedAudioDevice();
        uint32_t id = 0, count = 0;
        uint32_t sizes[kAudioDeviceMaxRates] = {};
        const TUsbAudioAsioInstanceInfo info = ASIO_getInstanceInfo(0, &id);
        return QString("%1/%2").arg(ASIO_getCurrentSampleRate(rec.handle)).arg(ASIO_getBufferSizes(info, sizes, &count));
    };
    QComboBox *rate = rig.ui().ComboBox_SampleRate;
    QComboBox *buffer = rig.ui().ComboBox_BufferSize;
    // Six sample rates are offered after the sync.
    QCOMPARE(rate->count(), 6);
    QCOMPARE(rate->currentText(), QString("48000"));
    QCOMPARE(buffer->currentText(), QString("256"));
    QCOMPARE(driverState(), QString("48000/256"));

    // Refilling passes the first items (44100, 32) through the boxes; none
    // of them reaches the driver.
    rig.console->fillDriverCombos();
    QCOMPARE(driverState(), QString("48000/256"));
    QCOMPARE(rate->currentText(), QString("48000"));

    // A choice the user makes does.
    rate->setCurrentText("96000");
    buffer->setCurrentText("512");
    // Setting the box texts acts like a user choice and must reach the driver, giving "96000/512".
    QCOMPARE(driverState(), QString("96000/512"));

    // Hides the console and undoes the global settings, so later code does not see the bench file
    // or the model-name source.
    rig.console->deal_MainWindowHide();
    ASIO_setModelNameSource(nullptr);
    qunsetenv("PULTRANE_EMULATOR_BENCH");
}

// Compares each model's window geometry and fixed texts in English and in Chinese. Each list holds
// the input heading and the two monitor headings.
void BravikGorvanConsoleTest::formDifferences_data()
{
    QTest::addColumn<bool>("gorvan");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("texts");   // Label_Input, label_Head_OM1, label_Head_OM2
    QTest::newRow("Bravik") << false << "English" << QSize(1010, 660)
                            << QStringList{"Input", "Phone Out", "Phone Out2"};
    QTest::newRow("Bravik, Chinese") << false << "简体中文" << QSize(1010, 660)
                                     << QStringList{"输入", "耳机输出", "耳机输出2"};
    QTest::newRow("Gorvan") << true << "English" << QSize(1122, 660)
                            << QStringList{"Input", "Phone Out1", "Phone Out2"};
    QTest::newRow("Gorvan, Chinese") << true << "简体中文" << QSize(1122, 660)
                                     << QStringList{"输入", "耳机输出1", "耳机输出2"};
}

void BravikGorvanConsoleTest::formDifferences()
{
    QFETCH(bool, gorvan);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);
    // The language is set before the Rig is built, so the form is created in that language.
    gSystemSetting.Language = language;
    Rig rig(gorvan);
    ConsoleForm &ui = rig.ui();
    // Both models share the title "Pultrane", the 880x660 minimum and the fixed height of 660;
    // only the object name and width differ.
    QCOMPARE(rig.console->objectName(), gorvan ? QString("MainWindow_Gorvan") : QString("MainWindow_Bravik"));
    QCOMPARE(rig.console->windowTitle(), QString("Pultrane"));
    QCOMPARE(rig.console->size(), size);
    QCOMPARE(rig.console->minimumSize(), QSize(880, 660));
    QCOMPARE(rig.console->maximumHeight(), 660);
    // Bravik: the mobile input and output; Gorvan: Input and Output strips.
    QCOMPARE(ui.widget_IN2_Mobile != nullptr, !gorvan);
    QCOMPARE(qobject_cast<Output *>(ui.widget_Out_34) != nullptr, gorvan);
    QCOMPARE(qobject_cast<Output_un *>(ui.stackedWidget_OUT34->widget(0)) != nullptr, gorvan);
    // The first load shows each strip's page from the factory link states.
    QCOMPARE(ui.stackedWidget[0]->currentIndex(), 0);
    QCOMPARE(ui.stackedWidget[2]->currentIndex(), 1);
    // Bravik hides inputs 3 and 4 and the second monitor panel; both hide
    // the INST buttons of inputs 3 and 4.
    QCOMPARE(ui.widget_IN3->isHidden(), !gorvan);
    QCOMPARE(ui.widget_IN4->isHidden(), !gorvan);
    QCOMPARE(ui.Frame_OM[1]->isHidden(), !gorvan);
    QVERIFY(ui.widget_IN3->findChild<QPushButton *>("pushButton_INST")->isHidden());
    QVERIFY(!ui.widget_IN1->findChild<QPushButton *>("pushButton_INST")->isHidden());
    // Bravik's monitor knob only follows the device.
    QCOMPARE(ui.widget_OM[0]->getMouseEnabled(), gorvan);
    QCOMPARE(ui.Label_Input->text(), texts[0]);
    QCOMPARE(ui.label_Head_OM[0]->text(), texts[1]);
    QCOMPARE(ui.label_Head_OM[1]->text(), texts[2]);
    QCOMPARE(ui.MixerRoutingA->text(), QString("Mix A"));
    QCOMPARE(ui.label_OUT_Level_OM[0]->text(), QString("Level:  0dBu"));
}

// QTEST_MAIN creates the application object the widgets need and runs every slot above in order.
QTEST_MAIN(BravikGorvanConsoleTest)
#include "BravikGorvanConsoleTest.moc"
