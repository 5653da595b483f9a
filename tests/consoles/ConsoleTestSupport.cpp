/*
 * Builds the expected frame lists the console tests compare against, in the order a full sync
 * sends them, and reports the first differing frame when a list does not match. It also sweeps
 * report codes across every group and channel, gives each test a fresh working directory, and runs
 * the ConsoleRig steps that do not depend on the console class. Those steps drive a console and an
 * EmulatedHidDevice through open, first answer, unplug and hide. They poll the globals
 * gDeviceConnected and gNeedSync within bound() timeouts. ConsoleWorkDir::enter resets
 * gSystemSetting and points the current directory, the registry path and WS_DATA_PATH at one new
 * temporary directory.
 */
#include "ConsoleTestSupport.h"

#include "consoles/MainWindow_Bravik.h"
#include "consoles/MainWindow_Dalvo.h"
#include "consoles/MainWindow_Fennic.h"
#include "consoles/MainWindow_Gorvan.h"
#include "consoles/MainWindow_Halcor.h"

#include "device/DbTables.h"
#include "device/HidDeviceHolder.h"
#include "device/HidReceiveThread.h"
#include "device/vx_hid_new.h"
#include "tests/support/ProcessBounds.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include <limits>

namespace QTest {
// Prints a frame for QCOMPARE and for the dumps in compareFrames, returned as a qstrdup copy as
// QTest's toString specialisations return it.
template <>
char *toString(const EmulatedHidDevice::CodeValue &f)
{
    // The code is padded to four lowercase hex digits and the value is decimal, so code 0x102 with
    // value 5 prints "0102=5".
    return qstrdup(qPrintable(QString("%1=%2").arg(f.code, 4, 16, QChar('0')).arg(f.value)));
}
} // namespace QTest

// Fader 90 passes 0 dB to dBToDeviceGain and fader 30 passes -60 dB. The gain is scaled by 100
// before it is truncated to int. Fader 0 gives 0 without calling the conversion.
int levelWord(int fader)
{
    return fader ? int(dBToDeviceGain(fader - 90) * 100.0f) : 0;
}

// The same conversion as levelWord without the factor of 100, truncated to int.
int mixWord(int fader)
{
    return fader ? int(dBToDeviceGain(fader - 90)) : 0;
}

// Drops a frame only when it carries connectCode with value 1. The same code with any other value
// stays, and the order of the remaining frames is kept.
Frames withoutConnectRequests(const Frames &in, uint16_t connectCode)
{
    Frames out;
    for (const CV &f : in)
        if (!(f.code == connectCode && f.value == 1))
            out << f;
    return out;
}

// Each source appends its left frame, then its right frame. With sources 8 and lastCentred 2,
// sources 1 and 2 get kMixHalf on both sides, source 3 gets kMixFull/0 and source 4 gets
// 0/kMixFull, and so on up to source 8.
void appendFactoryBank(Frames &v, int sources, int lastCentred,
                       const std::function<uint16_t(int source, bool right)> &code)
{
    for (int s = 1; s <= sources; ++s) {
        const uint16_t left = code(s, false);
        const uint16_t right = code(s, true);
        if (s <= lastCentred)
            v << CV{left, kMixHalf} << CV{right, kMixHalf};
        else if (s % 2)
            v << CV{left, kMixFull} << CV{right, 0};
        else
            v << CV{left, 0} << CV{right, kMixFull};
    }
}

// The high byte is 0x61 or 0x62 plus twice the bank. For example, bank 2, source 3, right is (0x62
// + 4) << 8 | 3 = 0x6603.
void appendNewerSetBanks(Frames &v, int sources, int lastCentred)
{
    for (int bank = 0; bank < 4; ++bank)
        appendFactoryBank(v, sources, lastCentred, [bank](int s, bool right) {
            return uint16_t(((right ? 0x62 : 0x61) + 2 * bank) << 8 | s);
        });
}

// Not interleaved: the three zero words of every input come first, and then the level words. For
// input 2, 0x2001 | 0x200 gives 0x2201.
void appendFactoryInputs(Frames &v, int inputs)
{
    for (int n = 1; n <= inputs; ++n)
        v << CV{uint16_t(0x2001 | n << 8), 0} << CV{uint16_t(0x2002 | n << 8), 0} << CV{uint16_t(0x2003 | n << 8), 0};
    for (int n = 1; n <= inputs; ++n)
        v << CV{uint16_t(0x2005 | n << 8), kWord};
}

// Equal lists return without a message. Otherwise first counts the matching leading frames, so it
// is the shorter length when one list is a prefix of the other. QFAIL returns only from this
// helper, so the calling test keeps running unless it checks QTest::currentTestFailed().
void compareFrames(const Frames &sent, const Frames &expected)
{
    if (sent == expected)
        return;
    int first = 0;
    while (first < sent.size() && first < expected.size() && sent[first] == expected[first])
        ++first;
    QStringList s, e;
    for (const CV &f : sent)
        s << QTest::toString(f);
    for (const CV &f : expected)
        e << QTest::toString(f);
    QFAIL(qPrintable(QString("%1 frames sent, %2 expected, first difference at frame %3\nsent     %4\nexpected %5")
                         .arg(sent.size())
                         .arg(expected.size())
                         .arg(first)
                         .arg(s.join(' '), e.join(' '))));
}

// findChild searches the whole subtree of the strip for a QLineEdit named "lineEdit". The strip
// pointer itself is not checked.
QString nameOf(QWidget *strip)
{
    auto *edit = strip->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    return edit ? edit->text() : QString();
}

// The code is group << 12 | channel << 8 | param, so group 3, channel 1, param 5 is 0x3105.
// deliver is called 256 × params × values times, with the group in the outermost loop.
void sweepReports(const QVector<int> &params, const QVector<int32_t> &values,
                  const std::function<void(int code, int32_t value)> &deliver)
{
    for (int group = 0; group < 16; ++group)
        for (int channel = 0; channel < 16; ++channel)
            for (int param : params)
                for (int32_t value : values)
                    deliver(group << 12 | channel << 8 | param, value);
}

// Seventeen parameters in all, in ascending order.
QVector<int> lowParams()
{
    QVector<int> params;
    for (int param = 0; param < 0x10; ++param)
        params << param;
    params << 0xFF;
    return params;
}

// Hands each frame straight to deal_vx_hid_new_recv_update: 256 × 17 × 6 = 26112 calls. Only the
// closing brightness report travels through the emulator.
void sweepNewerSetReports(ConsoleBase &console, EmulatedHidDevice &hid)
{
    const QVector<int32_t> values = {0, 1, -1, 100, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()};
    sweepReports(lowParams(), values, [&](int code, int32_t value) {
        console.deal_vx_hid_new_recv_update(vx_hid_new::frame(code, value));
    });
    // Cleared so that the wait below can only succeed on the injected brightness report, not on an
    // earlier value.
    gBrightness = 0;
    hid.injectReport(0x1104, 3);
    QTRY_COMPARE_WITH_TIMEOUT(int(gBrightness), 3, bound(2000));
}

void ConsoleWorkDir::enter()
{
    // Assigning a new QTemporaryDir destroys the one from any previous call. If QVERIFY fails, it
    // returns before the current directory or the settings change.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir::setCurrent(m_dir->path());
    qputenv("PULTRANE_REGISTRY", m_dir->filePath("registry.ini").toUtf8());
    gSystemSetting = SystemSettingData();
    gSystemSetting.AutoSaveWorkspace = 1;
    WS_DATA_PATH = m_dir->path();
    // The workspace file starts as an empty JSON object.
    QFile settings(m_dir->filePath("sound_card_workspace_file.VXconfig"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("{}");
}

void ConsoleWorkDir::leave()
{
    // Moves out of the directory before it is deleted, so that removing it does not hit the
    // current directory.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

bool openAndWaitForSync(ConsoleBase &console, EmulatedHidDevice &hid)
{
    // Cleared first, so that frames() afterwards holds only what this open sent.
    hid.clearFrames();
    console.deal_MainWindowOpen();
    (void)QTest::qWaitFor([] { return gDeviceConnected == 1 && gNeedSync == 0; }, bound(3000));
    // The result of qWaitFor is ignored, and the globals are read again so the return value states
    // their value after the wait.
    return gDeviceConnected == 1 && gNeedSync == 0;
}

void answerFirst(ConsoleBase &console, EmulatedHidDevice &hid, const QVector<int> &reports, int32_t value,
                 const HandledMarker &marker)
{
    hid.clearFrames();
    console.deal_MainWindowOpen();
    // A failed QVERIFY returns from this helper only; ConsoleRig::firstAnswer checks
    // currentTestFailed before it goes on.
    QVERIFY(hid.waitForFrames(1));   // the first connect request
    // The marker must not already show, or a state left over from before could pass the wait
    // below.
    QVERIFY(!marker.seen());
    for (int code : reports)
        hid.injectReport(uint16_t(code), value);
    // Sent after the reports: because reports are handled in order, seeing the marker proves the
    // reports were handled.
    hid.injectReport(marker.code, marker.value);
    QTRY_VERIFY_WITH_TIMEOUT(marker.seen(), bound(3000));
}

// sent already excludes connect requests. Not connected therefore means no other frame went out,
// the connect timer still runs and the window stays hidden.
void checkAnswered(ConsoleBase &console, const Frames &sent, bool connected, int syncSize)
{
    QCOMPARE(gDeviceConnected == 1, connected);
    QCOMPARE(sent.size(), connected ? syncSize : 0);
    QCOMPARE(console.isConnectTimerActive(), !connected);
    QCOMPARE(console.isVisible(), connected);
}

void loseDevice(ConsoleBase &console, EmulatedHidDevice &hid)
{
    // The spy exists before unplug() so the DialogOpen emission cannot be missed.
    QSignalSpy dialogOpen(&console, &ConsoleBase::DialogOpen);
    hid.unplug();
    QTRY_COMPARE(dialogOpen.count(), 1);
    QCOMPARE(int(gDeviceConnected), 0);
    QCOMPARE(int(gNeedSync), 1);
}

void hideStopped(ConsoleBase &console)
{
    console.deal_MainWindowHide();
    QVERIFY(!console.receiveThread()->isRunning());
    // Both a null handle and a handle whose dev is null count as a closed link.
    QVERIFY(gHidHandle == nullptr || gHidHandle->dev == nullptr);
    QVERIFY(!console.isVisible());
}

// Any other name, including an empty or misspelled one, builds a Halcor console.
std::unique_ptr<ConsoleBase> makeConsole(const QString &model)
{
    if (model == QLatin1String("Bravik"))
        return std::make_unique<MainWindow_Bravik>();
    if (model == QLatin1String("Dalvo"))
        return std::make_unique<MainWindow_Dalvo>();
    if (model == QLatin1String("Fennic"))
        return std::make_unique<MainWindow_Fennic>();
    if (model == QLatin1String("Gorvan"))
        return std::make_unique<MainWindow_Gorvan>();
    return std::make_unique<MainWindow_Halcor>();
}
