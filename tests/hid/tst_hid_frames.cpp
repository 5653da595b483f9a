// Frame encoding through the real writers and port, and report decoding.

#include "EmulatedHidDevice.h"

#include "device/HidDeviceHolder.h"
#include "device/vx_hid.h"
#include "device/vx_hid_Halcor.h"
#include "device/vx_hid_new.h"

#include <QtTest>

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so a table row can put spaces
// between byte groups without changing the bytes.
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}
} // namespace

class TestHidFrames : public QObject
{
    Q_OBJECT

private slots:
    void sentFrameBytes_data();
    void sentFrameBytes();
    void noDeviceWritesNothing();
    void writeAfterUnplugFails();
    void decodeReport_data();
    void decodeReport();
    void metaTypeNames();
};

void TestHidFrames::sentFrameBytes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("writer");      // 0 vx_hid_new, 1 vx_hid_Halcor, 2 vx_hid
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    // A sent frame is 16 bytes: a zero byte, then 22 33, the type, two index bytes, the code
    // big-endian, the four value bytes big-endian, two zero bytes, and 66 77. Here 0x2105 becomes
    // 21 05 and -1 becomes FF FF FF FF.
    QTest::newRow("new set 0x2105 = -1") << "Gorvan" << 0 << 0x2105 << -1
                                         << bytes("00223320010121 05FFFFFFFF00006677");
    QTest::newRow("Halcor 0x9A01 = 0x01020304") << "Halcor" << 1 << 0x9A01 << 0x01020304
                                                << bytes("0022332001019A0101020304 00006677");
    QTest::newRow("Dalvo connect 0x1006 = 1") << "Dalvo" << 2 << 0x1006 << 1
                                              << bytes("00223320010110060000000100006677");
    // int(0x80000000) is the most negative int; its big-endian bytes are 80 00 00 00.
    QTest::newRow("most negative value") << "Fennic" << 0 << 0x3103 << int(0x80000000)
                                         << bytes("00223320010131038000000000006677");
}

void TestHidFrames::sentFrameBytes()
{
    QFETCH(QString, model);
    QFETCH(int, writer);
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);

    // The writers below take no device argument, so they write to the global handle that this call
    // fills.
    EmulatedHidDevice hid(model);
    QVERIFY(hid.openIntoGlobalHandle());
    int rc = 0;
    // vx_hid takes the type byte 0x20 as an explicit argument, which lands in the fourth byte of
    // the frame.
    if (writer == 0)
        rc = vx_hid_new().sendFrame(vx_hid_new::frame(code, value));
    else if (writer == 1)
        rc = vx_hid_Halcor().sendFrame(vx_hid_Halcor::frame(code, value));
    else
        rc = vx_hid().sendCmd(0x20, uint16_t(code), value);
    // 16 is the full frame length, so a shorter write would fail here.
    QCOMPARE(rc, 16);

    // The emulated device records each frame it receives and parses its code and value back out,
    // which is checked against the inputs.
    const auto frames = hid.frames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().bytes.toHex(' '), expected.toHex(' '));
    QCOMPARE(int(frames.first().code), code);
    QCOMPARE(frames.first().value, value);
}

void TestHidFrames::noDeviceWritesNothing()
{
    EmulatedHidDevice hid;
    QVERIFY(hid.openIntoGlobalHandle());
    // Closing keeps the holder but clears its device, so each writer sees a null dev and must
    // return -1.
    hid.closeGlobalHandle();
    QVERIFY(gHidHandle);
    QVERIFY(!gHidHandle->dev);
    QCOMPARE(vx_hid_new().sendFrame(vx_hid_new::frame(0x1101, 1)), -1);
    QCOMPARE(vx_hid_Halcor().sendFrame(vx_hid_Halcor::frame(0x1101, 1)), -1);
    QCOMPARE(vx_hid().sendCmd(0x20, 0x1006, 1), -1);

    // A null holder must also give -1. The holder is put back afterwards so later code still finds
    // it.
    HidDeviceHolder *holder = gHidHandle;
    gHidHandle = nullptr;
    QCOMPARE(vx_hid_new().sendFrame(vx_hid_new::frame(0x1101, 1)), -1);
    gHidHandle = holder;
    QCOMPARE(hid.frames().size(), 0);
}

void TestHidFrames::writeAfterUnplugFails()
{
    EmulatedHidDevice hid;
    QVERIFY(hid.openIntoGlobalHandle());
    hid.unplug();
    // The first write may still land in the socket buffer before the close
    // is noticed; within a few writes the port must report the loss.
    int rc = 0;
    // At most 50 attempts, 5 ms apart; the loop stops at the first -1.
    for (int i = 0; i < 50 && rc != -1; ++i) {
        rc = vx_hid_new().sendFrame(vx_hid_new::frame(0x2105, i));
        QTest::qWait(5);
    }
    QCOMPARE(rc, -1);
}

void TestHidFrames::decodeReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<int>("index");

    // A received report has no leading zero byte: 22 33, type, lastIndex, index, code, value, then
    // 66 77 at bytes 13 and 14.
    QTest::newRow("connect answer") << bytes("22332001011101000000010000667700") << true
                                    << 0x1101 << 1 << 0x20 << 1 << 1;
    QTest::newRow("junk in bytes 11, 12, 15") << bytes("223320010121040000000AABCD6677EF") << true
                                              << 0x2104 << 10 << 0x20 << 1 << 1;
    QTest::newRow("0x80000000") << bytes("22332001012104800000000000667700") << true
                                << 0x2104 << int(0x80000000) << 0x20 << 1 << 1;
    // Bytes 3 and 4 carry lastIndex and index unchanged: 0x5A is 90 and 0x0C is 12.
    QTest::newRow("index bytes kept") << bytes("2233205A0C1A01000000070000667700") << true
                                      << 0x1A01 << 7 << 0x20 << 90 << 12;
    // The length must be exactly 16, so a report one byte short or one byte long is rejected.
    QTest::newRow("15 bytes") << bytes("223320010111010000000100006677") << false << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("17 bytes") << bytes("2233200101110100000001000066770000") << false << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("byte 0 wrong") << bytes("23332001011101000000010000667700") << false << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("byte 1 wrong") << bytes("22342001011101000000010000667700") << false << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("byte 13 = 0x65") << bytes("22332001011101000000010000657700") << false << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("byte 14 = 0x76") << bytes("22332001011101000000010000667600") << false << 0 << 0 << 0 << 0 << 0;
}

void TestHidFrames::decodeReport()
{
    QFETCH(QByteArray, report);
    QFETCH(bool, accepted);

    vx_hid::Report r;
    // reinterpret_cast is needed because the decoder takes unsigned bytes while QByteArray holds
    // char.
    QCOMPARE(vx_hid::decodeReport(reinterpret_cast<const uint8_t *>(report.constData()),
                                  report.size(), &r),
             accepted);
    // A rejected report leaves the output fields unchecked, so those rows put zeros in them.
    if (!accepted)
        return;
    // QTEST compares each field against the named column of the current data row.
    QTEST(int(r.code), "code");
    QTEST(int(r.value), "value");
    QTEST(int(r.type), "type");
    QTEST(int(r.lastIndex), "lastIndex");
    QTEST(int(r.index), "index");
}

void TestHidFrames::metaTypeNames()
{
    // Registration must come before the name lookups. Without it QMetaType::type would not know
    // the names, and the comparisons would fail.
    vx_hid::registerMetaTypes();
    QCOMPARE(QMetaType::type("vx_hid_new::CustomHidFrameInfo"),
             qMetaTypeId<vx_hid_new::CustomHidFrameInfo>());
    QCOMPARE(QMetaType::type("vx_hid_Halcor::CustomHidFrameInfo"),
             qMetaTypeId<vx_hid_Halcor::CustomHidFrameInfo>());
    QCOMPARE(QMetaType::type("vx_hid::cmd_data"), qMetaTypeId<vx_hid::cmd_data>());
}

QTEST_GUILESS_MAIN(TestHidFrames)
#include "tst_hid_frames.moc"
