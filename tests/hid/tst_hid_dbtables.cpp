/*
 * Tests the decibel helpers from DbTables.h: the two gain tables, in millionths of unity for 0 to
 * -110 dB and 0 to +20 dB, and the conversions between whole dB and table gain. It also covers the
 * scaled device gain and the two level-to-dB functions. Each conversion is checked against
 * hand-picked rows, including clamping at both ends of the tables and which dB comes back when
 * several share one table entry.
 */
#include "device/DbTables.h"

#include <QtTest>
#include <cmath>

class TestDbTables : public QObject
{
    Q_OBJECT

private slots:
    void tablesMatchTheirFormula();
    void dBToGain_data();
    void dBToGain();
    void gainToDB_data();
    void gainToDB();
    void gainRoundTrip();
    void deviceGain_data();
    void deviceGain();
    void levels_data();
    void levels();
};

void TestDbTables::tablesMatchTheirFormula()
{
    // Entry i holds 10^(±i/20) scaled by 1e6 and rounded, so -6 dB gives 501187.
    for (int i = 0; i <= 110; ++i)
        QCOMPARE(gainTable_neg[i], int32_t(std::lround(std::pow(10.0, -i / 20.0) * 1e6)));
    for (int i = 0; i <= 20; ++i)
        QCOMPARE(gainTable_pos[i], int32_t(std::lround(std::pow(10.0, i / 20.0) * 1e6)));
}

void TestDbTables::dBToGain_data()
{
    QTest::addColumn<int>("dB");
    QTest::addColumn<int>("gain");
    QTest::newRow("0") << 0 << 1000000;
    QTest::newRow("-1") << -1 << 891251;
    QTest::newRow("-6") << -6 << 501187;
    QTest::newRow("+6") << 6 << 1995262;
    QTest::newRow("+20") << 20 << 10000000;
    // Inputs outside -110..+20 dB clamp to the end entries, INT_MIN included.
    QTest::newRow("+25 clamps") << 25 << 10000000;
    QTest::newRow("-110") << -110 << 3;
    QTest::newRow("-200 clamps") << -200 << 3;
    QTest::newRow("INT_MIN clamps") << std::numeric_limits<int>::min() << 3;
}

void TestDbTables::dBToGain()
{
    QFETCH(int, dB);
    QTEST(::dBToGain(dB), "gain");
}

void TestDbTables::gainToDB_data()
{
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("dB");
    QTest::newRow("1000000") << 1000000 << 0;
    // A gain between two entries goes to the dB further from 0. 1000001 lies between 0 and +1 dB
    // and gives 1, 999999 gives -1, and 891250, just under the -1 dB entry, gives -2.
    QTest::newRow("1000001") << 1000001 << 1;
    QTest::newRow("999999") << 999999 << -1;
    QTest::newRow("891251") << 891251 << -1;
    QTest::newRow("891250") << 891250 << -2;
    QTest::newRow("10000000") << 10000000 << 20;
    QTest::newRow("9000000") << 9000000 << 20;
    QTest::newRow("3") << 3 << -110;
    // Zero or negative gains give the quietest entry, -110.
    QTest::newRow("0") << 0 << -110;
    QTest::newRow("-5") << -5 << -110;
    // Near the bottom, several dB values round to the same table gain; these rows pin which one
    // comes back.
    QTest::newRow("4 meets -108 first") << 4 << -108;
    QTest::newRow("6 meets -104 first") << 6 << -104;
    QTest::newRow("5") << 5 << -106;
}

void TestDbTables::gainToDB()
{
    QFETCH(int, gain);
    QTEST(::gainToDB(gain), "dB");
}

// Every whole dB whose table value is unique maps back to itself.
void TestDbTables::gainRoundTrip()
{
    // Below -103 dB, neighbouring entries share values, as the rows for 4 and 6 show, so the loop
    // starts there.
    for (int dB = -103; dB <= 20; ++dB)
        QCOMPARE(::gainToDB(::dBToGain(dB)), dB);
}

void TestDbTables::deviceGain_data()
{
    QTest::addColumn<int>("dB");
    QTest::addColumn<float>("deviceGain");
    QTest::addColumn<int>("word");          // x100 in single precision, truncated
    QTest::addColumn<int>("coefficient");   // truncated directly
    // The rows fit the table gain times 0.33554432: 0 dB gives 335544.32, held in float as
    // 335544.3125. Multiplying by 100.0f rounds in single precision to 33554432 before truncation,
    // while truncating g directly gives 335544.
    QTest::newRow("0") << 0 << 335544.3125f << 33554432 << 335544;
    QTest::newRow("-20") << -20 << 33554.43359375f << 3355443 << 33554;
    QTest::newRow("+20") << 20 << 3355443.25f << 335544320 << 3355443;
    // -110 dB is table gain 3, so g is about 1.0066 and its word is 100.
    QTest::newRow("-110") << -110 << float(3 * 0.33554432) << 100 << 1;
}

void TestDbTables::deviceGain()
{
    QFETCH(int, dB);
    const float g = dBToDeviceGain(dB);
    QTEST(g, "deviceGain");
    QTEST(int(g * 100.0f), "word");
    QTEST(int(g), "coefficient");
}

void TestDbTables::levels_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("dalvo");   // levelToDB
    QTest::addColumn<int>("newer");   // levelToDB_new
    // Among these rows, the two functions differ only for -1000 and 1.
    QTest::newRow("-1000") << -1000 << -100 << -99;
    QTest::newRow("1") << 1 << -1 << -100;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("-60") << -60 << -6 << -6;
    QTest::newRow("-5") << -5 << -1 << -1;
    QTest::newRow("-990") << -990 << -99 << -99;
    QTest::newRow("-991") << -991 << -99 << -99;
    QTest::newRow("-995") << -995 << -99 << -99;
    QTest::newRow("-1005") << -1005 << -101 << -101;
    QTest::newRow("15") << 15 << 0 << 0;
    QTest::newRow("25") << 25 << 1 << 1;
}

void TestDbTables::levels()
{
    QFETCH(int, value);
    QTEST(levelToDB(value), "dalvo");
    QTEST(levelToDB_new(value), "newer");
}

QTEST_APPLESS_MAIN(TestDbTables)
#include "tst_hid_dbtables.moc"
