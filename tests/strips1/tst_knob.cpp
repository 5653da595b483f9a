// Painted knobs Balance and Balance_big: value rules, mouse, wheel, ticks.

#include "strips/Balance.h"
#include "strips/Balance_big.h"

#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

namespace {

// Only the exact string "Balance" yields a Balance; any other string yields a Balance_big.
std::unique_ptr<Knob> makeKnob(const QString &kind)
{
    if (kind == QLatin1String("Balance"))
        return std::make_unique<Balance>();
    return std::make_unique<Balance_big>();
}

// Builds a vertical wheel event at the widget's centre with angle delta (0, delta), where 120 is
// one standard notch. sendEvent delivers it synchronously, so the knob needs no window or focus.
void wheel(QWidget *w, int delta)
{
    const QPoint pos(w->width() / 2, w->height() / 2);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// The event lists LeftButton among the held buttons, so the knob sees a drag. It is sent straight
// to the widget, which needs no window.
void move(QWidget *w, QPoint pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestKnob : public QObject
{
    Q_OBJECT

private slots:
    void newKnobShowsTen();
    void setValue_data();
    void setValue();
    void setValueDouble_data();
    void setValueDouble();
    void invalidRangesAreIgnored();
    void wheel_data();
    void wheel();
    void dragIsMeasuredFromCentre_data();
    void dragIsMeasuredFromCentre();
    void dragWithZeroSpeedAtCentreKeepsValue();
    void doubleClickRestoresDefault();
    void disabledMouseIsInert();
    void bipolarTicks_data();
    void bipolarTicks();
    void unipolarTicks();
    void paintsWithoutCrash();
};

// Adds only the kind column; each data function adds its own columns and rows after it.
static void addKinds()
{
    QTest::addColumn<QString>("kind");
}

// A fresh knob of either kind starts at 10 with default 0 and a 200x200 size hint.
void TestKnob::newKnobShowsTen()
{
    for (const char *kind : {"Balance", "Balance_big"}) {
        auto knob = makeKnob(kind);
        QCOMPARE(knob->getValue(), 10);
        QCOMPARE(knob->getDefaultValue(), 0);
        QCOMPARE(knob->sizeHint(), QSize(200, 200));
    }
}

// Values are held in -50..50: 60 is stored as 50 and -70 as -50. Setting the value already held
// emits nothing.
void TestKnob::setValue_data()
{
    addKinds();
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("arg");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("emits");

    for (const char *kind : {"Balance", "Balance_big"}) {
        QTest::addRow("%s clamp high", kind) << kind << 50 << 60 << 50 << 1;
        QTest::addRow("%s same value", kind) << kind << 50 << 50 << 50 << 0;
        QTest::addRow("%s clamp low", kind) << kind << 0 << -70 << -50 << 1;
        QTest::addRow("%s ordinary", kind) << kind << 0 << 17 << 17 << 1;
    }
}

void TestKnob::setValue()
{
    QFETCH(QString, kind);
    QFETCH(int, start);
    QFETCH(int, arg);
    QFETCH(int, stored);
    QFETCH(int, emits);

    auto knob = makeKnob(kind);
    knob->setValue(start);
    QSignalSpy spy(knob.get(), &Knob::valueChanged);
    knob->setValue(arg);
    QCOMPARE(knob->getValue(), stored);
    QCOMPARE(spy.count(), emits);
    if (emits)
        QCOMPARE(spy.at(0).at(0).toInt(), stored);
}

// Doubles are truncated toward zero (17.9 gives 17, -17.9 gives -17). Values far outside the int
// range and infinity are clamped to the range ends. NaN is ignored, keeping 5 with no emission,
// and 50.5 at 50 truncates to 50, so nothing is emitted.
void TestKnob::setValueDouble_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("arg");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("emits");

    QTest::newRow("truncates up") << 0 << 17.9 << 17 << 1;
    QTest::newRow("truncates down") << 0 << -17.9 << -17 << 1;
    QTest::newRow("fraction above top") << 50 << 50.5 << 50 << 0;
    QTest::newRow("far above int range") << 0 << 1e12 << 50 << 1;
    QTest::newRow("far below int range") << 0 << -1e12 << -50 << 1;
    QTest::newRow("infinity") << 0 << qInf() << 50 << 1;
    QTest::newRow("NaN") << 5 << qQNaN() << 5 << 0;
}

void TestKnob::setValueDouble()
{
    QFETCH(int, start);
    QFETCH(double, arg);
    QFETCH(int, stored);
    QFETCH(int, emits);

    Balance knob;
    knob.setValue(start);
    QSignalSpy spy(&knob, &Knob::valueChanged);
    knob.setValue(arg);
    QCOMPARE(knob.getValue(), stored);
    QCOMPARE(spy.count(), emits);
}

void TestKnob::invalidRangesAreIgnored()
{
    Balance knob;
    // A range with min equal to or above max is ignored, as are a min above the current max and a
    // max below the current min, so the range stays -50..50.
    knob.setRange(10, 10);
    knob.setRange(20, 10);
    knob.setMinValue(60.0);
    knob.setMaxValue(-60.0);
    QCOMPARE(knob.getMinValue(), -50.0);
    QCOMPARE(knob.getMaxValue(), 50.0);
    knob.setStep(0);     // would divide by zero when painting
    QCOMPARE(knob.getStep(), 40);
}

// One 120 notch is 5 units, scaled by delta: 48 gives 48 * 5 / 120 = 2, while 20 gives under 1 and
// changes nothing. A step that would carry the value from an end across the centre is dropped:
// from -50, 1320 is 11 notches, 55 units, which would land at 5, so the value stays at -50.
void TestKnob::wheel_data()
{
    addKinds();
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("emits");

    for (const char *kind : {"Balance", "Balance_big"}) {
        QTest::addRow("%s notch up clamps", kind) << kind << 48 << 120 << 50 << 1;
        QTest::addRow("%s notch at top", kind) << kind << 50 << 120 << 50 << 0;
        QTest::addRow("%s small delta", kind) << kind << 0 << 20 << 0 << 0;
        QTest::addRow("%s delta 48", kind) << kind << 0 << 48 << 2 << 1;
        QTest::addRow("%s notch down", kind) << kind << 0 << -120 << -5 << 1;
        QTest::addRow("%s up from minimum", kind) << kind << -50 << 120 << -45 << 1;
        QTest::addRow("%s minimum past centre dropped", kind) << kind << -50 << 1320 << -50 << 0;
        QTest::addRow("%s maximum past centre dropped", kind) << kind << 50 << -1320 << 50 << 0;
    }
}

void TestKnob::wheel()
{
    QFETCH(QString, kind);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, result);
    QFETCH(int, emits);

    auto knob = makeKnob(kind);
    // The resize gives the wheel event a real centre to land on.
    knob->resize(64, 64);
    knob->setValue(start);
    QSignalSpy spy(knob.get(), &Knob::valueChanged);
    ::wheel(knob.get(), delta);
    QCOMPARE(knob->getValue(), result);
    QCOMPARE(spy.count(), emits);
}

void TestKnob::dragIsMeasuredFromCentre_data()
{
    addKinds();
    QTest::newRow("Balance") << "Balance";
    QTest::newRow("Balance_big") << "Balance_big";
}

// The value follows the pointer's height relative to the widget's centre, not to the press point:
// the move to the centre gives 0, whatever the knob held at the press.
void TestKnob::dragIsMeasuredFromCentre()
{
    QFETCH(QString, kind);
    auto knob = makeKnob(kind);
    knob->resize(51, 51);   // centre y 25
    knob->setValue(0);

    QTest::mousePress(knob.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));
    move(knob.get(), QPoint(25, 13));
    QCOMPARE(knob->getValue(), 4);
    move(knob.get(), QPoint(25, 25));
    QCOMPARE(knob->getValue(), 0);
    QTest::mouseRelease(knob.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    move(knob.get(), QPoint(25, 0));
    QCOMPARE(knob->getValue(), 0);   // released: moves do nothing
}

// With speed 0, a move onto the centre is a 0/0 case that must keep the value with no emission;
// any move above the centre gives the maximum.
void TestKnob::dragWithZeroSpeedAtCentreKeepsValue()
{
    Balance knob;
    knob.resize(51, 51);   // centre y 25
    knob.setValue(7);
    knob.setPressedSpeedValue(0.0);
    QSignalSpy spy(&knob, &Knob::valueChanged);
    QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    move(&knob, QPoint(25, 25));   // 0 / 0
    QCOMPARE(knob.getValue(), 7);
    QCOMPARE(spy.count(), 0);
    move(&knob, QPoint(25, 10));   // above the centre: all the way up
    QCOMPARE(knob.getValue(), 50);
}

// A double click restores the default and emits once. The second double click, with the right
// button, emits nothing because the value already equals the default.
void TestKnob::doubleClickRestoresDefault()
{
    Balance_big knob;
    knob.resize(64, 64);
    knob.setDefault_value(-50);
    knob.setValue(20);
    QSignalSpy spy(&knob, &Knob::valueChanged);
    QTest::mouseDClick(&knob, Qt::LeftButton);
    QCOMPARE(knob.getValue(), -50);
    QCOMPARE(spy.count(), 1);
    QTest::mouseDClick(&knob, Qt::RightButton);
    QCOMPARE(spy.count(), 1);   // already there
}

// With setMouse_Disabled(false) as called here, press, drag, release, wheel and double click all
// leave the value at 0 and emit nothing. The default of 30 is never applied, while setValue from
// code still works.
void TestKnob::disabledMouseIsInert()
{
    Balance knob;
    knob.resize(51, 51);
    knob.setValue(0);
    knob.setDefault_value(30);
    knob.setMouse_Disabled(false);
    QSignalSpy spy(&knob, &Knob::valueChanged);

    QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    move(&knob, QPoint(25, 0));
    QTest::mouseRelease(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(25, 0));
    ::wheel(&knob, 120);
    QTest::mouseDClick(&knob, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(knob.getValue(), 0);

    knob.setValue(12);
    QCOMPARE(knob.getValue(), 12);
}

// Balance lights ticks from centre tick 20 toward the value's side: 0 lights none, -1 and -2 light
// only 20, -3 adds 19, +5 lights 20 to 22, and -50 lights 0 to 20.
void TestKnob::bipolarTicks_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("lit");

    QTest::newRow("centre") << 0 << QList<int>{};
    QTest::newRow("-1") << -1 << QList<int>{20};
    QTest::newRow("-2") << -2 << QList<int>{20};
    QTest::newRow("-3") << -3 << QList<int>{19, 20};
    QTest::newRow("+1") << 1 << QList<int>{20};
    QTest::newRow("+5") << 5 << QList<int>{20, 21, 22};
    // The lambda is called at once to build the list 0..20.
    QTest::newRow("minimum") << -50 << [] { QList<int> l; for (int i = 0; i <= 20; ++i) l << i; return l; }();
}

void TestKnob::bipolarTicks()
{
    QFETCH(int, value);
    QFETCH(QList<int>, lit);

    Balance knob;
    knob.setValue(value);
    QList<int> actual;
    for (int i = 0; i <= knob.getStep(); ++i) {
        if (knob.isTickLit(i))
            actual << i;
    }
    QCOMPARE(actual, lit);
    // The pointer takes the border colour at the centre and the percent colour anywhere else.
    QCOMPARE(knob.pointerColor(), value == 0 ? knob.getBorderColor() : knob.getPercentColor());
}

// With setDoublePercent(false), ticks light from tick 0 upward starting at the minimum: -50 lights
// none, -49 only tick 0, and 50 lights all of them.
void TestKnob::unipolarTicks()
{
    Balance_big knob;
    knob.setDoublePercent(false);
    knob.setValue(-50);
    for (int i = 0; i <= knob.getStep(); ++i)
        QVERIFY(!knob.isTickLit(i));
    knob.setValue(-49);
    QVERIFY(knob.isTickLit(0));
    QVERIFY(!knob.isTickLit(1));
    knob.setValue(50);
    for (int i = 0; i <= knob.getStep(); ++i)
        QVERIFY(knob.isTickLit(i));
}

void TestKnob::paintsWithoutCrash()
{
    // Casts 0..3 to PointerStyle to paint each style. grab() renders the unshown widget into an
    // image.
    for (int style = 0; style <= 3; ++style) {
        Balance_big knob;
        knob.resize(64, 64);
        knob.setPointerStyle(Knob::PointerStyle(style));
        knob.setShowValue(true);
        const QImage image = knob.grab().toImage();
        QVERIFY(!image.isNull());
        // Below the centre (away from pointer and text) the disc shows its fill.
        QCOMPARE(image.pixelColor(32, 50).rgb(), knob.getBgColor().rgb());
    }
}

// QTEST_MAIN builds the application and runs the slots in order. The moc include serves the
// Q_OBJECT class defined in this file.
QTEST_MAIN(TestKnob)
#include "tst_knob.moc"
