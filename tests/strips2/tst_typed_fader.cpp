// The fader-with-typed-value helper: value texts and the keystrokes its
// validators admit, for faders ending at 0 dB and at +12 dB.

#include "strips/MySlider.h"
#include "strips/TypedFader.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

// These are data-driven Qt tests: each _data slot fills a table, and the slot of the same name
// runs once per row, reading the columns back with QFETCH.
class TstTypedFader : public QObject
{
    Q_OBJECT

private slots:
    void positionText_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        // The rows show the text as position minus 90, with a sign: 1 gives -89, 84 gives -6, 90
        // gives "-0", 91 gives "+1" and 102 gives "+12". Position 0 alone reads "-∞".
        QTest::newRow("0") << 0 << QStringLiteral("-∞");
        QTest::newRow("1") << 1 << "-89";
        QTest::newRow("84") << 84 << "-6";
        QTest::newRow("90") << 90 << "-0";
        QTest::newRow("91") << 91 << "+1";
        QTest::newRow("102") << 102 << "+12";
    }
    void positionText()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        QCOMPARE(TypedFader::positionText(position), text);
    }

    void validator_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("admitted");
        // Each text has two expectations: one for a fader topping out at 102 (+12 dB) and one for
        // a fader topping out at 90 (0 dB). Partial input such as "" or "-" is admitted. Values
        // below -90, leading zeros and extra digits are refused, and the 0 dB fader also refuses
        // any positive gain.
        const struct { const char *text; bool mixer; bool output; } rows[] = {
            {"", true, true},       {"-", true, true},      {"+", true, false},
            {"-90", true, true},    {"-89", true, true},    {"-91", false, false},
            {"-99", false, false},  {"-9", true, true},     {"0", true, true},
            {"-0", true, true},     {"5", true, false},     {"12", true, false},
            {"13", false, false},   {"+12", true, false},   {"+13", false, false},
            {"007", false, false},  {"-890", false, false}, {"abc", false, false},
        };
        for (const auto &row : rows) {
            QTest::addRow("mixer '%s'", row.text) << 102 << QString::fromLatin1(row.text) << row.mixer;
            QTest::addRow("output '%s'", row.text) << 90 << QString::fromLatin1(row.text) << row.output;
        }
        // The "-∞" rows stay outside the table because ∞ cannot pass through QString::fromLatin1.
        QTest::newRow("mixer -∞") << 102 << QStringLiteral("-∞") << true;
        QTest::newRow("output -∞") << 90 << QStringLiteral("-∞") << true;
    }
    void validator()
    {
        QFETCH(int, top);
        QFETCH(QString, text);
        QFETCH(bool, admitted);
        MySlider slider;
        QLineEdit edit;
        TypedFader fader(&slider, &edit, top, nullptr);
        QString probe = text;
        // The cursor sits at the end, as it would be after typing the whole text.
        int pos = probe.size();
        // Acceptable and Intermediate both count as admitted; only Invalid blocks the keystroke.
        QCOMPARE(edit.validator()->validate(probe, pos) != QValidator::Invalid, admitted);
    }

    void setterClampsAndEchoesOnce()
    {
        MySlider slider;
        QLineEdit edit;
        TypedFader fader(&slider, &edit, 90, nullptr);
        QSignalSpy moved(&slider, &QSlider::valueChanged);
        QCOMPARE(slider.maximum(), 90);
        QCOMPARE(slider.defaultValue(), 90);
        // 95 lies above the maximum of 90, so the position is clamped to 90, which reads "-0" and
        // 0 dB.
        fader.setPosition(95);
        QCOMPARE(fader.position(), 90);
        QCOMPARE(fader.gainDb(), 0);
        QCOMPARE(edit.text(), QStringLiteral("-0"));
        QCOMPARE(moved.count(), 1);
        fader.setPosition(90);
        // Setting the position it already holds emits no second valueChanged.
        QCOMPARE(moved.count(), 1);
        // A fader set to "-∞" attenuates fully, also when the slider did not move.
        TypedFader fresh(new MySlider, new QLineEdit, 90, nullptr);
        QCOMPARE(fresh.gainDb(), 0);   // nothing set yet: no attenuation
        fresh.setPosition(0);
        QCOMPARE(fresh.gainDb(), -90);
        // The widgets were created with new for this fader only, so the test deletes them through
        // the fader's accessors.
        delete fresh.slider();
        delete fresh.edit();
    }
};

QTEST_MAIN(TstTypedFader)
#include "tst_typed_fader.moc"
