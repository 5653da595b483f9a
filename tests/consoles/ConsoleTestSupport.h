#pragma once

// What the console tests share: frame helpers, the working directory each
// test runs in, and a rig that puts one console on one in-process emulated
// interface.
//
//     struct Rig : ConsoleRig<MainWindow_Halcor>
//     {
//         explicit Rig(bool answer = true) : ConsoleRig("Halcor", 0x1101, answer) { make<MainWindow_Halcor>(); }
//     };
//     Rig rig;
//     QVERIFY(rig.connectAndSync());         // open, handshake, full sync
//     rig.firstAnswer({0x1202}, 1, true, 196, marker);  // (Rig(false)) what counts as the answer
//     compareFrames(rig.frames(), expected);  // connect requests left out
//     rig.loseDevice();                       // unplug: dialog, not connected
//     rig.hideStopped();                      // hide: receive thread and link closed
//     QVERIFY(rig.plugInAndSync());           // back again with a full sync

#include "EmulatedHidDevice.h"

#include "app/Globals.h"
#include "consoles/ConsoleBase.h"

#include <QMetaType>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

using CV = EmulatedHidDevice::CodeValue;
using Frames = QVector<CV>;
Q_DECLARE_METATYPE(EmulatedHidDevice::CodeValue)

namespace QTest {
template <>
char *toString(const EmulatedHidDevice::CodeValue &f);
} // namespace QTest

constexpr int kWord = 33554432;        // 0 dB input and output level word
constexpr int kMixFull = 100 * 335544; // mix word of a 0 dB source on its own side
constexpr int kMixHalf = 50 * 335544;  // ... centred

// Device words of a fader position (90 = 0 dB, 0 = off).
int levelWord(int fader);
int mixWord(int fader);

// The frames without the console's repeated connect request (connectCode = 1).
Frames withoutConnectRequests(const Frames &in, uint16_t connectCode);

// Factory words of one mixer bank: sources up to lastCentred unlinked and
// centred, the others linked pairs (odd source on the left, even on the
// right). code gives a source's left or right mix code.
void appendFactoryBank(Frames &v, int sources, int lastCentred,
                       const std::function<uint16_t(int source, bool right)> &code);
// The four mix banks of the newer sets (left 0x61/0x63/0x65/0x67, right
// 0x62/0x64/0x66/0x68 in the high byte, the source in the low byte).
void appendNewerSetBanks(Frames &v, int sources, int lastCentred);
// Factory words of inputs 1..inputs on the newer sets: 0x2n01..0x2n03 at 0
// for every input, then each input's level 0x2n05 at 0 dB.
void appendFactoryInputs(Frames &v, int inputs);

// Fails the test with both lists written out, and the first frame that differs.
void compareFrames(const Frames &sent, const Frames &expected);

// The text of a strip's name field (empty when it has none).
QString nameOf(QWidget *strip);

// Every report code of every group (0..15) and channel (0..15) with the given
// parameters, delivered with every value: the sweep a console must survive.
void sweepReports(const QVector<int> &params, const QVector<int32_t> &values,
                  const std::function<void(int code, int32_t value)> &deliver);
// The low parameters 0 to 0x0F and the catch-all 0xFF.
QVector<int> lowParams();
// The sweep over the low parameters with extreme values, handed to a newer-set
// console as its receive thread hands reports over; then a brightness report
// (0x1104) from the device must still reach the program.
void sweepNewerSetReports(ConsoleBase &console, EmulatedHidDevice &hid);

// A fresh working directory per test function with an empty settings file,
// the registry and workspace root inside it, and factory settings with
// auto-save on. Call enter() from init() and leave() from cleanup().
class ConsoleWorkDir
{
public:
    void enter();
    void leave();
    QString path() const { return m_dir ? m_dir->path() : QString(); }
    QString filePath(const QString &name) const { return m_dir ? m_dir->filePath(name) : QString(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A console of the model named ("Bravik", "Dalvo", "Fennic", "Gorvan", "Halcor").
std::unique_ptr<ConsoleBase> makeConsole(const QString &model);

// A report the console takes in visibly without counting it as the device's
// answer. Reports are handled in the order they arrive: once the marker's
// effect shows, every report sent before it has been handled too.
struct HandledMarker
{
    uint16_t code;
    int32_t value;
    std::function<bool()> seen;
};

// On the newer sets and Halcor: the device switches P48V of input 1 on (0x2102),
// which is no answer but shows in the rig's model.
template <class Rig>
HandledMarker p48vOfInput1(Rig &rig)
{
    return {0x2102, 1, [&rig] { return rig.model().INParmeter_1.P48VEnable == 1; }};
}

// Helpers of ConsoleRig that do not depend on the console's class.
bool openAndWaitForSync(ConsoleBase &console, EmulatedHidDevice &hid);
void answerFirst(ConsoleBase &console, EmulatedHidDevice &hid, const QVector<int> &reports, int32_t value,
                 const HandledMarker &marker);
void checkAnswered(ConsoleBase &console, const Frames &sent, bool connected, int syncSize);
void loseDevice(ConsoleBase &console, EmulatedHidDevice &hid);
void hideStopped(ConsoleBase &console);

// One console on one emulated interface. The derived rig calls make<T>()
// in its constructor (the model name is set before the console is built).
template <class Console>
struct ConsoleRig
{
    ConsoleRig(const QString &modelName, uint16_t connectCode, bool answer)
        : hid(modelName), m_connectCode(connectCode)
    {
        hid.setAnswerConnect(answer);
        gSystemSetting.CurrentModel = modelName;
    }
    ~ConsoleRig()
    {
        if (console)
            console->deal_MainWindowHide();
        console.reset();
    }
    ConsoleRig(const ConsoleRig &) = delete;
    ConsoleRig &operator=(const ConsoleRig &) = delete;

    template <class Made>
    void make()
    {
        console.reset(new Made);
        QVERIFY(hid.openIntoGlobalHandle());
    }
    // Opens the console on the device and waits for the handshake and full sync.
    bool connectAndSync() { return openAndWaitForSync(*console, hid); }
    Frames frames() { return withoutConnectRequests(hid.codeValues(), m_connectCode); }
    // For a rig built without the emulator's answer: opens the console, waits
    // for its first connect request, lets the device send `reports` (each
    // with `value`) and then `marker`, and once the marker has been handled
    // checks that the console connected with a full sync of syncSize frames
    // exactly when `connected`, else keeps asking, hidden.
    void firstAnswer(const QVector<int> &reports, int32_t value, bool connected, int syncSize,
                     const HandledMarker &marker)
    {
        answerFirst(*console, hid, reports, value, marker);
        if (QTest::currentTestFailed())
            return;
        checkAnswered(*console, frames(), connected, syncSize);
    }
    // The device goes away: the console opens its dialog and is no longer connected.
    void loseDevice() { ::loseDevice(*console, hid); }
    // Hiding stops the receive thread, closes the link and hides the window.
    void hideStopped() { ::hideStopped(*console); }
    // The device comes back and the console connects and syncs again.
    bool plugInAndSync()
    {
        hid.plugIn();
        return hid.openIntoGlobalHandle() && connectAndSync();
    }

    EmulatedHidDevice hid;
    std::unique_ptr<Console> console;

private:
    uint16_t m_connectCode;
};
