// The receive threads against the in-process emulated link.

#include "EmulatedHidDevice.h"

#include "device/HidDeviceHolder.h"
#include "device/HidPort.h"
#include "device/vx_hid_Halcor_recv.h"
#include "device/vx_hid_new_recv.h"
#include "device/vx_hid_recv.h"

#include "EmulatedDevice.h"
#include "tests/support/ProcessBounds.h"

#include <QtTest>
#include <map>
#include <memory>

namespace {

struct Delivery
{
    vx_hid_new::CustomHidFrameInfo frame;
    bool onGuiThread = false;
};

// Reads in a device opened on the emulated link; closes it on the way out.
struct OpenLink
{
    explicit OpenLink(EmulatedHidDevice &hid) { ok = hid.openIntoGlobalHandle(); }
    ~OpenLink() { HidDeviceHolder::closeCurrent(); }
    bool ok = false;
};

} // namespace

class TestHidReceive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportReachesGuiThread();
    void halcorReport();
    void badReportsAreSkipped();
    void dalvoDispatch_data();
    void dalvoDispatch();
    void dalvoMixReportIsOnlyLogged();
    void unplugEmitsOneDisconnect_data();
    void unplugEmitsOneDisconnect();
    void stopIsPromptAndSilent();
    void queuedReportsOfStoppedSessionAreDropped();
    void disconnectAfterStopIsDropped();
    void restartsAfterFailure();
    void closeUnderRunningReadEndsTheLoop();
    void stalledGuiThreadBoundsTheHandOff_data();
    void stalledGuiThreadBoundsTheHandOff();
    void everyStreamedLevelCoalesces_data();
    void everyStreamedLevelCoalesces();
};

void TestHidReceive::initTestCase()
{
    vx_hid::registerMetaTypes();
}

void TestHidReceive::reportReachesGuiThread()
{
    EmulatedHidDevice hid(QStringLiteral("Gorvan"));
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_new_recv thread;
    QVector<Delivery> got;
    connect(&thread, &vx_hid_new_recv::vx_hid_new_recv_update, this,
            [&got](vx_hid_new::CustomHidFrameInfo chfi) {
                got.append({chfi, QThread::currentThread() == qApp->thread()});
            });
    thread.startReading(gHidHandle->dev);
    hid.injectReport(0x1101, 1);
    hid.injectReport(0x2104, int32_t(0x80000000));
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got[0].frame.cmd, 0x1101);
    QCOMPARE(got[0].frame.value, 1);
    QCOMPARE(int(got[0].frame.lastIndex), 1);
    QCOMPARE(int(got[0].frame.index), 1);
    QCOMPARE(got[0].frame.type, 0x20);
    QVERIFY(got[0].onGuiThread);
    QCOMPARE(got[1].frame.value, std::numeric_limits<int32_t>::min());
    thread.stopReading();
}

void TestHidReceive::halcorReport()
{
    EmulatedHidDevice hid(QStringLiteral("Halcor"));
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_Halcor_recv thread;
    QSignalSpy spy(&thread, &vx_hid_Halcor_recv::vx_hid_Halcor_recv_update);
    thread.startReading(gHidHandle->dev);
    hid.injectReport(0x9A01, -7, 3, 2);
    QTRY_COMPARE(spy.count(), 1);
    const auto chfi = spy.at(0).at(0).value<vx_hid_Halcor::CustomHidFrameInfo>();
    QCOMPARE(chfi.cmd, 0x9A01);
    QCOMPARE(chfi.value, -7);
    QCOMPARE(int(chfi.lastIndex), 3);
    QCOMPARE(int(chfi.index), 2);
    thread.stopReading();
}

// Malformed reports and code 0 emit nothing, and the loop goes on.
void TestHidReceive::badReportsAreSkipped()
{
    EmulatedHidDevice hid(QStringLiteral("Fennic"));
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_new_recv thread;
    QSignalSpy spy(&thread, &vx_hid_new_recv::vx_hid_new_recv_update);
    QSignalSpy lost(&thread, &vx_hid_new_recv::HidDeviceDisconnected);
    thread.startReading(gHidHandle->dev);
    hid.injectRaw(QByteArray::fromHex("22332001011101000000010000657700"));  // byte 13
    hid.injectRaw(QByteArray::fromHex("22332001011101000000010000667600"));  // byte 14
    hid.injectRaw(QByteArray::fromHex("00332001011101000000010000667700"));  // byte 0
    hid.injectReport(0x0000, 5);                                             // code 0
    hid.injectReport(0x2204, -60);
    // Reports arrive in order: the bad ones came before the good one or never.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, bound(5000));
    QCOMPARE(spy.at(0).at(0).value<vx_hid_new::CustomHidFrameInfo>().cmd, 0x2204);
    QCOMPARE(lost.count(), 0);
    thread.stopReading();
}

using DalvoSignal = void (vx_hid_recv::*)(vx_hid::cmd_data);
static const QVector<QPair<const char *, DalvoSignal>> kDalvoSignals = {
    {"SYSTEM", &vx_hid_recv::SYSTEM_param_changed},
    {"Parameter1", &vx_hid_recv::Parameter1_param_changed},
    {"ParameterSave", &vx_hid_recv::ParameterSave_param_changed},
    {"I1", &vx_hid_recv::I1_param_changed},
    {"I2", &vx_hid_recv::I2_param_changed},
    {"I3", &vx_hid_recv::I3_param_changed},
    {"I4", &vx_hid_recv::I4_param_changed},
    {"O12", &vx_hid_recv::O12_param_changed},
    {"O34", &vx_hid_recv::O34_param_changed},
    {"O56", &vx_hid_recv::O56_param_changed},
    {"PB12", &vx_hid_recv::PB12_param_changed},
    {"PB34", &vx_hid_recv::PB34_param_changed},
    {"PB56", &vx_hid_recv::PB56_param_changed},
};

void TestHidReceive::dalvoDispatch_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("emitted");   // in emission order

    QTest::newRow("0x1006 system") << 0x1006 << QStringList{"SYSTEM"};
    QTest::newRow("0x1101 knob") << 0x1101 << QStringList{"Parameter1", "ParameterSave"};
    QTest::newRow("0x1A01 dump item") << 0x1A01 << QStringList{"ParameterSave"};
    QTest::newRow("0x1200") << 0x1200 << QStringList{};
    QTest::newRow("0x2105 input 1") << 0x2105 << QStringList{"I1"};
    QTest::newRow("0x2202 input 2") << 0x2202 << QStringList{"I2"};
    QTest::newRow("0x2305 input 3") << 0x2305 << QStringList{};
    QTest::newRow("0x3103 out 1/2") << 0x3103 << QStringList{"O12"};
    QTest::newRow("0x3204 out 3/4") << 0x3204 << QStringList{"O34"};
    QTest::newRow("0x3303 out 5/6") << 0x3303 << QStringList{"O56"};
    QTest::newRow("0x3401") << 0x3401 << QStringList{};
    QTest::newRow("0x4101 pb 1/2") << 0x4101 << QStringList{"PB12"};
    QTest::newRow("0x4202 pb 3/4") << 0x4202 << QStringList{"PB34"};
    QTest::newRow("0x4301 pb 5/6") << 0x4301 << QStringList{"PB56"};
    QTest::newRow("0x6101 other group") << 0x6101 << QStringList{};
}

void TestHidReceive::dalvoDispatch()
{
    QFETCH(int, id);
    QFETCH(QStringList, emitted);

    EmulatedHidDevice hid(QStringLiteral("Dalvo"));
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_recv thread;
    QStringList fired;
    QVector<vx_hid::cmd_data> records;
    for (const auto &sig : kDalvoSignals) {
        const QString name = QString::fromLatin1(sig.first);
        connect(&thread, sig.second, this, [&, name](vx_hid::cmd_data d) {
            fired << name;
            records << d;
        });
    }
    thread.startReading(gHidHandle->dev);
    hid.injectReport(uint16_t(id), 40, 90, 12);
    // A closing system report shows that everything before it was handled.
    hid.injectReport(0x1003, 0x00020001);
    QTRY_VERIFY(!fired.isEmpty() && fired.last() == QLatin1String("SYSTEM")
                && records.last().id == 0x1003);
    thread.stopReading();

    fired.removeLast();
    records.removeLast();
    QCOMPARE(fired, emitted);
    for (const vx_hid::cmd_data &d : qAsConst(records)) {
        QCOMPARE(d.id, id);
        QCOMPARE(d.value, 40);
        QCOMPARE(int(d.lastIndex), 90);
        QCOMPARE(int(d.index), 12);
    }
}

void TestHidReceive::dalvoMixReportIsOnlyLogged()
{
    EmulatedHidDevice hid(QStringLiteral("Dalvo"));
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_recv thread;
    int emitted = 0;
    for (const auto &sig : kDalvoSignals)
        connect(&thread, sig.second, this, [&emitted](vx_hid::cmd_data) { ++emitted; });
    QTest::ignoreMessage(QtDebugMsg, " 线程运行 开始运行 ");
    QTest::ignoreMessage(QtDebugMsg, "接收到数据 cmd_MIX");
    QTest::ignoreMessage(QtDebugMsg, "A O_MIX_CONSTANT_R5  =  -1234");
    QTest::ignoreMessage(QtDebugMsg, "接收到数据 cmd_MIX");
    QTest::ignoreMessage(QtDebugMsg, "C O_MIX_CONSTANT_L8  =  7");
    thread.startReading(gHidHandle->dev);
    hid.injectReport(0x5125, -1234);
    hid.injectReport(0x5318, 7);
    hid.injectReport(0x1006, 1);
    QTRY_COMPARE(emitted, 1);
    thread.stopReading();
}

void TestHidReceive::unplugEmitsOneDisconnect_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("Gorvan") << "Gorvan";
    QTest::newRow("Halcor") << "Halcor";
    QTest::newRow("Dalvo") << "Dalvo";
}

void TestHidReceive::unplugEmitsOneDisconnect()
{
    QFETCH(QString, model);
    EmulatedHidDevice hid(model);
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_new_recv newer;
    vx_hid_Halcor_recv halcor;
    vx_hid_recv dalvo;
    HidReceiveThread *thread = &newer;
    int lost = 0;
    connect(&newer, &vx_hid_new_recv::HidDeviceDisconnected, this, [&lost] { ++lost; });
    connect(&halcor, &vx_hid_Halcor_recv::HidDeviceDisconnected, this, [&lost] { ++lost; });
    connect(&dalvo, &vx_hid_recv::HidDeviceDisconnected, this, [&lost] { ++lost; });
    if (model == QLatin1String("Halcor"))
        thread = &halcor;
    else if (model == QLatin1String("Dalvo"))
        thread = &dalvo;

    thread->startReading(gHidHandle->dev);
    hid.unplug();
    QTRY_COMPARE(lost, 1);
    QVERIFY(thread->wait(bound(1000)));
    QTest::qWait(150);
    QCOMPARE(lost, 1);
    thread->stopReading();   // what a console does on hide afterwards
    QTest::qWait(50);
    QCOMPARE(lost, 1);
}

void TestHidReceive::stopIsPromptAndSilent()
{
    EmulatedHidDevice hid;
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_new_recv thread;
    QSignalSpy lost(&thread, &vx_hid_new_recv::HidDeviceDisconnected);
    thread.startReading(gHidHandle->dev);
    QTest::qWait(30);
    // The device sends nothing: the stop returns only because the reads
    // time out and the thread looks at its interruption flag between them.
    thread.stopReading();
    QVERIFY(thread.isFinished());
    HidDeviceHolder::closeCurrent();   // the close that follows a stop
    QTest::qWait(150);
    QCOMPARE(lost.count(), 0);
}

// Reports read before a stop but not yet delivered belong to a closed
// session and must not reach the next session's consumer.
void TestHidReceive::queuedReportsOfStoppedSessionAreDropped()
{
    EmulatedHidDevice hid;
    vx_hid_new_recv thread;
    QSignalSpy spy(&thread, &vx_hid_new_recv::vx_hid_new_recv_update);
    QSignalSpy lost(&thread, &vx_hid_new_recv::HidDeviceDisconnected);
    QVERIFY(hid.openIntoGlobalHandle());
    thread.startReading(gHidHandle->dev);
    hid.injectReport(0x2104, -100);
    hid.unplug();
    // Once the loop has ended it has read the report and queued it and the
    // failure; no event has been processed yet.
    QVERIFY(thread.wait(bound(2000)));
    thread.stopReading();
    HidDeviceHolder::closeCurrent();

    hid.plugIn();
    QVERIFY(hid.openIntoGlobalHandle());
    thread.startReading(gHidHandle->dev);
    QTest::qWait(50);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(lost.count(), 0);
    hid.injectReport(0x2104, -200);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<vx_hid_new::CustomHidFrameInfo>().value, -200);
    thread.stopReading();
    HidDeviceHolder::closeCurrent();
}

void TestHidReceive::disconnectAfterStopIsDropped()
{
    EmulatedHidDevice hid;
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_new_recv thread;
    QSignalSpy lost(&thread, &vx_hid_new_recv::HidDeviceDisconnected);
    thread.startReading(gHidHandle->dev);
    hid.unplug();
    QVERIFY(thread.wait(bound(1000)));   // the failure is queued, not yet delivered
    thread.stopReading();
    QTest::qWait(50);
    QCOMPARE(lost.count(), 0);
}

void TestHidReceive::restartsAfterFailure()
{
    EmulatedHidDevice hid;
    vx_hid_new_recv thread;
    QSignalSpy lost(&thread, &vx_hid_new_recv::HidDeviceDisconnected);
    QSignalSpy spy(&thread, &vx_hid_new_recv::vx_hid_new_recv_update);
    QVERIFY(hid.openIntoGlobalHandle());
    thread.startReading(gHidHandle->dev);
    hid.unplug();
    QTRY_COMPARE(lost.count(), 1);
    thread.stopReading();
    HidDeviceHolder::closeCurrent();

    hid.plugIn();
    QVERIFY(hid.openIntoGlobalHandle());
    thread.startReading(gHidHandle->dev);
    hid.injectReport(0x1101, 1);
    QTRY_COMPARE(spy.count(), 1);
    thread.stopReading();
    HidDeviceHolder::closeCurrent();
    QCOMPARE(lost.count(), 1);
}

// A close that comes before the stop (a console out of order) must end the
// loop as a read failure, not touch freed memory; the stale handle then
// fails every call.
void TestHidReceive::closeUnderRunningReadEndsTheLoop()
{
    EmulatedHidDevice hid;
    QVERIFY(hid.openIntoGlobalHandle());
    hid_device *dev = gHidHandle->dev;
    vx_hid_new_recv thread;
    QSignalSpy lost(&thread, &vx_hid_new_recv::HidDeviceDisconnected);
    thread.startReading(dev);
    QTest::qWait(20);
    HidDeviceHolder::closeCurrent();
    QVERIFY(thread.wait(bound(1000)));
    QTRY_COMPARE(lost.count(), 1);
    const uint8_t frame[16] = {0, 0x22, 0x33, 0x20, 1, 1, 0x11, 0x01, 0, 0, 0, 1, 0, 0, 0x66, 0x77};
    QCOMPARE(HidPort::write(dev, frame, 16), -1);
    uint8_t buffer[16];
    QCOMPARE(HidPort::read_timeout(dev, buffer, 16, 10), -1);
}


// The GUI thread does not turn its event loop while the device sends a long
// run of reports (a loaded machine, a flood). Meter levels of one code
// coalesce to the newest once the queue is long; system and switch reports
// all arrive, in order; the queue never holds more than its bound, and
// nothing is lost once the GUI thread runs again.
void TestHidReceive::stalledGuiThreadBoundsTheHandOff_data()
{
    QTest::addColumn<int>("meterReports");
    QTest::addColumn<int>("otherEvery");   // one system or switch report after every n meter levels

    QTest::newRow("meters with some system and switch reports") << 20000 << 50;
    QTest::newRow("system and switch reports only, more than the bound") << 0 << 0;
}

void TestHidReceive::stalledGuiThreadBoundsTheHandOff()
{
    QFETCH(int, meterReports);
    QFETCH(int, otherEvery);

    EmulatedHidDevice hid(QStringLiteral("Gorvan"));
    OpenLink link(hid);
    QVERIFY(link.ok);
    vx_hid_new_recv thread;
    QVector<QPair<int, int>> others;        // system and switch reports as delivered
    std::map<int, QVector<int>> meters;     // meter code -> levels as delivered
    connect(&thread, &vx_hid_new_recv::vx_hid_new_recv_update, this,
            [&](vx_hid_new::CustomHidFrameInfo chfi) {
                if (chfi.cmd == 0x2104 || chfi.cmd == 0x4101)
                    meters[chfi.cmd].append(chfi.value);
                else
                    others.append({chfi.cmd, chfi.value});
            });
    thread.startReading(gHidHandle->dev);

    QByteArray bytes;
    QVector<QPair<int, int>> sentOthers;
    const int otherCount = meterReports ? meterReports / otherEvery : HidReceiveThread::QueueBound + 1500;
    int m = 0;
    for (int k = 0; k < otherCount; ++k) {
        for (int i = 0; otherEvery && i < otherEvery; ++i, ++m)
            bytes += EmulatedDevice::inputReport(m % 2 ? 0x4101 : 0x2104, -m);
        const QPair<int, int> other = k % 3 ? qMakePair(0x1104, k) : qMakePair(0x2001 | ((k % 4 + 1) << 8), k % 2);
        sentOthers.append(other);
        bytes += EmulatedDevice::inputReport(uint16_t(other.first), other.second);
    }
    const int total = m + otherCount;
    hid.injectRaw(bytes);

    // The GUI thread stalls: no event is processed while the thread reads
    // what it can (everything, or up to the bound).
    QElapsedTimer t;
    t.start();
    const int canHold = meterReports ? total : HidReceiveThread::QueueBound;
    while (thread.queuedReports() + thread.coalescedReports() < canHold && t.elapsed() < bound(20000))
        QThread::msleep(5);
    QThread::msleep(50);
    QCOMPARE(thread.queuedReports() + thread.coalescedReports(), canHold);
    QVERIFY(thread.queueHighWater() <= HidReceiveThread::QueueBound);
    if (meterReports)
        QVERIFY(thread.coalescedReports() > 0);

    // The GUI thread runs again: everything not superseded arrives.
    QTRY_COMPARE_WITH_TIMEOUT(others.size(), sentOthers.size(), bound(20000));
    QCOMPARE(others, sentOthers);
    QVERIFY(thread.queueHighWater() <= HidReceiveThread::QueueBound);
    for (const auto &codeLevels : meters) {
        const QVector<int> &levels = codeLevels.second;
        QVERIFY(!levels.isEmpty());
        // In order, and the newest level of each code is the last one shown.
        QVERIFY(std::is_sorted(levels.rbegin(), levels.rend()));
        QCOMPARE(levels.last(), codeLevels.first == 0x4101 ? -(m - 1) : -(m - 2));
    }
    if (meterReports)
        QCOMPARE(meters.size(), size_t(2));
    int delivered = others.size();
    for (const auto &codeLevels : meters)
        delivered += codeLevels.second.size();
    QCOMPARE(delivered + int(thread.coalescedReports()), total);
    thread.stopReading();
}

// Every meter level a model streams is batched and, once the GUI thread
// falls behind, coalesced per code: a level the thread took for some other
// report would be queued in full and hand the GUI thread a wake-up of its own.
void TestHidReceive::everyStreamedLevelCoalesces_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"Bravik", "Dalvo", "Fennic", "Gorvan", "Halcor"})
        QTest::newRow(model) << QString::fromLatin1(model);
}

void TestHidReceive::everyStreamedLevelCoalesces()
{
    QFETCH(QString, model);

    EmulatedHidDevice hid(model);
    OpenLink link(hid);
    QVERIFY(link.ok);
    std::unique_ptr<HidReceiveThread> thread;
    if (model == QLatin1String("Halcor"))
        thread = std::make_unique<vx_hid_Halcor_recv>();
    else if (model == QLatin1String("Dalvo"))
        thread = std::make_unique<vx_hid_recv>();
    else
        thread = std::make_unique<vx_hid_new_recv>();
    thread->startReading(gHidHandle->dev);

    // Three rounds of the model's meter stream beyond what starts coalescing,
    // read while the GUI thread turns no event: past the first round each
    // level replaces the queued one of its code.
    EmulatedDevice device(model);
    const QVector<uint16_t> codes = device.meterCodes();
    QVERIFY(!codes.isEmpty());
    const int total = HidReceiveThread::CoalesceFrom + 3 * codes.size();
    QByteArray bytes;
    for (int i = 0; i < total; ++i)
        bytes += EmulatedDevice::inputReport(codes[i % codes.size()], -i % 90);
    hid.injectRaw(bytes);
    QElapsedTimer t;
    t.start();
    while (thread->queuedReports() + thread->coalescedReports() < total && t.elapsed() < bound(20000))
        QThread::msleep(5);
    QCOMPARE(thread->queuedReports() + int(thread->coalescedReports()), total);
    QCOMPARE(thread->queuedReports(), HidReceiveThread::CoalesceFrom + codes.size());
    thread->stopReading();
}

QTEST_GUILESS_MAIN(TestHidReceive)
#include "tst_hid_receive.moc"
