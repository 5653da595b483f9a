// The Fennic console against the in-process emulated device: the full sync
// written out by hand, the handshake, its input routing and S/PDIF pair, the
// AUX switch, the mobile-device state, solo and link rules on its strips, a
// sweep of hostile reports, and the lost device.
#include "ConsoleTestSupport.h"

#include "app/Globals.h"
#include "consoles/MainWindow_Fennic.h"
#include "consoles/SoloEngine.h"
#include "device/DbTables.h"
#include "device/HidDeviceHolder.h"
#include "device/HidReceiveThread.h"
#include "device/ParmeterIntegration_Fennic.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/LevelMeter.h"
#include "strips/OverloadLamp.h"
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
#include <QFile>
#include <QHBoxLayout>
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

// The Fennic full sync from factory defaults: every pair linked at 0 dB with
// headphone, line and AUX on; sources 7, 7, 8, 9, 10 and 7 (S/PDIF); mixer 1
// ("IN1+2") unlinked and centred, mixers 2 to 6 linked; inputs at 0 dB.
Frames factorySync()
{
    // The 26 frames written out here and what the two helpers append must total 138, the full-sync
    // size that fullSyncFromDefaults pins before comparing.
    Frames v;
    // Odd codes are the headphone, line and AUX enables of output 1+2, and even codes those of the
    // mobile output. outputControls shows this by which code drops to 0 for each button.
    v << CV{0x3701, 1} << CV{0x3703, 1} << CV{0x3705, 1};
    v << CV{0x3702, 1} << CV{0x3704, 1} << CV{0x3706, 1};
    v << CV{0x3502, 0} << CV{0x3602, 0};
    // 0x5C01 is the S/PDIF source, the single frame a source change on that pair sends in
    // outputControls.
    v << CV{0x3501, 7} << CV{0x3601, 7} << CV{0x5701, 8} << CV{0x5801, 9} << CV{0x5901, 10} << CV{0x5C01, 7};
    // kWord is the level sent for an unmuted side at its factory fader. Pulling the S/PDIF fader
    // to 0 sends 0 on 0x5A03/0x5B03 instead.
    for (int code : {0x3103, 0x3203, 0x3303, 0x3403, 0x5103, 0x5203, 0x5303, 0x5403, 0x5503, 0x5603, 0x5A03,
                     0x5B03})
        v << CV{uint16_t(code), kWord};
    appendNewerSetBanks(v, 12, 2);
    appendFactoryInputs(v, 4);
    return v;
}

// findChild returns null when no child is named "lineEdit", and every caller dereferences the
// result, so a strip without the edit crashes the test.
QLineEdit *nameEdit(QWidget *strip)
{
    return strip->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
}

// The lit amount of a pair strip's meter: 0 left input, 2 right input (the
// strips create input and output meter per side, left first).
int pairMeter(QWidget *strip, int index)
{
    // Only direct children are counted, so meters nested deeper cannot shift the 0..3 order. An
    // out-of-range index makes value() return null, which gives -1.
    const QList<LevelMeter *> meters = strip->findChildren<LevelMeter *>(QString(), Qt::FindDirectChildrenOnly);
    return meters.value(index) ? meters.value(index)->position() : -1;
}

// A button's state is visible only through its style sheet, so this compares the whole string
// exactly. A missing button name dereferences null.
bool lit(QWidget *strip, const char *button, const QString &onStyle)
{
    return strip->findChild<QPushButton *>(button)->styleSheet() == onStyle;
}

struct Rig : ConsoleRig<MainWindow_Fennic>
{
    // firstAnswer_data names 0x1101 the connect answer. firstAnswer builds the rig with answer
    // false and supplies its own first answer.
    explicit Rig(bool answer = true) : ConsoleRig("Fennic", 0x1101, answer) { make<MainWindow_Fennic>(); }
    ParmeterIntegration_Fennic &model() { return *console->fennicModel(); }
    ConsoleForm &ui() { return *console->form(); }
};

} // namespace

// Each test function builds its own Rig, so no console or device state carries from one test to
// the next.
class FennicConsoleTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function, so m_dir is entered and
    // left once per test.
    void init();
    void cleanup();

    void fullSyncFromDefaults();
    void firstAnswer_data();
    void firstAnswer();
    void formAndNames();
    void inputReports_data();
    void inputReports();
    void spdifMeters();
    void mobileDevice_data();
    void mobileDevice();
    void outputControls_data();
    void outputControls();
    void solo_data();
    void solo();
    void mixSoloDisplayMatchesRefresh();
    void sendMixSourceIgnoresInvalidMasks();
    void links_data();
    void links();
    void anyReportLeavesConsoleWorking();
    void lostDeviceAndReconnect();
    void workspaceLoadRefreshesAndSyncs();

private:
    ConsoleWorkDir m_dir;
};

void FennicConsoleTest::init()
{
    m_dir.enter();
}

void FennicConsoleTest::cleanup()
{
    m_dir.leave();
}

void FennicConsoleTest::fullSyncFromDefaults()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    const Frames sent = rig.frames();
    const Frames expected = factorySync();
    // The expected list's own size is checked first, so a change in the helpers fails here rather
    // than as a confusing element mismatch.
    QCOMPARE(expected.size(), 138);
    QCOMPARE(sent.size(), expected.size());
    compareFrames(sent, expected);
    // The hidden second monitor panel is drawn as well, and the S/PDIF pair
    // shows its source.
    QCOMPARE(rig.ui().label_OUT_Level_OM[1]->text(), QString("Level:  0dBu"));
    // Output 1+2 and the S/PDIF pair both start from source 7 (0x3501 and 0x5C01 in the factory
    // sync), so their source buttons read the same.
    QCOMPARE(rig.ui().widget_Out_56->findChild<QToolButton *>()->text(),
             rig.ui().widget_Out_12->findChild<QToolButton *>()->text());
    QVERIFY(rig.console->isVisible());
}

void FennicConsoleTest::firstAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("connected");
    QTest::newRow("connect answer 0x1101") << 0x1101 << true;
    QTest::newRow("store answer 0x1105") << 0x1105 << true;
    QTest::newRow("software version 0x1202") << 0x1202 << true;
    // Only the three codes above count as a first answer. A stray report such as this one or a
    // meter leaves the console unconnected.
    QTest::newRow("0x1301") << 0x1301 << false;
    QTest::newRow("a meter") << 0x2104 << false;
}

void FennicConsoleTest::firstAnswer()
{
    QFETCH(int, code);
    QFETCH(bool, connected);
    Rig rig(false);
    // 138 is the same full-sync frame count used throughout this test.
    rig.firstAnswer({code}, 0x00010002, connected, 138, p48vOfInput1(rig));
}

void FennicConsoleTest::formAndNames()
{
    Rig rig;
    ConsoleForm &ui = rig.ui();
    // Inputs left to right: IN1, IN3, the mobile IN2, then the hidden IN4.
    QHBoxLayout *row = ui.horizontalLayout;
    // The strips' order in the layout differs from their channel numbers: widget_IN3 sits before
    // the mobile widget_IN2.
    QVERIFY(row->indexOf(ui.widget_IN1) < row->indexOf(ui.widget_IN3));
    QVERIFY(row->indexOf(ui.widget_IN3) < row->indexOf(ui.widget_IN2));
    QVERIFY(row->indexOf(ui.widget_IN2) < row->indexOf(ui.widget_IN4));
    QVERIFY(ui.widget_IN2_Mobile);
    QVERIFY(ui.widget_IN4->isHidden());
    QVERIFY(!ui.widget_IN3->isHidden());
    QVERIFY(ui.Frame_OM[1]->isHidden());
    // Re-emitting the workspace signal redraws the strips from the model, which fills the name
    // edits checked below.
    emit ui.Widget_Workspace->UpdataJson_signal();
    QCOMPARE(nameEdit(ui.widget_IN1)->text(), QString("IN 1"));
    // Channel 3's strip is labelled "IN 2" on screen, so its names and index do not match.
    QCOMPARE(nameEdit(ui.widget_IN3)->text(), QString("IN 2"));
    QCOMPARE(nameEdit(ui.widget_Mixer[0])->text(), QString("IN1+2"));
    QCOMPARE(nameEdit(ui.widget_Out_56)->text(), QString("S/PDIF OUT"));
    // Output 1+2 shows AUX and reads "TRS"; the mobile output does not.
    QVERIFY(!ui.widget_Out_12->findChild<QPushButton *>("pushButton_AUX")->isHidden());
    QCOMPARE(ui.widget_Out_12->findChild<QPushButton *>("pushButton_LINEOUT")->text(), QString("TRS"));
    // An empty name falls back to the Fennic defaults.
    emit ui.widget_IN3->savelineEdit(QString());
    QCOMPARE(rig.model().INParmeter_3.INParmeter_text, QString("IN 2"));
    emit ui.widget_Out_56_un->savelineEdit(QString());
    QCOMPARE(rig.model().OUTParmeter_6.OUTParmeter_text, QString("S/PDIF OUT"));
    QCOMPARE(nameEdit(ui.widget_Out_56)->text(), QString("S/PDIF OUT"));
    // widget_Mixerlink[1] is mixer 2, whose default name is the mobile input's.
    emit ui.widget_Mixerlink[1]->savelineEdit(QString());
    QCOMPARE(rig.model().MixSaveC.MixParmeter_2.MIXParmeter_text, QString("Mobile IN"));
}

void FennicConsoleTest::inputReports_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("mixer1Linked");
    // Where the level shows: "in1", "in3", "in2l", "in2r" (input strips) and
    // "m1l", "m1r", "m1link-l", "m1link-r", "m2link-l", "m2link-r" (mixer inputs).
    QTest::addColumn<QStringList>("moved");
    QTest::newRow("0x2104: IN1 and mixer 1 left") << 0x2104 << false << QStringList{"in1", "m1l"};
    QTest::newRow("0x2304: IN3 and mixer 1 right") << 0x2304 << false << QStringList{"in3", "m1r"};
    QTest::newRow("0x2204: mobile left and mixer 2 left") << 0x2204 << false << QStringList{"in2l", "m2link-l"};
    QTest::newRow("0x2404: mobile right and mixer 2 right") << 0x2404 << false << QStringList{"in2r", "m2link-r"};
    // Once mixer 1 is linked, its input level moves the linked strip's meter instead of the
    // unlinked one's.
    QTest::newRow("linked mixer 1 takes 0x2104") << 0x2104 << true << QStringList{"in1", "m1link-l"};
    QTest::newRow("linked mixer 1 takes 0x2304") << 0x2304 << true << QStringList{"in3", "m1link-r"};
}

void FennicConsoleTest::inputReports()
{
    QFETCH(int, code);
    QFETCH(bool, mixer1Linked);
    QFETCH(QStringList, moved);
    Rig rig;
    QVERIFY(rig.connectAndSync());
    ConsoleForm &ui = rig.ui();
    // Factory state leaves mixer 1 unlinked, so one LinkSignal links it.
    if (mixer1Linked)
        emit ui.widget_Mixer[0]->LinkSignal();
    // All twelve meters are sampled, including m2l and m2r that no row expects to move, so a level
    // landing on an extra strip shows up in changed.
    auto positions = [&ui]() {
        QMap<QString, int> p;
        p["in1"] = ui.widget_IN1->meter(0)->position();
        p["in3"] = ui.widget_IN3->meter(0)->position();
        p["in2l"] = ui.widget_IN2_Mobile->meter(0)->position();
        p["in2r"] = ui.widget_IN2_Mobile->meter(1)->position();
        p["m1l"] = pairMeter(ui.widget_Mixer[0], 0);
        p["m1r"] = pairMeter(ui.widget_Mixer[0], 2);
        p["m1link-l"] = pairMeter(ui.widget_Mixerlink[0], 0);
        p["m1link-r"] = pairMeter(ui.widget_Mixerlink[0], 2);
        p["m2link-l"] = pairMeter(ui.widget_Mixerlink[1], 0);
        p["m2link-r"] = pairMeter(ui.widget_Mixerlink[1], 2);
        p["m2l"] = pairMeter(ui.widget_Mixer[1], 0);
        p["m2r"] = pairMeter(ui.widget_Mixer[1], 2);
        return p;
    };
    const QMap<QString, int> before = positions();
    rig.hid.injectReport(uint16_t(code), -100);   // -10 dB
    rig.hid.injectReport(0x1104, 7);               // reports arrive in order
    // Reports are handled in arrival order, so seeing brightness 7 proves the level report before
    // it has been processed.
    QTRY_COMPARE_WITH_TIMEOUT(int(gBrightness), 7, bound(2000));
    const QMap<QString, int> after = positions();
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.value() != before.value(it.key()))
            changed << it.key();
    // changed comes out in QMap key order, which is sorted, so moved is sorted for the comparison
    // to hold.
    moved.sort();
    QCOMPARE(changed, moved);
}

void FennicConsoleTest::spdifMeters()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    ConsoleForm &ui = rig.ui();
    // Levels are in tenths of a dB, as the existing comment on the input test shows: -100 is -10
    // dB and -200 is -20 dB.
    rig.hid.injectReport(0x5A02, -100);
    rig.hid.injectReport(0x5B02, -200);
    // Switches of input 4 change nothing; the brightness report marks the end.
    rig.hid.injectReport(0x2401, 1);
    rig.hid.injectReport(0x2402, 1);
    rig.hid.injectReport(0x1104, 5);
    QTRY_COMPARE_WITH_TIMEOUT(int(gBrightness), 5, bound(2000));
    // The S/PDIF levels must show on both the linked and the unlinked strip of the pair, since
    // either may be on screen.
    for (QWidget *s : {ui.widget_Out_56, ui.widget_Out_56_un}) {
        QVERIFY(pairMeter(s, 0) > 0);
        QVERIFY(pairMeter(s, 2) > 0);
        QVERIFY(pairMeter(s, 0) > pairMeter(s, 2));   // -10 dB left, -20 dB right
    }
    // The same levels must not reach loopback 5/6.
    QCOMPARE(pairMeter(ui.Loopback56, 0), 0);
    QCOMPARE(int(rig.model().INParmeter_4.MONIEnable), 0);
    QCOMPARE(int(rig.model().INParmeter_4.P48VEnable), 0);
    // A P48V report of channel 3 reaches input 3.
    rig.hid.injectReport(0x2302, 1);
    // QTRY polls because the report is handled on the receive path, not synchronously.
    QTRY_COMPARE(int(rig.model().INParmeter_3.P48VEnable), 1);
}

void FennicConsoleTest::mobileDevice_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("absent");
    QTest::newRow("English") << "English" << "Disconnected";
    // The text shown for an absent mobile device follows the UI language.
    QTest::newRow("Chinese") << QString::fromUtf8("简体中文") << QString::fromUtf8("未连接");
}

void FennicConsoleTest::mobileDevice()
{
    QFETCH(QString, language);
    QFETCH(QString, absent);
    // The language is set before the rig is built, and it is a global, so each data row starts the
    // console under its own language.
    gSystemSetting.Language = language;
    Rig rig;
    QVERIFY(rig.connectAndSync());
    ConsoleForm &ui = rig.ui();
    emit ui.Widget_Workspace->UpdataJson_signal();
    // These five strips belong to the mobile device: its input, mixer 2 in both forms and output
    // 3+4 in both forms.
    const QList<QWidget *> mobile = {ui.widget_IN2, ui.widget_Mixer[1], ui.widget_Mixerlink[1], ui.widget_Out_34,
                                     ui.widget_Out_34_un};
    for (QWidget *s : mobile) {
        QCOMPARE(nameEdit(s)->text(), absent);
        QVERIFY(!nameEdit(s)->isEnabled());
    }
    // Only the mobile strips lose name editing; an ordinary input stays editable.
    QVERIFY(nameEdit(ui.widget_IN3)->isEnabled());
    // 0x1106 with 1 reports the mobile device present, and the real names return; with 0, as
    // below, the absent text comes back.
    rig.hid.injectReport(0x1106, 1);
    QTRY_COMPARE(nameEdit(ui.widget_IN2)->text(), QString("Mobile IN"));
    QCOMPARE(nameEdit(ui.widget_Mixerlink[1])->text(), QString("Mobile IN"));
    QCOMPARE(nameEdit(ui.widget_Out_34_un)->text(), QString("Mobile OUT"));
    for (QWidget *s : mobile)
        QVERIFY(nameEdit(s)->isEnabled());
    rig.hid.injectReport(0x1106, 0);
    QTRY_COMPARE(nameEdit(ui.widget_Out_34)->text(), absent);
    // The model keeps the stored name while the display shows the absent text.
    QCOMPARE(rig.model().OUTParmeter_2.OUTParmeter_text, QString("Mobile OUT"));
    // The buttons of the absent strips keep working.
    rig.hid.clearFrames();
    emit ui.widget_Out_34_un->PButtonClicked(PButtonID_MUTE_L);
    // Muting the left side of output 3+4 sends 0 on its left level and keeps kWord on the right.
    QCOMPARE(rig.frames(), (Frames{{0x3303, 0}, {0x3403, kWord}}));
}

void FennicConsoleTest::outputControls_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Frames>("frames");
    const int w = kWord;
    // Factory state: HP, LINEOUT and AUX on, every pair at 0 dB and unmuted.
    QTest::newRow("AUX on output 1+2: three enables, then levels")
        << "aux-out12" << Frames{{0x3701, 1}, {0x3703, 1}, {0x3705, 0}, {0x3103, w}, {0x3203, w}};
    // HP on the mobile output clears 0x3702 while its AUX enable 0x3706 stays 1.
    QTest::newRow("HP on the mobile output: its enables and 0x3706")
        << "hp-out34" << Frames{{0x3702, 0}, {0x3704, 1}, {0x3706, 1}, {0x3303, w}, {0x3403, w}};
    // The mobile output has no AUX to switch: the model keeps AUXEnable at 1 and only the levels
    // go out.
    QTest::newRow("AUX id on the mobile output only resends its levels")
        << "aux-out34" << Frames{{0x3303, w}, {0x3403, w}};
    QTest::newRow("LINEOUT on output 1+2 in the TRS look")
        << "lineout-out12" << Frames{{0x3701, 1}, {0x3703, 0}, {0x3705, 1}, {0x3103, w}, {0x3203, w}};
    QTest::newRow("S/PDIF source") << "source-spdif" << Frames{{0x5C01, 12}};
    QTest::newRow("S/PDIF fader") << "fader-spdif" << Frames{{0x5A03, 0}, {0x5B03, 0}};
}

void FennicConsoleTest::outputControls()
{
    QFETCH(QString, action);
    Rig rig;
    ConsoleForm &ui = rig.ui();
    ParmeterIntegration_Fennic &m = rig.model();
    // Clearing first means the comparison sees only the frames the action sends.
    rig.hid.clearFrames();
    if (action == "aux-out12") {
        emit ui.widget_Out_12->PButtonClicked(PButtonID_AUX);
        QCOMPARE(int(m.OUTParmeter_1.AUXEnable), 0);
        QCOMPARE(ui.widget_Out_12->findChild<QPushButton *>("pushButton_AUX")->styleSheet(), StyleSheet_AUX_off);
        // The linked and unlinked strips of one pair must agree on the AUX look.
        QCOMPARE(ui.widget_Out_12_un->findChild<QPushButton *>("pushButton_AUX")->styleSheet(), StyleSheet_AUX_off);
    } else if (action == "hp-out34") {
        emit ui.widget_Out_34_un->PButtonClicked(PButtonID_HP);
        QCOMPARE(int(m.OUTParmeter_2.HPEnable), 0);
    } else if (action == "aux-out34") {
        emit ui.widget_Out_34->PButtonClicked(PButtonID_AUX);
        QCOMPARE(int(m.OUTParmeter_2.AUXEnable), 1);
    } else if (action == "lineout-out12") {
        emit ui.widget_Out_12_un->PButtonClicked(PButtonID_LINEOUT);
        // With the TRS look, a switched-off LINEOUT uses the AUX-off style.
        QCOMPARE(ui.widget_Out_12->findChild<QPushButton *>("pushButton_LINEOUT")->styleSheet(), StyleSheet_AUX_off);
    } else if (action == "source-spdif") {
        emit ui.widget_Out_56_un->OutChannelClicked_Gorvan(OUTmode_type_Gorvan(12));
        QCOMPARE(m.OUTParmeter_6.ChannelOUT_mode, 12);
        QCOMPARE(ui.widget_Out_56->findChild<QToolButton *>()->text(),
                 ui.widget_Out_56_un->findChild<QToolButton *>()->text());
    } else if (action == "fader-spdif") {
        emit ui.widget_Out_56->VolumeChanged(Pusgbar_ID::Slider_LR, 0);
        // Slider_LR moves both sides, so the right volume follows to 0 too.
        QCOMPARE(m.OUTParmeter_6.OUT_volume_R, 0);
    }
    QTEST(rig.frames(), "frames");
}

void FennicConsoleTest::solo_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<Frames>("frames");
    const int w = kWord;
    // Input n is bit n-1 whatever its place on screen: I3 is the strip
    // labelled "IN 2", I2 the mobile input.
    QTest::newRow("solo IN3 silences the others")
        << "I3:S" << Frames{{0x2105, 0}, {0x2205, 0}, {0x2305, w}, {0x2405, 0}};
    QTest::newRow("solo the mobile input") << "I2:S" << Frames{{0x2105, 0}, {0x2205, w}, {0x2305, 0}, {0x2405, 0}};
    // Without solo, MUTE sends only the pressed input's own frame.
    QTest::newRow("MUTE on IN3 outside solo") << "I3:M" << Frames{{0x2305, 0}};
    QTest::newRow("MUTE on the mobile input outside solo") << "I2:M" << Frames{{0x2205, 0}};
    // I1 is soloed, then muted. That leaves solo, so I1 stays at 0 and the other three return to
    // kWord.
    QTest::newRow("leave with MUTE on the last soloed input")
        << "I1:S I1:M" << Frames{{0x2105, 0}, {0x2205, w}, {0x2305, w}, {0x2405, w}};
    // Mixer k left is source 2k-1 of the bank shown. Soloing mixer 6 left
    // (unlinked, so centred) sends all twelve sources of Mix A, only source 11
    // audible.
    Frames all;
    for (int src = 1; src <= 12; ++src) {
        const int v = src == 11 ? kMixHalf : 0;
        all << CV{uint16_t(0x6100 | src), v} << CV{uint16_t(0x6200 | src), v};
    }
    QTest::newRow("mixer 6 left solo enters with all twelve") << "U6 X6:SL" << all;
    // Bank 2 uses the 0x65/0x66 pair, and mixer 4 left is source 2*4-1 = 7. This gives 0x6507 at
    // 100 * mixWord(80) on the left and 0x6607 at 0 on the right.
    QTest::newRow("mixer 4 fader on Mix C") << "B2 X4:F" << Frames{{0x6507, 100 * mixWord(80)}, {0x6607, 0}};
}

void FennicConsoleTest::solo()
{
    QFETCH(QString, press);
    Rig rig;
    ConsoleForm &ui = rig.ui();
    // The array is indexed by channel number, not screen order, so I2 is the mobile strip.
    InputStripBase *inputs[4] = {ui.widget_IN1, ui.widget_IN2, ui.widget_IN3, ui.widget_IN4};
    const QStringList steps = press.split(' ');
    for (const QString &step : steps) {
        // Frames are cleared before the final step, so only its frames reach QTEST.
        if (step == steps.last())
            rig.hid.clearFrames();
        // Only one digit is read, so n runs from 1 to 9.
        const int n = step.mid(1, 1).toInt();
        const QString what = step.section(':', 1);
        if (step[0] == 'B') {
            rig.console->onComboxSelect(n);
        } else if (step[0] == 'U') {
            emit ui.widget_Mixerlink[n - 1]->LinkSignal();
        } else if (step[0] == 'I') {
            const int id = what == "S" ? Input::PButtonID_SOLO : Input::PButtonID_MUTE;
            // The mobile input's signal takes its own enum type, so it is told apart with
            // qobject_cast. Every other strip is an Input.
            if (auto *mobile = qobject_cast<InputMobile *>(inputs[n - 1]))
                emit mobile->PButtonClicked(InputMobile::PButton_ID(id));
            else
                emit static_cast<Input *>(inputs[n - 1])->PButtonClicked(Input::PButton_ID(id));
        } else if (what == "SL") {
            emit ui.widget_Mixer[n - 1]->PButtonClicked(PButtonID_SOLO_L);
            // Soloing mixer n left lights its SOLO_L, mutes its right side and shows linked mixer
            // 1 as muted.
            QVERIFY(lit(ui.widget_Mixer[n - 1], "pushButton_SOLO_L", StyleSheet_SOLO_on));
            QVERIFY(lit(ui.widget_Mixer[n - 1], "pushButton_MUTE_R", StyleSheet_MUTE_on));
            QVERIFY(lit(ui.widget_Mixerlink[0], "pushButton_MUTE", StyleSheet_MUTE_on));
        } else if (what == "F") {
            emit ui.widget_Mixerlink[n - 1]->VolumeChanged(Pusgbar_ID::Slider_L, 80);
            // With bank 2 selected, the fader lands in MixSaveC rather than the live mixer
            // parameters.
            QCOMPARE(rig.model().MixSaveC.MixParmeter_4.Mix_volume_L, 80);
        }
    }
    QTEST(rig.frames(), "frames");
}

// Leaving mix solo by MUTE on the last soloed side shows on the linked strips
// what a refresh shows afterwards.
void FennicConsoleTest::mixSoloDisplayMatchesRefresh()
{
    Rig rig;
    ConsoleForm &ui = rig.ui();
    // Mixer 3 linked with only its right side muted; mixer 5 unlinked, its left soloed.
    rig.model().MixParmeter_3.MUTEEnable_R = 1;
    // Mixer 5 is linked at factory, so this unlinks it.
    emit ui.widget_Mixerlink[4]->LinkSignal();
    emit ui.widget_Mixer[4]->PButtonClicked(PButtonID_SOLO_L);
    emit ui.widget_Mixer[4]->PButtonClicked(PButtonID_MUTE_L);   // leaves solo, mutes mixer 5 left
    QCOMPARE(int(rig.model().MIX_solo_enable), 0);
    QCOMPARE(int(rig.model().MixParmeter_5.MUTEEnable_L), 1);
    QVERIFY(lit(ui.widget_Mixer[4], "pushButton_MUTE_L", StyleSheet_MUTE_on));
    QVERIFY(!lit(ui.widget_Mixer[4], "pushButton_SOLO_L", StyleSheet_SOLO_on));
    // The string is 18 characters: six linked MUTE lamps, then the left and right MUTE lamps of
    // each of the six unlinked strips.
    auto looks = [&ui]() {
        QString s;
        for (int k = 0; k < 6; ++k)
            s += lit(ui.widget_Mixerlink[k], "pushButton_MUTE", StyleSheet_MUTE_on) ? '1' : '0';
        for (int k = 0; k < 6; ++k) {
            s += lit(ui.widget_Mixer[k], "pushButton_MUTE_L", StyleSheet_MUTE_on) ? '1' : '0';
            s += lit(ui.widget_Mixer[k], "pushButton_MUTE_R", StyleSheet_MUTE_on) ? '1' : '0';
        }
        return s;
    };
    const QString afterAction = looks();
    // refreshAllStrips redraws everything from the model, so equal strings mean the action drew
    // what the model holds.
    rig.console->refreshAllStrips();
    QCOMPARE(afterAction, looks());
    // Mixer 3's right side is muted but its left is not, and the linked lamp stays dark.
    QVERIFY(!lit(ui.widget_Mixerlink[2], "pushButton_MUTE", StyleSheet_MUTE_on));   // left flag rules
}

void FennicConsoleTest::sendMixSourceIgnoresInvalidMasks()
{
    Rig rig;
    rig.hid.clearFrames();
    // None of these masks sends anything: zero, two bits set (3, 0x0C00), bit 12 (4096) past the
    // twelve sources, 0x8000 and -1.
    for (int bits : {0, 3, 0x0C00, 4096, 0x8000, -1})
        rig.console->sendMixSource(bits);
    rig.model().Mixer_main = 4;
    // With Mixer_main at 4, even a single-bit mask sends nothing.
    rig.console->sendMixSource(1);
    QVERIFY(rig.frames().isEmpty());
    rig.model().Mixer_main = 3;
    rig.console->sendMixSource(2048);
    // Bit k-1 is source k, so 2048 is source 12, the right side of mixer 6. Bank 3 uses 0x67/0x68,
    // so the left gets 0 and the right kMixFull.
    QCOMPARE(rig.frames(), (Frames{{0x670C, 0}, {0x680C, kMixFull}}));
}

void FennicConsoleTest::links_data()
{
    QTest::addColumn<QString>("scene");
    QTest::newRow("S/PDIF pair unlinks and links at the lower fader") << "spdif";
    QTest::newRow("mixer 1 links at the lower fader with pans 100") << "mixer1";
}

void FennicConsoleTest::links()
{
    QFETCH(QString, scene);
    Rig rig;
    ConsoleForm &ui = rig.ui();
    if (scene == "spdif") {
        rig.hid.clearFrames();
        emit ui.widget_Out_56->LinkSignal();
        // The S/PDIF pair starts linked, so this unlinks it. Page 0 of the stack is the unlinked
        // view, and both levels are resent.
        QCOMPARE(ui.stackedWidget_OUT56->currentIndex(), 0);
        QCOMPARE(rig.frames(), (Frames{{0x5A03, kWord}, {0x5B03, kWord}}));
        emit ui.widget_Out_56_un->VolumeChanged(Pusgbar_ID::Slider_R, 60);
        emit ui.widget_Out_56_un->PButtonClicked(PButtonID_MUTE_L);
        rig.hid.clearFrames();
        // Relinking keeps the lower fader: the right side's 60 becomes the left volume. The left
        // mute spreads to the right, so both levels go out as 0.
        emit ui.widget_Out_56_un->LinkSignal();
        QCOMPARE(ui.stackedWidget_OUT56->currentIndex(), 1);
        QCOMPARE(rig.model().OUTParmeter_6.OUT_volume_L, 60);
        QCOMPARE(int(rig.model().OUTParmeter_6.MUTEEnable_R), 1);
        QVERIFY(lit(ui.widget_Out_56, "pushButton_MUTE", StyleSheet_MUTE_on));
        QCOMPARE(rig.frames(), (Frames{{0x5A03, 0}, {0x5B03, 0}}));
    } else {
        emit ui.widget_Mixer[0]->VolumeChanged(Pusgbar_ID::Slider_L, 90);
        emit ui.widget_Mixer[0]->VolumeChanged(Pusgbar_ID::Slider_R, 60);
        rig.hid.clearFrames();
        emit ui.widget_Mixer[0]->LinkSignal();
        QCOMPARE(ui.stackedWidget[0]->currentIndex(), 1);
        // Left was 90 and right 60, so linking takes 60 for both sides.
        QCOMPARE(rig.model().MixParmeter_1.Mix_volume_L, 60);
        // Pans of 100 put source 1 only on the left bus (0x6101) and source 2 only on the right
        // (0x6202), at 100 * mixWord(60).
        QCOMPARE(rig.frames(), (Frames{{0x6101, 100 * mixWord(60)}, {0x6201, 0}, {0x6102, 0},
                                        {0x6202, 100 * mixWord(60)}}));
    }
}

// The device is outside our control: a sweep over every group and channel
// with the low parameters and extreme values must neither crash the console
// nor stop it from handling the next ordinary report.
void FennicConsoleTest::anyReportLeavesConsoleWorking()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    sweepNewerSetReports(*rig.console, rig.hid);
    rig.hid.clearFrames();
    emit rig.ui().widget_Out_56->VolumeChanged(Pusgbar_ID::Slider_LR, 90);
    // The expected levels come from the model, so whatever state the sweep left behind, the fader
    // move must still send both S/PDIF frames.
    QCOMPARE(rig.frames(), (Frames{{0x5A03, rig.model().OUTParmeter_6.OUT_State_L},
                                   {0x5B03, rig.model().OUTParmeter_6.OUT_State_R}}));
}

void FennicConsoleTest::lostDeviceAndReconnect()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    const Frames first = rig.frames();
    QCOMPARE(first.size(), 138);
    rig.loseDevice();
    // Losing the device has written the settings file, which names the Fennic workspace last
    // opened.
    QFile settings("sound_card_workspace_file.VXconfig");
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("LastWorkspaceOpened_Fennic"));

    rig.hideStopped();

    QVERIFY(rig.plugInAndSync());
    // After replugging, the console sends exactly the first sync again, frame for frame.
    QCOMPARE(rig.frames(), first);
}

// A loaded workspace (here: values put straight into the model) is drawn on
// every strip, S/PDIF pair and AUX lamp included, and sent in one full sync.
void FennicConsoleTest::workspaceLoadRefreshesAndSyncs()
{
    Rig rig;
    QVERIFY(rig.connectAndSync());
    ConsoleForm &ui = rig.ui();
    const QString before = ui.widget_Out_56->findChild<QToolButton *>()->text();
    // These values change the S/PDIF source, unlink the pair and turn AUX off on output 1+2, all
    // in the model only.
    rig.model().OUTParmeter_6.ChannelOUT_mode = 12;
    rig.model().OUTParmeter_6.LinkEnable = 0;
    rig.model().OUTParmeter_1.AUXEnable = 0;
    rig.hid.clearFrames();
    emit ui.Widget_Workspace->UpdataJson_signal();
    // Page 0 is the unlinked view, as in links, so the redraw followed LinkEnable.
    QCOMPARE(ui.stackedWidget_OUT56->currentIndex(), 0);
    QVERIFY(ui.widget_Out_56_un->findChild<QToolButton *>()->text() != before);
    QCOMPARE(ui.widget_Out_12->findChild<QPushButton *>("pushButton_AUX")->styleSheet(), StyleSheet_AUX_off);
    const Frames sent = rig.frames();
    // The load produces one full sync of the same 138 frames, carrying the new source and the AUX
    // enables at 0.
    QCOMPARE(sent.size(), 138);
    QVERIFY(sent.contains(CV{0x5C01, 12}));
    QVERIFY(sent.contains(CV{0x3705, 0}));
    QVERIFY(sent.contains(CV{0x3706, 0}));
}

// QTEST_MAIN creates the application and runs every private slot in declaration order, calling
// init and cleanup around each.
QTEST_MAIN(FennicConsoleTest)
#include "FennicConsoleTest.moc"
