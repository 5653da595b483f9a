// Input strips (Input, InputMobile) on real widgets found by object name.

#include "StripTestSupport.h"
#include "resources/Resources.h"
#include "strips/Balance_big.h"
#include "strips/Input.h"
#include "strips/InputMobile.h"
#include "strips/OverloadLamp.h"
#include "strips/StyleSheets.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QValidator>
#include <QtTest>
#include <memory>

namespace {

// Only the exact string "InputMobile" yields an InputMobile; "Input" and any other string yield an
// Input. The strip is returned as InputStripBase so the shared setters and setGain can be called
// the same way on both kinds.
std::unique_ptr<InputStripBase> makeStrip(const QString &kind)
{
    if (kind == QLatin1String("InputMobile"))
        return std::make_unique<InputMobile>();
    return std::make_unique<Input>();
}

// findChild searches all descendants by object name, so widgets nested in layouts or frames of the
// form are found too. A missing name calls qFatal, which ends the whole test run rather than
// failing one test, so renaming a widget in a form stops everything at once.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("missing child %s", name);
    return c;
}

// Types `text` into the edit and presses Return with the focus in it.
void typeAndReturn(QLineEdit *edit, const QString &text)
{
    // QVERIFY inside this helper returns only from the helper, so when focus cannot be taken the
    // test is marked failed but the caller still goes on to its own checks.
    QVERIFY(StripTestSupport::focus(edit));
    StripTestSupport::typeAndReturn(edit, text);
}

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formsConnectWithoutWarnings();
    void buttonClickEmitsIdOnly_data();
    void buttonClickEmitsIdOnly();
    void buttonSetters_data();
    void buttonSetters();
    void hideINST();

    void knobToGain_data();
    void knobToGain();
    void setGainEcho();
    void setGainClamps();
    void gainEditValidator_data();
    void gainEditValidator();
    void gainEditCommit_data();
    void gainEditCommit();
    void nameEdit();

    void overloadOnNewInput();
    void meterFallsFifteenUpdates();
    void mobileMetersAreIndependent();
    void resetVUMeter();
};

// Runs once before the first test; StripTestSupport::start is paired with StripTestSupport::finish
// in cleanup.
void TestInput::initTestCase()
{
    StripTestSupport::start();
    pultraneInitResources();
}

// Runs after every test function and every data row. Any collected warning text fails that test
// with the text as its message, so a test whose comparisons all passed still fails if the strip
// printed warnings.
void TestInput::cleanup()
{
    const QString warnings = StripTestSupport::finish();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

// Building both forms is the main check here: a warning during construction is caught by cleanup.
// The rest pins the idle state the other tests start from.
void TestInput::formsConnectWithoutWarnings()
{
    Input input;
    InputMobile mobile;
    QCOMPARE(input.objectName(), QString("Input"));
    QCOMPARE(mobile.objectName(), QString("InputMobile"));
    QCOMPARE(child<QLineEdit>(&input, "lineEdit")->text(), QString("IN1"));
    QCOMPARE(child<QLabel>(&input, "lablevolume_num")->text(), QString("-60"));
    // The meter bar holds the level below 0 dB, so 60 is an empty meter and 0 a full one, as
    // meterFallsFifteenUpdates traces.
    QCOMPARE(child<QProgressBar>(&input, "progressBar")->value(), 60);
    QCOMPARE(child<QProgressBar>(&input, "overload_IN")->value(), 0);
    QCOMPARE(input.gain(), 0);
    // The gain knob rests at its bottom, -50, which knobToGain maps to gain 0.
    QCOMPARE(child<Balance_big>(&input, "Gain_knob")->getDefaultValue(), -50);
    QVERIFY(!child<Balance_big>(&input, "Gain_knob")->getDoublePercent());
    QCOMPARE(child<QProgressBar>(&mobile, "progressBar_2")->value(), 60);
    QVERIFY(mobile.maximumSize() == QSize(100, 274));
}

// The expected id is the button's position in the list plus one, so MONI gives 1 and ANTI gives 6.
// The list order must therefore follow the PButton_ID numbering. There are six rows for each of
// the two kinds, twelve in all.
void TestInput::buttonClickEmitsIdOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");

    const QStringList names = {"pushButton_MONI", "pushButton_P48V", "pushButton_INST",
                               "pushButton_SOLO", "pushButton_MUTE", "pushButton_ANTI"};
    for (const char *kind : {"Input", "InputMobile"}) {
        for (int i = 0; i < names.size(); ++i)
            QTest::addRow("%s %s", kind, qPrintable(names[i])) << kind << names[i] << i + 1;
    }
}

void TestInput::buttonClickEmitsIdOnly()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(int, id);

    auto strip = makeStrip(kind);
    strip->show();
    auto *b = child<QPushButton>(strip.get(), qPrintable(button));
    b->show();   // InputMobile hides three of them
    // The style is captured before the click to prove that clicking alone never restyles the
    // button; only the setters in buttonSetters change its look.
    const QString look = b->styleSheet();

    int emitted = 0;
    int got = -1;
    // Each class has its own PButtonClicked signal with its own PButton_ID type, so the connection
    // must be made on the concrete class; qobject_cast picks which one it is.
    if (auto *input = qobject_cast<Input *>(strip.get())) {
        connect(input, &Input::PButtonClicked, this, [&](Input::PButton_ID v) { ++emitted; got = v; });
    } else {
        auto *mobile = qobject_cast<InputMobile *>(strip.get());
        connect(mobile, &InputMobile::PButtonClicked, this, [&](InputMobile::PButton_ID v) { ++emitted; got = v; });
    }
    QTest::mouseClick(b, Qt::LeftButton);
    // Exactly one emission, carrying the button's id and no on/off state.
    QCOMPARE(emitted, 1);
    QCOMPARE(got, id);
    QCOMPARE(b->styleSheet(), look);
}

void TestInput::buttonSetters_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("off");

    QTest::newRow("MONI") << "pushButton_MONI" << StyleSheet_MONI_on << StyleSheet_MONI_off;
    QTest::newRow("P48V") << "pushButton_P48V" << StyleSheet_P48V_on << StyleSheet_P48V_off;
    QTest::newRow("INST") << "pushButton_INST" << StyleSheet_INST_on << StyleSheet_INST_off;
    QTest::newRow("SOLO") << "pushButton_SOLO" << StyleSheet_SOLO_on << StyleSheet_SOLO_off;
    QTest::newRow("MUTE") << "pushButton_MUTE" << StyleSheet_MUTE_on << StyleSheet_MUTE_off;
    QTest::newRow("ANTI") << "pushButton_ANTI" << StyleSheet_ANTI_on << StyleSheet_ANTI_off;
}

void TestInput::buttonSetters()
{
    QFETCH(QString, button);
    QFETCH(QString, on);
    QFETCH(QString, off);

    using Setter = void (InputStripBase::*)(bool);
    // Maps each object name to the base-class setter, so one data row checks both kinds. Every
    // button name used in buttonSetters_data must be a key here.
    static const QHash<QString, Setter> setters = {
        {"pushButton_MONI", &InputStripBase::setMONIEnable}, {"pushButton_P48V", &InputStripBase::setP48VEnable},
        {"pushButton_INST", &InputStripBase::setINSTEnable}, {"pushButton_SOLO", &InputStripBase::setSOLOEnable},
        {"pushButton_MUTE", &InputStripBase::setMUTEEnable}, {"pushButton_ANTI", &InputStripBase::setANTIEnable},
    };
    for (const char *kind : {"Input", "InputMobile"}) {
        auto strip = makeStrip(kind);
        auto *b = child<QPushButton>(strip.get(), qPrintable(button));
        (strip.get()->*setters.value(button))(true);
        QCOMPARE(b->styleSheet(), on);
        (strip.get()->*setters.value(button))(false);
        QCOMPARE(b->styleSheet(), off);
    }
}

// show() is needed because isVisible is false for any widget whose window is not shown. Hiding is
// sticky: setINSTEnable(true) afterwards switches the style to on but does not show the button
// again.
void TestInput::hideINST()
{
    Input input;
    input.show();
    auto *inst = child<QPushButton>(&input, "pushButton_INST");
    QVERIFY(inst->isVisible());
    input.hideINST();
    QVERIFY(!inst->isVisible());
    input.setINSTEnable(true);
    QVERIFY(!inst->isVisible());
    QCOMPARE(inst->styleSheet(), StyleSheet_INST_on);
}

// The knob runs -50..50 and gain 0..20, five knob units per dB, truncated: -46 gives 4/5 = 0, -45
// gives 5/5 = 1, 49 gives 99/5 = 19 and 50 gives 20.
void TestInput::knobToGain_data()
{
    QTest::addColumn<int>("knob");
    QTest::addColumn<int>("gain");

    QTest::newRow("-50") << -50 << 0;
    QTest::newRow("-46") << -46 << 0;
    QTest::newRow("-45") << -45 << 1;
    QTest::newRow("-41") << -41 << 1;
    QTest::newRow("49") << 49 << 19;
    QTest::newRow("50") << 50 << 20;
}

void TestInput::knobToGain()
{
    QFETCH(int, knob);
    QFETCH(int, gain);

    Input input;
    auto *k = child<Balance_big>(&input, "Gain_knob");
    // One knob move must produce exactly one VolumeChanged. The text field always shows a leading
    // "+", even for "+0".
    QSignalSpy spy(&input, &Input::VolumeChanged);
    k->setValue(knob);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), gain);
    QCOMPARE(input.gain(), gain);
    QCOMPARE(child<QLineEdit>(&input, "lablevolume")->text(), QString("+%1").arg(gain));
}

void TestInput::setGainEcho()
{
    for (const char *kind : {"Input", "InputMobile"}) {
        auto strip = makeStrip(kind);
        auto *knob = child<Balance_big>(strip.get(), "Gain_knob");
        strip->setGain(0);    // a new knob stands at 10, where gain 12 puts it
        // The string form of the signal resolves VolumeChanged at run time on whichever concrete
        // strip makeStrip returned, since only a base pointer is at hand.
        QSignalSpy spy(strip.get(), SIGNAL(VolumeChanged(int)));
        strip->setGain(12);
        // Gain 12 puts the knob at 12 * 5 - 50 = 10. Setting the gain from code emits
        // VolumeChanged once, not once more when the knob moves.
        QCOMPARE(knob->getValue(), 10);
        QCOMPARE(child<QLineEdit>(strip.get(), "lablevolume")->text(), QString("+12"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 12);
        // Setting the gain it already has emits nothing.
        strip->setGain(12);
        QCOMPARE(spy.count(), 1);

        // A double click returns the knob to -50: gain 0.
        knob->resize(64, 64);
        QTest::mouseDClick(knob, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
    }
}

// 25 is clamped to 20, which puts the knob at its top, 50, and the one emission carries the
// clamped value. A negative gain is clamped to 0.
void TestInput::setGainClamps()
{
    Input input;
    QSignalSpy spy(&input, &Input::VolumeChanged);
    input.setGain(25);
    QCOMPARE(input.gain(), 20);
    QCOMPARE(child<QLineEdit>(&input, "lablevolume")->text(), QString("+20"));
    QCOMPARE(child<Balance_big>(&input, "Gain_knob")->getValue(), 50);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 20);
    input.setGain(-3);
    QCOMPARE(input.gain(), 0);
    QCOMPARE(child<QLineEdit>(&input, "lablevolume")->text(), QString("+0"));
}

// Accepted texts are 0..20 with an optional leading "+", plus the empty text and a lone "+".
// Leading zeros are refused ("00", "007") although "0" alone is accepted, and so are negative
// numbers and letters.
void TestInput::gainEditValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("plus") << "+" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("+7") << "+7" << true;
    QTest::newRow("19") << "19" << true;
    QTest::newRow("+20") << "+20" << true;
    QTest::newRow("21") << "21" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("007") << "007" << false;
    QTest::newRow("00") << "00" << false;
    QTest::newRow("+21") << "+21" << false;
    QTest::newRow("abc") << "abc" << false;
}

void TestInput::gainEditValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);

    for (const char *kind : {"Input", "InputMobile"}) {
        auto strip = makeStrip(kind);
        const QValidator *v = child<QLineEdit>(strip.get(), "lablevolume")->validator();
        QVERIFY(v);
        // validate takes the text and position by reference and may change them, so a copy keeps
        // the fetched text the same for the second kind.
        QString t = text;
        int pos = t.size();
        QCOMPARE(v->validate(t, pos) == QValidator::Acceptable, acceptable);
        // Refused text must be Invalid rather than Intermediate: QLineEdit drops an Invalid
        // keystroke, while Intermediate text would stay in the field.
        if (!acceptable)
            QCOMPARE(v->validate(t, pos), QValidator::Invalid);
    }
}

// Each row starts at gain 3. An empty entry or a lone "+" keeps gain 3, rewrites the field as "+3"
// and emits nothing; typing the current gain also emits nothing.
void TestInput::gainEditCommit_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gain");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("emits");

    QTest::newRow("7") << 3 << "7" << 7 << "+7" << 1;
    QTest::newRow("+7") << 3 << "+7" << 7 << "+7" << 1;
    QTest::newRow("20") << 3 << "20" << 20 << "+20" << 1;
    QTest::newRow("empty keeps gain") << 3 << "" << 3 << "+3" << 0;
    QTest::newRow("plus keeps gain") << 3 << "+" << 3 << "+3" << 0;
    QTest::newRow("same gain") << 3 << "3" << 3 << "+3" << 0;
}

void TestInput::gainEditCommit()
{
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, gain);
    QFETCH(QString, shown);
    QFETCH(int, emits);

    Input input;
    input.show();
    // The window must be active for the edit to take keyboard focus before typing.
    QVERIFY(QTest::qWaitForWindowActive(&input));
    input.setGain(start);
    auto *edit = child<QLineEdit>(&input, "lablevolume");
    QSignalSpy spy(&input, &Input::VolumeChanged);
    typeAndReturn(edit, typed);
    QCOMPARE(spy.count(), emits);
    if (emits)
        QCOMPARE(spy.at(0).at(0).toInt(), gain);
    QCOMPARE(input.gain(), gain);
    QCOMPARE(edit->text(), shown);
    // After Return the edit gives its focus up.
    QVERIFY(!edit->hasFocus());
}

void TestInput::nameEdit()
{
    Input input;
    input.show();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    auto *name = child<QLineEdit>(&input, "lineEdit");
    // The 15-character limit cuts the typed name while typing: "Kick drum microphone" has 20
    // characters, so only "Kick drum micro" arrives with the signal.
    QCOMPARE(name->maxLength(), 15);
    QCOMPARE(name->contextMenuPolicy(), Qt::NoContextMenu);

    QSignalSpy spy(&input, &Input::savelineEdit);
    typeAndReturn(name, "Kick drum microphone");
    QCOMPARE(spy.count(), 1);    // one Return commits once
    QCOMPARE(spy.at(0).at(0).toString(), QString("Kick drum micro"));

    input.setName("Snare");
    QCOMPARE(name->text(), QString("Snare"));
    input.setNameEditEnabled(false);
    QVERIFY(!name->isEnabled());
}

// The test shows that a level of -100 is handled as an overload: the lamp lights (value 1), the
// bar shows full (0), the peak label reads "-0" followed by a newline in its overload style, and
// the lamp's timer starts with a 5000 ms interval.
void TestInput::overloadOnNewInput()
{
    Input input;
    input.setVUMeter(-100);
    QCOMPARE(child<QProgressBar>(&input, "overload_IN")->value(), 1);
    QCOMPARE(child<QProgressBar>(&input, "progressBar")->value(), 0);
    auto *peak = child<QLabel>(&input, "lablevolume_num");
    QCOMPARE(peak->text(), QString("-0\n"));
    QCOMPARE(peak->styleSheet(), QString("color: rgb(246,72,71);"));
    QVERIFY(input.lamp(0)->timer()->isActive());
    QCOMPARE(input.lamp(0)->timer()->interval(), 5000);

    // The lamp is the console's to switch too, without touching the timer.
    input.setOverload_IN(false);
    QCOMPARE(child<QProgressBar>(&input, "overload_IN")->value(), 0);
    // Clearing the lamp from code leaves the timer running.
    QVERIFY(input.lamp(0)->timer()->isActive());
}

// After a full meter, each -60 update lets the bar fall only 4 dB, so it takes 15 updates to go
// from 0 back to 60. The list holds 60 minus the bar value, the shown level: 56, 52, ... 0.
void TestInput::meterFallsFifteenUpdates()
{
    Input input;
    auto *bar = child<QProgressBar>(&input, "progressBar");
    input.setVUMeter(0);
    QCOMPARE(bar->value(), 0);
    QList<int> shown;
    for (int i = 0; i < 15; ++i) {
        input.setVUMeter(-60);
        shown << 60 - bar->value();
    }
    QCOMPARE(shown, (QList<int>{56, 52, 48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 0}));

    // A level above 0 dB shows a full meter instead of freezing it.
    input.setVUMeter(6);
    // 6 dB shows as 0, a full meter, and the next fall starts from there: -60 then gives 4, as
    // from 0 dB.
    QCOMPARE(bar->value(), 0);
    input.setVUMeter(-60);
    QCOMPARE(bar->value(), 4);
}

// setVUMeter drives the first channel and setVUMeter_2 the second. The overload on the first
// channel leaves overload_IN_2, progressBar_2 and its label at idle.
void TestInput::mobileMetersAreIndependent()
{
    InputMobile mobile;
    mobile.setVUMeter(-100);
    QCOMPARE(child<QProgressBar>(&mobile, "overload_IN")->value(), 1);
    QCOMPARE(child<QProgressBar>(&mobile, "overload_IN_2")->value(), 0);
    QCOMPARE(child<QProgressBar>(&mobile, "progressBar_2")->value(), 60);
    QCOMPARE(child<QLabel>(&mobile, "lablevolume_num_2")->text(), QString("-60"));

    mobile.setVUMeter_2(-8);
    QCOMPARE(child<QProgressBar>(&mobile, "progressBar_2")->value(), 8);
    QCOMPARE(child<QLabel>(&mobile, "lablevolume_num_2")->text(), QString("-8\n"));
    QCOMPARE(child<QLabel>(&mobile, "lablevolume_num_2")->styleSheet(), QString("color: rgb(186,113,68);"));
    // The second channel's update leaves the first bar at 0, as the earlier overload set it.
    QCOMPARE(child<QProgressBar>(&mobile, "progressBar")->value(), 0);

    // Resetting the second meter empties only progressBar_2; the first bar keeps 0.
    mobile.resetVUMeter_2();
    QCOMPARE(child<QProgressBar>(&mobile, "progressBar_2")->value(), 60);
    QCOMPARE(child<QProgressBar>(&mobile, "progressBar")->value(), 0);
}

void TestInput::resetVUMeter()
{
    Input input;
    input.setVUMeter(-100);
    // The reset empties the bar but leaves the overload lamp lit and the peak label unchanged.
    input.resetVUMeter();
    QCOMPARE(child<QProgressBar>(&input, "progressBar")->value(), 60);
    QCOMPARE(child<QProgressBar>(&input, "overload_IN")->value(), 1);
    QCOMPARE(child<QLabel>(&input, "lablevolume_num")->text(), QString("-0\n"));
    // Rises from empty afterwards; the peak restarts from 0.
    input.setVUMeter(-30);
    // -30 shows 30 at once, with no fall limit, and the peak label follows -30 instead of holding
    // -0.
    QCOMPARE(child<QProgressBar>(&input, "progressBar")->value(), 30);
    QCOMPARE(child<QLabel>(&input, "lablevolume_num")->text(), QString("-30\n"));
}

// QTEST_MAIN builds the application and runs the private slots in declaration order. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestInput)
#include "tst_input.moc"
